// F3 on the main menu: the base prompt and its keys, bases A, B and C with
// the counters and letters they leave, the failures that keep the chosen
// base with nothing selected, and the base-C walk's progress line and Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "database/name_file.h"
#include "database/summary_base.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using shell::ExtKey;
using shell::FKey;
using shell::run;
using Keys = std::vector<std::string>;

const std::string kEsc = "\x1b";

class SummaryBase : public kintest::FolderTest {
 protected:
  // The base class must go first: it makes the temporary folder and enters it, and Start writes
  // the family's files into the current folder.
  void SetUp() override {
    FolderTest::SetUp();
    Start();
  }
  // A fresh start-up on the main screen, base C chosen before with 5 of 9.
  void Start() {
    // StartOnMainScreen resets the program state, so the values below must be set after it. 5 of 9
    // is a pair that no base gives for the eight-person family, which makes counters left
    // unchanged stand out.
    kintest::StartOnMainScreen();
    kintest::WriteFamily();
    run.sbase = 3;
    run.slctcnt = 5;
    run.filecnt = 9;
    database::db.seltab.assign(11, 1);
    // The main screen was painted before the counters were set, so the settings have to be shown
    // again.
    shell::ShowSettings();
  }
  void Run(const Keys& keys) { kintest::RunMenu(keys); }
};

std::string Letters() { return kintest::BaseLetters(); }

std::string Counts(int slct, int file) {
  // Two numbers of width 5 and " of " make 14 characters, the width of columns 64 to 77. With the
  // closing zero that is 15 of the 16 bytes.
  char counts[16];
  std::snprintf(counts, sizeof counts, "%5d of %5d", slct, file);
  return counts;
}

