// kinbuild's commands. Each takes its options in any order before or after
// its argument, reads the file names from the shared block (the suite's
// default block unless --block names one) and writes only its own outputs.
#include "tools/kinbuild/commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "database/writers/relatives.h"
#include "database/writers/writers.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "shell/version.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/database_input.h"
#include "tools/kinbuild/database_lock.h"
#include "tools/kinbuild/id_words.h"
#include "tools/kinbuild/database_output.h"
#include "tools/kinbuild/import.h"
#include "tools/kinbuild/selection.h"

namespace kinbuild {

namespace {

using writers::kMaxAncestorDepth;
using writers::MakeRelativeTable;
using writers::RelativeKind;
using writers::RelativeSummary;

// Repeats the names in kCommands: a new command needs a line here, an entry there and a place in
// the message for a missing command.
constexpr char kUsage[] =
    "usage: kinbuild COMMAND [OPTION...] [ARGUMENT]\n"
    "  import FILE.ged   the family database from a GEDCOM file\n"
    "  relatives ID      the relative work file of one individual\n"
    "  select            the selection work file\n"
    "  find TEXT         IDs of the individuals whose name contains TEXT\n"
    "Every command takes --block BLOCKFILE (the file names of that shared block\n"
    "instead of the suite's defaults) and --help.\n";

constexpr char kImportHelp[] =
    "usage: kinbuild import [--block BLOCKFILE] [--married-surnames] FILE.ged\n"
    "  Writes the NAME, MISC and INDEX files of the family in FILE.ged into the\n"
    "  current folder (or where BLOCKFILE's names say), and beside them a CSV map\n"
    "  of the GEDCOM cross-references to IDs (id,xref,surname,given). IDs follow\n"
    "  the order of the INDI records. Prints a summary line, then one line for\n"
    "  each record or line that could not be used. The old files are replaced\n"
    "  only when the whole import succeeded.\n"
    "  --married-surnames  sort wives under their first partner's surname\n";

// Changing an option means changing this text, the command's options in kCommands and, when it
// takes a value, TakesValue.
constexpr char kRelativesHelp[] =
    "usage: kinbuild relatives [--block BLOCKFILE] [--both|--descendants|--ancestors]\n"
    "                          [--generations N] ID\n"
    "  Writes the relative work file for the individual ID (a number, or a record\n"
    "  ID of the map beside the NAME file: @I14@ or I14): descendants, ancestors,\n"
    "  or both (the default, for the Relative summary), over N generations up\n"
    "  and down (default: all).\n";

constexpr char kSelectHelp[] =
    "usage: kinbuild select [--block BLOCKFILE] [--ids LIST] [--surname NAME] [--born RANGE]\n"
    "  Writes the selection work file: the individuals that meet every option\n"
    "  given. LIST is IDs, ranges and record IDs (1,5,7-12,@I14@); NAME a\n"
    "  surname (case and accents ignored); RANGE birth years (1800-1850, 1800-,\n"
    "  -1850 or 1800).\n";

constexpr char kFindHelp[] =
    "usage: kinbuild find [--block BLOCKFILE] TEXT\n"
    "  Lists ID, record ID, name, birth and death years of every individual whose\n"
    "  name contains TEXT (case and accents ignored).\n";

// A command line taken apart by ParseArgs. The block is kept out of options because LoadBlock
// handles it for every command. A non-empty error means that parsing stopped there and the rest
// was not read.
struct Args {
  std::vector<std::string> positional;
  std::string block;
  bool help = false;
  std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for a flag)
  std::string error;
};

// Options with a value; the others are flags.
bool TakesValue(const std::string& name) {
  return name == "--block" || name == "--generations" || name == "--ids" || name == "--surname" || name == "--born";
}

Args ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& known) {
  Args a;
  // Starts at 1, as args[0] is the command's name.
  for (size_t i = 1; i < args.size(); i++) {
    const std::string& s = args[i];
    if (s == "--help" || s == "-h") {
      // Help does not end the parsing, but an error does: an unknown option before --help gives a
      // usage error, while one after it still gives the help, since RunCommand looks at help
      // first.
      a.help = true;
    } else if (s.size() > 1 && s[0] == '-' && !(s.size() > 1 && s[1] >= '0' && s[1] <= '9')) {
      bool ok = s == "--block";
      for (const std::string& k : known) ok = ok || s == k;
      if (!ok) {
        a.error = "unknown option " + s;
        return a;
      }
      // An option twice is a mistake to point out, not one to guess at
      // (a second --surname could mean either name or both).
      bool twice = s == "--block" && !a.block.empty();
      // Only the same name counts as twice. Options that exclude each other, such as --both and
      // --ancestors, pass here, and Relatives lets the last one win.
      for (const auto& o : a.options) twice = twice || o.first == s;
      if (twice) {
        a.error = s + " is given twice";
        return a;
      }
      std::string value;
      if (TakesValue(s)) {
        if (i + 1 >= args.size()) {
          a.error = s + " needs a value";
          return a;
        }
        // Takes the next word whatever it looks like, so "--born -1850" works, and moves i past it
        // so that it is not read again as an option.
        value = args[++i];
      }
      if (s == "--block")
        a.block = value;
      else
        a.options.emplace_back(s, value);
    } else {
      a.positional.push_back(s);
    }
  }
  return a;
}

