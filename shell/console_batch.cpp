// Batch back-end: polls see no key, waits show the message line on stderr.
#include "shell/console_batch.h"

#include <cstdio>

#include "shell/console.h"
#include "shell/cp437.h"

namespace shell {

Batch batch;

static void BatchPresent() {}

// The message line without its surrounding blanks; "" when it is blank.
static std::string MessageLine() {
  std::string row = RowText(kRows);
  size_t a = row.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return row.substr(a, row.find_last_not_of(' ') - a + 1);
}

static void Show(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", batch.program.c_str(), Cp437ToUtf8(text).c_str());
  batch.lastshown = text;
}

static std::string BatchKey(bool wait) {
  if (!wait) return "";
  std::string text = MessageLine();
  batch.messages++;
  if (!text.empty() && text != batch.lastshown) Show(text);
  return "\x1b";
}

static void BatchTone(int, int) {}
static void BatchDevice() {}

void ResetBatch() { batch = Batch{}; }

void UseBatchConsole(const std::string& program) {
  batch = Batch{program, "", 0};
  // The clock stays the one of the back-end replaced (a test's fixed one).
  const ConsoleBackend& was = console.backend;
  InstallBackend(ConsoleBackend{.present = BatchPresent,
                                .nextkey = BatchKey,
                                .tone = BatchTone,
                                .date = was.date ? was.date : ClockDate,
                                .time = was.time ? was.time : ClockTime,
                                .suspend = BatchDevice,
                                .resume = BatchDevice});
}

}  // namespace shell
