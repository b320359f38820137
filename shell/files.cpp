// Record files, text streams and devices over POSIX files.
#include "shell/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "shell/console.h"
#include "shell/shared_block.h"

extern char** environ;

namespace shell {

// Next row of the screen stream, scrolling rows 1-24 at the bottom.
static void ScreenNewLine() {
  files.screenwrap = false;
  if (console.row < kRows - 1) {
    Locate(console.row + 1, 1);
    return;
  }
  for (int r = 0; r < kRows - 2; r++)
    for (int c = 0; c < kCols; c++) console.cells[r][c] = console.cells[r + 1][c];
  for (int c = 0; c < kCols; c++) console.cells[kRows - 2][c] = Cell{' ', console.attr};
  Locate(kRows - 1, 1);
}

static void ConsoleWriter(std::string_view bytes) {
  if (console.row > kRows - 1) Locate(kRows - 1, console.col);
  for (char ch : bytes) {
    if (ch == '\r') {
      files.screenwrap = false;
      Locate(console.row, 1);
    } else if (ch == '\n') {
      ScreenNewLine();
    } else {
      if (files.screenwrap) ScreenNewLine();
      console.cells[console.row - 1][console.col - 1] = Cell{static_cast<uint8_t>(ch), console.attr};
      if (console.col < kCols)
        console.col++;
      else
        files.screenwrap = true;
    }
  }
  console.dirty = true;
}

Files files{{}, false, ConsoleWriter};

// The system's error behind the last error number made here, for SystemReason.
static int lastsystemerror = 0;

static int ErrorFromErrno(int e) {
  lastsystemerror = e;
  switch (e) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermission;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    case ENAMETOOLONG: return kErrBadFileName;
    case EIO:
    case EPIPE: return kErrDeviceIO;
    default: return kErrPathAccess;
  }
}

int NoteSystemError(int e) { return ErrorFromErrno(e); }

int LastSystemError() { return lastsystemerror; }

std::string SystemReason() { return lastsystemerror ? std::strerror(lastsystemerror) : "unknown error"; }

static std::string Trimmed(std::string_view name) {
  size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

static bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string HostPath(std::string_view name) {
  std::string path = Trimmed(name);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) == 0) return path;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return path;
  std::string found = path;
  while (dirent* e = readdir(d)) {
    if (SameIgnoringCase(base, e->d_name)) {
      found = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// open() that never waits: a pipe without a reader or a serial line without
// carrier would otherwise hold the program in open() for good. Reads and
// writes on the descriptor wait as usual.
static int OpenNoWait(const std::string& path, int flags, mode_t mode = 0) {
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd >= 0) {
    int now = fcntl(fd, F_GETFL);
    if (now >= 0) fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  }
  return fd;
}

static bool ValidNumber(int number) { return number >= 1 && number <= kMaxFileNumber; }

static bool closedatstart[3];

bool StandardStreamClosedAtStart(int fd) { return fd >= 0 && fd <= 2 && closedatstart[fd]; }

void OpenClosedStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closedatstart[fd] = true;
    // open() takes the lowest free descriptor: this one.
    int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got >= 0 && got != fd) close(got);
  }
}

void ResetFiles() {
  CloseAllFiles();
  files = Files{};
  for (auto& f : files.file) f.fd = -1;
  files.screenwriter = ConsoleWriter;
}