// Without --block the defaults are used and no file is read. Otherwise LoadSharedBlock leaves its
// result in shell::block, which is copied to b here and read again by RunKinbuild when it cleans
// the output.
bool LoadBlock(const Args& a, shell::SharedBlock& b, std::string& err) {
  if (a.block.empty()) {
    b = shell::DefaultSharedBlock();
    return true;
  }
  std::string error;
  int got = shell::LoadSharedBlock(a.block, error);
  // 0 stands for a file that does not exist, a negative result for one that is there but not
  // valid; only the latter has a reason in error.
  if (got <= 0) {
    err += "kinbuild: shared block file " + a.block + (got == 0 ? " does not exist\n" : " is not valid: " + error + "\n");
    return false;
  }
  b = shell::block;
  return true;
}

// The whole string must be the number: "3x" stops short of the end, and "+3", "0" and a value too
// large for int fail as well. After a false result v may hold the part that was read.
bool PositiveInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc{} && p == s.data() + s.size() && v > 0;
}

// A usage error of command: what was wrong and where its help is.
int Usage(const char* command, const std::string& problem, std::string& err) {
  err += shell::UsageErrorText("kinbuild", problem, command);
  return 2;
}

// Does not go through LoadNames, since there need be no NAME file yet; RunImport is given the
// paths and does the rest.
int Import(const Args& a, std::string& out, std::string& err) {
  if (a.positional.size() != 1) return Usage("import", "import needs one GEDCOM file", err);
  shell::SharedBlock b;
  if (!LoadBlock(a, b, err)) return 1;
  bool married = false;
  for (const auto& o : a.options) married = married || o.first == "--married-surnames";
  return RunImport(a.positional[0], married, PathsOf(b), out, err);
}

// The NAME file of the block, read whole under the database's lock (a shared
// one unless the command writes); false (reported) when it cannot be used.
bool LoadNames(const shell::SharedBlock& b, const char* command, bool writes, NameData& names, std::string& err) {
  // The lock comes before the read, so the names and whatever is made from them belong to one
  // state of the database. It is still held on return; WriteWorkFile or RunKinbuild gives it up.
  if (!LockForCommand(PathsOf(b), {command}, writes, err)) return false;
  std::string error;
  const std::string path = PathsOf(b).name;
  if (LoadNameData(path, names, error)) return true;
  struct stat st;
  // The file is looked at again only to choose the message: a missing one gets the hint to run
  // import, any other failure keeps the reason from LoadNameData.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT)
    error = "there is no database " + path + " here; run kinbuild import FILE.ged";
  err += "kinbuild: " + error + "\n";
  return false;
}

