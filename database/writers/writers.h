// Writers for the suite's file formats: the one writer of each format, used
// by the tests' fixtures, the demo database and the database builder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace writers {

using Bytes = std::vector<uint8_t>;

// One individual of a NAME file; ID = position in NameFile::persons + 1.
struct Person {
  std::string given;       // up to 30 characters
  std::string surname;     // up to 20 characters
  char sex = 'M';
  int16_t father = 0;
  int16_t mother = 0;
  int16_t child = 0;       // 0: derived by NameFileBytes from the others' parent links
  int16_t birthyr = 0;
  int16_t birthmd = 0;
  int16_t deathyr = 0;
  int16_t deathmd = 0;
  int16_t miscrec = 0;
  int16_t marrec = 0;
  uint8_t nflags = 0;
};

struct NameFile {
  char ftype = 'N';
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  int npersons = -1;            // header count; -1 = persons.size()
  std::vector<Person> persons;
};

// The file's bytes: header record, then one 100-byte record per person.
// A person's child flag is set from the others' parent links unless given (non-zero).
Bytes NameFileBytes(const NameFile& file);

// A MISC file record: a places record or a marriage record (record k of the
// file's numbering = MiscFile::records[k - 1]).
struct MiscRecord {
  bool marriage = false;   // a marriage record rather than a places record
  int16_t spouse1 = 0;     // marriage fields
  int16_t next1 = 0;
  int16_t maryr = 0;
  int16_t marplace = 0;    // non-zero: a place of marriage is recorded
  int16_t spouse2 = 0;
  int16_t next2 = 0;
  std::string birthpl = "";  // places: up to 22 characters, "" = not recorded
  std::string deathpl = "";
};

struct MiscFile {
  char ftype = 'M';
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  std::vector<MiscRecord> records = {};  // MISC records 1..n
};
// Header record, then one 50-byte record per entry of records.
Bytes MiscFileBytes(const MiscFile& file);

struct IndexFile {
  char ftype = 'X';
  int hdrlen = 28;              // header length H (bits 0-6 of byte 1)
  bool marflag = false;         // bit 7 of byte 1
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  int nindex = -1;              // header count; -1 = entries.size()
  std::vector<int16_t> sortkeys = {256};  // sort-key words; the rest of the K words are 0
  std::vector<int16_t> entries = {};           // IDs in index order
};
// Header of H bytes (at least the 28 the reader reads), sort-key words, entries.
Bytes IndexFileBytes(const IndexFile& file);

// One occurrence of an individual in a generation block.
struct RelEntry {
  int16_t entid = 0;
  int up = -1;            // parent: index of its entry in the previous block of the same ancestor; -1 none
  uint8_t entkind = 0;    // bits 0-1: lineage mark code
};
// One generation of an ancestor's chain: its level and its entries.
struct RelBlock {
  int16_t blklev = 0;
  std::vector<RelEntry> entries = {};
};
struct RelAncestor {
  long double ancval = 1;        // the ancestor's number (exact up to 2^56, as the format is)
  int16_t ancid = 0;
  std::vector<RelBlock> blocks = {};  // first block: the ancestor itself; then its descendants
};
// A relative table. Records are laid out as header, totals, the ancestor
// records, then each ancestor's blocks in turn, each block header followed by
// its entries. The links (firstblk, nextblk, blkanc, entblk, entup) are those
// of this layout; entnext chains each individual's occurrences in record
// order; entseq is the record of an entry's first child.
struct RelWorkFile {
  char ftype = 'W';
  uint8_t kind = 3;
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  int16_t ancgens = 0;
  int16_t descgens = 0;
  int lastanc = -1;                    // header count; -1 = ancestors.size() - 1
  int lastent = -1;                    // header count; -1 = entries written - 1
  std::vector<RelAncestor> ancestors = {};  // ancestors[0] is the root
};
Bytes RelWorkFileBytes(const RelWorkFile& file);
// Record number (from 1) of entry e of block b of ancestor a in that layout.
int RelWorkEntryRecord(const RelWorkFile& file, int a, int b, int e);
// Record number of block b of ancestor a in that layout.
int RelWorkBlockRecord(const RelWorkFile& file, int a, int b);
// Byte offset of field offset of record n (from 1), for damaging a file.
inline size_t RelWorkByte(int n, int offset) { return static_cast<size_t>(n - 1) * 12 + offset; }

// The 8-byte Microsoft Binary Format of v (0 for 0 and for magnitudes below
// 2^-128; the largest magnitude for those beyond 2^127).
void MbfBytes(long double v, uint8_t out[8]);

struct SelectWorkFile {
  char ftype = 'W';
  uint8_t kind = 5;
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  uint8_t skiprecs = 0;          // records between header and codes (written as zeros)
  int selcount = -1;             // header count; -1 = codes.size()
  int selnum = -1;               // header count; -1 = non-zero codes
  std::vector<uint8_t> codes = {};    // code of ID 1, 2, ...
};
// Header, skiprecs empty records, then the codes 100 to a 101-byte record.
Bytes SelectWorkFileBytes(const SelectWorkFile& file);

// Printer set-up table entry (80-byte records; set-up n is record n + 2).
struct PrinterSetup {
  bool initialised = true;      // "PRINT" in bytes 1-5
  uint8_t byte7 = 0;            // handed on as character 2 of the parameter string
  uint8_t width = 80;
  uint8_t length = 66;
  std::string strings[5];       // control strings; shorter ones padded with byte 255
};
// Setups 1..n in order; records 1 and 2 are left blank.
Bytes PrinterSetupBytes(const std::vector<PrinterSetup>& setups);

// The map of GEDCOM cross-references kinbuild import writes beside the NAME
// file (CSV, UTF-8): the line "setstamp,STAMP" with the NAME file's six stamp
// bytes, the header "id,xref,surname,given", then one row an individual, its
// ID the row's number. See docs/file-formats.md.
struct IdMapEntry {
  std::string xref, surname, given;
};
std::string IdMapText(const uint8_t stamp[6], const std::vector<IdMapEntry>& rows);
// One CSV cell: quoted when it holds a comma or a quote. A character a
// terminal acts on (C0 and C1 controls, DEL, the bidi controls U+061C,
// U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) becomes a blank, a byte of no
// UTF-8 character U+FFFD. A text cell that then begins with =, +, -, @ or ;
// gets a leading ' so that a spreadsheet shows it as text; a number or an
// xref is not text here, and an xref holding anything but letters, digits,
// _ and - inside its @s gets the ' too (an ordinary @I1@ stays as it is).
std::string CsvCell(std::string_view s, bool text);

// Replaces the file at path with bytes, all or nothing (shell::ReplaceFile);
// false on failure, with path as it was.
bool WriteBytes(const std::string& path, const Bytes& bytes);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace writers
