// Terminal back-end (ncursesw).
//
// Output: the grid is copied to curses only where it differs from the copy of
// what was drawn last. A cell's CP437 byte becomes the Unicode glyph a DOS
// screen shows; its attribute becomes a curses colour pair, made the first
// time that foreground/background is needed, plus A_BLINK for the blink bit
// and A_BOLD for a bright foreground when the terminal has only 8 colours.
// The grid sits at the top left; a terminal smaller than 80x25 shows a
// message asking for a larger window instead, until it is resized.
//
// Input: the terminal's bytes are read with poll() and read(), never through
// curses, and turned into keys by DecodeKey. Waiting for a key blocks in
// poll(); only a lone ESC makes the reader wait briefly for the rest of an
// escape sequence. SIGWINCH writes to a self-pipe so a blocked poll wakes.
//
// The terminal is given back on every way out: exit (atexit), a hand-over by
// exec (the back-end's suspend and resume), a hang-up of the terminal, and every
// signal whose default action ends the process (SIGINT, SIGTERM, SIGQUIT, the
// crash signals, ...). The handler can only use async-signal-safe calls, so it
// writes reset bytes prepared at start-up and the saved terminal modes, then
// ends the process by the same signal, as it would have ended without us.
#include "shell/console_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "shell/console.h"
#include "shell/cp437.h"
#include "shell/files.h"
#include "shell/key_decoder.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

namespace {

// How long the rest of an escape sequence may take after its ESC: far longer
// than a terminal needs to send one, far shorter than a person notices.
constexpr int kSequenceWaitMs = 25;

// Curses colour of each DOS colour 0-7 (DOS counts blue, green, cyan, red;
// curses counts red, green, yellow, blue). Bright ones are these + 8.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Terminal {
  bool active;               // curses owns the terminal
  bool suspended;            // given back for a hand-over that may still fail
  SCREEN* screen;            // the curses screen
  int infd;                  // terminal input
  int outfd;                 // terminal output
  int wake[2];               // self-pipe the SIGWINCH handler writes to
  bool toosmall;             // the size message is shown instead of the grid
  bool redraw;               // drawn is stale: draw every cell next time
  Cell drawn[kRows][kCols];  // what the terminal shows now
  int cursor;                // cursor visibility last set: -1 unknown, 0 hidden, 1 shown
  std::string input;         // bytes read and not yet decoded
  short pair[16][8];         // curses pair of each foreground/background; 0 not made, -1 none left
  short pairs;               // colour pairs made so far
  bool colors16;             // colours 8-15 exist, so bright needs no bold
  bool altscreen;            // the terminal has an alternate screen to leave on exit
  std::string problem;       // why the terminal was refused last; "" when it was not
  termios saved;             // the terminal's modes before curses took it
  char reset[256];           // bytes that undo curses' screen modes, for the signal handler
  size_t resetlen;           // how many of them
};
Terminal tty;

volatile sig_atomic_t resized;  // SIGWINCH came and is not handled yet
volatile sig_atomic_t live;     // curses holds the terminal: a fatal signal must restore it

// SIGWINCH: note it and wake a blocked poll.
void OnResize(int) {
  int saved = errno;
  resized = 1;
  char c = 0;
  if (write(tty.wake[1], &c, 1) < 0) {
  }
  errno = saved;
}

// Signals whose default action ends the process. One that was ignored when
// the program started (nohup, a shell's background job) stays ignored.
constexpr int kEndSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
                               SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
                               SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,  SIGSTKFLT, SIGVTALRM};

// A signal that ends the process: terminal back to how it was, then the
// default action of the same signal (a crash still dumps core, a parent still
// sees which signal it was).
void OnEndSignal(int sig) {
  RemovePendingReplacements();  // a report file half written never stays behind
  if (live) {
    live = 0;
    if (write(tty.outfd, tty.reset, tty.resetlen) < 0) {
    }
    tcsetattr(tty.infd, TCSANOW, &tty.saved);
  }
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, sig);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(sig);
  _exit(128 + sig);  // only if the default action did not end the process
}