int ReadAtMost(int fd, size_t limit, std::vector<uint8_t>& out, bool* longer) {
  out.clear();
  if (longer) *longer = false;
  uint8_t chunk[65536];
  while (out.size() < limit) {
    ssize_t n = read(fd, chunk, std::min(sizeof chunk, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno);
    if (n == 0) return 0;
    out.insert(out.end(), chunk, chunk + n);
  }
  if (longer) {
    ssize_t n;
    do {
      n = read(fd, chunk, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return ErrorFromErrno(errno);
    *longer = n > 0;
  }
  return 0;
}

// Reads the regular file open on fd from its start, up to maxrecords records,
// as record file number (which must be free).
static int ReadRecordFile(int number, int fd, const std::string& path, int reclen, int32_t maxrecords) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kErrPathAccess;
  if (lseek(fd, 0, SEEK_SET) != 0) return ErrorFromErrno(errno);
  std::vector<uint8_t> data;
  const size_t limit = static_cast<size_t>(maxrecords) * reclen;
  data.reserve(std::min(static_cast<size_t>(st.st_size), limit));  // one allocation for the whole file
  if (int e = ReadAtMost(fd, limit, data)) return e;
  OpenFile& f = files.file[number];
  f = OpenFile{};
  f.isopen = true;
  f.path = path;
  f.fd = -1;
  f.reclen = reclen;
  f.data = std::move(data);
  f.buffer.assign(reclen, 0);
  return 0;
}

int OpenRecordFile(int number, std::string_view name, int reclen, int32_t maxrecords, int* keep) {
  if (!ValidNumber(number) || reclen <= 0 || maxrecords < 0) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (f.isopen) return kErrAlreadyOpen;
  std::string path = HostPath(name);
  if (path.empty()) return kErrBadFileName;
  // Read-only and never created: the file is read whole here, and a
  // descriptor open for writing could be the one a closed standard stream
  // left free, so that a stray printf would land in the database.
  int fd = OpenNoWait(path, O_RDONLY);
  if (fd < 0) return ErrorFromErrno(errno);
  const int e = ReadRecordFile(number, fd, path, reclen, maxrecords);
  if (e == 0 && keep)
    *keep = fd;
  else
    close(fd);
  return e;
}

int OpenRecordFrom(int number, int fd, int reclen, int32_t maxrecords) {
  if (!ValidNumber(number) || reclen <= 0 || maxrecords < 0 || fd < 0) return kErrBadFileNumber;
  if (files.file[number].isopen) return kErrAlreadyOpen;
  return ReadRecordFile(number, fd, "", reclen, maxrecords);
}

int OpenRecordBytes(int number, std::vector<uint8_t> bytes, int reclen) {
  if (!ValidNumber(number) || reclen <= 0) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (f.isopen) return kErrAlreadyOpen;
  f = OpenFile{};
  f.isopen = true;
  f.fd = -1;
  f.reclen = reclen;
  f.data = std::move(bytes);
  f.buffer.assign(reclen, 0);
  return 0;
}

static OpenFile* RecordFile(int number) {
  if (!ValidNumber(number)) return nullptr;
  OpenFile& f = files.file[number];
  return f.isopen && !f.isstream ? &f : nullptr;
}

int ReadRecord(int number, int32_t n) {
  OpenFile* f = RecordFile(number);
  if (!f) return kErrBadFileNumber;
  if (n < 1) return kErrBadRecordNumber;
  size_t start = static_cast<size_t>(n - 1) * f->reclen;
  size_t have = start < f->data.size() ? std::min(f->data.size() - start, static_cast<size_t>(f->reclen)) : 0;
  if (have) std::memcpy(f->buffer.data(), f->data.data() + start, have);
  if (have < static_cast<size_t>(f->reclen)) std::memset(f->buffer.data() + have, 0, f->reclen - have);
  f->lastrec = n;
  return 0;
}

int ReadNextRecord(int number) {
  OpenFile* f = RecordFile(number);
  if (!f) return kErrBadFileNumber;
  return ReadRecord(number, f->lastrec + 1);
}

uint8_t* MutableRecordBuffer(int number) {
  OpenFile* f = RecordFile(number);
  return f ? f->buffer.data() : nullptr;
}

const uint8_t* RecordBuffer(int number) { return MutableRecordBuffer(number); }

int WriteAll(int fd, const uint8_t* p, size_t n, long at, size_t* done) {
  if (done) *done = 0;
  while (n > 0) {
    ssize_t w = at >= 0 ? pwrite(fd, p, n, at) : write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno);
    }
    if (w == 0) return kErrDeviceIO;
    p += w;
    n -= w;
    if (done) *done += w;
    if (at >= 0) at += w;
  }
  return 0;
}

