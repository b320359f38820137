// A small family database for the report tests, written with the writers,
// and a report run through the F5 command in-process with scripted keys.
//
// The family (ID: surname, given names, sex, years; parents):
//    1 ADAMS John M 1850-1910            7 ADAMS Carl M 1922-9999 (3, 5)
//    2 BAKER Mary F 1855-9999 (8)        8 BAKER Tom M 1830-1890
//    3 ADAMS Peter M 1877-1950 (1, 2)    9 CLARK Eve F
//    4 CLARK Ann F 1880-1915, keeps      10 DAVIS Sam M 1860-1930
//      her own name                      11 EVANS Zoe F 1990
//    5 DAVIS Rose F 1885 (10)            12 ADAMS Ruth F 1879-1960 (1, 2)
//    6 ADAMS Lee, no sex, 1902 (3, 4)    13 ADAMS Ned M 1905 (-, 12)
//                                        14 BAKER Una F 1858-1940 (8)
//                                        15 BAKER Col M 1880 (-, 14)
//                                        16 BAKER Dot F 1911-1999 (15)
// Marriages: John and Mary 1875 with a place; Peter and Ann 1900; Rose and
// Peter 1920 with a place (Peter is the second partner there). Places of
// birth and death for John, Mary (birth only) and Peter.
#pragma once

#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "reports/report_values.h"
#include "tests/support/kintest.h"

namespace reportfixture {

// The option values a report reads, as the option pages set them.
struct Options {
  char sr = 'Y';          // relation labels in the relationship summaries
  char rr = '1';          // their counting: '1' common law, '2' civil law
  char ms = 'Y';          // marriage columns
  char pp = 'Y';          // place columns
  char pn = 'Y';          // page numbers
  char ch = 'N';          // count heads of family
  char oc = 'Y';          // names of heads
  char os = 'N';          // only heads with children
  char pn2 = 'N';         // only heads of surname (by the father)
  char sr2 = 'N';         // relation labels in the Surname summary
  char rr2 = '1';         // their counting
  int pw = 132;           // page width
  int img = 8, omg = 0;   // inside and outside margins
  const char* blanks = "0000";  // blank lines: top, below heading, above and below footing
};
// The 21-character option string for o.
std::string OptionString(const Options& o);

writers::NameFile Names();
writers::MiscFile Misc();
// The INDEX order, sorted on married surnames (marflag) or not.
writers::IndexFile Index(bool marflag);
// Descendants of John (1): Peter and Ruth, then Lee and Carl under Peter and
// Carl again under Ruth (marked "*").
writers::RelWorkFile Descendants();
// Ancestors of Carl (7): Peter and Rose, John, Mary and Sam.
writers::RelWorkFile Ancestors();
// Relatives of Peter (3): his children Lee and Carl; under John his sister
// Ruth and her son Ned; under Mary Ruth again; under Tom, Mary again, her
// sister Una, Una's son Col and his daughter Dot.
writers::RelWorkFile Relatives();

// One whole report: the files and options it runs on, the keys, and the
// text expected.
struct ReportCase {
  const char* what = "";
  Options o = {};
  writers::RelWorkFile rel = {};  // the relative work file, when the report reads one
  bool marflag = true;            // the INDEX file was built on married surnames
  std::vector<int> select = {};   // base B: the IDs selected
  int fwidth = 160;               // forms width
  int flength = 20;               // forms length
  std::vector<std::string> keys = {};
  const char* expected = "";      // the rendered report after a leading line end
};

class ReportTest : public kintest::FolderTest {
 public:
  // Writes the NAME, MISC and INDEX files, the relative work file rel (when
  // it has ancestors) and a selection work file of the IDs in select (when
  // not empty); prepares the run state for a form of flength lines and
  // fwidth columns, the options o and printer strings that make the output
  // readable (line end CR LF, eject FF, nothing at the start).
  void Write(const Options& o, const writers::RelWorkFile& rel, bool marflag = true,
             const std::vector<int>& select = {}, int fwidth = 160, int flength = 40);
  // Runs F5 with the keys (the base letter, the report number and whatever
  // questions the report asks, up to and including the file name's Enter and
  // the print range); the report goes to a file and its text comes back
  // rendered (kintest::Render), without the first, empty line.
  std::string Run(const std::vector<std::string>& keys);
  // Runs each case and compares its whole text, with a numbered line diff on
  // failure.
  void RunCases(const ReportCase* begin, const ReportCase* end);
};

// Report values for a page built without a database: the title of a report
// of kind, a group's row (#M, #F, TOT#, BY>0, LOBY, HIBY; rgl its GENLEVEL)
// and the Total line.
reports::ReportValues PageValues(const char* kind, const char* title);
reports::SummaryRowValues PageGroup(const std::string& key, int m, int f, int tot, int loby, int hiby, int rgl = 0);
reports::SummaryRowValues PageTotal(int names, int m, int f, int tot, int loby, int hiby);

}  // namespace reportfixture
