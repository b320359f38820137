// kintally --relate ID1 ID2 --format html: the relationship chart page,
// written as the report pages are.
#pragma once

#include <cstdio>
#include <string>

#include "relationship/relate_command.h"

namespace reports {

// The chart of req's pair to output (standard output out when empty),
// refused for a device and for one of the run's own files (blockfile's), the
// file replaced only by a whole page. Returns the exit status: 0 written, 1
// refused or not written (said on err).
int RelateChartCommand(const relationship::RelateRequest& req, const std::string& output,
                       const std::string& blockfile, std::FILE* out, std::FILE* err);

}  // namespace reports
