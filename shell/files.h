// Files and devices: record files, text streams, whole-file replacement.
//
// Record files are opened by number (1, 3, 4, 5; any 1-9 is accepted) with a
// fixed record length. The file is read into memory when it is opened, up to
// the most records its format can hold, so reading a record is a copy into
// the file's record buffer and costs no system call; writes go to the disk at
// once and to the memory copy.
// Text streams go to a file, a printer or serial device, or the screen.
// Every operation returns 0 or an error number; 55 means "already open".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Error numbers, in the numbering the suite's programs share.
constexpr int kErrBadFileNumber = 52;
constexpr int kErrFileNotFound = 53;
constexpr int kErrAlreadyOpen = 55;
constexpr int kErrDeviceIO = 57;
constexpr int kErrDiskFull = 61;
constexpr int kErrBadRecordNumber = 63;
constexpr int kErrBadFileName = 64;
constexpr int kErrPermission = 70;
constexpr int kErrPathAccess = 75;
constexpr int kErrPathNotFound = 76;

// The system's own words for the failure behind the last error number a
// function here returned ("No space left on device", "Read-only file
// system"), for a message that says why.
std::string SystemReason();
// That failure's errno (0 before any).
int LastSystemError();
// The error number of the system's error e, noted for SystemReason.
int NoteSystemError(int e);

constexpr int kMaxFileNumber = 9;
// Records a record file is read up to unless its opener says fewer: no file of
// the suite addresses more than a 16-bit record number counts.
constexpr int32_t kMaxRecords = 65536;

struct OpenFile {
  bool isopen;                   // the number is in use
  bool isstream;                 // a text stream rather than a record file
  std::string path;              // host path (empty for the screen)
  int fd;                        // host descriptor, -1 for the screen
  int pid;                       // spooler process fed through fd, 0 if none
  bool screen;                   // stream writes to the console
  int reclen;                    // record length of a record file
  std::vector<uint8_t> data;     // the record file's bytes, kept in memory
  std::vector<uint8_t> buffer;   // the record buffer: the record read last
  int32_t lastrec;               // number of the record read or written last
  std::string replaces;          // a replacing stream: the file its new file (path) replaces at CommitStream
  bool memory;                   // a memory stream: its bytes collect in held
  std::string held;              // the bytes written to a memory stream
};

struct Files {
  OpenFile file[kMaxFileNumber + 1];             // by file number; 0 unused
  bool screenwrap;                               // the screen stream's last character filled column 80
  void (*screenwriter)(std::string_view bytes);  // where a "SCRN:" stream's bytes go; the console by default
};
extern Files files;

// Opens /dev/null on each of the descriptors 0-2 that is closed, so that no
// file the program opens later takes the place of a standard stream. Every
// program calls it first.
void OpenClosedStandardStreams();
// True when OpenClosedStandardStreams found descriptor fd (0-2) closed: what
// the program writes there is lost, what it reads there is nothing.
bool StandardStreamClosedAtStart(int fd);

// Closes everything (without reporting) and forgets all state; "SCRN:" writes to the console.
void ResetFiles();

// Host path of a name as the program holds it: trailing blanks removed. When
// no file has exactly that name, an existing file in the same folder whose name
// differs only in letter case is taken (file names are typed in upper case).
std::string HostPath(std::string_view name);

// Opens name for records of reclen bytes: an existing file, read whole into
// memory and closed again (a missing one is an error; nothing is created).
// Reads no more than maxrecords records of it: what lies beyond is neither
// read nor held, as if the file ended there. With keep, the file's
// descriptor is not closed but handed back in *keep (the caller closes it).
int OpenRecordFile(int number, std::string_view name, int reclen, int32_t maxrecords = kMaxRecords,
                   int* keep = nullptr);
// Opens a record file by reading again, from its start, the file a kept
// descriptor is open on: the same file, even after another one has taken its
// name.
int OpenRecordFrom(int number, int fd, int reclen, int32_t maxrecords = kMaxRecords);
// Opens a record file over bytes already in memory (nothing on disk).
int OpenRecordBytes(int number, std::vector<uint8_t> bytes, int reclen);
// Reads record n (from 1) into the buffer; beyond the end the buffer is zeros.
int ReadRecord(int number, int32_t n);
int ReadNextRecord(int number);
// The record buffer of an open record file (reclen bytes), or nullptr.
const uint8_t* RecordBuffer(int number);
uint8_t* MutableRecordBuffer(int number);
// Writes the buffer as record n, to the disk (the file opened for this one
// write) and to the memory copy.
int WriteRecord(int number, int32_t n);
// Number of whole or partial records the file holds.
int32_t RecordCount(int number);

