// Fuzz support: private folder, reset, keys, seeds.
#include "tests/fuzz/support.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "shell/console_headless.h"
#include "shell/key_decoder.h"
#include "tests/support/kintest.h"

namespace fuzz {

// The length is passed along with the pointer, so zero bytes inside the input stay in the string.
std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Reset(int endkeys) {
  kintest::ResetAll();
  shell::headless.endkeys = endkeys;
}

// Each turn takes one key's bytes off the front of the view. The decoder is first asked as if more
// bytes could follow; only when it wants more is it asked again with true, which settles an
// unfinished sequence with the bytes there are.
std::vector<std::string> KeysOf(std::string_view bytes) {
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    shell::DecodedKey d = shell::DecodeKey(bytes, false);
    if (d.needmore) d = shell::DecodeKey(bytes, true);
    // A decoder that used 0 bytes would keep this loop running for good, and one that used more
    // than there are would make remove_prefix undefined.
    Require(!d.needmore && d.used > 0 && d.used <= bytes.size(), "the decoder takes bytes when no more come");
    if (!d.key.empty()) keys.push_back(d.key);
    bytes.remove_prefix(d.used);
  }
  return keys;
}

void Put(const std::string& name, std::string_view bytes) {
  FILE* f = std::fopen(name.c_str(), "wb");
  Require(f != nullptr, "a file can be written in the fuzz folder");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

static std::string folder;  // the private folder, made once

const std::string& Folder() { return folder; }

void ClearFolder() {
  // Until LLVMFuzzerInitialize has made the folder its name is empty, and there is nothing to
  // clear.
  if (folder.empty()) return;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
}

writers::Person Person(const char* given, const char* surname, char sex, int16_t father, int16_t mother) {
  writers::Person p;
  p.given = given;
  p.surname = surname;
  p.sex = sex;
  p.father = father;
  p.mother = mother;
  p.birthyr = 1850;
  p.birthmd = 315;
  return p;
}

uint8_t Taker::Byte() {
  if (rest.empty()) return 0;
  uint8_t b = static_cast<uint8_t>(rest[0]);
  rest.remove_prefix(1);
  return b;
}

// Low byte first: 0x10 0x27 gives 0x2710, 10000. The low byte is taken in a statement of its own
// because C++ does not fix which operand of | is evaluated first. With one byte left, the high
// byte is 0.
int16_t Taker::Int16() {
  int lo = Byte();
  return static_cast<int16_t>(lo | (Byte() << 8));
}

// The 16 bits are read as unsigned so that the remainder is not negative. For Int(1, 350) the span
// is 350, and bytes FF FF give 65535 % 350 = 85, so 86. lo must not be above hi, as hi = lo - 1
// would make the span 0 and the modulo undefined.
int Taker::Int(int lo, int hi) {
  unsigned span = static_cast<unsigned>(hi - lo) + 1;
  unsigned v = static_cast<uint16_t>(Int16());
  return lo + static_cast<int>(v % span);
}

std::string Taker::Text(size_t most) {
  size_t n = Byte() % (most + 1);
  // A length byte may promise more than is left; the text is then just the rest of the input.
  n = std::min(n, rest.size());
  std::string t(rest.substr(0, n));
  rest.remove_prefix(n);
  return t;
}

void ByMode(const uint8_t* data, size_t size, void (*written)(Taker& in), void (*raw)(Taker& in)) {
  // The Taker only views this string, so neither function may keep in.rest after it returns. An
  // empty input gives mode byte 0 and goes to raw.
  std::string bytes = Bytes(data, size);
  Taker in{bytes};
  if (in.Byte() & 1)
    written(in);
  else
    raw(in);
}

std::string Text(const writers::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void OpenFamily() {
  kintest::StartUpHeadless();
  shell::headless.endkeys = 64;
  // The bytes of both files are the same on each run, so they are built once; the files themselves
  // are written anew each time.
  static const std::string names = Text(writers::NameFileBytes(kintest::FamilyNames()));
  static const std::string misc = Text(writers::MiscFileBytes({}));
  Put("KINFOLIO.NAM", names);
  Put("KINFOLIO.MSC", misc);
  database::OpenNameFile();
  Require(database::db.fileok != 0, "the family's NAME file opens");
}

// It works in builds with NDEBUG too, where assert does nothing. abort skips the atexit handlers,
// so the private folder is not removed by ours.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// --write-seeds=DIR: the seeds as DIR/seed-N, then the end.
static void WriteSeeds(const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::vector<std::string> seeds = FuzzSeeds();
  for (size_t i = 0; i < seeds.size(); i++) {
    std::string path = dir + "/seed-" + std::to_string(i + 1);
    FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "the seed folder can be written");
    std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
    std::fclose(f);
  }
  std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
  // Ending here keeps the fuzzer from starting after the seeds are written, and still runs the
  // atexit handler that removes the private folder.
  std::exit(0);
}

// Each turn of the outer loop reads one cell and the separator after it: "a""b",c and a line end
// give the cells a"b and c. Records are added to what the caller passes in, and those read before
// an error stay there. A line end is LF alone; a CR is accepted only inside quotes.
bool ParseCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
  std::vector<std::string> record;
  std::string cell;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      i++;
      for (;;) {
        if (i >= text.size()) return false;  // a quote never closed
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          i++;
          break;
        }
        cell += text[i++];
      }
      if (i < text.size() && text[i] != ',' && text[i] != '\n') return false;  // text after the closing quote
    }
    // After a quoted cell this loop does nothing, since i already stands on a separator or at the
    // end.
    while (i < text.size() && text[i] != ',' && text[i] != '\n') {
      if (text[i] == '"' || text[i] == '\r') return false;  // bare quotes and CRs are quoted by the writer
      cell += text[i++];
    }
    record.push_back(cell);
    cell.clear();
    if (i < text.size() && text[i] == '\n') {
      records.push_back(record);
      record.clear();
    }
    i++;
  }
  // A cell still waiting in record means that the last line had no line end. Empty text is valid
  // and has no records.
  return record.empty() && (text.empty() || text.back() == '\n');
}


}  // namespace fuzz

