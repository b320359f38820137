// GEDCOM import: decode, lines, family model, database files.
#include "tools/kinbuild/import.h"

#include "database/record_ids.h"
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

std::string SummaryLine(const ImportResult& r) {
  return "Imported " + std::to_string(r.model.persons.size()) + " individuals (" + std::to_string(r.men) + " men, " +
         std::to_string(r.women) + " women, " + std::to_string(r.unknown) + " unknown), " +
         std::to_string(r.model.families) + " families, " + std::to_string(r.model.marriages.size()) + " marriages.";
}

DatabasePaths PathsOf(const shell::SharedBlock& b) {
  auto slot = [&](int k) { return k < static_cast<int>(b.filespec.size()) ? shell::HostPath(b.filespec[k]) : ""; };
  DatabasePaths p{.name = slot(2), .misc = slot(4), .index = slot(7), .relwork = slot(14), .select = slot(9), .idmap = ""};
  p.idmap = database::RecordIdMapName(p.name);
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
