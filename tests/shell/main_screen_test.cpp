// The main screen as start-up paints it, and the values shown in its fields.
#include "tests/support/kintest.h"

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"

namespace {


// The default block with a plain frame and one colour per pair (foreground =
// pair number, all on background 1), so that the attribute map below names
// the pair of every cell.
shell::SharedBlock TestBlock() {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  // The eight characters go corner, edge, corner, left side, right side, corner, edge, corner. All
  // four corners are a plus here, so the expected screen below can be written in ASCII.
  b.boxchars = "+-+||+-+";
  // With background 1 a pair's attribute is 16 plus its foreground, so pair 9 paints its cells
  // with attribute 25. Giving every pair its own foreground is what lets PairMap turn an attribute
  // back into a pair number.
  for (int p = 0; p < shell::kColorPairs; p++) {
    b.fgcolor[p] = static_cast<int16_t>(p);
    b.bgcolor[p] = 1;
  }
  return b;
}

// Each cell's colour pair as one character: 1-9, a (10), b (11); "." for any
// other attribute.
std::string PairMap() {
  // Rows and columns count from 1, as elsewhere in the console calls, and each row ends in a
  // newline so that the result compares directly with Lines().
  std::string s;
  for (int r = 1; r <= 25; r++) {
    for (int c = 1; c <= 80; c++) {
      int a = kintest::Attr(r, c);
      // The range check keeps the index within the twelve characters of the string: attribute 26
      // gives index 10 and so "a", while 28 would already pick the terminating zero. Cells on
      // another background, such as the unpainted column 80, come out as a dot.
      s += a >= 16 && a < 28 ? "0123456789ab"[a - 16] : '.';
    }
    s += '\n';
  }
  return s;
}

// Puts a newline after the last row too. PairMap does the same, but the text taken from
// kintest::Screen() needs one appended before it can match.
std::string Lines(const std::vector<std::string>& rows) {
  std::string s;
  for (const auto& r : rows) s += r + "\n";
  return s;
}

// The main screen as start-up paints it.
class MainScreenAtStartUp : public kintest::FolderTest {};

// Runs the whole program rather than calling the painting functions, so the block file, the
// start-up values and the order of painting are all part of what is compared.
TEST_F(MainScreenAtStartUp, StartUpPaintsTheMainScreen) {
  // The block has to be in the folder before RunProgram starts, because the frame and colours
  // expected below come from it.
  kintest::WriteBlock(TestBlock());
  std::string text, pairs;  // as they stood when the menu waited for its key
  // The probe is queued ahead of F9, so it runs while the menu waits and before the key ends the
  // program. The screen is copied into the two strings there because it may look different once
  // RunProgram has returned.
  shell::FeedProbe([&] {
    text = kintest::Screen() + "\n";
    pairs = PairMap();
  });
  // F9 leaves the menu, which must give exit code 0. If it doesn't, the test stops here, as the
  // strings may then be empty or hold some other screen.
  ASSERT_EQ(kintest::RunProgram({shell::FKey(9)}), 0);
  // Text of all 25 rows. Column 80 and row 25 stay blank, and both record counts stand at 0.
  EXPECT_EQ(text, Lines({
      "+-----------------------------------------------------------------------------+ ",
      "|                                                                             | ",
      "|              * * *  SUMMARY Reports & KINRECK Program  * * *                | ",
      "|                                                                             | ",
      "|   FILE Names:                      PRINTER Parameters:                      | ",
      "|      NAME File: KINFOLIO.NAM         Printer DEST: LPT1:  SETUP #: 1        | ",
      "|      MISC File: KINFOLIO.MSC         Forms WIDTH:  80  LENGTH:  66          | ",
      "|      INDX File: KINFOLIO.IDX                           OFFSET:   0          | ",
      "|      REL WORK : KINFOLIO.REL       Summary BASE             (    0 of     0)| ",
      "|      SELECT   : KINFOLIO.SEL         A.FullFile  B.SELECT File              | ",
      "|                                      C.RELative Work File                   | ",
      "|                                                                             | ",
      "|   PRESS Function Key to Select Option   +-----------------------------------+ ",
      "|      F1  Change FILE Names              |   ID           NAME               | ",
      "|      F2  Change PRINTER Parameters      | _____  __________________________ | ",
      "|      F3  Select Summary BASE            | _____  __________________________ | ",
      "|      F4  Change OPTIONS                 |                                   | ",
      "|      F5  Print SUMMARY Report           |  Relationship:             RGL=   | ",
      "|      F6  RELATIONSHIP Calculator        |                                   | ",
      "|                                         |  Nearest Common Ancestor   AGL=   | ",
      "|      F9  RETURN to MAIN MENU            | _____  __________________________ | ",
      "|                                         |        Born: __ ___ ____          | ",
      "|                                         |        Died: __ ___ ____          | ",
      "+-----------------------------------------+-----------------------------------+ ",
      "                                                                                ",
  }));
  // The same 25 rows as colour pairs. The inner box shares the right and bottom borders of the
  // outer one and its colour wins there: column 79 is pair b down to row 12 and pair a from row 13
  // to row 24. Rows 10 and 11 hold no pair 5, so no base letter is marked yet. Row 25 is painted
  // in pair 1 for 78 columns only.
  EXPECT_EQ(pairs, Lines({
      "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.",
      "b11111111111111111111111111111111111111111111111111111111111111111111111111111b.",
      "b11111111111111666666666666666666666666666666666666666666666661111111111111111b.",
      "b11111111111111111111111111111111111111111111111111111111111111111111111111111b.",
      "b11166666666666111111111111111111111166666666666666666661111111111111111111111b.",
      "b11111111111111111888888888888881111111111111111111118888811111111111911111111b.",
      "b11111111111111111888888888888881111111111111111111199911111111119991111111111b.",
      "b11111111111111111888888888888881111111111111111111111111111111119991111111111b.",
      "b11111111111111111888888888888881111166666666666611111111111111444441111444441b.",
      "b11111111111111111888888888888881111111111111111111111111111111111111111111111b.",
      "b11111111111111111111111111111111111111111111111111111111111111111111111111111b.",
      "b11111111111111111111111111111111111111111111111111111111111111111111111111111b.",
      "b11166666666666666666666666666666666666111aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
      "b11111111111111111111111111111111111111111a11166666666666666666111111111111111a.",
      "b11111111111111111111111111111111111111111a19999911888888888888888888888888881a.",
      "b11111111111111111111111111111111111111111a19999911888888888888888888888888881a.",
      "b11111111111111111111111111111111111111111a11111111111111111111111111111111111a.",
      "b11111111111111111111111111111111111111111a11666666666666655555555555511111999a.",
      "b11111111111111111111111111111111111111111a11111111111111111111111111111111111a.",
      "b11111111111111111111111111111111111111111a11666666666666666666666661111111999a.",
      "b11111111111111111111111111111111111111111a19999911888888888888888888888888881a.",
      "b11111111111111111111111111111111111111111a11111111111111999999999991111111111a.",
      "b11111111111111111111111111111111111111111a11111111111111999999999991111111111a.",
      "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
      "111111111111111111111111111111111111111111111111111111111111111111111111111111..",
  }));
}

// Each entry point writes its tail of the values and the base letter, and
// nothing before it.
TEST(MainScreen, EntryPointsWriteTheirTailOfTheValues) {
  // The rows go from the shortest tail to the longest: the counts alone, then the printer values
  // as well, then the file names too. A run of # in the expected text marks a field that the entry
  // point must leave alone.
  struct Case {
    const char* what;
    void (*show)();
    std::string fields;  // NFS|pdest|psetup|fwidth|slctcnt|filecnt afterwards
  } cases[] = {
      {"ShowBaseCounts", shell::ShowBaseCounts, "##############|#####|#|###|   12|32767"},
      {"ShowPrinterParams", shell::ShowPrinterParams, "##############|LPT1:|2|132|   12|32767"},
      {"ShowSettings", shell::ShowSettings, "KINFOLIO.NAM  |LPT1:|2|132|   12|32767"},
  };
  // Each entry point gets a freshly started console and a newly painted screen, so nothing written
  // by the one before can pass for its own output.
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    shell::ClearBox(shell::kScreenBox);
    shell::PaintMainScreen();
    // Set-up 2 and width 132 differ from the 1 and 80 that start-up shows, so a stale value would
    // be noticed. The count 12 shows the padding to five columns, and 32767, the largest 16-bit
    // signed number, fills all five. Printer destination and file names are not set here and keep
    // their start-up values.
    shell::run.psetup = 2;
    shell::run.fwidth = 132;
    shell::run.slctcnt = 12;
    shell::run.filecnt = 32767;
    shell::run.sbase = 3;
    // Overwrite every field, keeping its colours.
    shell::FormReader reader = shell::StartForm(shell::kMainForm);
    // NextFormField leaves the field it has reached in shell::editor, and an empty itemname there
    // means the form has no more fields. Print has no position of its own, so it relies on that
    // call having moved the cursor to the field.
    for (shell::NextFormField(reader); !shell::editor.itemname.empty(); shell::NextFormField(reader))
      shell::Print(std::string(shell::editor.fldwidth, '#'));
    c.show();
    // Cuts the six fields out of the screen in the order named in Case, with widths 14, 5, 1, 3, 5
    // and 5.
    std::string fields = kintest::Cols(6, 19, 32) + "|" + kintest::Cols(6, 54, 58) + "|" + kintest::Cols(6, 70, 70) +
                         "|" + kintest::Cols(7, 53, 55) + "|" + kintest::Cols(9, 64, 68) + "|" + kintest::Cols(9, 73, 77);
    EXPECT_EQ(fields, c.fields) << c.what;
    // Row 11, column 40 holds the letter C, which sbase 3 selects. The A straight above it, in row
    // 10, must keep the ordinary pair 1.
    EXPECT_EQ(kintest::Attr(11, 40), kintest::PairAttr(5)) << c.what << ": base C marked";
    EXPECT_EQ(kintest::Attr(10, 40), kintest::PairAttr(1)) << c.what;
    EXPECT_FALSE(shell::console.cursorshown) << c.what;
  }
}

}  // namespace