int WriteRecord(int number, int32_t n) {
  OpenFile* f = RecordFile(number);
  if (!f) return kErrBadFileNumber;
  if (n < 1) return kErrBadRecordNumber;
  size_t start = static_cast<size_t>(n - 1) * f->reclen;
  if (!f->path.empty()) {
    int fd = OpenNoWait(f->path, O_WRONLY);
    if (fd < 0) return ErrorFromErrno(errno);
    int e = WriteAll(fd, f->buffer.data(), f->reclen, static_cast<long>(start));
    if (close(fd) != 0 && e == 0) e = ErrorFromErrno(errno);
    if (e) return e;
  }
  if (f->data.size() < start + f->reclen) f->data.resize(start + f->reclen, 0);
  std::memcpy(f->data.data() + start, f->buffer.data(), f->reclen);
  f->lastrec = n;
  return 0;
}

int32_t RecordCount(int number) {
  OpenFile* f = RecordFile(number);
  if (!f) return 0;
  return static_cast<int32_t>((f->data.size() + f->reclen - 1) / f->reclen);
}

int TestFileExists(std::string_view name) {
  std::string path = HostPath(name);
  if (path.empty()) return kErrBadFileName;
  int fd = OpenNoWait(path, O_RDONLY);
  if (fd < 0) return ErrorFromErrno(errno);
  struct stat st;
  int e = fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ? kErrPathAccess : 0;
  close(fd);
  return e;
}

int DeleteFile(std::string_view name) {
  std::string path = HostPath(name);
  if (path.empty()) return kErrBadFileName;
  return unlink(path.c_str()) == 0 ? 0 : ErrorFromErrno(errno);
}

int RenameFile(std::string_view from, std::string_view to) {
  std::string a = Trimmed(from), b = Trimmed(to);
  if (a.empty() || b.empty()) return kErrBadFileName;
  return rename(a.c_str(), b.c_str()) == 0 ? 0 : ErrorFromErrno(errno);
}

std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return "";
    link.resize(n);
    size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  return "";
}

// Gives the new file open as fd what the file it replaces has: its mode, and
// its owner and group where this user may set them; with no file to replace,
// createmode less the umask, as a plain create would. Then syncs it. 0 or an
// error number.
static int SettleReplacement(int fd, const std::string& target, mode_t createmode) {
  struct stat old;
  mode_t mode;
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    // Owner and group as they were where allowed; else at least the group.
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Neither is this user's to give: the new file is theirs, in the old mode.
    }
  } else {
    mode_t mask = umask(0);  // mkostemp makes 0600
    umask(mask);
    mode = createmode & ~mask;
  }
  if (fchmod(fd, mode) != 0) return ErrorFromErrno(errno);
  if (fsync(fd) != 0) return ErrorFromErrno(errno);
  return 0;
}