// Paths the fuzzer is given (corpus folders, inputs, artifact prefixes and
// the like) made absolute, since the working directory changes below.
static void AbsolutePaths(int* argc, char*** argv) {
  // Static, because the fuzzer goes on using argv after this function has returned.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const char* pathflags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs=",
                             "-features_dir=", "-merge_control_file=", "-mutation_graph_file=", "--write-seeds="};
  for (int i = 0; i < *argc; i++) {
    std::string a = (*argv)[i];
    if (i > 0 && a[0] != '-' && !a.empty()) a = std::filesystem::absolute(a).string();
    for (const char* f : pathflags) {
      size_t n = std::strlen(f);
      // A flag with nothing after its = is left as it is, as there is no path to make absolute.
      if (a.compare(0, n, f) == 0 && a.size() > n) {
        a = f + std::filesystem::absolute(a.substr(n)).string();  // "dir/" keeps its slash
      }
    }
    args.push_back(a);
  }
  // Pointers are taken only once args is complete: growing the vector moves its strings, and a
  // short string's characters move with it.
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
}

// Runs once before the first input: a private folder becomes the working
// directory (the files the program reads and writes, also while seeds are
// made); then the seed mode, or the fuzzing.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // This must come before current_path below, or relative paths would be resolved against the
  // private folder.
  AbsolutePaths(argc, argv);
  std::string tmpl = (std::filesystem::temp_directory_path() / "kinfuzz.XXXXXX").string();
  fuzz::Require(mkdtemp(tmpl.data()) != nullptr, "a private folder can be made");
  // mkdtemp has replaced the X's in tmpl with the real name, so the copy is taken after the call.
  fuzz::folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(fuzz::Folder(), ec);
  });
  std::string seeds;
  const char kSeeds[] = "--write-seeds=";
  for (int i = 1; i < *argc; i++)
    if (std::strncmp((*argv)[i], kSeeds, sizeof kSeeds - 1) == 0) seeds = (*argv)[i] + sizeof kSeeds - 1;
  std::filesystem::current_path(fuzz::Folder());
  if (!seeds.empty()) fuzz::WriteSeeds(seeds);
  return 0;
}
