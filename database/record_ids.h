// Record IDs: the cross-references of the GEDCOM records a database was
// imported from (@I0044@), mapped to IDs by the CSV file kinbuild import
// writes beside the NAME file (KINFOLIO.CSV for KINFOLIO.NAM). Only read here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace database {

struct RecordIds {
  bool loaded = false;  // a load was tried; what it found is below
  bool usable = false;  // the map was read and may belong to the NAME file
  std::string name;     // the map file's name, as messages show it
  std::string why;      // why the map cannot be used, when loaded and not usable
  std::unordered_map<std::string, int> ids;  // record ID without its @s -> ID
};

// The map's name for a NAME file's name: its extension (or none) made .CSV.
std::string RecordIdMapName(std::string_view namefile);

// True when word has the form of a record ID: @X@ (X visible characters
// without @), or a word of visible characters without @ that begins with a
// letter or digit and is not all digits (digits alone are an ID).
bool IsRecordId(std::string_view word);

// Reads a map's text into map.ids (name must be set): the header line names
// the columns, id and xref among them; rows without a usable ID or record ID
// are passed over, and of two rows with one record ID the first counts. A
// setstamp, in a line before the header ("setstamp,GABC12"), a comment line
// ("#setstamp,GABC12") or a column "setstamp" or "stamp", must equal stamp,
// the NAME file's. False, with map.why, when the
// text has no header or another database's stamp.
bool ParseRecordIds(std::string_view text, const uint8_t stamp[6], RecordIds& map);

// Loads the map of the open NAME file (filespec slot 2), once per map: later
// calls keep what the first found.
void LoadRecordIds(RecordIds& map);

// Reads the map file at path (map.name set, as messages name it) for a NAME
// file of that stamp; what it found, or why it cannot be used, is in map.
void LoadRecordIdFile(const std::string& path, const uint8_t stamp[6], RecordIds& map);

// The ID of the record ID word in a loaded map, for a NAME file of npersons
// individuals. False, with a message in why that names the map file, when the
// map is not usable, lacks the record ID, or its ID lies beyond npersons.
bool LookUpRecordId(const RecordIds& map, std::string_view word, int npersons, int& id, std::string& why);

// The ID of the record ID word, loading the map on first use. False, with a
// message in why that names the map file, when there is no usable map, the
// map lacks the record ID, or its ID lies outside the NAME file.
bool FindRecordId(RecordIds& map, std::string_view word, int& id, std::string& why);

}  // namespace database