// Opens name for reading and closes it again.
int TestFileExists(std::string_view name);
// Removes a file; the caller may ignore the result.
int DeleteFile(std::string_view name);
// Renames a file over another.
int RenameFile(std::string_view from, std::string_view to);

// Reads from fd's current position until its end or until out holds limit
// bytes; longer (when given) tells whether the file holds more. 0 or an error number.
int ReadAtMost(int fd, size_t limit, std::vector<uint8_t>& out, bool* longer = nullptr);
// Writes all n bytes at p to fd (at offset at, or at its position when at < 0).
// 0 or an error number; done, when given, receives how many bytes were
// written, also when the write failed part way.
int WriteAll(int fd, const uint8_t* p, size_t n, long at = -1, size_t* done = nullptr);
// Replacing a file, the one way every writer of the suite's files and
// reports does it (ReplaceFile and its two halves, and the replacing stream
// below): the new file is written beside the final target of the path
// (symlinks followed, so a symlink stays one), gets the old file's mode, and
// its owner and group where this user may set them (a new file the mode a
// plain create would), is synced, and is renamed over the target only when
// whole. On failure it is removed and the old file is as it was; a signal
// that ends the program (hang-up, interrupt, quit, terminate, a broken pipe,
// limits, alarms, the user signals) removes it too, and then ends the program
// as it would have ended (RemovePendingReplacements).
//
// ReplaceFile: the file at path replaced with bytes, all or nothing. 0 or an
// error number.
int ReplaceFile(const std::string& path, std::string_view bytes);

// ReplaceFile in two halves, for a set of files that must replace their old
// versions together: WriteReplacement writes and syncs the new file beside
// the final target of path (temp names it), PutReplacement renames it over
// that target, DropReplacement removes it. 0 or an error number; a failed
// WriteReplacement leaves nothing behind.
struct Replacement {
  std::string target;  // the file to be replaced, symlinks followed
  std::string temp;    // the new file beside it
};
// made, when given, learns the new file's name before the file is made: a
// caller that must clean up after a kill can note it first, so that no kill
// leaves a file it has not noted (a name noted may then not exist). A signal
// removes the new file while it is being written; once WriteReplacement has
// returned it is the caller's.
int WriteReplacement(const std::string& path, std::string_view bytes, Replacement& r,
                     void (*made)(const std::string& temp) = nullptr);
// The file a path finally names: symlinks followed (also one whose target does
// not exist yet); the path itself when it is no symlink. "" for a loop.
std::string FinalTarget(std::string path);
int PutReplacement(const Replacement& r);
void DropReplacement(const Replacement& r);

// Opens a text stream: "LPT1:", "LPT2:", "COM1:", "COM2:", "SCRN:" or a file
// path (created or emptied). A name that is not one of the five device names
// is always a plain path: nothing typed by a user is ever run as a command.
int OpenTextStream(int number, std::string_view name);
// Opens a text stream as OpenTextStream does, except that a plain file (an
// existing regular file, or a new one) is not touched: the bytes go to a new
// file beside its final target (symlinks followed), which takes the target's
// place only at CommitStream, keeping its mode as ReplaceFile does. Closed any
// other way (CloseFile, CloseAllFiles) the new file is removed and the old one
// stays whole. Devices, device nodes and pipes are written as they go.
int OpenReplacingStream(int number, std::string_view name);
// Closes a stream; a replacing stream's new file is synced and renamed over
// its target first. 0 or an error number; on failure the old file is as it was.
int CommitStream(int number);
// Removes the new files not yet in their place (a replacing stream's, a
// replacement being written), for a signal that ends the program: only
// unlinks, safe in a signal handler.
void RemovePendingReplacements();
// The handler the first replacement puts on each ending signal still at its
// default: RemovePendingReplacements, then the signal's default action. A
// back-end that takes the ending signals over (the terminal's) may replace
// it, its own handler removing the new files too.
void EndBySignal(int sig);
// A text stream held in memory: what is written to it collects there (nothing
// on disk, so nothing is left behind whatever ends the program), until
// TakeStreamBytes takes it out.
int OpenMemoryStream(int number);
std::string TakeStreamBytes(int number);
// Writes bytes to a stream exactly as given. When written is given it receives
// how many of the bytes reached the stream, also when the write failed part way.
int WriteStream(int number, std::string_view bytes, size_t* written = nullptr);
// True when name (trailing blanks ignored, any case) is one of the device names.
bool IsDeviceName(std::string_view name);

void CloseFile(int number);
void CloseAllFiles();

// The console as a "SCRN:" stream's default writer is a teletype in rows
// 1-24: a carriage return goes to column 1, a line feed to column 1 of the
// next row, and below row 24 rows 1-24 scroll up, so that the message line
// (row 25) stays; a character after column 80 starts a new row.

}  // namespace shell
