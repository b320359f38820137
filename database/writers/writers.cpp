// Writers of the suite's binary files, mirroring the readers' layouts.
#include "database/writers/writers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "database/bytes.h"
#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "shell/files.h"
#include "shell/printer_setup.h"

namespace writers {

using database::PutInt16LE;

// The field is blanked first, so short text is padded and never ended by a zero. Text longer than
// width is cut at width bytes: "Smith" in a field of 20 gives five letters and 15 blanks.
static void PutText(uint8_t* p, const std::string& text, size_t width) {
  std::memset(p, ' ', width);
  std::memcpy(p, text.data(), std::min(text.size(), width));
}

// Two passes over the persons: the first notes who is named as a parent, the second writes the
// records, because a parent's child flag may depend on a person listed later.
Bytes NameFileBytes(const NameFile& file) {
  using namespace database;
  const size_t n = file.persons.size();
  // Record 0 is the header, so the record of ID i starts at i * kNameRecordLength. Whatever is not
  // set below stays zero.
  Bytes out((n + 1) * kNameRecordLength, 0);
  out[kNameOffFtype] = static_cast<uint8_t>(file.ftype);
  // A negative count means the real one. Any other value is written as given, even when it
  // disagrees with the number of records that follow.
  PutInt16LE(&out[kNameOffNpersons],
             static_cast<int16_t>(file.npersons < 0 ? static_cast<int>(n) : file.npersons));
  std::memcpy(&out[kNameOffSetstamp], file.setstamp, sizeof file.setstamp);
  // Indexed by ID, hence n + 1 elements. Links outside 1..n are passed over here, since they would
  // index past the end, but they are still written unchanged to the person's own record.
  std::vector<bool> haschild(n + 1, false);
  for (const auto& p : file.persons) {
    if (p.father > 0 && static_cast<size_t>(p.father) <= n) haschild[p.father] = true;
    if (p.mother > 0 && static_cast<size_t>(p.mother) <= n) haschild[p.mother] = true;
  }
  for (size_t i = 0; i < n; i++) {
    const Person& p = file.persons[i];
    uint8_t* r = &out[(i + 1) * kNameRecordLength];
    PutInt16LE(r + kNameOffFather, p.father);
    PutInt16LE(r + kNameOffMother, p.mother);
    // A derived flag is just 1 for "has a child", not an ID. A non-zero value from the caller wins
    // over the derivation.
    PutInt16LE(r + kNameOffChild, p.child != 0 ? p.child : static_cast<int16_t>(haschild[i + 1] ? 1 : 0));
    PutInt16LE(r + kNameOffMiscrec, p.miscrec);
    PutInt16LE(r + kNameOffMarrec, p.marrec);
    r[kNameOffNflags] = p.nflags;
    r[kNameOffSex] = static_cast<uint8_t>(p.sex);
    PutInt16LE(r + kNameOffBirthyr, p.birthyr);
    PutInt16LE(r + kNameOffBirthmd, p.birthmd);
    PutInt16LE(r + kNameOffDeathyr, p.deathyr);
    PutInt16LE(r + kNameOffDeathmd, p.deathmd);
    PutText(r + kNameOffSurname, p.surname, kNameSurnameWidth);
    PutText(r + kNameOffGiven, p.given, kNameGivenWidth);
  }
  return out;
}

Bytes MiscFileBytes(const MiscFile& file) {
  using namespace database;
  Bytes out((file.records.size() + 1) * kMiscRecordLength, 0);
  out[kMiscOffFtype] = static_cast<uint8_t>(file.ftype);
  std::memcpy(&out[kMiscOffSetstamp], file.setstamp, 6);
  for (size_t i = 0; i < file.records.size(); i++) {
    const MiscRecord& m = file.records[i];
    uint8_t* r = &out[(i + 1) * kMiscRecordLength];
    // A record is either places or marriage, and only the fields of its own kind are written. A
    // place not recorded comes out as blanks, while unset marriage fields are zeros.
    if (!m.marriage) {
      PutText(r + kMiscOffBirthpl, m.birthpl, kMiscPlaceWidth);
      PutText(r + kMiscOffDeathpl, m.deathpl, kMiscPlaceWidth);
      continue;
    }
    PutInt16LE(r + kMiscOffSpouse1, m.spouse1);
    PutInt16LE(r + kMiscOffNext1, m.next1);
    PutInt16LE(r + kMiscOffMaryr, m.maryr);
    PutInt16LE(r + kMiscOffMarplace, m.marplace);
    PutInt16LE(r + kMiscOffSpouse2, m.spouse2);
    PutInt16LE(r + kMiscOffNext2, m.next2);
  }
  return out;
}

Bytes IndexFileBytes(const IndexFile& file) {
  using namespace database;
  // Only seven bits of the header byte hold the length; bit 7 is marflag's, so it is masked off
  // here and added again when the byte is written.
  const int h = file.hdrlen & 0x7F;
  const int k = IndexSortWords(h);
  // Record numbers count from 1, so one is taken off before turning the first entry's record into
  // a byte offset.
  const size_t first = static_cast<size_t>(IndexEntryRecord(k, 1) - 1) * kIndexEntryLength;
  // The lower bound keeps room for the whole header when there are few entries or none, so the
  // header fields below stay inside the buffer.
  Bytes out(std::max<size_t>(kIndexHeaderLength, first + file.entries.size() * kIndexEntryLength), 0);
  out[kIndexOffFtype] = static_cast<uint8_t>(file.ftype);
  out[kIndexOffHdrlen] = static_cast<uint8_t>(h | (file.marflag ? kIndexMarflagBit : 0));
  std::memcpy(&out[kIndexOffSetstamp], file.setstamp, 6);
  int n = file.nindex < 0 ? static_cast<int>(file.entries.size()) : file.nindex;
  PutInt16LE(&out[kIndexOffNindex], static_cast<int16_t>(n));
  // Surplus sort keys are dropped, because only k words are reserved for them; missing ones stay
  // 0.
  for (int w = 0; w < k && w < static_cast<int>(file.sortkeys.size()); w++)
    PutInt16LE(&out[kIndexOffSortkeys + 2 * w], file.sortkeys[w]);
  for (size_t i = 0; i < file.entries.size(); i++) PutInt16LE(&out[first + i * kIndexEntryLength], file.entries[i]);
  return out;
}

void MbfBytes(long double v, uint8_t out[8]) {
  std::memset(out, 0, 8);
  // Infinity and NaN become zero as well, unlike finite values that are too large, which are
  // clamped below.
  if (v == 0 || !std::isfinite(v)) return;
  int x;
  long double m = std::frexp(std::fabs(v), &x);  // |v| = m * 2^x, 0.5 <= m < 1
  // The exponent byte is biased by 128, and 0 in it means the value zero. For 1, frexp gives 0.5 *
  // 2^1, so the byte is 129. For -3 it gives 0.75 * 2^2, so the byte is 130.
  int e = x + 128;
  if (e < 1) return;  // too small for the format: zero
  // The mantissa is scaled to 56 bits and anything finer is cut off, not rounded. Beyond the range
  // all 56 bits are set, which with exponent 255 is the largest magnitude.
  uint64_t mant = e > 255 ? (uint64_t{1} << 56) - 1 : static_cast<uint64_t>(std::ldexp(m, 56));
  if (e > 255) e = 255;
  // As m is at least 0.5, bit 55 is always set and can be left out. That frees the top bit of byte
  // 6 for the sign. For -3 the remainder is 2^54, so byte 6 is 0x40, and 0xC0 with the sign.
  uint64_t f = mant - (uint64_t{1} << 55);  // the hidden half is not stored
  for (int i = 0; i < 7; i++) out[i] = static_cast<uint8_t>(f >> (8 * i));
  out[6] = static_cast<uint8_t>((out[6] & 0x7F) | (v < 0 ? 0x80 : 0));
  out[7] = static_cast<uint8_t>(e);
}

// Record numbers of the blocks of a relative table, as RelWorkFileBytes lays them out.
static std::vector<std::vector<int>> RelBlockRecords(const RelWorkFile& file) {
  std::vector<std::vector<int>> recs(file.ancestors.size());
  // Blocks begin right after the last ancestor record. With two ancestors in records 3 and 4 the
  // first block header is record 5; if that block has one entry, the next header is record 7.
  int next = database::kRelAncestorRecord + static_cast<int>(file.ancestors.size());
  for (size_t a = 0; a < file.ancestors.size(); a++)
    for (const RelBlock& b : file.ancestors[a].blocks) {
      recs[a].push_back(next);
      next += 1 + static_cast<int>(b.entries.size());
    }
  return recs;
}

// The indexes count from 0 and are not checked, so the block must exist. Each call lays out the
// whole table again.
int RelWorkBlockRecord(const RelWorkFile& file, int a, int b) { return RelBlockRecords(file)[a][b]; }

int RelWorkEntryRecord(const RelWorkFile& file, int a, int b, int e) {
  return RelWorkBlockRecord(file, a, b) + 1 + e;
}

// The record numbers of all blocks are worked out before anything is written, because headers and
// entries link forward to records that come later.
Bytes RelWorkFileBytes(const RelWorkFile& file) {
  using namespace database;
  const std::vector<std::vector<int>> blockrec = RelBlockRecords(file);
  // This count must follow the same layout as RelBlockRecords, or the writes below would leave the
  // buffer. Links are stored in 16 bits, so a table must stay within 32767 records;
  // MakeRelativeTable refuses larger ones.
  int records = kRelAncestorRecord - 1 + static_cast<int>(file.ancestors.size());
  int entries = 0;
  for (const RelAncestor& a : file.ancestors)
    for (const RelBlock& b : a.blocks) {
      records += 1 + static_cast<int>(b.entries.size());
      entries += static_cast<int>(b.entries.size());
    }
  Bytes out(static_cast<size_t>(records) * kRelWorkRecordLength, 0);
  // Takes record numbers from 1. The pointers stay valid because out is not resized after this.
  auto rec = [&](int n) { return &out[RelWorkByte(n, 0)]; };
  rec(1)[kWorkOffFtype] = static_cast<uint8_t>(file.ftype);
  rec(1)[kWorkOffKind] = file.kind;
  std::memcpy(rec(1) + kWorkOffSetstamp, file.setstamp, 6);
  PutInt16LE(rec(2) + kRelOffAncgens, file.ancgens);
  PutInt16LE(rec(2) + kRelOffDescgens, file.descgens);
  // The totals hold the last index, not the count: one ancestor gives 0.
  int lastanc = file.lastanc < 0 ? static_cast<int>(file.ancestors.size()) - 1 : file.lastanc;
  PutInt16LE(rec(2) + kRelOffLastanc, static_cast<int16_t>(lastanc));
  PutInt16LE(rec(2) + kRelOffLastent, static_cast<int16_t>(file.lastent < 0 ? entries - 1 : file.lastent));
  // Indexed by record number, with 0 for an entry that has no child so far.
  std::vector<int16_t> seq(static_cast<size_t>(records) + 1, 0);
  // Kept across all blocks and ancestors, so the chain of an individual runs through the whole
  // file.
  std::map<int16_t, int> lastof;  // entid -> record of its latest occurrence so far
  for (size_t a = 0; a < file.ancestors.size(); a++) {
    const RelAncestor& anc = file.ancestors[a];
    uint8_t* ar = rec(kRelAncestorRecord + static_cast<int>(a));
    MbfBytes(anc.ancval, ar + kRelOffAncval);
    PutInt16LE(ar + kRelOffAncid, anc.ancid);
    PutInt16LE(ar + kRelOffFirstblk, static_cast<int16_t>(anc.blocks.empty() ? 0 : blockrec[a][0]));
    for (size_t b = 0; b < anc.blocks.size(); b++) {
      const RelBlock& blk = anc.blocks[b];
      const int h = blockrec[a][b];
      PutInt16LE(rec(h) + kRelOffBlkanc, static_cast<int16_t>(kRelAncestorRecord + a));
      PutInt16LE(rec(h) + kRelOffBlklev, blk.blklev);
      // A zero link ends the ancestor's chain of blocks.
      PutInt16LE(rec(h) + kRelOffNextblk, static_cast<int16_t>(b + 1 < anc.blocks.size() ? blockrec[a][b + 1] : 0));
      PutInt16LE(rec(h) + kRelOffBlkcnt, static_cast<int16_t>(blk.entries.size()));
      for (size_t e = 0; e < blk.entries.size(); e++) {
        const RelEntry& en = blk.entries[e];
        const int r = h + 1 + static_cast<int>(e);
        PutInt16LE(rec(r) + kRelOffEntblk, static_cast<int16_t>(h));
        PutInt16LE(rec(r) + kRelOffEntid, en.entid);
        rec(r)[kRelOffEntkind] = en.entkind;
        // The first block has no block before it, so its entries get no parent link whatever up
        // holds. Elsewhere up must be a valid index into the previous block.
        if (en.up >= 0 && b > 0) {
          const int parent = blockrec[a][b - 1] + 1 + en.up;
          PutInt16LE(rec(r) + kRelOffEntup, static_cast<int16_t>(parent));
          // Entries are visited in record order, so the first one to name a parent is its first
          // child; later siblings leave the link alone.
          if (seq[parent] == 0) seq[parent] = static_cast<int16_t>(r);
        }
        // The link is put into the earlier occurrence once the next one is reached. An ID in
        // records 6, 9 and 14 gets 6 to 9 and 9 to 14, and record 14 keeps 0.
        auto it = lastof.find(en.entid);
        if (it != lastof.end()) PutInt16LE(rec(it->second) + kRelOffEntnext, static_cast<int16_t>(r));
        lastof[en.entid] = r;
      }
    }
  }
  for (int r = 1; r <= records; r++)
    if (seq[r] != 0) PutInt16LE(rec(r) + kRelOffEntseq, seq[r]);
  return out;
}

Bytes SelectWorkFileBytes(const SelectWorkFile& file) {
  using namespace database;
  const size_t n = file.codes.size();
  // Rounds up: 100 codes take one record, 101 take two, none take none.
  const size_t coderecs = (n + kSelectCodesPerRecord - 1) / kSelectCodesPerRecord;
  Bytes out((1 + file.skiprecs + coderecs) * kSelectRecordLength, 0);
  out[kWorkOffFtype] = static_cast<uint8_t>(file.ftype);
  out[kWorkOffKind] = file.kind;
  std::memcpy(&out[kWorkOffSetstamp], file.setstamp, 6);
  out[kSelOffSkiprecs] = file.skiprecs;
  int selnum = 0;
  // Counts the IDs with a non-zero code, whatever the code is.
  for (uint8_t c : file.codes) selnum += c != 0;
  PutInt16LE(&out[kSelOffSelcount], static_cast<int16_t>(file.selcount < 0 ? static_cast<int>(n) : file.selcount));
  PutInt16LE(&out[kSelOffSelnum], static_cast<int16_t>(file.selnum < 0 ? selnum : file.selnum));
  for (size_t i = 0; i < n; i++) {
    // Record index from 0, past the header and the skipped records. With skiprecs 0, ID 101 (i =
    // 100) goes to byte 0 of index 2. Byte 100 of a record is never written and stays 0.
    size_t r = 1 + file.skiprecs + i / kSelectCodesPerRecord;
    out[r * kSelectRecordLength + i % kSelectCodesPerRecord] = file.codes[i];
  }
  return out;
}

Bytes PrinterSetupBytes(const std::vector<PrinterSetup>& setups) {
  using namespace shell;
  Bytes out((setups.size() + 2) * kSetupRecordLength, 0);
  for (size_t i = 0; i < setups.size(); i++) {
    const PrinterSetup& s = setups[i];
    uint8_t* r = &out[(i + 2) * kSetupRecordLength];
    // Without the mark the entry still gets its other fields.
    if (s.initialised) std::memcpy(r + kSetupOffMark, kSetupMark, kSetupMarkWidth);
    r[kSetupOffParams] = s.byte7;
    r[kSetupOffWidth] = s.width;
    r[kSetupOffLength] = s.length;
    for (int k = 0; k < 5; k++) {
      // The end byte fills the field before the copy, so it follows a shorter string. A string as
      // wide as its field, or wider and cut, has no end byte after it.
      std::memset(r + kSetupOffString[k], kSetupStringEnd, kSetupStringWidth[k]);
      std::memcpy(r + kSetupOffString[k], s.strings[k].data(),
                  std::min<size_t>(s.strings[k].size(), kSetupStringWidth[k]));
    }
  }
  return out;
}

namespace {

// The length of the UTF-8 character at s[i], 0 when none begins there.
size_t Utf8Length(std::string_view s, size_t i) {
  const unsigned char c = s[i];
  // Continuation bytes, C0, C1 and anything above F4 cannot begin a character, so they give 0.
  const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  // A character cut short by the end of the text also counts as none.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; k++)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Characters a terminal or a text view acts on rather than shows: C0 and C1
// controls, DEL, and the marks and overrides that turn the direction of text.
bool ActsOnTerminal(std::string_view ch) {
  static constexpr std::string_view kBidi[] = {
      "\xD8\x9C",                                                                 // U+061C
      "\xE2\x80\x8E", "\xE2\x80\x8F",                                               // U+200E, U+200F
      "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE",  // U+202A-U+202E
      "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"};             // U+2066-U+2069
  // Expects one whole character, as measured by Utf8Length; an empty view has no first byte to
  // look at.
  const unsigned char c = ch[0];
  if (ch.size() == 1) return c < 0x20 || c == 0x7F;
  // C2 80 to C2 9F encode the C1 controls U+0080 to U+009F; from C2 A0 on the characters are kept.
  if (ch.size() == 2 && c == 0xC2) return static_cast<unsigned char>(ch[1]) < 0xA0;
  for (std::string_view b : kBidi)
    if (ch == b) return true;
  return false;
}

// A cross-reference of the usual form, letters, digits, _ and - inside its
// @s: one a spreadsheet reads as text and readers of the map join on.
bool PlainXref(std::string_view s) {
  // Only a complete pair of @s is taken off: @I1@ is judged as I1, while a lone @ stays and fails
  // the test. An empty reference passes.
  if (s.size() >= 2 && s.front() == '@' && s.back() == '@') s = s.substr(1, s.size() - 2);
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-'))
      return false;
  return true;
}

// A cell as it is, in quotes when it holds a comma, a quote or a line end.
std::string Quoted(const std::string& cell) {
  // Nothing is replaced here, so line ends can remain in the cell and call for quotes.
  if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// CsvCell's cell appended to out, a character at a time, so that a map of
// long names is made without a copy of each. What a control becomes (a
// blank, U+FFFD) is never a comma, a quote or a formula's first character,
// so the quotes and the guard are decided on the cell as given.
void AppendCsvCell(std::string& out, std::string_view s, bool text) {
  // A spreadsheet takes a cell that begins so as a formula; the quote makes
  // it text. A cross-reference of another form than @I1@ gets it too.
  const bool guard = text ? !s.empty() && std::strchr("=+-@;", s[0]) != nullptr && s[0] != '\0' : !PlainXref(s);
  // Line ends need no quotes here, since the loop turns them into blanks.
  const bool quoted = s.find_first_of(",\"") != std::string_view::npos;
  if (quoted) out += '"';
  // The apostrophe goes inside the quotes, so that it is the first character of the cell's value:
  // =a,b becomes "'=a,b".
  if (guard) out += '\'';
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // a byte of no character: U+FFFD
      // Moves on by one byte only, so a good character right after a bad byte is kept: E2 41 gives
      // U+FFFD and then A.
      i++;
      continue;
    }
    const std::string_view ch = s.substr(i, n);
    if (ActsOnTerminal(ch))
      out += ' ';
    else if (ch == "\"")
      out += "\"\"";
    else
      out += ch;
    i += n;
  }
  if (quoted) out += '"';
}

}  // namespace

std::string CsvCell(std::string_view s, bool text) {
  std::string cell;
  AppendCsvCell(cell, s, text);
  return cell;
}

std::string IdMapText(const uint8_t stamp[6], const std::vector<IdMapEntry>& rows) {
  // The stamp as the NAME file holds it, byte for byte, for the reader's match
  // (kinbuild's stamps are letters and digits).
  std::string out = "setstamp," + Quoted(std::string(reinterpret_cast<const char*>(stamp), 6)) + "\n";
  out += "id,xref,surname,given\n";
  size_t size = out.size();  // the map's size but for quotes: no copies as it grows
  // The 16 covers three commas, the line end and the ID's digits. Added quotes or replacements may
  // exceed the estimate, which costs only a reallocation.
  for (const IdMapEntry& r : rows) size += r.xref.size() + r.surname.size() + r.given.size() + 16;
  out.reserve(size);
  for (size_t i = 0; i < rows.size(); i++) {
    // The ID is simply the row's position, so rows must hold one entry per individual in ID order,
    // with none left out.
    out += std::to_string(i + 1);
    out += ',';
    AppendCsvCell(out, rows[i].xref, false);
    out += ',';
    AppendCsvCell(out, rows[i].surname, true);
    out += ',';
    AppendCsvCell(out, rows[i].given, true);
    out += '\n';
  }
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  // ReplaceFile reports success as 0, which is turned into true here.
  return shell::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) == 0;
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteBytes(path, Bytes(text.begin(), text.end()));
}

}  // namespace writers