// Each case starts from base C with 5 of 9 and checks the run state, the marks and the painted
// screen together. The letters string has a '5' at the chosen base, in the order A, B, C. D with
// F1 gives three tones: one for D and two for the zero and second character that F1 sends.
TEST_F(SummaryBase, PromptKeysAndTheThreeBases) {
  const std::string prompt = kintest::MessageLine(26, "Enter A-C for Selection BASE");
  struct Case {
    const char* what;
    Keys keys;  // after F3
    int beeps;
    int sbase, slct, file;
    std::string letters;
    std::vector<int16_t> seltab;  // IDs 1-8
  } cases[] = {
      {"A: everyone", {"a"}, 0, 1, 8, 8, "511", {1, 1, 1, 1, 1, 1, 1, 1}},
      {"B: the selection's codes become marks", {"B"}, 0, 2, 2, 8, "151", {0, 1, 0, 1, 0, 0, 0, 0}},
      {"C: everyone listed, once each", {"c"}, 0, 3, 7, 8, "115", {1, 1, 1, 1, 1, 1, 1, 0}},
      {"F7 is A after the tone for its zero", {ExtKey(shell::kF7)}, 1, 1, 8, 8, "511", {1, 1, 1, 1, 1, 1, 1, 1}},
      {"F8 is B", {ExtKey(shell::kF8)}, 1, 2, 2, 8, "151", {0, 1, 0, 1, 0, 0, 0, 0}},
      {"D and F1 sound the tone, the prompt stays", {"D", FKey(1), "a"}, 3, 1, 8, 8, "511", {1, 1, 1, 1, 1, 1, 1, 1}},
      {"Esc changes nothing", {kEsc}, 0, 3, 5, 9, "115", {1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    Start();
    shell::FeedKeys({FKey(3)});
    // Queues a look at the message line just before the case's first key, so the prompt is caught
    // while it waits. That key is thereby fed already, and Run gets only the rest.
    auto seen = kintest::MessageAtNextKey(c.keys[0]);
    Run(Keys(c.keys.begin() + 1, c.keys.end()));
    EXPECT_EQ(*seen, prompt) << c.what;
    EXPECT_EQ(shell::headless.tones, c.beeps) << c.what;
    EXPECT_EQ(run.sbase, c.sbase) << c.what;
    EXPECT_EQ(run.slctcnt, c.slct) << c.what;
    EXPECT_EQ(run.filecnt, c.file) << c.what;
    EXPECT_EQ(Letters(), c.letters) << c.what;
    EXPECT_EQ(kintest::Cols(9, 64, 77), Counts(c.slct, c.file)) << c.what;
    // Index 0 of seltab belongs to no ID, so the slice starts at 1 and stops before 9.
    EXPECT_EQ(std::vector<int16_t>(database::db.seltab.begin() + 1, database::db.seltab.begin() + 9), c.seltab)
        << c.what;
    EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << c.what;
    for (int n = 1; n <= shell::kMaxFileNumber; n++) EXPECT_FALSE(shell::files.file[n].isopen) << c.what << n;
  }
}

// The new base is kept although its selection could not be made. The file count tells how far each
// attempt got: 9 is still the value set by Start, while 8 means that the NAME file had been read
// before the failure.
TEST_F(SummaryBase, FailuresKeepTheNewBaseWithNothingSelected) {
  struct Case {
    const char* what;
    void (*damage)();
    std::string key;      // the base chosen
    std::string message;  // shown, waiting for a key
    int file;             // filecnt afterwards
    std::string hint;     // then what makes the file, waiting for a key ("" none)
  } cases[] = {
      {"no NAME file", [] { std::remove("KINFOLIO.NAM"); }, "a",
       kintest::MessageLine(25, "Unable to open file KINFOLIO.NAM  ..."), 9,
       kintest::MessageLine(15, "Run kinbuild import FILE.ged to make the database...")},
      {"no individuals", [] { kintest::WriteNameFile({}); }, "a", kintest::MessageLine(27, "No Individuals to Select..."),
       9, ""},
      {"no MISC file", [] { std::remove("KINFOLIO.MSC"); }, "c",
       kintest::MessageLine(22, "Unable to open file KINFOLIO.MSC  ..."), 9,
       kintest::MessageLine(15, "Run kinbuild import FILE.ged to make the database...")},
      {"no selection work file", [] { std::remove("KINFOLIO.SEL"); }, "b",
       kintest::MessageLine(27, "Invalid SELECT Work File..."), 9, ""},
      {"no relative work file", [] { std::remove("KINFOLIO.REL"); }, "c",
       kintest::MessageLine(25, "Unable to open file KINFOLIO.REL  ..."), 8,
       kintest::MessageLine(11, "Run kinbuild relatives ID to make the relative work file...")},
  };
  for (const auto& c : cases) {
    // Writes the family's files again, so damage done by one case does not reach the next. It must
    // come before damage().
    Start();
    c.damage();
    shell::FeedKeys({FKey(3), c.key});
    auto seen = kintest::MessageAtNextKey();
    // The probes fire in the order queued, so the failure message is seen first and the hint at
    // the following key. Without a hint no key is queued, as RunMenu would find it left over or
    // out of place.
    auto hint = c.hint.empty() ? nullptr : kintest::MessageAtNextKey();
    Run({});
    EXPECT_EQ(*seen, c.message) << c.what;
    if (hint) {
      EXPECT_EQ(*hint, c.hint) << c.what;
    }
    // Letters a to c map to bases 1 to 3: 'c' - 'a' + 1 = 3.
    EXPECT_EQ(run.sbase, c.key[0] - 'a' + 1) << c.what;
    EXPECT_EQ(run.slctcnt, 0) << c.what;
    EXPECT_EQ(run.filecnt, c.file) << c.what;
    EXPECT_EQ(kintest::Cols(9, 64, 77), Counts(0, c.file)) << c.what;
  }
}

TEST_F(SummaryBase, WalkShowsProgressOnAKeyAndStopsAtEsc) {
  // A key during the walk shows the count so far; the walk goes on.
  kintest::RecordMessageLines();
  shell::FeedKeys({FKey(3), "c"});
  shell::FeedKeys({"x"}, 3);  // seen by the fourth poll, after the fourth entry
  Run({});
  // The key did not cut the walk short: all of IDs 1 to 7 are marked, each counted once.
  EXPECT_EQ(run.slctcnt, 7);
  // The total is the number of entries in the family's relative work file, repeats included: 3 + 5
  // + 4 = 12 for its three ancestors.
  EXPECT_NE(std::find(kintest::messagelines.begin(), kintest::messagelines.end(),
                      kintest::MessageLine(29, "Processed # 4  of 12 ")),
            kintest::messagelines.end());

  // Esc stops it: the marks made so far are the base.
  Start();
  shell::FeedKeys({FKey(3), "c"});
  shell::FeedKeys({kEsc}, 5);  // after the sixth entry: 1, 3, 4, 2, (1), 5
  Run({});
  EXPECT_EQ(run.sbase, 3);
  // Six entries were handled, but ID 1 came twice, so five people are marked. The file count
  // beside it is already the new 8.
  EXPECT_EQ(run.slctcnt, 5);
  EXPECT_EQ(kintest::Cols(9, 64, 77), Counts(5, 8));
  EXPECT_EQ(std::vector<int16_t>(database::db.seltab.begin() + 1, database::db.seltab.begin() + 9),
            (std::vector<int16_t>{1, 1, 1, 1, 1, 0, 0, 0}));
  // Stopping early must still close the work file.
  EXPECT_FALSE(shell::files.file[4].isopen);
}

TEST_F(SummaryBase, NewRelativeWorkFileTurnsCIntoBWithTheSameCounts) {
  // The first part chooses base C and gets 7 of 8. F1 then opens the file names, Home and three
  // tabs lead to the relative work file's field, and the last F1 stores the new name.
  shell::FeedKeys({FKey(3), "c", FKey(1), ExtKey(shell::kHome), "\t", "\t", "\t"});
  shell::FeedKeys(shell::TypeText("OTHER.REL"));
  Run({FKey(1)});
  // Base C stands for the old relative work file, so after the change its result lives on as base
  // B, with the counts untouched.
  EXPECT_EQ(run.sbase, 2);
  EXPECT_EQ(run.slctcnt, 7);
  EXPECT_EQ(run.filecnt, 8);
  EXPECT_EQ(Letters(), "151");
  EXPECT_EQ(kintest::Cols(9, 64, 77), Counts(7, 8));
}

}  // namespace
