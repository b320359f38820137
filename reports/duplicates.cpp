// Multiple relationships listing (to come; the report command already calls it
// where it belongs).
#include "reports/duplicates.h"

namespace reports {

void PrintDuplicates() {}

}  // namespace reports
