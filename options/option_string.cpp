// Option string: start-up (until the option pages and file exist).
#include "options/option_string.h"

#include "shell/shared_block.h"

namespace options {

void InitOptions() {}

void ResetOptions() {}

}  // namespace options
