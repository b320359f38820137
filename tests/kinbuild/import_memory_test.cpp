// The memory a whole kinbuild import takes at its peak, against the size of
// the GEDCOM file, on the shapes that once took the most: many short lines
// (each one a line record; with CR alone, each line's end was once sought to
// the end of the file), and one NAME line of millions of characters (the
// name is copied as it goes). Memory, unlike time, is the same on any
// machine, so the bound is asserted here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/kintest.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/gedcom_lines.h"
#include "tools/kinbuild/gedcom_names.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIN_ASAN 1
#endif
#endif

namespace {

constexpr long kFileBytes = 16L << 20;
constexpr long kBound = 4;  // the peak at most this many times the file

// Writes a file of kFileBytes bytes, near enough: a header and an
// individual, then piece over and over, then tail. Written a block at a
// time, so that this process stays small (a forked child starts with its
// memory counted).
void WriteGedcom(const std::string& path, const std::string& head, const std::string& piece, const std::string& tail) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::string block;
  while (block.size() < (64 << 10)) block += piece;
  long n = static_cast<long>(std::fwrite(head.data(), 1, head.size(), f));
  while (n + static_cast<long>(block.size() + tail.size()) <= kFileBytes)
    n += static_cast<long>(std::fwrite(block.data(), 1, block.size(), f));
  std::fwrite(tail.data(), 1, tail.size(), f);
  ASSERT_EQ(std::fclose(f), 0);
}

// The resident size of this process now, in bytes.
long ResidentNow() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * sysconf(_SC_PAGESIZE);
}

// The peak resident size in bytes of `kinbuild import path` (the kernel's
// count for the child, ru_maxrss), or -1 when it failed.
long PeakOfImport(const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(KINBUILD_PATH, KINBUILD_PATH, "import", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage used{};
  if (pid < 0 || wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return used.ru_maxrss * 1024L;
}

class ImportMemory : public kintest::FolderTest {};

TEST_F(ImportMemory, AnImportTakesAtMostFourTimesTheFile) {
#ifdef KIN_ASAN
  GTEST_SKIP() << "the sanitizer's shadow memory is counted too";
#endif
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
  struct Case {
    const char* what;
    std::string head, piece, tail;
  } cases[] = {
      {"short lines", head + "1 NAME Adam /Marsh/\n", "1 X\n", "0 TRLR\n"},
      {"short lines, CR LF", head + "1 NAME Adam /Marsh/\r\n", "1 X\r\n", "0 TRLR\r\n"},
      {"short lines, CR alone", head + "1 NAME Adam /Marsh/\r", "1 X\r", "0 TRLR\r"},
      {"a CONT under every line", head + "1 NAME Adam /Marsh/\n", "1 X\n2 CONT y\n", "0 TRLR\n"},
      {"a long NAME line of ASCII", head + "1 NAME ", "Ab ", "/Marsh/\n0 TRLR\n"},
      {"a long NAME line of accented letters", head + "1 NAME ", "\xC3\xA9", " /Marsh/\n0 TRLR\n"},
      {"a long surname", head + "1 NAME Adam /", "Ab", "/\n0 TRLR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteGedcom("big.ged", c.head, c.piece, c.tail);
    // The child's count starts from this process's size, so this must be small.
    ASSERT_LT(ResidentNow(), kFileBytes);
    const long peak = PeakOfImport("big.ged");
    ASSERT_GT(peak, 0);
    EXPECT_LE(peak, kBound * kFileBytes) << peak / (1 << 20) << " MiB for a file of " << (kFileBytes >> 20) << " MiB";
  }
}

// Joined values share one buffer, and one continued between the
// continuations of others moves to its end now and then: every value keeps
// all its parts, in order, however the continuations interleave.
TEST(ImportMemoryJoined, ValuesContinuedBetweenOthersKeepEveryPart) {
  std::string text = "0 HEAD\n0 @I1@ INDI\n1 NAME A\n";
  std::string name = "A", givn, surn;
  for (int k = 0; k < 2000; k++) {
    const std::string n = std::to_string(k);
    text += "2 GIVN g" + n + "\n3 CONC h\n2 CONC n" + n + "\n2 SURN s\n3 CONT t" + n + "\n";
    name += "n" + n;
    if (k == 0) {
      givn = "g0h";
      surn = "s\nt0";
    }
  }
  text += "0 TRLR\n";
  kinbuild::GedFile f;
  kinbuild::Messages msgs;
  std::string error;
  ASSERT_TRUE(kinbuild::ReadGedcomLines(text, f, msgs, error)) << error;
  const int nameline = 2;
  ASSERT_EQ(f.lines[nameline].tag, "NAME");
  EXPECT_TRUE(f.lines[nameline].value == name) << f.lines[nameline].value.size() << " characters for " << name.size();
  EXPECT_EQ(f.lines[kinbuild::FindChild(f, nameline, "GIVN")].value, givn);
  EXPECT_EQ(f.lines[kinbuild::FindChild(f, nameline, "SURN")].value, surn);
  EXPECT_EQ(static_cast<int>(f.lines[f.lines.size() - 1].line), 3 + 5 * 2000 - 1);  // the last SURN
}

// A long value is converted a piece at a time; the pieces must give what the
// whole text gives, with the same messages, wherever they are cut: beside
// combining marks, inside runs of letters that are transliterated together,
// at blanks and control characters.
TEST(ImportMemoryPieces, ALongTextConvertsInPiecesAsItDoesWhole) {
  const char* const kFragments[] = {
      "Ab ", "\xC3\xA9",                    // é, which CP437 holds
      "e\xCC\x81", "\xCC\xA3",               // e and a combining acute; a lone dot below
      "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",  // Иван, transliterated as a run
      "\xCE\xA9\xCE\xBC",                   // Ωμ, Greek with its words
      "  ", "\t", "\x01", ",",
      "\xE5\xBC\xA0",                       // 张, from the Han table
  };
  struct Case {
    const char* what;
    std::vector<int> pattern;  // fragments, over and over
  } cases[] = {
      {"ASCII and accented letters", {0, 1, 1, 6}},
      {"combining marks everywhere", {1, 2, 3, 2, 1, 1}},
      {"runs of Cyrillic between accented letters", {4, 1, 4, 4, 5, 1}},
      {"no ASCII at all", {1, 1, 4, 2, 5, 10}},
      {"blanks, tabs, controls and commas", {0, 6, 7, 8, 9, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (size_t k = 0; text.size() < 300000; k++) text += kFragments[c.pattern[k % c.pattern.size()]];
    kinbuild::Messages whole, pieces;
    const std::string all = kinbuild::FieldText(text, 7, whole);
    const std::string got = kinbuild::FieldTextStart(text, all.size() + 1, 7, pieces);
    size_t same = 0;
    while (same < all.size() && same < got.size() && all[same] == got[same]) same++;
    EXPECT_TRUE(got == all) << got.size() << " characters for " << all.size() << ", the same up to " << same << ": " << testing::PrintToString(all.substr(same > 8 ? same - 8 : 0, 16)) << " and " << testing::PrintToString(got.substr(same > 8 ? same - 8 : 0, 16));
    EXPECT_EQ(pieces.lines, whole.lines);
    EXPECT_EQ(pieces.more, whole.more);
    kinbuild::Messages cut;
    std::string start = all.substr(0, 30);
    while (!start.empty() && start.back() == ' ') start.pop_back();
    EXPECT_EQ(kinbuild::FieldTextStart(text, 30, 7, cut), start);
  }
}

}  // namespace
