// The shared block: the state every program of the suite hands on to the next
// (error tone, frame characters, colour tables, printer strings, file names,
// option strings, device targets). It travels as a text file; see
// docs/shared-block.md for the format. Values this program does not know are
// kept line by line and written back unchanged, in their place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

constexpr int kColorPairs = 12;   // pairs 0-11 must exist
constexpr int kPrtSlots = 6;      // prtstr 0-5
constexpr int kFileSlots = 15;    // filespec 0-14
constexpr int kOptSlots = 7;      // optstr 0-6
constexpr int kMaxSlot = 255;     // highest slot number a block file may name
// Largest block file read: far beyond what the suite's entries need (the
// default block is about 1 KB); a larger file is refused, not read.
constexpr size_t kMaxBlockBytes = 256 * 1024;

// The filespec slots this program uses.
constexpr int kFilePdest = 0;       // the printer destination
constexpr int kFileSetup = 1;       // the printer set-up table
constexpr int kFileName = 2;        // NFS: the NAME file
constexpr int kFileMisc = 4;        // MFS: the MISC file
constexpr int kFileIndex = 7;       // IFS: the INDEX file
constexpr int kFileSelect = 9;      // SFW: the selection work file
constexpr int kFileReport = 13;     // the report file name last entered
constexpr int kFileRelWork = 14;    // RFW: the relative work file
// The prtstr slots.
constexpr int kPrtParams = 0;       // the printer parameter string
constexpr int kPrtStart1 = 1;       // start strings, sent when a report opens the printer
constexpr int kPrtStart2 = 2;
constexpr int kPrtLineEnd = 3;      // the line end (also sent after the start strings)
constexpr int kPrtEject = 4;        // the page eject
constexpr int kPrtSpare = 5;        // loaded with the set-up, not used by this program

// Width of a filespec slot this program shows and edits (5 for the printer
// destination, 14 for a file name); 0 for the slots of other programs.
int FileSlotWidth(int slot);

// Device names a report stream may be opened on, and their host target entries.
constexpr const char* kDeviceNames[] = {"LPT1", "LPT2", "COM1", "COM2"};
constexpr int kDevices = 4;

struct SharedBlock {
  int16_t beepfreq;                   // error tone frequency; 0 = no block received
  int16_t beepdur;                    // error tone duration
  std::string boxchars;               // 8 frame characters, corners and edges
  std::vector<int16_t> fgcolor;       // foreground 0-15 (+16 blink) by colour pair
  std::vector<int16_t> bgcolor;       // background 0-7 by colour pair
  std::vector<std::string> prtstr;    // 0 printer parameters, 1-5 control strings
  std::vector<std::string> filespec;  // file and device names by slot
  std::vector<std::string> optstr;    // option strings; slot 6 is ours
  std::string device[kDevices];       // host targets of LPT1, LPT2, COM1, COM2
  std::vector<std::string> lines;     // the file's entry lines as read, for write-back
};
extern SharedBlock block;

// Empty block (beepfreq 0), tables at their minimum sizes, device defaults.
void ResetSharedBlock();

// The suite's documented default block, as the initialisation program writes it.
SharedBlock DefaultSharedBlock();

// Parses a block file's bytes into out. On a format error returns false and
// sets error to "line N: what is wrong".
bool ParseSharedBlock(const std::string& text, SharedBlock& out, std::string& error);

// The file text of b: its kept lines with our entries brought up to date, then
// any of our entries the original lacked.
std::string FormatSharedBlock(const SharedBlock& b);

// Reads the block file at path into block. Returns 1 when read, 0 when the
// file does not exist (no block received), -1 on a format error or a file
// larger than kMaxBlockBytes (message in error).
int LoadSharedBlock(const std::string& path, std::string& error);

// Writes block to path atomically (shell::ReplaceFile: mode, owner and a
// symlink kept). Returns false, leaving the old file whole, when that fails.
bool SaveSharedBlock(const std::string& path);
// The same for any block b.
bool SaveSharedBlock(const SharedBlock& b, const std::string& path);

// Escaping of one value as the file format wants it, and its inverse.
std::string EscapeValue(const std::string& value);
bool UnescapeValue(const std::string& text, std::string& value, std::string& error);
// Text made safe for a message on a terminal: control bytes, bytes 127-255
// and backslashes escaped as the block file writes them.
std::string ShownText(std::string_view text);
// The same for UTF-8 lines: printable UTF-8 characters and line ends are kept,
// every other control byte, byte of no printable character and backslash is
// escaped.
std::string ShownUtf8Lines(std::string_view text);

}  // namespace shell