// Appends the terminal's string capability name to the reset bytes, if it has one.
void AddResetCap(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  size_t n = std::strlen(s);
  if (tty.resetlen + n > sizeof tty.reset) return;
  std::memcpy(tty.reset + tty.resetlen, s, n);
  tty.resetlen += n;
}

// Curses pair for a curses foreground 0-15 and background 0-7; 0 when the
// terminal has no pair left.
short PairOf(int fg, int bg) {
  short& p = tty.pair[fg][bg];
  if (p == 0) {
    p = -1;
    if (tty.pairs + 1 < COLOR_PAIRS) {
      short n = ++tty.pairs;
      if (init_pair(n, static_cast<short>(fg), static_cast<short>(bg)) == OK) p = n;
    }
  }
  return p > 0 ? p : 0;
}

// Curses attributes and colour pair of a cell attribute byte.
void Rendition(uint8_t attr, attr_t& a, short& pair) {
  TerminalRendition r = RenditionOf(attr, has_colors(), tty.colors16);
  a = (r.blink ? A_BLINK : A_NORMAL) | (r.bold ? A_BOLD : A_NORMAL) | (r.reverse ? A_REVERSE : A_NORMAL);
  pair = r.fg < 0 ? 0 : PairOf(r.fg, r.bg);
}

}  // namespace

TerminalRendition RenditionOf(uint8_t attr, bool colors, bool colors16) {
  int fg = attr & 15, bg = attr >> 4 & 7;
  TerminalRendition r{.fg = -1, .bg = -1, .bold = false, .blink = (attr & 128) != 0, .reverse = false};
  if (!colors) {
    r.reverse = ReversedWithoutColours(attr);
    return r;
  }
  if (fg >= 8 && !colors16) {
    r.bold = true;
    fg -= 8;
  }
  r.fg = fg >= 8 ? kCursesColor[fg - 8] + 8 : kCursesColor[fg];
  r.bg = kCursesColor[bg];
  return r;
}

namespace {

// Draws one grid cell at 0-based row r, column c.
void DrawCell(int r, int c, Cell cell) {
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  attr_t a;
  short pair;
  Rendition(cell.attr, a, pair);
  cchar_t cc;
  setcchar(&cc, text, a, pair, nullptr);
  mvadd_wch(r, c, &cc);  // the bottom-right cell reports ERR but is drawn
}

// Shows (1) or hides (0) the cursor, sending nothing when it already is so.
void SetCursor(int shown) {
  if (shown == tty.cursor) return;
  curs_set(shown);
  tty.cursor = shown;
}

// The request to enlarge the window, word-wrapped to the terminal's width.
void ShowSizeMessage() {
  std::string name = program_invocation_short_name;
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  std::string text = name + " needs a terminal of at least 80 columns and 25 rows - please enlarge this window (it has " +
                     std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows).";
  size_t width = COLS > 1 ? COLS - 1 : 1;
  erase();
  attrset(A_NORMAL);
  SetCursor(0);
  int row = 0;
  size_t pos = 0;
  while (pos < text.size() && row < LINES) {
    size_t end = pos + width;
    if (end >= text.size()) {
      end = text.size();
    } else {
      size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > pos) end = blank;
    }
    mvaddnstr(row++, 0, text.c_str() + pos, static_cast<int>(end - pos));
    pos = end;
    while (pos < text.size() && text[pos] == ' ') pos++;
  }
  refresh();
}

