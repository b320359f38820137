// Output edge of the suite's programs.
#include "shell/standard_output.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/files.h"

namespace shell {

namespace {
bool said = false;  // a lost output was reported already
}  // namespace

bool StandardOutputReaderGone() {
  struct stat st;
  if (fstat(1, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) return false;
  // A pipe without a reader polls as an error, a socket whose peer closed as a hang-up.
  struct pollfd p{.fd = 1, .events = POLLOUT, .revents = 0};
  return poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

void SayNotWritten(std::FILE* err, std::string_view program, std::string_view what, int error, bool tostdout) {
  said = true;
  if (tostdout && (error == EPIPE || StandardOutputReaderGone())) return;
  const std::string text = std::string(program) + ": " + std::string(what) + ": " +
                           std::strerror(error != 0 ? error : EIO) + "\n";
  std::fwrite(text.data(), 1, text.size(), err);
}

int EndStandardOutput(std::string_view program, bool written) {
  const bool already = said;
  said = false;  // the next run's own (tests run many in one process)
  signal(SIGPIPE, SIG_IGN);
  errno = 0;
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  int error = errno;
  if (written && StandardStreamClosedAtStart(1)) {
    error = EBADF;
  } else if (!failed) {
    return 0;
  }
  if (!already) SayNotWritten(stderr, program, "cannot write to standard output", error, true);
  said = false;
  return kLostOutputStatus;
}

std::string_view StandardInputProblem() {
  if (StandardStreamClosedAtStart(0)) return "standard input is closed";
  struct stat st;
  if (fstat(0, &st) == 0 && S_ISDIR(st.st_mode)) return "standard input is a folder, not a stream of lines";
  return "";
}

}  // namespace shell