namespace {

// The new files not yet in their place, for a signal handler to remove (fixed
// buffers: the handler may only unlink): the replacing stream's, and the one
// a whole-file replacement is writing.
constexpr int kStreamSlot = 0, kWriteSlot = 1;
char pending[2][4096];

// The signals whose default action ends the program without a core.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};

// Handlers for the ending signals still at their default, once: a signal
// then removes the new files first and ends the program as before. A handler
// someone else installed (the terminal console's, which removes them too) or
// an ignored signal stays as it is.
void WatchEndingSignals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  for (int sig : kEndingSignals) {
    struct sigaction was{};
    if (sigaction(sig, nullptr, &was) != 0 || (was.sa_flags & SA_SIGINFO) || was.sa_handler != SIG_DFL) continue;
    struct sigaction sa{};
    sa.sa_handler = EndBySignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

void NotePending(int slot, const std::string& temp) {
  WatchEndingSignals();
  pending[slot][0] = '\0';
  if (temp.size() >= sizeof pending[slot]) return;  // no such path opens anyway
  std::memcpy(pending[slot], temp.c_str(), temp.size() + 1);
}

void ForgetPending(int slot) { pending[slot][0] = '\0'; }

// A new file beside target named as mkostemp names one (a dot and six
// letters or digits), the name told to made before the file exists, so that
// a kill at any moment leaves no file its caller has not heard of. The file
// descriptor, or -1 with errno set.
int CreateNamedTemp(const std::string& target, void (*made)(const std::string& temp), std::string& temp) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int tries = 0; tries < 100; tries++) {
    uint8_t noise[6];
    if (getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
      for (size_t i = 0; i < sizeof noise; i++) noise[i] = static_cast<uint8_t>((getpid() >> (i * 3)) + tries * 7 + i);
    }
    temp = target + ".";
    for (uint8_t b : noise) temp += kLetters[b % 62];
    made(temp);
    int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// WriteReplacement; with keep the new file stays noted for the signals until
// the caller has put it in place.
int WriteNewFile(const std::string& path, std::string_view bytes, Replacement& r,
                 void (*made)(const std::string& temp), bool keep) {
  r.target = FinalTarget(path);
  r.temp.clear();
  if (r.target.empty()) return path.empty() ? kErrBadFileName : ErrorFromErrno(ELOOP);
  struct stat old;
  if (stat(r.target.c_str(), &old) == 0 && !S_ISREG(old.st_mode))
    return ErrorFromErrno(S_ISDIR(old.st_mode) ? EISDIR : ENOTSUP);  // a device is not replaced
  std::string temp;
  int fd = made ? CreateNamedTemp(r.target, made, temp) : -1;
  if (!made) {
    temp = r.target + ".XXXXXX";
    fd = mkostemp(temp.data(), O_CLOEXEC);
  }
  if (fd < 0) return ErrorFromErrno(errno);
  NotePending(kWriteSlot, temp);
  int e = WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (e == 0) e = SettleReplacement(fd, r.target, 0666);
  if (close(fd) != 0 && e == 0) e = ErrorFromErrno(errno);
  if (e != 0) {
    unlink(temp.c_str());
    ForgetPending(kWriteSlot);
    return e;
  }
  if (!keep) ForgetPending(kWriteSlot);
  r.temp = temp;
  return 0;
}

}  // namespace

void RemovePendingReplacements() {
  for (const char* temp : pending)
    if (temp[0] != '\0') unlink(temp);
}

void EndBySignal(int sig) {
  RemovePendingReplacements();
  signal(sig, SIG_DFL);
  raise(sig);
}

int WriteReplacement(const std::string& path, std::string_view bytes, Replacement& r,
                     void (*made)(const std::string& temp)) {
  return WriteNewFile(path, bytes, r, made, false);
}

int PutReplacement(const Replacement& r) {
  if (rename(r.temp.c_str(), r.target.c_str()) == 0) return 0;
  int e = ErrorFromErrno(errno);
  DropReplacement(r);
  return e;
}

void DropReplacement(const Replacement& r) {
  if (!r.temp.empty()) unlink(r.temp.c_str());
}

int ReplaceFile(const std::string& path, std::string_view bytes) {
  Replacement r;
  int e = WriteNewFile(path, bytes, r, nullptr, true);
  if (e == 0) e = PutReplacement(r);
  ForgetPending(kWriteSlot);
  return e;
}

// Index into kDeviceNames, 4 for "SCRN:", -1 for a plain path.
static int DeviceIndex(std::string_view name) {
  std::string n = Trimmed(name);
  for (int i = 0; i < kDevices; i++)
    if (SameIgnoringCase(n, (std::string(kDeviceNames[i]) + ":").c_str())) return i;
  if (SameIgnoringCase(n, "SCRN:")) return kDevices;
  return -1;
}

bool IsDeviceName(std::string_view name) { return DeviceIndex(name) >= 0; }

// Starts a configured spooler command (words split on blanks, no shell) with
// its standard input on a pipe; returns the pipe's write end or -1.
static int StartSpooler(const std::string& command, int& pid) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && command[i] == ' ') i++;
    size_t j = i;
    while (j < command.size() && command[j] != ' ') j++;
    if (j > i) words.push_back(command.substr(i, j - i));
    i = j;
  }
  if (words.empty()) return -1;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  }
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The spooler starts with SIGPIPE at its default, not ignored as here.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  int rc = posix_spawnp(&child, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) close(devnull);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return -1;
  }
  pid = child;
  return fds[1];
}

