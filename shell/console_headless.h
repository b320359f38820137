// Headless console back-end for tests: keys come from a script, the grid stays
// in memory. A test whose script runs out while the program waits for a key
// ends the process with a message and the screen, instead of hanging.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct ScriptedKey {
  std::string key;  // one character, or "\0" + scan code
  int polls;        // non-waiting polls that see nothing before this key shows up
};

struct Headless {
  std::vector<ScriptedKey> script;  // keys still to come, in order
  size_t next;                      // index of the next key in script
  int polls;                        // non-waiting polls answered so far
  int tones;                        // error tones sounded
};
extern Headless headless;

// Installs the headless back-end with an empty script.
void UseHeadlessConsole();
// Appends keys; "after" non-waiting polls must pass before the first of them arrives.
void FeedKeys(const std::vector<std::string>& keys, int after = 0);
// Keys not yet taken by the program.
size_t KeysLeft();

// Key texts for scripts.
std::string ExtKey(int scan);      // "\0" + scan code
std::string FKey(int n);           // F1-F10
std::vector<std::string> TypeText(const std::string& text);  // one key per character

}  // namespace shell
