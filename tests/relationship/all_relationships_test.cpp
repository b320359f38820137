// Every relationship of a pair (--relate --all): the lists against an
// independent computation from a distance matrix on a family that married
// among itself, the first line against the plain answer, the couples, the
// cap of the list, and bad input.
#include "relationship/all_relationships.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "relationship/relate_command.h"
#include "shell/version.h"
#include "tests/relationship/tangled_family.h"
#include "tests/support/kintest.h"

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!s.empty() && s.back() == sep && sep == '\t') parts.push_back("");
  return parts;
}

class AllRelationships : public kintest::FolderTest {
 protected:
  void Use(const std::vector<writers::Person>& persons) {
    kintest::StartUpHeadless();
    writers::NameFile f;
    f.persons = persons;
    kintest::WriteNameFile(f);
    kintest::WriteBlock(shell::DefaultSharedBlock());
  }
  // The list through RelateCommand, with --all.
  std::string RunAll(const std::string& list, std::string& err, int& status) {
    std::FILE* in = fmemopen(const_cast<char*>(list.data()), list.size(), "r");
    std::FILE* out = std::tmpfile();
    std::FILE* errf = std::tmpfile();
    relationship::RelateRequest req{true, 0, 0, 0, false};
    req.all = true;
    status = relationship::RelateCommand(req, in, out, errf);
    std::fclose(in);
    err = Take(errf);
    return Take(out);
  }
  static std::string Take(std::FILE* f) { return kintest::TakeStream(f); }
};

constexpr int kFar = 1000;

// The expected lists, computed without the program's walks: generations
// between every two individuals by a Floyd-Warshall pass over the parent
// links, the common and the lowest common ancestors by their definition.
struct Matrix {
  int n;
  std::vector<std::vector<int>> up;   // up[a][b]: generations from a up to b, kFar when b is no ancestor
  std::vector<std::vector<bool>> above;  // above[a][b]: b is an ancestor of a parent of a
  std::vector<int> father, mother;
};

Matrix Distances(const std::vector<writers::Person>& persons) {
  Matrix m;
  m.n = static_cast<int>(persons.size());
  m.up.assign(m.n + 1, std::vector<int>(m.n + 1, kFar));
  m.above.assign(m.n + 1, std::vector<bool>(m.n + 1, false));
  m.father.assign(m.n + 1, 0);
  m.mother.assign(m.n + 1, 0);
  for (int a = 1; a <= m.n; a++) {
    m.father[a] = persons[a - 1].father;
    m.mother[a] = persons[a - 1].mother;
    m.up[a][a] = 0;
    for (int p : {m.father[a], m.mother[a]})
      if (p > 0) m.up[a][p] = std::min(m.up[a][p], 1);
  }
  for (int k = 1; k <= m.n; k++)
    for (int a = 1; a <= m.n; a++)
      for (int b = 1; b <= m.n; b++) m.up[a][b] = std::min(m.up[a][b], m.up[a][k] + m.up[k][b]);
  for (int a = 1; a <= m.n; a++)
    for (int p : {m.father[a], m.mother[a]})
      for (int b = 1; p > 0 && b <= m.n; b++)
        if (m.up[p][b] < kFar) m.above[a][b] = true;
  return m;
}

struct Want {
  int ancestor, partner, d1, d2;
};