// A command's one work file, replaced as import replaces the database: its
// temporary file in the journal, the ending signals held back until the
// rename is done and the journal ended.
bool WriteWorkFile(const std::string& path, const writers::Bytes& bytes, std::string& err) {
  // The database is unlocked before the signals are released, so a held-back signal that ends the
  // process finds the lock already gone. Callers must have finished with the database files by the
  // time they call this.
  std::string failed;
  int code = 0;
  HoldEndingSignals();
  const bool ok = ReplaceFiles({path}, {bytes}, failed, &code);
  UnlockDatabase();
  ReleaseEndingSignals();
  if (!ok) err += "kinbuild: cannot write " + path + (code ? ": " + shell::SystemReason() : "") + "\n";
  return ok;
}

// Checks everything it can in the arguments before it loads the block or takes the lock, so a
// mistyped command touches no file. The ID itself can be resolved only later, as a record ID needs
// the map beside the NAME file.
int Relatives(const Args& a, std::string& out, std::string& err) {
  int root = 0;
  if (a.positional.size() != 1) return Usage("relatives", "relatives needs one ID", err);
  if (!IsIdWord(a.positional[0]))
    return Usage("relatives", "relatives wants an ID (a whole number, or a record ID such as @I14@ or I14), not " +
                                  a.positional[0], err);
  RelativeKind kind = RelativeKind::both;
  // 0 means no limit was given, which is why --generations does not accept 0.
  int generations = 0;
  for (const auto& [name, value] : a.options) {
    if (name == "--descendants") kind = RelativeKind::descendants;
    if (name == "--ancestors") kind = RelativeKind::ancestors;
    if (name == "--both") kind = RelativeKind::both;
    if (name == "--generations" && !PositiveInt(value, generations))
      return Usage("relatives", "--generations needs a number above 0", err);
  }
  shell::SharedBlock b;
  NameData names;
  // Asks for the writing lock from the start, since the work file is made from the names read here
  // and must still match them when it is written.
  if (!LoadBlock(a, b, err) || !LoadNames(b, "relatives", true, names, err)) return 1;
  database::RecordIds map;
  std::string why;
  if (!TakeIdWord(a.positional[0], PathsOf(b), names, map, root, why)) {
    err += "kinbuild: " + why + "\n";
    return 1;
  }
  writers::RelWorkFile table;
  // The work file carries the stamp of the NAME file it was made from, which ties the two
  // together.
  std::memcpy(table.setstamp, names.setstamp, 6);
  RelativeSummary sum;
  std::string error;
  if (!MakeRelativeTable(names.persons, root, kind, generations, table, sum, error)) {
    err += "kinbuild: " + error + "; try fewer --generations\n";
    return 1;
  }
  const std::string path = PathsOf(b).relwork;
  if (!WriteWorkFile(path, writers::RelWorkFileBytes(table), err)) return 1;
  // A warning only: the table has been written without those generations and the status is still
  // 0.
  if (sum.cutdeep)
    err += "kinbuild: ancestors more than " + std::to_string(kMaxAncestorDepth) +
           " generations up are left out: their numbers are beyond the file's reals\n";
  // Indexed by the value of RelativeKind, so the titles must stay in the order of its enumerators.
  static constexpr const char* kTitle[] = {"Descendants", "Ancestors", "Relatives"};
  // IDs count from 1 and persons from 0, hence root - 1.
  out += std::string(kTitle[static_cast<int>(kind)]) + " of " + std::to_string(root) + " " +
         Cp437ToUtf8(DisplayName(names.persons[root - 1])) + ": " + std::to_string(sum.entries) + " entries, " +
         std::to_string(sum.ancestors) + " ancestor lines, " + std::to_string(table.ancgens) + " generations up, " +
         std::to_string(table.descgens) + " down.\n";
  return 0;
}

