// GEDCOM import: decode, lines, family model, database files.
#include "tools/kinbuild/import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "database/record_ids.h"
#include "shell/files.h"
#include "tools/kinbuild/database_lock.h"
#include "tools/kinbuild/gedcom_encoding.h"
#include "tools/kinbuild/gedcom_lines.h"

namespace kinbuild {

namespace {

// Gives v's memory back (a string's clear() keeps it).
template <typename T>
void Free(T& v) {
  T empty;
  std::swap(v, empty);
}

// ImportGedcom; owned, when not null, is bytes itself, freed once nothing
// reads it. The lines and the decoded text go before the database files are
// made, so the peak is the text with its lines, or the model with its files.
bool Import(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* owned, bool marriedsurnames, ImportResult& r,
            Messages& msgs, std::string& error) {
  if (!BeginsLikeGedcom(bytes, error)) return false;
  uint8_t stamp[6];
  MakeSetstamp(bytes, stamp);
  Encoding used;
  std::string storage;
  std::string_view text = DecodeGedcom(bytes, storage, used, msgs);
  const bool viewsbytes = text.data() == reinterpret_cast<const char*>(bytes.data());
  if (owned != nullptr && !viewsbytes) Free(*owned);
  {
    GedFile lines;
    if (!ReadGedcomLines(text, lines, msgs, error) || !BuildFamilyModel(lines, r.model, msgs, error)) return false;
  }
  Free(storage);
  if (owned != nullptr) Free(*owned);
  r.men = r.women = r.unknown = 0;
  for (const Individual& p : r.model.persons) (p.sex == 'M' ? r.men : p.sex == 'F' ? r.women : r.unknown)++;
  return MakeDatabaseFiles(r.model, stamp, marriedsurnames, r.files, error);
}

}  // namespace

bool ImportGedcom(const std::vector<uint8_t>& bytes, bool marriedsurnames, ImportResult& r, Messages& msgs,
                  std::string& error) {
  return Import(bytes, nullptr, marriedsurnames, r, msgs, error);
}

bool ImportGedcom(std::vector<uint8_t>&& bytes, bool marriedsurnames, ImportResult& r, Messages& msgs,
                  std::string& error) {
  return Import(bytes, &bytes, marriedsurnames, r, msgs, error);
}

namespace {

std::string Count(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::string SummaryLine(const ImportResult& r) {
  return "Imported " + Count(r.model.persons.size(), "individual", "individuals") + " (" +
         Count(static_cast<size_t>(r.men), "man", "men") + ", " + Count(static_cast<size_t>(r.women), "woman", "women") +
         ", " + std::to_string(r.unknown) + " unknown), " +
         Count(static_cast<size_t>(r.model.families), "family", "families") + ", " +
         Count(r.model.marriages.size(), "marriage", "marriages") + ".";
}

// An empty result means there is nothing to say, and RunImport then prints no line for it.
std::string UnreadDatesLine(const ImportResult& r) {
  const int n = r.model.unreaddates;
  if (n == 0) return "";
  return n == 1 ? "1 date could not be read and is not recorded."
                : std::to_string(n) + " dates could not be read and are not recorded.";
}

DatabasePaths PathsOf(const shell::SharedBlock& b) {
  // A block with fewer file names than slots gives an empty path instead of an access past the
  // end.
  auto slot = [&](int k) { return k < static_cast<int>(b.filespec.size()) ? shell::HostPath(b.filespec[k]) : ""; };
  DatabasePaths p{.name = slot(shell::kFileName), .misc = slot(shell::kFileMisc), .index = slot(shell::kFileIndex),
                  .relwork = slot(shell::kFileRelWork), .select = slot(shell::kFileSelect), .idmap = "", .lock = ""};
  // The map and the lock are named like the NAME file, as kintally looks for the map.
  p.idmap = database::RecordIdMapName(p.name);
  // Replaces the last four characters, so the map's name must end in a three-letter extension:
  // "NAMES.CSV" gives "NAMES.LCK".
  p.lock = p.idmap.substr(0, p.idmap.size() - 4) + ".LCK";
  return p;
}

bool LockForCommand(const DatabasePaths& p, const std::vector<std::string>& args, bool writes, std::string& err) {
  std::string error;
  if (!LockDatabase(p.lock, {p.relwork, p.select, p.misc, p.index, p.idmap, p.name}, args, writes, error)) {
    err += "kinbuild: " + error + "\n";
    return false;
  }
  if (lockstate.interrupted && (args.empty() || args[0] != "import")) {
    err += "kinbuild: the last import into " + p.name +
           " was interrupted, so the database files may not belong together; run kinbuild import again to repair "
           "them\n";
    return false;
  }
  return true;
}

bool ReadGedcomFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // O_NONBLOCK keeps the open from waiting when path is a pipe without a writer, so the type check
  // below can refuse it.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is changed in between.
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A file of exactly the limit is accepted. The message shifts the limit back down to MiB, 64
  // here.
  if (!regular || st.st_size > kMaxGedcomBytes) {
    close(fd);
    error = !regular ? path + " is not a regular file"
                     : path + " is larger than the " + std::to_string(kMaxGedcomBytes >> 20) +
                           " MiB a GEDCOM file may have here; nothing imported";
    return false;
  }
  bool longer = false;
  bytes.reserve(static_cast<size_t>(st.st_size));
  // The size check above is no guarantee, as the file may still grow; the limit therefore holds
  // for the read too, and longer tells this case from a read error.
  int e = shell::ReadAtMost(fd, kMaxGedcomBytes, bytes, &longer);
  close(fd);
  if (e != 0 || longer) {  // longer: it grew while read
    error = "cannot read " + path + (longer ? ": it grew past the limit while read" : "");
    return false;
  }
  return true;
}

int RunImport(const std::string& path, bool married, const DatabasePaths& p, std::string& out, std::string& err) {
  if (!LockForCommand(p, {"import", path}, true, err)) return 1;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadGedcomFile(path, bytes, error)) {
    err += "kinbuild: " + error + "\n";
    return 1;
  }
  ImportResult r;
  Messages msgs;
  bool ok = ImportGedcom(std::move(bytes), married, r, msgs, error);
  for (const std::string& m : msgs.lines) err += path + ": " + m + "\n";
  if (msgs.more > 0) err += path + ": and " + std::to_string(msgs.more) + " more, not listed\n";
  if (!ok) {
    err += "kinbuild: " + path + ": " + error + "\n";
    return 1;
  }
  // What is said once the files are in place; the model goes before they are
  // written, as their bytes are made then.
  const std::string summary = SummaryLine(r) + "\n";
  const std::string dates = UnreadDatesLine(r);
  Free(r.model);
  // A signal while the files are written and renamed waits until they are
  // all in place (or all removed), so no interrupt leaves a mixed set or a
  // temporary file behind; it then ends the run as usual.
  HoldEndingSignals();
  ok = WriteDatabase(r.files, p, error);
  UnlockDatabase();
  ReleaseEndingSignals();
  if (!ok) {
    err += "kinbuild: " + error + "\n";
    return 1;
  }
  out += summary;
  if (!dates.empty()) out += dates + "\n";
  return 0;
}

bool WriteDatabase(const DatabaseFiles& f, const DatabasePaths& p, std::string& error) {
  std::string failed;
  int code = 0;
  // The NAME file last: until it is in place the old one's stamp matches none
  // of the new files, so a set left part way is refused, not misread.
  if (ReplaceFiles({p.misc, p.index, p.idmap, p.name},
                   {writers::MiscFileBytes(f.misc), writers::IndexFileBytes(f.index),
                    writers::Bytes(f.idmap.begin(), f.idmap.end()), writers::NameFileBytes(f.name)},
                   failed, &code))
    return true;
  const std::string cannot = "cannot write " + failed + (code ? ": " + shell::SystemReason() : "");
  error = lockstate.replacing
              ? cannot + "; the database files may not belong together; run kinbuild import again to repair them"
              : cannot + "; no database file was changed";
  return false;
}

}  // namespace kinbuild
