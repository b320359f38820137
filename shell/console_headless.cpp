// Headless back-end: the script is the keyboard, the grid is the only screen.
#include "shell/console_headless.h"

#include <cstdio>
#include <cstdlib>

#include "shell/console.h"

namespace shell {

// Plays a scripted keyboard to the console layer. FeedKeys and FeedProbe append to one queue, and
// HeadlessKey walks it by index without erasing entries. UseHeadlessConsole replaces the whole
// state, so feeding comes after it.
Headless headless;

static void HeadlessPresent() {}

static void ScriptRanOut() {
  std::fprintf(stderr,
               "headless console: the key script ran out while the program waited for a key "
               "(%zu keys taken). Screen:\n%s\n",
               headless.next, ScreenText().c_str());
  std::fflush(stderr);
  // _Exit skips atexit handlers and static destructors, hence the explicit flush before it.
  std::_Exit(86);
}

static std::string HeadlessKey(bool wait) {
  // A probe stands for a moment the program waits for the user; polls pass it by.
  while (wait && headless.next < headless.script.size() && headless.script[headless.next].probe) {
    // Copied out, and the index advanced, before the call: a probe that feeds more keys may
    // reallocate the script.
    auto probe = headless.script[headless.next].probe;
    headless.next++;
    probe();
  }
  if (headless.next >= headless.script.size()) {
    if (wait) ScriptRanOut();
    headless.polls++;
    return "";
  }
  ScriptedKey& k = headless.script[headless.next];
  if (!wait) {
    headless.polls++;
    // A probe also hides the keys behind it from polls until a wait runs it.
    if (k.polls < 0 || k.probe) return "";
    // With polls at 2, two polls see nothing and the third takes the key; a wait takes it at once.
    if (k.polls > 0) {
      k.polls--;
      return "";
    }
  }
  headless.next++;
  return k.key;
}

static void HeadlessTone(int, int) { headless.tones++; }
static std::string HeadlessDate() { return headless.date; }
static std::string HeadlessTime() { return headless.time; }
static void HeadlessDevice() {}

void UseHeadlessConsole() {
  headless = Headless{};
  headless.date = "12-31-1999";
  headless.time = "12:00:00";
  InstallBackend(ConsoleBackend{.present = HeadlessPresent,
                                .nextkey = HeadlessKey,
                                .tone = HeadlessTone,
                                .date = HeadlessDate,
                                .time = HeadlessTime,
                                .suspend = HeadlessDevice,
                                .resume = HeadlessDevice});
}

void FeedKeys(const std::vector<std::string>& keys, int after) {
  for (const auto& k : keys) {
    headless.script.push_back(ScriptedKey{k, after, nullptr});
    // Only the first key carries the delay; a negative after stays on all of them.
    if (after > 0) after = 0;
  }
}

void FeedProbe(std::function<void()> probe) { headless.script.push_back(ScriptedKey{"", 0, std::move(probe)}); }

// Counts pending probes too.
size_t KeysLeft() { return headless.script.size() - headless.next; }

// Built by count, since a "\0" literal would convert to an empty string.
std::string ExtKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// F1 gives scan code 59, F10 gives 68.
std::string FKey(int n) { return ExtKey(58 + n); }

std::vector<std::string> TypeText(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

}  // namespace shell
