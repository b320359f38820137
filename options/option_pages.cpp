// Option pages (placeholder until the pages land).
#include "options/option_pages.h"

#include "shell/console.h"

namespace options {

void ChangeOptions() { shell::Beep(); }

}  // namespace options
