// Screen forms: painting (centring, colours by type), the form reader's walk
// over named items, read-back, and the frame operations.
#include <gtest/gtest.h>

#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "tests/support/kintest.h"

namespace {

// The tests read their results from console and editor state that outlives a single call, so each
// one starts the headless console anew before its body runs.
class Forms : public ::testing::Test {
 protected:
  void SetUp() override { kintest::StartUpHeadless(); }
};

// Rows r1..r2, columns c1..c2 joined by newlines, for panel comparisons.
std::string Panel(int r1, int r2, int c1, int c2) {
  std::string s;
  // The last row gets a newline too, so an expected panel string must end in one.
  for (int r = r1; r <= r2; r++) s += kintest::Cols(r, c1, c2) + "\n";
  return s;
}

// A column of 0 asks PaintForm to centre the text in 79 columns.
TEST_F(Forms, CentredItemsRoundHalfToEven) {
  // 79 - 4 = 75 halves to 37.5, rounded to 38; 79 - 5 = 74 gives 37 exactly.
  constexpr shell::FormItem items[] = {
      {.type = 6, .row = 2, .col = 0, .name = "", .text = "ABCD"},
      {.type = 1, .row = 3, .col = 0, .name = "", .text = "ABCDE"},
  };
  shell::PaintForm(shell::Form{.count = 2, .items = items});
  EXPECT_EQ(kintest::Cols(2, 38, 41), "ABCD");
  // An item's type is also the number of its colour pair, here 6.
  EXPECT_EQ(kintest::Attr(2, 38), kintest::PairAttr(6));
  EXPECT_EQ(kintest::Cols(3, 37, 41), "ABCDE");
  shell::PaintForm(shell::kMainForm);
  // The title is 49 characters long, so the same sum puts it at column 15: 79 - 49 = 30, half of
  // which is 15.
  EXPECT_EQ(kintest::Cols(3, 15, 63), " * * *  SUMMARY Reports & KINRECK Program  * * * ");
}

TEST_F(Forms, OptionPagesWithTheirFieldsAndLegend) {
  const std::string pages[3] = {
      "      Relative Table Options        \n"
      "  _ Show Relation Labels     (Y/N)  \n"
      "  _ Rel Rules   (1=Common,2=Civil)  \n"
      "                                    \n"
      "     Anc/Desc/Surname Options       \n"
      "  _ Marriage Statistics      (Y/N)  \n"
      "  _ Places (Birth/Mar/Death) (Y/N)  \n"
      "  _ Print Page Numbers       (Y/N)  \n"
      " ____ First Page Number             \n"
      "     F1 End F2 File PGUP/PGDN       \n",
      "     Anc/Desc/Surname Options       \n"
      "                                    \n"
      "  _ Count Heads of Family    (Y/N)  \n"
      "  _ Print Name of Head of Family    \n"
      "  _ Only With Children       (Y/N)  \n"
      "  _ Only Heads of Surname    (Y/N)  \n"
      "  _ Show Relationship        (Y/N)  \n"
      "  _ Rel Rules  (1=Common, 2=Civil)  \n"
      "                                    \n"
      "     F1 End F2 File PGUP/PGDN       \n",
      "        Page Format Options         \n"
      " ___ Page Width (Chars)             \n"
      "  __ Inside Margin                  \n"
      "  __ Outside Margin                 \n"
      "   _ Blank Lines  -  Top      (0-9) \n"
      "   _ Blank Lines  -  Heading  (0-9) \n"
      "   _ Blank Lines  -  Footing  (0-9) \n"
      "   _ Blank Lines  -  Bottom   (0-9) \n"
      "                                    \n"
      "     F1 End F2 File PGUP/PGDN       \n",
  };
  for (int p = 0; p < 3; p++) {
    // The box has to be emptied before each page, because a page need not cover what the last one
    // showed: row 15 holds the relation labels option on page 1 and must be blank on page 2.
    shell::ClearBox(shell::kPanelBox);
    shell::PaintForm(shell::kOptionPage[p]);
    shell::PaintForm(shell::kOptionFields[p].fields);
    shell::PaintForm(shell::kOptionLegend);
    // Ten rows by 36 columns, matching the ten lines of each expected page.
    EXPECT_EQ(Panel(14, 23, 44, 79), pages[p]) << "page " << p + 1;
  }
  // The panel starts at column 44 and the slash is the 25th character of the legend line, hence 44
  // + 24 = 68. Column 67 is the last letter of PGUP.
  EXPECT_EQ(kintest::Attr(23, 68), kintest::PairAttr(6));  // the slash, in heading colours
  EXPECT_EQ(kintest::Attr(23, 67), kintest::PairAttr(5));
}

// The allowance counts the starting item and the unnamed ones too. Twelve items from item 14 reach
// item 25, which takes in foffset but stops short of slctcnt.
TEST_F(Forms, ReaderVisitsOnlyNamedItemsWithinItsAllowance) {
  struct Case {
    int item, formleft;
    std::vector<std::string> names;
  } cases[] = {
      {1, 37, {"NFS", "MFS", "IFS", "RFW", "SFW", "pdest", "psetup", "fwidth", "flength", "foffset", "slctcnt", "filecnt"}},
      {14, 12, {"pdest", "psetup", "fwidth", "flength", "foffset"}},
      {24, 15, {"slctcnt", "filecnt"}},  // allowed one item past the form's end
      {24, 2, {}},                       // ends before the next named item
      {36, 5, {}},
  };
  for (const auto& c : cases) {
    std::string before = kintest::Screen();
    shell::FormReader reader = shell::StartFormAt(shell::kMainForm, c.item, c.formleft);
    std::vector<std::string> names;
    for (;;) {
      shell::NextFormField(reader);
      // An empty name is the reader's only sign that the allowance ran out, so it must be tested
      // before the name is stored.
      if (shell::editor.itemname.empty()) break;
      names.push_back(shell::editor.itemname);
    }
    EXPECT_EQ(names, c.names) << "from item " << c.item;
    EXPECT_EQ(kintest::Screen(), before) << "the walk paints nothing";
  }
}

TEST_F(Forms, NextFormFieldPositionsAndSizesTheField) {
  struct Case {
    int item;
    const char* name;
    int row, col, width, pair;
  } cases[] = {
      {3, "NAME1", 15, 52, 26, 8}, {16, "ABDT", 22, 58, 11, 9}, {7, "REL", 18, 59, 12, 5}};
  for (const auto& c : cases) {
    // With an allowance of 1 the reader may look at the starting item alone, so each item number
    // here must be that of the named item itself.
    shell::FormReader reader = shell::StartFormAt(shell::kCalculatorForm, c.item, 1);
    shell::NextFormField(reader);
    EXPECT_EQ(shell::editor.itemname, c.name);
    EXPECT_EQ(shell::editor.currow, c.row) << c.name;
    EXPECT_EQ(shell::editor.fldcol1, c.col) << c.name;
    EXPECT_EQ(shell::editor.fldwidth, c.width) << c.name;
    EXPECT_EQ(shell::console.attr, kintest::PairAttr(c.pair)) << c.name;
    // Row and column are folded into one number, so row 15, column 52 compares as 1552.
    EXPECT_EQ(shell::console.row * 100 + shell::console.col, c.row * 100 + c.col) << c.name;
    EXPECT_FALSE(shell::console.cursorshown) << c.name;
  }
  shell::FormReader reader = shell::StartFormAt(shell::kMainForm, 1, 37);
  shell::NextFormField(reader);
  EXPECT_EQ(shell::editor.itemname, "NFS");
  EXPECT_EQ(shell::editor.fldwidth, 14);
}

TEST_F(Forms, ReadFormFieldReturnsTheScreenTextAtFieldWidth) {
  shell::PaintForm(shell::kCalculatorForm);
  shell::Locate(15, 45);
  shell::Print("12");
  // The 40 characters left here show that a shorter read overwrites the whole of fldtext without
  // shrinking it: 5 characters of ID1 and 35 blanks.
  shell::editor.fldtext = std::string(40, 'x');  // a longer earlier read
  shell::FormReader reader = shell::StartForm(shell::kCalculatorForm);
  shell::ReadFormField(reader);
  EXPECT_EQ(shell::editor.itemname, "ID1");
  // The unfilled underscores come back as part of the text, since the read takes the field's full
  // width from the screen.
  EXPECT_EQ(shell::editor.itemtext, "12___");
  EXPECT_EQ(shell::editor.fldtext, "12___" + std::string(35, ' '));
  // The same reader carries on after ID1, so this read yields the next named field, 26 columns
  // wide and still unfilled.
  shell::ReadFormField(reader);
  EXPECT_EQ(shell::editor.itemtext, std::string(26, '_'));
}

TEST_F(Forms, ClearBoxBlanksOnlyTheInside) {
  shell::block.boxchars = "+-+||+-+";
  // The frame is drawn in a pair other than the 1 that ClearBox leaves inside, so the colour
  // checks below can tell the two apart.
  shell::SetColor(11);
  shell::DrawBox(shell::kScreenBox);
  for (int r = 2; r <= 23; r++) {
    shell::Locate(r, 2);
    // 77 characters from column 2 fill columns 2 to 78, right up to the frame at column 79.
    shell::Print(std::string(77, '#'));
  }
  std::string frame = kintest::Row(1) + kintest::Row(24);
  shell::ClearBox(shell::kScreenBox);
  EXPECT_EQ(kintest::Row(1) + kintest::Row(24), frame);
  for (int r = 2; r <= 23; r++) {
    // A row is 80 columns wide: frame, 77 blanks, frame, and column 80 outside the box.
    EXPECT_EQ(kintest::Row(r), "|" + std::string(77, ' ') + "| ") << "row " << r;
    EXPECT_EQ(kintest::Attr(r, 2), kintest::PairAttr(1));
    EXPECT_EQ(kintest::Attr(r, 78), kintest::PairAttr(1));
    // The side frame must keep pair 11, which shows that clearing stops at column 78.
    EXPECT_EQ(kintest::Attr(r, 79), kintest::PairAttr(11));
  }
}

}  // namespace
