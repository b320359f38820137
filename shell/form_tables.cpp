// The program's form tables: the main screen, the calculator panel, the
// option key legend and the option pages with their field lists.
//
// Items are painted and visited in table order, so the order here is part of
// the behaviour: the readers of the main screen walk fields by position
// (ShowSettings from item 1, ShowPrinterParams from item 14, ShowBaseCounts
// from item 24), and the field editor's Tab order follows the screen, not the
// table. A field's template length is its width on the screen.
#include <iterator>

#include "shell/forms.h"

namespace shell {

// Main screen: title, FILE Names, PRINTER Parameters, Summary BASE, key list.
// Checklist: items 14 and 24 are where ShowPrinterParams and ShowBaseCounts
// start their readers (main_screen.cpp).
constexpr FormItem kMainItems[] = {
    {.type = 6, .row = 3, .col = 0, .name = "", .text = "* * *  SUMMARY Reports & KINRECK Program  * * *"},
    {.type = 6, .row = 5, .col = 5, .name = "", .text = "FILE Names:"},
    {.type = 1, .row = 6, .col = 8, .name = "", .text = "NAME File:"},
    {.type = 8, .row = 6, .col = 19, .name = "NFS", .text = "              "},
    {.type = 1, .row = 7, .col = 8, .name = "", .text = "MISC File:"},
    {.type = 8, .row = 7, .col = 19, .name = "MFS", .text = "              "},
    {.type = 1, .row = 8, .col = 8, .name = "", .text = "INDX File:"},
    {.type = 8, .row = 8, .col = 19, .name = "IFS", .text = "              "},
    {.type = 1, .row = 9, .col = 8, .name = "", .text = "REL WORK :"},
    {.type = 8, .row = 9, .col = 19, .name = "RFW", .text = "              "},
    {.type = 1, .row = 10, .col = 8, .name = "", .text = "SELECT   :"},
    {.type = 8, .row = 10, .col = 19, .name = "SFW", .text = "              "},
    {.type = 6, .row = 5, .col = 38, .name = "", .text = "PRINTER Parameters:"},
    {.type = 1, .row = 6, .col = 40, .name = "", .text = "Printer DEST:"},
    {.type = 8, .row = 6, .col = 54, .name = "pdest", .text = "     "},
    {.type = 1, .row = 6, .col = 61, .name = "", .text = "SETUP #:"},
    {.type = 9, .row = 6, .col = 70, .name = "psetup", .text = " "},
    {.type = 1, .row = 7, .col = 40, .name = "", .text = "Forms WIDTH:"},
    {.type = 9, .row = 7, .col = 53, .name = "fwidth", .text = "   "},
    {.type = 1, .row = 7, .col = 58, .name = "", .text = "LENGTH:"},
    {.type = 9, .row = 7, .col = 66, .name = "flength", .text = "   "},
    {.type = 1, .row = 8, .col = 58, .name = "", .text = "OFFSET:"},
    {.type = 9, .row = 8, .col = 66, .name = "foffset", .text = "   "},
    {.type = 6, .row = 9, .col = 38, .name = "", .text = "Summary BASE"},
    {.type = 1, .row = 9, .col = 63, .name = "", .text = "(      of      )"},
    {.type = 4, .row = 9, .col = 64, .name = "slctcnt", .text = "     "},
    {.type = 4, .row = 9, .col = 73, .name = "filecnt", .text = "     "},
    {.type = 1, .row = 10, .col = 40, .name = "", .text = "A.FullFile  B.SELECT File"},
    {.type = 1, .row = 11, .col = 40, .name = "", .text = "C.RELative Work File"},
    {.type = 6, .row = 13, .col = 5, .name = "", .text = "PRESS Function Key to Select Option"},
    {.type = 1, .row = 14, .col = 8, .name = "", .text = "F1  Change FILE Names"},
    {.type = 1, .row = 15, .col = 8, .name = "", .text = "F2  Change PRINTER Parameters"},
    {.type = 1, .row = 16, .col = 8, .name = "", .text = "F3  Select Summary BASE"},
    {.type = 1, .row = 17, .col = 8, .name = "", .text = "F4  Change OPTIONS"},
    {.type = 1, .row = 18, .col = 8, .name = "", .text = "F5  Print SUMMARY Report"},
    {.type = 1, .row = 19, .col = 8, .name = "", .text = "F6  RELATIONSHIP Calculator"},
    {.type = 1, .row = 21, .col = 8, .name = "", .text = "F9  RETURN to MAIN MENU"},
};
// The size checked here and the count in kMainForm are separate literals, so a new row means
// raising both. The check cannot notice two rows being swapped: ChangePrinterParams starts at item
// 14 and takes the next five named items, 15, 17, 19, 21 and 23, as destination, set-up number,
// width, length and offset purely by position.
static_assert(std::size(kMainItems) == 37);
// Positions in this table are repeated in main_menu.cpp. WriteKeyLabel computes the row of F1-F6
// as the key code minus 45, so code 59 gives row 14, and F9 is rewritten at row 21; the edit
// windows cover rows 6-10, columns 19-32 and rows 6-8, columns 53-73. Moving a key line or an
// input field means changing those numbers too. The title has column 0, and its 47 characters
// place it at (79 - 47) / 2 = column 16.
constexpr Form kMainForm{.count = 37, .items = kMainItems};

// Calculator panel (inside the box rows 13-24, columns 43-79).
constexpr FormItem kCalculatorItems[] = {
    {.type = 6, .row = 14, .col = 47, .name = "", .text = "ID           NAME"},
    {.type = 9, .row = 15, .col = 45, .name = "ID1", .text = "_____"},
    {.type = 8, .row = 15, .col = 52, .name = "NAME1", .text = "__________________________"},
    {.type = 9, .row = 16, .col = 45, .name = "ID2", .text = "_____"},
    {.type = 8, .row = 16, .col = 52, .name = "NAME2", .text = "__________________________"},
    {.type = 6, .row = 18, .col = 46, .name = "", .text = "Relationship:"},
    {.type = 5, .row = 18, .col = 59, .name = "REL", .text = "            "},
    {.type = 1, .row = 18, .col = 72, .name = "", .text = "RGL="},
    {.type = 9, .row = 18, .col = 76, .name = "RGL", .text = "   "},
    {.type = 6, .row = 20, .col = 46, .name = "", .text = "Nearest Common Ancestor"},
    {.type = 1, .row = 20, .col = 72, .name = "", .text = "AGL="},
    {.type = 9, .row = 20, .col = 76, .name = "AGL", .text = "   "},
    {.type = 9, .row = 21, .col = 45, .name = "ID3", .text = "_____"},
    {.type = 8, .row = 21, .col = 52, .name = "NAME3", .text = "__________________________"},
    {.type = 1, .row = 22, .col = 52, .name = "", .text = "Born:"},
    {.type = 9, .row = 22, .col = 58, .name = "ABDT", .text = "__ ___ ____"},
    {.type = 1, .row = 23, .col = 52, .name = "", .text = "Died:"},
    {.type = 9, .row = 23, .col = 58, .name = "ADDT", .text = "__ ___ ____"},
};
// NextFormField steps over items with an empty name, so a full walk stops at eleven fields, from
// ID1 to ADDT. Values are matched to fields by that order, and swapping two rows would pass this
// check.
static_assert(std::size(kCalculatorItems) == 18);
// RGL and AGL start at column 76 and are three wide, so they end at column 78, the last one inside
// kPanelBox. A longer template would run over the frame at column 79, which ClearBox does not
// restore.
constexpr Form kCalculatorForm{.count = 18, .items = kCalculatorItems};

// Key legend of the option pages; the slash lands on the blank of "PGUP PGDN".
constexpr FormItem kLegendItems[] = {
    {.type = 5, .row = 23, .col = 49, .name = "", .text = "F1"},
    {.type = 6, .row = 23, .col = 52, .name = "", .text = "End"},
    {.type = 5, .row = 23, .col = 56, .name = "", .text = "F2"},
    {.type = 6, .row = 23, .col = 59, .name = "", .text = "File"},
    {.type = 5, .row = 23, .col = 64, .name = "", .text = "PGUP PGDN"},
    {.type = 6, .row = 23, .col = 68, .name = "", .text = "/"},
};
// The slash has to stay last. "PGUP PGDN" starts at column 64, which puts its blank at column 68;
// painted after the slash, that blank would erase it. A separate item also lets the slash take
// colour pair 6 while the key names keep pair 5.
static_assert(std::size(kLegendItems) == 6);
// No item here has a name, so a reader finds no field to stop at and the form is useful for
// painting only. Row 23 is free for it because the labels and fields of the three option pages end
// at row 22 or above.
constexpr Form kOptionLegend{.count = 6, .items = kLegendItems};

// Option page labels; each page's fields are the field list of the same number.
constexpr FormItem kPage1Items[] = {
    {.type = 6, .row = 14, .col = 50, .name = "", .text = "Relative Table Options"},
    {.type = 1, .row = 15, .col = 48, .name = "", .text = "Show Relation Labels     (Y/N)"},
    {.type = 1, .row = 16, .col = 48, .name = "", .text = "Rel Rules   (1=Common,2=Civil)"},
    {.type = 6, .row = 18, .col = 49, .name = "", .text = "Anc/Desc/Surname Options"},
    {.type = 1, .row = 19, .col = 48, .name = "", .text = "Marriage Statistics      (Y/N)"},
    {.type = 1, .row = 20, .col = 48, .name = "", .text = "Places (Birth/Mar/Death) (Y/N)"},
    {.type = 1, .row = 21, .col = 48, .name = "", .text = "Print Page Numbers       (Y/N)"},
    {.type = 1, .row = 22, .col = 50, .name = "", .text = "First Page Number"},
};
// A label and its field belong together only by sharing a row; no check compares the two tables.
// Text at column 48 leaves column 46 for the one-character field and column 47 as a gap. Row 15 is
// empty on this page, so its first field is on row 16.
constexpr FormItem kPage2Items[] = {
    {.type = 6, .row = 14, .col = 49, .name = "", .text = "Anc/Desc/Surname Options"},
    {.type = 1, .row = 16, .col = 48, .name = "", .text = "Count Heads of Family    (Y/N)"},
    {.type = 1, .row = 17, .col = 48, .name = "", .text = "Print Name of Head of Family"},
    {.type = 1, .row = 18, .col = 48, .name = "", .text = "Only With Children       (Y/N)"},
    {.type = 1, .row = 19, .col = 48, .name = "", .text = "Only Heads of Surname    (Y/N)"},
    {.type = 1, .row = 20, .col = 48, .name = "", .text = "Show Relationship        (Y/N)"},
    {.type = 1, .row = 21, .col = 48, .name = "", .text = "Rel Rules  (1=Common, 2=Civil)"},
};
// These labels begin at column 49, one further right than those of page 2, because the fields
// beside them end at column 47 instead of 46.
constexpr FormItem kPage3Items[] = {
    {.type = 6, .row = 14, .col = 52, .name = "", .text = "Page Format Options"},
    {.type = 1, .row = 15, .col = 49, .name = "", .text = "Page Width (Chars)"},
    {.type = 1, .row = 16, .col = 49, .name = "", .text = "Inside Margin"},
    {.type = 1, .row = 17, .col = 49, .name = "", .text = "Outside Margin"},
    {.type = 1, .row = 18, .col = 49, .name = "", .text = "Blank Lines  -  Top      (0-9)"},
    {.type = 1, .row = 19, .col = 49, .name = "", .text = "Blank Lines  -  Heading  (0-9)"},
    {.type = 1, .row = 20, .col = 49, .name = "", .text = "Blank Lines  -  Footing  (0-9)"},
    {.type = 1, .row = 21, .col = 49, .name = "", .text = "Blank Lines  -  Bottom   (0-9)"},
};
// Each page has one label per field plus its headings: 6 fields and 2 headings make 8, 6 and 1
// make 7, 7 and 1 make 8. Adding an option therefore touches a label table, a field table, both
// size checks and both counts.
static_assert(std::size(kPage1Items) == 8 && std::size(kPage2Items) == 7 && std::size(kPage3Items) == 8);
// Page n is element n - 1. PaintForm trusts count: one too low leaves the last label unpainted,
// one too high reads beyond the table.
constexpr Form kOptionPage[3] = {
    {.count = 8, .items = kPage1Items},
    {.count = 7, .items = kPage2Items},
    {.count = 8, .items = kPage3Items},
};

// Input fields of the option pages.
constexpr FormItem kFields1Items[] = {
    {.type = 8, .row = 15, .col = 46, .name = "SR", .text = "_"},
    {.type = 9, .row = 16, .col = 46, .name = "RR", .text = "_"},
    {.type = 8, .row = 19, .col = 46, .name = "MS", .text = "_"},
    {.type = 8, .row = 20, .col = 46, .name = "PP", .text = "_"},
    {.type = 8, .row = 21, .col = 46, .name = "PN", .text = "_"},
    {.type = 9, .row = 22, .col = 45, .name = "FP", .text = "____"},
};
constexpr FormItem kFields2Items[] = {
    {.type = 8, .row = 16, .col = 46, .name = "CH", .text = "_"},
    {.type = 8, .row = 17, .col = 46, .name = "OC", .text = "_"},
    {.type = 8, .row = 18, .col = 46, .name = "OS", .text = "_"},
    {.type = 8, .row = 19, .col = 46, .name = "PN", .text = "_"},
    {.type = 8, .row = 20, .col = 46, .name = "SR", .text = "_"},
    {.type = 9, .row = 21, .col = 46, .name = "RR", .text = "_"},
};
// The seven numeric fields end at column 47, so numbers of different widths line up on the right:
// PW takes columns 45-47, IMG and OMG 46-47, the others 47 alone. The template also limits the
// value, since ReadFormField returns exactly its width, three characters for PW.
constexpr FormItem kFields3Items[] = {
    {.type = 9, .row = 15, .col = 45, .name = "PW", .text = "___"},
    {.type = 9, .row = 16, .col = 46, .name = "IMG", .text = "__"},
    {.type = 9, .row = 17, .col = 46, .name = "OMG", .text = "__"},
    {.type = 9, .row = 18, .col = 47, .name = "BT", .text = "_"},
    {.type = 9, .row = 19, .col = 47, .name = "BH", .text = "_"},
    {.type = 9, .row = 20, .col = 47, .name = "BF", .text = "_"},
    {.type = 9, .row = 21, .col = 47, .name = "BB", .text = "_"},
};
// Pages 1 and 2 both have six fields, so exchanging their tables in kOptionFields would still pass
// here.
static_assert(std::size(kFields1Items) == 6 && std::size(kFields2Items) == 6 && std::size(kFields3Items) == 7);
// Each window spans the columns of its page's fields: FP makes page 1 reach from 45 to 48, while
// page 2 needs only column 46. The start position repeats that of the page's first field, such as
// row 16, column 46 for page 2, so moving a field can mean changing these numbers as well.
constexpr FieldList kOptionFields[3] = {
    {.winrow1 = 15, .winrow2 = 22, .wincol1 = 45, .wincol2 = 48, .startrow = 15, .startcol = 46,
     .fields = {.count = 6, .items = kFields1Items}},
    {.winrow1 = 15, .winrow2 = 22, .wincol1 = 46, .wincol2 = 46, .startrow = 16, .startcol = 46,
     .fields = {.count = 6, .items = kFields2Items}},
    {.winrow1 = 15, .winrow2 = 22, .wincol1 = 45, .wincol2 = 47, .startrow = 15, .startcol = 45,
     .fields = {.count = 7, .items = kFields3Items}},
};

}  // namespace shell
