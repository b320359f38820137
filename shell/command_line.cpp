// The command line. No terminal is touched: the batch console stands in for
// the screen, so the commands run the screens' own code, under cron and in
// pipes, and a message the screen would show goes to standard error.
#include "shell/command_line.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/name_file.h"
#include "database/record_ids.h"
#include "database/writers/relatives.h"
#include "relationship/relate_command.h"
#include "reports/relate_chart_command.h"
#include "reports/report_command_line.h"
#include "shell/console_batch.h"
#include "shell/shared_block.h"
#include "shell/standard_output.h"
#include "shell/startup.h"
#include "shell/version.h"

namespace shell {

namespace {

// RunCommandLine hands this text to AnswerHelpOrVersion. The option rules in it are enforced by
// the parsing loops of Relate and Report, so a new option, limit or default has to change in both
// places: the 10 to 255 columns of --width are refused in Report's messages, not here.
constexpr char kUsage[] =
    "usage: kintally [BLOCKFILE]\n"
    "       kintally --relate ID1 ID2 [--civil] [--path] [--all] [BLOCKFILE]\n"
    "       kintally --relate - [--civil] [--path] [--all] [BLOCKFILE]\n"
    "       kintally --relate ID1 ID2 --format html [--all] [--civil]\n"
    "                [--output FILE] [BLOCKFILE]\n"
    "       kintally --report surname|relationship [--base A|B|C] [--duplicates]\n"
    "                [--civil] [--output FILE] [--format text|csv|html]\n"
    "                [--encoding utf-8|cp437] [--width COLUMNS|full] [BLOCKFILE]\n"
    "       kintally --report relationship --root ID [--ancestors|--descendants|--both]\n"
    "                [the options above] [BLOCKFILE]\n"
    "       kintally --help | --version\n"
    "\n"
    "Without options, the screen: summary reports and the relationship\n"
    "calculator on the family database that the shared block file BLOCKFILE\n"
    "names (KINFOLIO.BLK in the current folder by default).\n"
    "\n"
    "  --relate ID1 ID2  what ID2 is to ID1, as F6 shows it, on one line:\n"
    "                    ID1, ID2, code, RGL, AGL, the nearest common ancestor's\n"
    "                    ID, name, birth and death dates, separated by tabs\n"
    "  --relate -        the same for each line of standard input, one pair of\n"
    "                    IDs a line; bad lines are reported on standard error\n"
    "                    (an ID is a number, or a record ID of the map that\n"
    "                    kinbuild import writes, KINFOLIO.CSV: @I0044@, I0044)\n"
    "  --civil           name cousins under civil law (default: common law for\n"
    "                    --relate, the options' rule for --report)\n"
    "  --path            add the IDs from ID1 up to the common ancestor and\n"
    "                    down to ID2\n"
    "  --all             every relationship of each pair, one per lowest common\n"
    "                    ancestor, nearest first, one line each: the fields\n"
    "                    above, then its number, the pair's count, the words\n"
    "                    and the ancestor's partner's ID, name and dates\n"
    "  --format html     (with --relate ID1 ID2) a page with the relationship\n"
    "                    chart, every relationship's with --all, to standard\n"
    "                    output or to --output FILE\n"
    "  --report KIND     the Surname summary, or the relationship summary that\n"
    "                    the relative work file makes (Descendant, Ancestor or\n"
    "                    Relative), as F5 prints it to a file with the block's\n"
    "                    options, all strips of a wide report included\n"
    "  --root ID         the relationship summary of ID's relatives, made in\n"
    "                    memory as kinbuild relatives ID makes them: the relative\n"
    "                    work file is neither read nor written (ID as for --relate)\n"
    "  --ancestors, --descendants, --both  with --root: the ancestors, the\n"
    "                    descendants, or both (the default, the Relative summary)\n"
    "  --base A|B|C      the summary base: the whole file (A, the default), the\n"
    "                    selection work file (B), the relative work file or the\n"
    "                    relatives of --root (C)\n"
    "  --duplicates      add the listing of individuals reached more than once,\n"
    "                    where F5 offers it (text and html)\n"
    "  --output FILE     write the report to FILE (default standard output)\n"
    "  --format FORMAT   text: the report's text (default); csv: its rows as CSV;\n"
    "                    html: one page with its charts and tables\n"
    "  --encoding utf-8|cp437  the text in UTF-8 (default), or in the bytes F5\n"
    "                    writes to a report file\n"
    "  --width COLUMNS|full  strips of that many columns (default the block's\n"
    "                    forms width), or the report in one piece\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be used or a pair or a report was\n"
    "refused (the message on standard error), 2 a usage error.\n";

// The reason may quote arguments as the user typed them, so it goes through ShownText before it is
// printed. Callers return the result directly as the exit status.
int UsageError(const std::string& why) { return ShowUsageError("kintally", ShownText(why)); }

// The block named on the command line, loaded; false after a message.
bool LoadBlock(const std::string& path) {
  // Only a result of 1 together with a nonzero beepfreq counts as loaded. A result of 0 and a
  // block with beepfreq 0 get their own wording; with any other result the message prints error as
  // LoadSharedBlock left it.
  std::string error;
  int got = LoadSharedBlock(path, error);
  if (got == 0) error = "it does not exist (kinprep makes one)";
  if (got == 1 && block.beepfreq == 0) error = "it holds no shared block (beepfreq 0; kinprep makes one)";
  if (got == 1 && block.beepfreq != 0) return true;
  std::fprintf(stderr, "kintally: shared block file %s: %s\n", ShownText(path).c_str(), error.c_str());
  return false;
}

// Parses all of the arguments and checks how they combine before loading the block, so a usage
// error is reported without touching a file. Options and words may come in any order; the words
// are sorted into IDs and BLOCKFILE only after the loop.
int Relate(const std::vector<std::string>& args) {
  relationship::RelateRequest req{false, 0, 0, 0, false};
  std::vector<std::string> words;
  std::string format = "text", output;
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& a = args[i];
    // Checked first, because the lines below read args[i + 1] for these two options.
    if ((a == "--format" || a == "--output") && i + 1 >= args.size()) return UsageError(a + " wants a value");
    if (a == "--format" && args[i + 1] != "text" && args[i + 1] != "html")
      return UsageError("--format for --relate wants text or html, not " + args[i + 1]);
    if (a == "--output" && args[i + 1].empty()) return UsageError("--output wants a file name");
    // The ++i consumes the value, so it is not read again as an option or a word. When the option
    // is repeated, the last value stands.
    if (a == "--format" || a == "--output")
      (a == "--format" ? format : output) = args[++i];
    else if (a == "--civil")
      req.civilrules = -1;
    else if (a == "--path")
      req.path = true;
    else if (a == "--all")
      req.all = true;
    else if (a.size() > 1 && a[0] == '-')
      return UsageError("unknown option " + a + " for --relate");
    else
      words.push_back(a);
  }
  // A lone "-" passes the loop's option test, which wants more than one character, and so arrives
  // here as a word. It means standard input only in first place; as a second word it is tried as
  // an ID.
  req.fromlist = !words.empty() && words[0] == "-";
  // The number of words that name the pair, which is also the index of an optional BLOCKFILE. For
  // "12 40 MY.BLK" ids is 2, three words are allowed and words[2] is the block; for "- MY.BLK" ids
  // is 1 and words[1] is the block.
  size_t ids = req.fromlist ? 1 : 2;
  if (words.size() < ids || words.size() > ids + 1) return UsageError("--relate wants ID1 ID2 or -, then at most a BLOCKFILE");
  // Whole numbers go straight into id1 and id2. A record ID is only checked for its form and kept
  // as text in rec1 or rec2, because no database is open yet to look it up in.
  for (size_t i = 0; i < 2 && !req.fromlist; i++)
    if (!relationship::ParseId(words[i], i ? req.id2 : req.id1)) {
      if (!database::IsRecordId(words[i]))
        return UsageError("--relate wants two IDs (whole numbers or record IDs), not " + words[0] + " " + words[1]);
      (i ? req.rec2 : req.rec1) = words[i];
    }
  const bool html = format == "html";
  if (html && (req.fromlist || req.path)) return UsageError("--format html draws one pair, without --path");
  // An empty file name was refused in the loop, so an empty output here means that --output was
  // not given.
  if (!html && !output.empty()) return UsageError("--output for --relate goes with --format html");
  const std::string blockfile = words.size() > ids ? words[ids] : "KINFOLIO.BLK";
  if (!LoadBlock(blockfile)) return 1;
  // The console is replaced before the run state is prepared and the command runs, so that screen
  // code called from there on finds the batch console.
  UseBatchConsole("kintally");
  PrepareRunState();
  // Standard input matters only for a list of pairs; a pair given as arguments runs even when
  // standard input cannot be used.
  if (req.fromlist && !StandardInputProblem().empty()) {
    std::fprintf(stderr, "kintally: %s: no list of pairs to read\n", std::string(StandardInputProblem()).c_str());
    return 1;
  }
  int status = html ? reports::RelateChartCommand(req, output, blockfile, stdout, stderr)
                    : relationship::RelateCommand(req, stdin, stdout, stderr);
  // The output is closed off after the command, and a nonzero result replaces the command's
  // status: a command that returned 0 still exits with failure when its output was lost.
  const int lost = EndStandardOutput("kintally", status == 0);  // a refusal wrote nothing to lose
  return lost != 0 ? lost : status;
}

// --root: the relatives of the root made in memory and held as the relative
// work file, which the report then reads as it reads that file. False after
// the message.
bool HoldRootTable(const std::string& word, writers::RelativeKind kind) {
  // The outcome of the open is read from db.fileok. The NAME file has to be open before the root
  // is looked up.
  database::OpenNameFile();
  if (!database::db.fileok) return false;
  database::RecordIds map;
  int root = 0;
  std::string why;
  writers::RelativeSummary sum;
  // The order matters: FindIndividual sets root, which HoldRelativeTable then uses, and the ||
  // skips the second call when the first fails. Both leave their reason in why.
  if (!relationship::FindIndividual(word, map, root, why) || !writers::HoldRelativeTable(root, kind, sum, why)) {
    std::fprintf(stderr, "kintally: %s\n", why.c_str());
    return false;
  }
  // A cut table is a note and not a failure: the report still runs, and this message does not
  // change the exit status.
  if (sum.cutdeep)
    std::fprintf(stderr, "kintally: ancestors more than %d generations up are left out of --root's table\n",
                 writers::kMaxAncestorDepth);
  return true;
}

// Works in the order of Relate: parse, check combinations, load the block, set up the batch
// console and run state, run, then close off the output. With --root, the table of relatives is
// made between the set-up and the report.
int Report(const std::vector<std::string>& args) {
  reports::ReportRequest req{false, 'A', false, "", false, false, 0, "", false, false};
  std::vector<std::string> words;
  std::string root;      // --root's ID; "" without it
  // Needed beside kind, whose default is already both: without it an explicit --both with no
  // --root could not be told from no option at all.
  std::string kindflag;  // the last of --ancestors, --descendants, --both
  writers::RelativeKind kind = writers::RelativeKind::both;
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& a = args[i];
    // An option that takes a value must be listed here. Otherwise its value stays empty and the
    // next argument is parsed on its own.
    bool valued = a == "--base" || a == "--output" || a == "--format" || a == "--encoding" || a == "--width" ||
                  a == "--root";
    if (valued && i + 1 >= args.size()) return UsageError(a + " wants a value");
    // The value is taken whatever it looks like, so one that starts with "-" is not read as an
    // option.
    const std::string value = valued ? args[++i] : "";
    if (a == "--root") {
      // Unlike the other options, where a later one replaces an earlier one, a second --root is
      // refused.
      if (!root.empty()) return UsageError("--root is given twice");
      int id = 0;
      // Only the form is checked and the parsed number is dropped. The word itself is kept, and
      // HoldRootTable resolves it once the database is open.
      if (!relationship::ParseId(value, id) && !database::IsRecordId(value))
        return UsageError("--root wants an ID (a whole number or a record ID), not " + value);
      root = value;
    } else if (a == "--ancestors" || a == "--descendants" || a == "--both") {
      kindflag = a;
      kind = a == "--ancestors"     ? writers::RelativeKind::ancestors
             : a == "--descendants" ? writers::RelativeKind::descendants
                                    : writers::RelativeKind::both;
    } else if (a == "--duplicates") {
      req.duplicates = true;
    } else if (a == "--civil") {
      req.civil = true;
    } else if (a == "--base") {
      // Clearing bit 0x20 folds lower case to upper: 'b' is 0x62 and becomes 0x42, 'B'. The length
      // test comes first, so "AB" and an empty value are refused.
      if (value.size() != 1 || (value[0] & ~0x20) < 'A' || (value[0] & ~0x20) > 'C')
        return UsageError("--base wants A, B or C, not " + value);
      req.base = static_cast<char>(value[0] & ~0x20);
    } else if (a == "--output") {
      if (value.empty()) return UsageError("--output wants a file name");
      req.output = value;
    } else if (a == "--format") {
      if (value != "text" && value != "csv" && value != "html")
        return UsageError("--format wants text, csv or html, not " + value);
      // Both flags are set each time, so a later --format fully replaces an earlier one; text is
      // the state with both false.
      req.csv = value == "csv";
      req.html = value == "html";
    } else if (a == "--encoding") {
      if (value != "utf-8" && value != "cp437") return UsageError("--encoding wants utf-8 or cp437, not " + value);
      req.cp437 = value == "cp437";
    } else if (a == "--width") {
      char* end = nullptr;
      long w = value == "full" ? reports::kFullWidth : std::strtol(value.c_str(), &end, 10);
      // For "full" strtol is not called and end stays null, so the comparison with "full" must
      // come before *end is read. "80" passes; "80x" stops at the x and is refused, as are 9 and
      // 256. A number too large for long is clamped by strtol and fails the upper limit.
      if (value != "full" && (value.empty() || *end != '\0' || w < 10 || w > 255))
        return UsageError("--width wants a number of columns from 10 to 255, or full, not " + value);
      req.width = static_cast<int>(w);
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("unknown option " + a + " for --report");
    } else {
      words.push_back(a);
    }
  }
  // The report kind must be the first word, and the second, if present, is the BLOCKFILE. These
  // checks follow the loop so that the order of options does not matter.
  if (words.empty() || (words[0] != "surname" && words[0] != "relationship") || words.size() > 2)
    return UsageError("--report wants surname or relationship, then at most a BLOCKFILE");
  if (req.csv && req.duplicates)
    return UsageError("the listing of --duplicates has no CSV form; use --format text or html");
  req.surname = words[0] == "surname";
  if (!kindflag.empty() && root.empty()) return UsageError(kindflag + " goes with --root ID");
  if (!root.empty() && req.surname) return UsageError("--root goes with the relationship summary, not surname");
  req.blockfile = words.size() > 1 ? words[1] : "KINFOLIO.BLK";
  if (!LoadBlock(req.blockfile)) return 1;
  UseBatchConsole("kintally");
  PrepareRunState();
  // Must come before ReportCommand, which reads the held table in place of the relative work file.
  if (!root.empty() && !HoldRootTable(root, kind)) return 1;
  int status = reports::ReportCommand(req, stdout);
  const int lost = EndStandardOutput("kintally", status == 0);  // a refusal wrote nothing to lose
  return lost != 0 ? lost : status;
}

}  // namespace