int OpenTextStream(int number, std::string_view name) {
  if (!ValidNumber(number)) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (f.isopen) return kErrAlreadyOpen;
  signal(SIGPIPE, SIG_IGN);  // a vanished spooler must give a write error, not end the program
  int dev = DeviceIndex(name);
  OpenFile s{};
  s.isopen = true;
  s.isstream = true;
  s.fd = -1;
  if (dev == kDevices) {
    s.screen = true;
  } else if (dev >= 0) {
    const std::string& target = block.device[dev];
    if (!target.empty() && target[0] == '/') {
      // A regular file in a device's place is a printer log: each job is
      // added at its end, so a shorter job leaves no tail of an earlier one.
      s.fd = OpenNoWait(target, O_WRONLY | O_NOCTTY | O_APPEND);
      if (s.fd < 0) return kErrDeviceIO;
      s.path = target;
    } else {
      s.fd = StartSpooler(target, s.pid);
      if (s.fd < 0) return kErrDeviceIO;
    }
  } else {
    std::string path = HostPath(name);
    if (path.empty()) return kErrBadFileName;
    s.fd = OpenNoWait(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (s.fd < 0) return ErrorFromErrno(errno);
    s.path = path;
  }
  f = std::move(s);
  return 0;
}

int OpenMemoryStream(int number) {
  if (!ValidNumber(number)) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (f.isopen) return kErrAlreadyOpen;
  f = OpenFile{};
  f.isopen = true;
  f.isstream = true;
  f.fd = -1;
  f.memory = true;
  return 0;
}

std::string TakeStreamBytes(int number) {
  if (!ValidNumber(number) || !files.file[number].memory) return "";
  return std::exchange(files.file[number].held, std::string());
}

int OpenReplacingStream(int number, std::string_view name) {
  if (IsDeviceName(name)) return OpenTextStream(number, name);
  const std::string path = HostPath(name);
  if (path.empty()) return kErrBadFileName;
  const std::string target = FinalTarget(path);
  if (target.empty()) return kErrPathAccess;
  // A device node or a pipe is written as it goes; a folder is refused by the open.
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return OpenTextStream(number, name);
  if (!ValidNumber(number)) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (f.isopen) return kErrAlreadyOpen;
  std::string temp = target + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  NotePending(kStreamSlot, temp);
  OpenFile s{};
  s.isopen = true;
  s.isstream = true;
  s.fd = fd;
  s.path = temp;
  s.replaces = target;
  f = std::move(s);
  return 0;
}

int CommitStream(int number) {
  if (!ValidNumber(number)) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (!f.isopen || f.replaces.empty()) {
    CloseFile(number);
    return 0;
  }
  // Created as a plain open of the report file would have made it.
  int e = SettleReplacement(f.fd, f.replaces, 0644);
  if (close(f.fd) != 0 && e == 0) e = ErrorFromErrno(errno);
  f.fd = -1;
  if (e == 0 && rename(f.path.c_str(), f.replaces.c_str()) != 0) e = ErrorFromErrno(errno);
  if (e != 0) unlink(f.path.c_str());
  ForgetPending(kStreamSlot);
  f = OpenFile{};
  f.fd = -1;
  return e;
}

int WriteStream(int number, std::string_view bytes, size_t* written) {
  if (written) *written = 0;
  if (!ValidNumber(number)) return kErrBadFileNumber;
  OpenFile& f = files.file[number];
  if (!f.isopen || !f.isstream) return kErrBadFileNumber;
  if (f.memory) {
    f.held.append(bytes);
    if (written) *written = bytes.size();
    return 0;
  }
  if (f.screen) {
    files.screenwriter(bytes);
    if (written) *written = bytes.size();
    return 0;
  }
  return WriteAll(f.fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), -1, written);
}

void CloseFile(int number) {
  if (!ValidNumber(number)) return;
  OpenFile& f = files.file[number];
  if (!f.isopen) return;
  if (f.fd >= 0) close(f.fd);
  if (!f.replaces.empty()) {
    // A replacing stream never committed: its new file goes, the old one stays.
    unlink(f.path.c_str());
    ForgetPending(kStreamSlot);
  }
  if (f.pid > 0) {
    int status;
    while (waitpid(f.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  f = OpenFile{};
  f.fd = -1;
}

void CloseAllFiles() {
  for (int i = 1; i <= kMaxFileNumber; i++) CloseFile(i);
}

}  // namespace shell