// The relationships of x and y; a0 is the calculator's ancestor, first.
std::vector<Want> Expected(const Matrix& m, int x, int y, int a0) {
  std::vector<int> lowest;
  auto common = [&](int z) { return m.up[x][z] < kFar && m.up[y][z] < kFar; };
  for (int z = 1; z <= m.n; z++) {
    if (!common(z)) continue;
    bool low = true;
    for (int w = 1; w <= m.n; w++)
      if (common(w) && m.above[w][z]) low = false;
    if (low || z == a0) lowest.push_back(z);
  }
  auto in = [&](int z) { return std::find(lowest.begin(), lowest.end(), z) != lowest.end(); };
  std::vector<int> partner(m.n + 1, 0);
  for (int z = 1; z <= m.n; z++) {
    const int f = m.father[z], g = m.mother[z];
    if ((m.up[x][z] < kFar || m.up[y][z] < kFar) && f > 0 && g > 0 && f != g && in(f) && in(g) &&
        m.up[x][f] == m.up[x][g] && m.up[y][f] == m.up[y][g]) {
      partner[f] = g;
      partner[g] = -f;
    }
  }
  std::vector<Want> want{{a0, std::abs(partner[a0]), m.up[x][a0], m.up[y][a0]}};
  std::vector<Want> rest;
  for (int z : lowest)
    if (z != a0 && z != std::abs(partner[a0]) && partner[z] >= 0) rest.push_back({z, partner[z], m.up[x][z], m.up[y][z]});
  std::sort(rest.begin(), rest.end(), [](const Want& a, const Want& b) {
    return std::make_tuple(a.d1 + a.d2, a.d1, a.ancestor) < std::make_tuple(b.d1 + b.d2, b.d1, b.ancestor);
  });
  want.insert(want.end(), rest.begin(), rest.end());
  return want;
}

