// GEDCOM import: decode, lines, family model, database files.
#include "tools/kinbuild/import.h"

#include "shell/files.h"
#include "tools/kinbuild/gedcom_encoding.h"
#include "tools/kinbuild/gedcom_lines.h"

namespace kinbuild {

bool ImportGedcom(const std::vector<uint8_t>& bytes, bool marriedsurnames, ImportResult& r, Messages& msgs,
                  std::string& error) {
  Encoding used;
  std::string text = DecodeGedcom(bytes, used, msgs);
  GedFile lines;
  if (!ReadGedcomLines(text, lines, msgs, error)) return false;
  if (!BuildFamilyModel(lines, r.model, msgs, error)) return false;
  r.men = r.women = r.unknown = 0;
  for (const Individual& p : r.model.persons) (p.sex == 'M' ? r.men : p.sex == 'F' ? r.women : r.unknown)++;
  uint8_t stamp[6];
  MakeSetstamp(bytes, stamp);
  return MakeDatabaseFiles(r.model, stamp, marriedsurnames, r.files, error);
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

std::string UnreadDatesLine(const ImportResult& r) {
  const int n = r.model.unreaddates;
  if (n == 0) return "";
  return n == 1 ? "1 date could not be read and is not recorded."
                : std::to_string(n) + " dates could not be read and are not recorded.";
}

DatabasePaths PathsOf(const shell::SharedBlock& b) {
  auto slot = [&](int k) { return k < static_cast<int>(b.filespec.size()) ? shell::HostPath(b.filespec[k]) : ""; };
  DatabasePaths p{.name = slot(2), .misc = slot(4), .index = slot(7), .relwork = slot(14), .select = slot(9), .idmap = ""};
  size_t slash = p.name.rfind('/');
  size_t dot = p.name.rfind('.');
  p.idmap = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? p.name.substr(0, dot) : p.name) +
            ".CSV";
  return p;
}

bool WriteDatabase(const DatabaseFiles& f, const DatabasePaths& p, std::string& error) {
  std::string failed;
  if (ReplaceFiles({p.name, p.misc, p.index, p.idmap},
                   {writers::NameFileBytes(f.name), writers::MiscFileBytes(f.misc), writers::IndexFileBytes(f.index),
                    writers::Bytes(f.idmap.begin(), f.idmap.end())},
                   failed))
    return true;
  error = "cannot write " + failed + "; no database file was changed";
  return false;
}

}  // namespace kinbuild
