// Headless console back-end for tests: keys come from a script, the grid stays
// in memory. A test whose script runs out while the program waits for a key
// ends the process with a message and the screen, instead of hanging.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shell {

struct ScriptedKey {
  std::string key;  // one character, or "\0" + scan code
  int polls;        // non-waiting polls that see nothing before this key shows up; -1: only a wait sees it
  std::function<void()> probe;  // when set, no key: run when the program next asks for one
};

struct Headless {
  std::vector<ScriptedKey> script;  // keys still to come, in order
  size_t next;                      // index of the next key in script
  int polls;                        // non-waiting polls answered so far
  int tones;                        // error tones sounded
  std::string date;                 // the date the console reports, "MM-DD-YYYY"
  std::string time;                 // the time it reports, "HH:MM:SS"
};
extern Headless headless;

// Installs the headless back-end with an empty script, no tones yet and a
// fixed clock (12-31-1999 12:00:00), so that no test sees the real time.
void UseHeadlessConsole();
// Appends keys. By default they are typed when the program waits for a key, so
// a long operation's non-waiting polls do not take them; with after >= 0 the
// first of them arrives during polling, once that many polls have seen nothing.
void FeedKeys(const std::vector<std::string>& keys, int after = -1);
// A probe (for example a screen snapshot) that runs when the program asks for
// the key after the ones fed so far.
void FeedProbe(std::function<void()> probe);
// Keys not yet taken by the program.
size_t KeysLeft();

// Key texts for scripts.
std::string ExtKey(int scan);      // "\0" + scan code
std::string FKey(int n);           // F1-F10
std::vector<std::string> TypeText(const std::string& text);  // one key per character

}  // namespace shell
