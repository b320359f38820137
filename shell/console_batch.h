// Batch console back-end for the command line: no device and no keyboard.
// The grid is still drawn into, so the program's own code paths run
// unchanged. The command line asks no question, so a wait for a key follows a
// message: the message line goes to standard error and the answer is Esc.
#pragma once

#include <string>

namespace shell {

struct Batch {
  std::string program;               // name that begins each message on standard error
  std::string lastshown;             // the message line written to standard error last
  int messages = 0;                  // unanswered waits: messages written to standard error
};
extern Batch batch;

// Forgets the command line's console: messages go back to the screen.
void ResetBatch();

// Installs the batch back-end, keeping the installed back-end's clock;
// messages begin with "program: ".
void UseBatchConsole(const std::string& program);

}  // namespace shell
