// Batch console back-end for the command line: no device and no keyboard.
// The grid is still drawn into, so the program's own code paths run
// unchanged. Where they wait for a key, a question the command line answers
// (its prompt on the message line) gets that answer; any other wait follows a
// message: the message line goes to standard error and the answer is Esc.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct BatchAnswer {
  std::string prompt;  // the message line, without its leading blanks, begins with this
  std::string key;     // the key that answers it
  bool warn;           // the prompt also goes to standard error
};

struct Batch {
  std::string program;               // name that begins each message on standard error
  std::vector<BatchAnswer> answers;  // the questions answered, and how
  std::string lastshown;             // the message line written to standard error last
  int messages;                      // unanswered waits: messages written to standard error
  std::string lastanswered;          // prompt of the question answered last
};
extern Batch batch;

// Installs the batch back-end, keeping the installed back-end's clock;
// messages begin with "program: ".
void UseBatchConsole(const std::string& program, std::vector<BatchAnswer> answers = {});

}  // namespace shell
