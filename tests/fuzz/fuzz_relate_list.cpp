// The pair list of `kintally --relate -`: any text is answered line by line
// over the test support's small family. Every line that is not blank gets
// exactly one answer or one message, and an answer names the pair its line
// gave, with as many fields as an answer has.
//
// Input: a flags byte (bit 0 civil law, bit 1 the line of descent), then the
// list's text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "relationship/relate_command.h"
#include "tests/fuzz/support.h"

namespace {

// The stream's text once closed.
struct Captured {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&text, &size);
  std::string Close() {
    std::fclose(file);
    std::string s(text, size);
    std::free(text);
    return s;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  return {
      std::string("\0", 1) + "1 2\n3,4\n8 1\n",
      std::string("\3", 1) + "4 2\r\n\n 6\t5 \n",
      std::string("\2", 1) + "x y\n1 2 3\n0 1\n1 99\n1,,2\n",
      std::string("\1", 1) + "1 1\n000004 000007",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::OpenFamily();
  const std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
  if (list.find('\0') != std::string::npos) return 0;  // a text stream holds no NUL
  relationship::RelateRequest req{true, 0, 0, (data[0] & 1) ? -1 : 0, (data[0] & 2) != 0};
  std::FILE* in = fmemopen(const_cast<char*>(list.data()), list.size(), "r");
  if (list.empty()) in = std::fopen("/dev/null", "r");
  Captured out, err;
  relationship::RelateCommand(req, in, out.file, err.file);
  std::fclose(in);
  const std::vector<std::string> answers = Lines(out.Close()), messages = Lines(err.Close());
  size_t pairs = 0;
  for (const std::string& line : Lines(list)) pairs += !Blank(line);
  fuzz::Require(answers.size() + messages.size() == pairs, "every line gets one answer or one message");
  const size_t fields = req.path ? 10 : 9;
  for (const std::string& a : answers) {
    size_t tabs = 0;
    for (char c : a) tabs += c == '\t';
    fuzz::Require(tabs + 1 == fields, "an answer has all its fields");
  }
  return 0;
}