TEST_F(AllRelationships, EveryPairAgainstTheDistanceMatrix) {
  const std::vector<writers::Person>& family = tangledfamily::kFamily;
  Use(family);
  const Matrix m = Distances(family);
  const int n = m.n;
  std::string list, plainlist;
  for (int x = 1; x <= n; x++)
    for (int y = 1; y <= n; y++) list += std::to_string(x) + " " + std::to_string(y) + "\n";
  std::string err;
  int status = 0;
  const std::string all = RunAll(list, err, status);
  EXPECT_EQ(status, 0) << err;
  std::vector<std::string> lines = Split(all, '\n');
  size_t at = 0;
  for (int x = 1; x <= n; x++)
    for (int y = 1; y <= n; y++) {
      SCOPED_TRACE(testing::Message() << x << " " << y);
      const std::string plain =
          kintest::RunCommand({"--relate", std::to_string(x), std::to_string(y)}).out;
      ASSERT_LT(at, lines.size());
      const std::vector<std::string> firstline = Split(lines[at], '\t');
      ASSERT_EQ(firstline.size(), 16u) << lines[at];
      // The first line is the plain answer, then its number and the count.
      EXPECT_EQ(lines[at].substr(0, plain.size() - 1), plain.substr(0, plain.size() - 1));
      const int a0 = firstline[5].empty() ? 0 : std::stoi(firstline[5]);
      if (a0 == 0) {
        EXPECT_EQ(firstline[9] + " " + firstline[10], "1 1");
        EXPECT_EQ(firstline[11], x == y ? "same person" : "no relation");
        at++;
        continue;
      }
      const std::vector<Want> want = Expected(m, x, y, a0);
      for (size_t k = 0; k < want.size(); k++, at++) {
        ASSERT_LT(at, lines.size());
        const std::vector<std::string> f = Split(lines[at], '\t');
        ASSERT_EQ(f.size(), 16u) << lines[at];
        EXPECT_EQ(f[0] + " " + f[1], std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(f[5], std::to_string(want[k].ancestor)) << "answer " << k + 1;
        EXPECT_EQ(f[4], std::to_string(-want[k].d1));
        EXPECT_EQ(f[3], std::to_string(want[k].d2 - want[k].d1));
        EXPECT_EQ(f[9], std::to_string(k + 1));
        EXPECT_EQ(f[10], std::to_string(want.size()));
        EXPECT_EQ(f[12], want[k].partner ? std::to_string(want[k].partner) : "") << "answer " << k + 1;
      }
    }
  EXPECT_EQ(at, lines.size());
}

TEST_F(AllRelationships, TheTangledPairsSpelledOut) {
  Use(tangledfamily::kFamily);
  // Double first cousins: the calculator's couple (Jed's father's side), then the other.
  EXPECT_EQ(kintest::RunCommand({"--relate", "9", "10", "--all"}).out,
            "9\t10\tCousin\t0\t-2\t5\tEli WELL\t\t\t1\t2\tfirst cousin\t6\tFae WELL\t\t\n"
            "9\t10\tCousin\t0\t-2\t1\tAbe ROOT\t??? 1800\t??? 1870\t2\t2\tfirst cousin\t2\tBea ROOT\t??? 1802\t\n");
  // Sam's father Abe is met first, though he is above Jed, Kit's father and
  // Sam's grandfather (Sam's mother is Kit's half-sister): Abe stays first,
  // Jed follows.
  EXPECT_EQ(kintest::RunCommand({"--relate", "11", "18", "--all", "--path"}).out,
            "11\t18\tgUncle\t-2\t-3\t1\tAbe ROOT\t??? 1800\t??? 1870\t11 10 4 1 18\t1\t2\tgreat-uncle\t\t\t\t\n"
            "11\t18\tNephew\t1\t-1\t10\tJed WELL\t\t\t11 10 19 18\t2\t2\tnephew\t\t\t\t\n");
  // A loop of parent links: the calculator's answer and nothing else.
  EXPECT_EQ(kintest::RunCommand({"--relate", "16", "17", "--all"}).out,
            "16\t17\tFather\t-1\t-1\t17\tRex LOOP\t\t\t1\t1\tfather\t\t\t\t\n");
  // Father equal to mother: one parent, once.
  EXPECT_EQ(kintest::RunCommand({"--relate", "14", "15", "--all"}).out,
            "14\t15\tFather\t-1\t-1\t15\tPat ROOT\t\t\t1\t1\tfather\t\t\t\t\n");
}

TEST_F(AllRelationships, AtMostAHundredThenACount) {
  // Two individuals whose eight-generation pedigrees end in the same 256
  // founders by different lines: 128 founding couples, each a relationship.
  std::vector<writers::Person> persons(256);  // the founders, 1..256, couples (1,2), (3,4), ...
  for (int i = 0; i < 256; i++) persons[i] = {.given = "F" + std::to_string(i + 1), .surname = "FOUNDER", .sex = i % 2 ? 'F' : 'M'};
  auto pedigree = [&persons](bool reversed) {
    std::vector<int> level(256);
    for (int i = 0; i < 256; i++) level[i] = reversed ? (i % 2 ? 256 - i + 1 : 256 - i - 1) : i + 1;
    while (level.size() > 1) {
      std::vector<int> next;
      for (size_t i = 0; i < level.size(); i += 2) {
        persons.push_back({.given = "P", .surname = "LINE", .sex = 'M', .father = static_cast<int16_t>(level[i]),
                           .mother = static_cast<int16_t>(level[i + 1])});
        next.push_back(static_cast<int>(persons.size()));
      }
      level = next;
    }
    return level[0];
  };
  const int a = pedigree(false), b = pedigree(true);
  Use(persons);
  const std::string out = kintest::RunCommand({"--relate", std::to_string(a), std::to_string(b), "--all"}).out;
  const std::vector<std::string> lines = Split(out, '\n');
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(Split(lines[99], '\t')[9] + " " + Split(lines[99], '\t')[10], "100 128");
  EXPECT_EQ(lines[100], std::to_string(a) + "\t" + std::to_string(b) + "\tand 28 more");
}

TEST_F(AllRelationships, BadInputIsRefusedAsWithoutAll) {
  Use(tangledfamily::kFamily);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--relate", "0", "3"}, {"--relate", "3", "21"}, {"--relate", "@I9@", "3"}}) {
    std::vector<std::string> all = args;
    all.push_back("--all");
    const kintest::Ran plain = kintest::RunCommand(args), ran = kintest::RunCommand(all);
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, plain.err);
  }
  std::string err;
  int status = 0;
  EXPECT_EQ(RunAll("3 4\n3 4 5\n\n3 99\n3 3\n", err, status),
            "3\t4\tSister\t0\t-1\t1\tAbe ROOT\t??? 1800\t??? 1870\t1\t1\tsister\t2\tBea ROOT\t??? 1802\t\n"
            "3\t3\tSame Person\t0\t\t\t\t\t\t1\t1\tsame person\t\t\t\t\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "kintally: line 2: not a pair of IDs: \"3 4 5\"\nkintally: line 4: ID 99 is not in 1..20\n");
}

}  // namespace
