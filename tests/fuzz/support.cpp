// Fuzz support: private folder, reset, keys, seeds.
#include "tests/fuzz/support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/console_headless.h"
#include "shell/key_decoder.h"
#include "tests/support/kintest.h"

namespace fuzz {

std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Reset(int endkeys) {
  kintest::ResetAll();
  shell::headless.endkeys = endkeys;
}

std::vector<std::string> KeysOf(std::string_view bytes) {
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    shell::DecodedKey d = shell::DecodeKey(bytes, false);
    if (d.needmore) d = shell::DecodeKey(bytes, true);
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
  std::exit(0);
}

}  // namespace fuzz

// Runs once before the first input: a private folder becomes the working
// directory (the files the program reads and writes, also while seeds are
// made); then the seed mode, or the fuzzing.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kinfuzz.XXXXXX").string();
  fuzz::Require(mkdtemp(tmpl.data()) != nullptr, "a private folder can be made");
  static std::string folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  std::string seeds;
  const char kSeeds[] = "--write-seeds=";
  for (int i = 1; i < *argc; i++)
    if (std::strncmp((*argv)[i], kSeeds, sizeof kSeeds - 1) == 0)
      seeds = std::filesystem::absolute((*argv)[i] + sizeof kSeeds - 1).string();
  std::filesystem::current_path(folder);
  if (!seeds.empty()) fuzz::WriteSeeds(seeds);
  return 0;
}
