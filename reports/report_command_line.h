// Reports from the command line: F5's own run with its questions answered
// from the command line, the text written as the file destination writes it,
// the rows of the report as CSV, or its HTML page.
#pragma once

#include <cstdio>
#include <string>

namespace reports {

struct ReportRequest {
  bool surname;        // the Surname summary; else the relationship summary
  char base;           // summary base 'A', 'B' or 'C'
  bool duplicates;     // yes to the duplicate question where F5 asks it
  std::string output;  // the file to write; "" = out
  bool csv;            // CSV rows instead of the text
  bool html;           // the HTML page instead of the text (html_page.h)
  bool civil;          // relationship codes under civil law, whatever the options say
};

// Runs the report on the block's files and options (the block must be
// loaded, the batch console installed and the run state prepared). Returns
// the exit status: 0 written, 1 refused (the screen's message went to
// standard error).
int ReportCommand(const ReportRequest& req, std::FILE* out);

}  // namespace reports