int Select(const Args& a, std::string& out, std::string& err) {
  if (!a.positional.empty()) return Usage("select", "select takes no argument", err);
  Criteria c;
  std::vector<std::string> records;  // the record IDs of --ids, taken once the map's database is open
  for (const auto& [name, value] : a.options) {
    if (name == "--ids") {
      c.byids = true;
      // Numbers and ranges go into c.ids at once, while record IDs are set aside in records: from
      // "1,5,7-12,@I14@" only "@I14@" has to wait until the names are loaded.
      if (!ParseIdList(value, c.ids, &records)) return Usage("select", "--ids " + value + " is not a list of IDs", err);
    } else if (name == "--surname") {
      Messages ignored;
      c.bysurname = true;
      // The name goes through the same FieldText and FoldText steps as the TEXT of find, so both
      // commands treat case and accents alike. Messages from the conversion are dropped.
      c.surname = FoldText(FieldText(value, 0, ignored));
    } else if (name == "--born") {
      c.byborn = true;
      if (!ParseYearRange(value, c.bornfrom, c.bornto))
        return Usage("select", "--born " + value + " is not a range of years", err);
    }
  }
  // With no option at all, every individual would meet "every option given", so this is refused
  // instead of selecting everybody.
  if (!c.byids && !c.bysurname && !c.byborn) return Usage("select", "select needs --ids, --surname or --born", err);
  shell::SharedBlock b;
  NameData names;
  if (!LoadBlock(a, b, err) || !LoadNames(b, "select", true, names, err)) return 1;
  database::RecordIds map;
  for (const std::string& r : records) {
    int id = 0;
    std::string why;
    if (!TakeIdWord(r, PathsOf(b), names, map, id, why)) {
      err += "kinbuild: " + why + "\n";
      return 1;
    }
    // A record ID becomes a range of one: if it stands for ID 20, the range is 20 to 20.
    c.ids.emplace_back(id, id);
  }
  writers::SelectWorkFile sel;
  std::memcpy(sel.setstamp, names.setstamp, 6);
  sel.codes = SelectPersons(names.persons, c);
  int n = 0;
  // Counts the codes that are not 0, whatever their value: 0, 2, 0, 7 gives 2.
  for (uint8_t code : sel.codes) n += code != 0;
  const std::string path = PathsOf(b).select;
  // Comes before the write, so a search without a result keeps the earlier selection file.
  if (n == 0) {
    err += "kinbuild: no individual meets the options given; " + path + " is left as it was\n";
    return 1;
  }
  if (!WriteWorkFile(path, writers::SelectWorkFileBytes(sel), err)) return 1;
  out += "Selected " + std::to_string(n) + " of " + std::to_string(sel.codes.size()) + " individuals.\n";
  return 0;
}

// Blank for 0, for negative years and for 9999, which LifeYears treats as a death of unknown year.
std::string YearText(int16_t y) { return y > 0 && y < 9999 ? std::to_string(y) : ""; }

// "1826-1890", "1826-" while living, "1826-?" for a death without its year.
std::string LifeYears(const database::NameRecord& r) {
  // With neither year known the result is just "-", which Find takes as a sign to print no years;
  // a death alone gives "-1890".
  return YearText(r.birthyr) + "-" + (r.deathyr == 9999 ? "?" : YearText(r.deathyr));
}

int Find(const Args& a, std::string& out, std::string& err) {
  // An empty TEXT is refused because every name contains it.
  if (a.positional.size() != 1 || a.positional[0].empty()) return Usage("find", "find needs one TEXT", err);
  shell::SharedBlock b;
  NameData names;
  // Only reads, so it asks for the shared lock, unlike relatives and select.
  if (!LoadBlock(a, b, err) || !LoadNames(b, "find", false, names, err)) return 1;
  Messages ignored;
  std::vector<int> ids = FindPersons(names.persons, FoldText(FieldText(a.positional[0], 0, ignored)));
  // The record IDs beside the numbers, in a column as wide as the widest.
  const std::vector<std::string> records = RecordIdsOf(PathsOf(b), names);
  size_t width = 0;
  // Only the individuals found count towards the width. It stays 0 when none of them has a record
  // ID, and the column is then left out altogether.
  for (int id : ids) width = std::max(width, records[id - 1].size());
  for (int id : ids) {
    const database::NameRecord& r = names.persons[id - 1];
    char idtext[16];
    std::snprintf(idtext, sizeof idtext, "%5d  ", id);
    std::string years = LifeYears(r);
    const std::string& record = records[id - 1];
    // The blanks fill the column and add a gap of 2: with a width of 5, the four characters of
    // "@I7@" are followed by 3 blanks.
    out += idtext + (width ? record + std::string(width - record.size() + 2, ' ') : "") +
           Cp437ToUtf8(DisplayName(r)) + (years == "-" ? "" : "  " + years) + "\n";
  }
  // Finding nobody is reported as an error with status 1, so a script can tell it from a list.
  if (ids.empty()) {
    err += "kinbuild: no individual's name contains " + a.positional[0] + "\n";
    return 1;
  }
  return 0;
}