// Takes the terminal's new size; from now on either the message or a full redraw.
void Resize() {
  resized = 0;
  char drain[64];
  while (read(tty.wake[0], drain, sizeof drain) > 0) {
  }
  winsize ws{};
  if (ioctl(tty.outfd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  tty.toosmall = LINES < kRows || COLS < kCols;
  tty.redraw = true;
  tty.cursor = -1;
  erase();
  clearok(curscr, TRUE);
  if (tty.toosmall) ShowSizeMessage();
}

// Back-end present: draws the cells that changed and places the cursor;
// nothing while the terminal is given away or too small.
void TerminalPresent() {
  if (!tty.active || tty.suspended) return;
  if (resized) Resize();
  if (tty.toosmall) return;
  for (int r = 0; r < kRows; r++)
    for (int c = 0; c < kCols; c++) {
      Cell now = console.cells[r][c];
      Cell& was = tty.drawn[r][c];
      if (tty.redraw || now.ch != was.ch || now.attr != was.attr) {
        DrawCell(r, c, now);
        was = now;
      }
    }
  tty.redraw = false;
  SetCursor(console.cursorshown ? 1 : 0);
  move(console.row - 1, console.col - 1);
  refresh();
}

// Waits up to ms (-1 for ever) for terminal bytes: 1 when there are some,
// 0 on timeout, -1 when a resize or another signal woke it.
int WaitInput(int ms) {
  pollfd fds[2] = {{.fd = tty.infd, .events = POLLIN, .revents = 0},
                   {.fd = tty.wake[0], .events = POLLIN, .revents = 0}};
  int n = poll(fds, 2, ms);
  if (n < 0) return -1;
  if (n == 0) return 0;
  if (fds[1].revents) return -1;
  return 1;
}

// Appends what the terminal has sent. A terminal that is gone (end of file,
// an error) can show nothing more, so the program ends as on a hang-up.
void ReadInput() {
  char buf[256];
  ssize_t n = read(tty.infd, buf, sizeof buf);
  if (n > 0) {
    tty.input.append(buf, static_cast<size_t>(n));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  EndTerminalConsole();
  std::exit(128 + SIGHUP);
}

// True when a non-waiting poll should look at the terminal: long walks poll
// once per record, and a system call each time would cost more than the
// record itself, so the terminal is asked at most once a millisecond; an Esc
// is still seen at once to the eye. Even the clock (no system call, but
// dearer than a record read from memory) is read only every 64th poll.
bool TimeToLook() {
  static int quiet = 0;
  if (++quiet < 64) return false;
  quiet = 0;
  static timespec last{};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  long elapsed = (now.tv_sec - last.tv_sec) * 1000000000L + (now.tv_nsec - last.tv_nsec);
  if (elapsed < 1000000L) return false;
  last = now;
  return true;
}

// Back-end key: the next whole key; with wait false "" at once when none is there.
std::string TerminalKey(bool wait) {
  if (!tty.active) return "";
  if (!wait && tty.input.empty() && !resized && !TimeToLook()) return "";
  for (;;) {
    if (resized) {
      Resize();
      TerminalPresent();
    }
    if (!tty.input.empty()) {
      DecodedKey d = DecodeKey(tty.input, false);
      if (d.needmore) {
        int got = WaitInput(kSequenceWaitMs);
        if (got > 0) ReadInput();
        if (got != 0) continue;
        d = DecodeKey(tty.input, true);
      }
      tty.input.erase(0, d.used);
      if (d.key.empty()) continue;
      // Keys typed at the size message would act on a screen nobody sees.
      if (tty.toosmall) {
        beep();
        continue;
      }
      return d.key;
    }
    int got = WaitInput(wait ? -1 : 0);
    if (got > 0) ReadInput();
    if (got == 0) return "";
  }
}

// Back-end tone: the terminal's bell (it has no pitch or length).
void TerminalTone(int, int) {
  if (tty.active && !tty.suspended) beep();
}

// Hand-over hook: the terminal in its normal modes for the next program.
void Suspend() {
  if (!tty.active || tty.suspended) return;
  live = 0;
  endwin();
  tty.suspended = true;
}

// Hand-over hook when the next program could not start: take the terminal back.
void Resume() {
  if (!tty.active || !tty.suspended) return;
  tty.suspended = false;
  refresh();  // back into program mode
  live = 1;
  resized = 1;  // the window may have changed meanwhile: take its size, redraw all
  TerminalPresent();
}

// Normal exit: give the terminal back.
void AtExit() { EndTerminalConsole(); }

// Installs handler for sig, without restarting interrupted calls.
void Catch(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// Curses draws UTF-8 only under a UTF-8 character type. Terminals are UTF-8
// nowadays even where the locale says nothing, so that is taken when the
// environment names none. Only the character type is set: numbers in
// reports must not pick up a locale's decimal comma.
void ChooseLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// True when the terminal has the string capability name.
bool HasCap(const char* name) {
  char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

// The terminal type named by TERM, for messages.
std::string TermName() {
  const char* t = std::getenv("TERM");
  return t && *t ? ShownText(t) : "(none)";
}

}  // namespace

const std::string& TerminalProblem() { return tty.problem; }

bool ReversedWithoutColours(uint8_t attr) {
  if (block.fgcolor.size() < 10 || block.bgcolor.size() < 10) return false;
  if (attr == ReversedNormalAttr() && attr != static_cast<uint8_t>(MakeAttr(block.fgcolor[1], block.bgcolor[1])))
    return true;
  for (int p : {5, 6, 8, 9}) {
    const int a = static_cast<uint8_t>(MakeAttr(block.fgcolor[p], block.bgcolor[p]));
    if (a == attr) return a != static_cast<uint8_t>(MakeAttr(block.fgcolor[1], block.bgcolor[1]));
  }
  return false;
}

bool UseTerminalConsole() {
  if (tty.active) return true;
  tty = Terminal{};
  tty.infd = STDIN_FILENO;
  tty.outfd = STDOUT_FILENO;
  if (!isatty(tty.infd) || !isatty(tty.outfd)) {
    tty.problem = "standard input and output must be a terminal for the screen";
    return false;
  }
  if (tcgetattr(tty.infd, &tty.saved) != 0) {
    tty.problem = "the terminal's modes cannot be read";
    return false;
  }
  ChooseLocale();
  if (pipe2(tty.wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  // Which signals are at their default, asked before curses puts handlers of
  // its own on some of them (ours replace those, and the replacements' own).
  bool atdefault[std::size(kEndSignals)];
  for (size_t i = 0; i < std::size(kEndSignals); i++) {
    struct sigaction was{};
    atdefault[i] = sigaction(kEndSignals[i], nullptr, &was) == 0 && !(was.sa_flags & SA_SIGINFO) &&
                   (was.sa_handler == SIG_DFL || was.sa_handler == OnEndSignal || was.sa_handler == EndBySignal);
  }
  tty.screen = newterm(nullptr, stdout, stdin);
  if (tty.screen == nullptr) {
    close(tty.wake[0]);
    close(tty.wake[1]);
    tty.problem = "the terminal type TERM=" + TermName() + " is unknown here; the screen needs one such as xterm";
    return false;
  }
  set_term(tty.screen);
  // The screen is drawn by moving the cursor to each changed cell.
  if (!HasCap("cup")) {
    endwin();
    delscreen(tty.screen);
    close(tty.wake[0]);
    close(tty.wake[1]);
    tty.problem = "the terminal type TERM=" + TermName() +
                  " cannot move the cursor; the screen needs one that can, such as xterm";
    return false;
  }
  tty.altscreen = HasCap("smcup") && HasCap("rmcup");
  raw();
  noecho();
  nonl();
  typeahead(-1);  // curses must never look at the input: the bytes are ours
  if (has_colors()) {
    start_color();
    tty.colors16 = COLORS >= 16;
  }
  AddResetCap("sgr0");
  AddResetCap("cnorm");
  AddResetCap(tty.altscreen ? "rmcup" : "clear");
  tty.active = true;
  tty.cursor = -1;
  live = 1;
  static bool registered = false;
  if (!registered) {
    std::atexit(AtExit);
    registered = true;
  }
  Catch(SIGWINCH, OnResize);
  for (size_t i = 0; i < std::size(kEndSignals); i++)
    if (atdefault[i]) Catch(kEndSignals[i], OnEndSignal);
  InstallBackend(ConsoleBackend{.present = TerminalPresent,
                                .nextkey = TerminalKey,
                                .tone = TerminalTone,
                                .date = ClockDate,
                                .time = ClockTime,
                                .suspend = Suspend,
                                .resume = Resume});
  Resize();
  return true;
}

void EndTerminalConsole() {
  if (!tty.active) return;
  live = 0;
  if (!tty.suspended) {
    endwin();
    if (!tty.altscreen) {
      putp(tigetstr("clear"));
      std::fflush(stdout);
    }
  }
  delscreen(tty.screen);
  Catch(SIGWINCH, SIG_DFL);
  close(tty.wake[0]);
  close(tty.wake[1]);
  tty.active = false;
  tty.suspended = false;
}

}  // namespace shell
