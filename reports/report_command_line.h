// Reports from the command line: the plan built from the arguments (no
// question is asked, no prompt is answered) and run as F5 runs its own; the
// text written as the file destination writes it (in UTF-8 unless cp437),
// the rows of the report as CSV, or its HTML page (html_page.h).
#pragma once

#include <cstdio>
#include <string>

namespace reports {

constexpr int kFullWidth = -1;  // ReportRequest::width: the report in one piece

struct ReportRequest {
  bool surname;           // the Surname summary; else the relationship summary
  char base;              // summary base 'A', 'B' or 'C'
  bool duplicates;        // the duplicate listing where F5 offers it
  std::string output;     // the file to write; "" = out
  bool csv;               // CSV rows instead of the text
  bool cp437;             // the text's bytes as F5 writes them, not UTF-8
  int width;              // columns of a strip; 0: the forms width of the block; kFullWidth: one piece
  std::string blockfile;  // the shared block file of the run
  bool html;              // the HTML page instead of the text
  bool civil;             // relationship codes under civil law, whatever the options say
};

// Runs the report on the block's files and options (the block must be
// loaded, the batch console installed and the run state prepared). Returns
// the exit status: 0 written, 1 refused (the screen's message went to
// standard error). The file --output names is replaced only by a whole
// report, and never when it is one of the run's own files.
int ReportCommand(const ReportRequest& req, std::FILE* out);

}  // namespace reports