// One entry of the command table. The function run gets the parsed arguments, appends to the
// output and error texts and returns the exit status. The options leave out --block and --help,
// which ParseArgs accepts for every command.
struct Command {
  const char* name;
  int (*run)(const Args&, std::string&, std::string&);
  const char* help;
  std::vector<std::string> options;
};

}  // namespace

// One command line, its text as the commands make it.
static int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
  static const Command kCommands[] = {
      {.name = "import", .run = Import, .help = kImportHelp, .options = {"--married-surnames"}},
      {.name = "relatives",
       .run = Relatives,
       .help = kRelativesHelp,
       .options = {"--descendants", "--ancestors", "--both", "--generations"}},
      {.name = "select", .run = Select, .help = kSelectHelp, .options = {"--ids", "--surname", "--born"}},
      {.name = "find", .run = Find, .help = kFindHelp, .options = {}},
  };
  if (args.empty()) return Usage("", "no command: import, relatives, select or find", err);
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out += kUsage;
    return 0;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    Args a = ParseArgs(args, c.options);
    // Help is looked at before the error and before the command checks its arguments, so asking
    // for it works even without the ID or file name the command needs.
    if (a.help) {
      out += c.help;
      return 0;
    }
    if (!a.error.empty()) return Usage(c.name, a.error, err);
    return c.run(a, out, err);
  }
  // The command has to come first: with --block as the first word, the message is about an unknown
  // option.
  return Usage("", (args[0].size() > 1 && args[0][0] == '-' ? "unknown option " : "unknown command ") + args[0], err);
}

// Commands write to the local texts o and e, so everything they say passes through the cleaning
// below before it reaches the caller's strings.
int RunKinbuild(const std::vector<std::string>& args, std::string& out, std::string& err) {
  std::string o, e;
  int status = RunCommand(args, o, e);
  // Gives up the lock for every way out of a command, such as the shared lock of find or a failure
  // after the names were loaded. After a work file was written it is the second call, as
  // WriteWorkFile has already unlocked.
  UnlockDatabase();
  // Arguments and GEDCOM text reach a terminal: none of their control bytes
  // may, nor a line feed of an argument or of a path a block names, which
  // would start a forged line.
  std::string shownout = shell::ShownUtf8Lines(o), shownerr = shell::ShownUtf8Lines(e);
  // Collects the strings that may have been quoted in a message: all the arguments and the
  // database's paths.
  std::vector<std::string> echoed = args;
  const DatabasePaths p = PathsOf(shell::block);  // the block --block loaded, if any
  echoed.insert(echoed.end(), {p.name, p.misc, p.index, p.relwork, p.select, p.idmap, p.lock});
  for (const std::string& a : echoed) {
    if (a.find('\n') == std::string::npos) continue;
    // The output has been through ShownUtf8Lines, so the string has to go through it too, or the
    // search would not find it there.
    const std::string shown = shell::ShownUtf8Lines(a);
    std::string escaped;
    // Only the line feeds are replaced, each by four visible characters, so an argument of two
    // lines is shown on one.
    for (char c : shown) escaped += c == '\n' ? std::string("\\x0A") : std::string(1, c);
    // The search goes on after each replacement, so replaced text is not looked at again and the
    // loop comes to an end.
    for (std::string* text : {&shownout, &shownerr})
      for (size_t at = text->find(shown); at != std::string::npos; at = text->find(shown, at + escaped.size()))
        text->replace(at, shown.size(), escaped);
  }
  out += shownout;
  err += shownerr;
  return status;
}

}  // namespace kinbuild