// True for two or more arguments, or for a single one that starts with "-" and has more after it.
// No argument, one BLOCKFILE or a lone "-" gives false. Two plain words give true, so that
// RunCommandLine can refuse them.
bool WantsCommandLine(int argc, char** argv) {
  return argc > 2 || (argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0');
}

// Expects arguments that WantsCommandLine accepted, since it reads argv[1] without checking argc.
// Help and version are answered first; then the first argument picks the command, which parses the
// rest itself and returns the exit status.
int RunCommandLine(int argc, char** argv) {
  if (int answered = AnswerHelpOrVersion(argc, argv, "kintally", kUsage); answered >= 0) return answered;
  // A reader gone away is a write error, which ends the command quietly.
  std::signal(SIGPIPE, SIG_IGN);
  // argv[2] exists here: a first argument that is not an option gets past WantsCommandLine only
  // when another follows it.
  if (argv[1][0] != '-' || argv[1][1] == '\0')
    return UsageError(std::string("the screen takes one BLOCKFILE, not ") + argv[1] + " " + argv[2] + (argc > 3 ? " ..." : "") +
                      "; the commands are --relate and --report");
  // Empty when the command stands alone; Relate and Report then refuse it for want of words.
  std::vector<std::string> rest(argv + 2, argv + argc);
  int (*command)(const std::vector<std::string>&) = nullptr;
  if (std::strcmp(argv[1], "--relate") == 0) command = Relate;
  if (std::strcmp(argv[1], "--report") == 0) command = Report;
  if (!command) return UsageError(std::string("unknown option ") + argv[1]);
  const int status = command(rest);
  // The command is over, as at the top of the menu loop: a later command
  // (a test's, in the same process) reads the files afresh.
  database::CloseDatabaseFiles();
  // The status is held across the closing of the files, which happens whether the command
  // succeeded, failed or refused its arguments.
  return status;
}

}  // namespace shell
