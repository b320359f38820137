// Every struct of program-wide state, and the one reset that puts them all
// back as they are before start-up.
//
//   struct            variable                  purpose
//   Console           shell::console            the 80x25 cell grid, cursor, colour and the installed back-end
//   Files             shell::files              open record files and text streams by file number
//   SharedBlock       shell::block              the state the suite's programs hand on to each other
//   RunState          shell::run                what start-up prepares beside the block; summary-base counts
//   EditorState       shell::editor             the field editor's window, field and ending key
//   Handover          shell::handover           how another program of the suite is started
//   DatabaseState     database::db              fileok, npersons, the current NAME record, the selection table
//   MiscFileState     database::miscfile        the MISC file's current record
//   IndexFileState    database::indexfile       the visiting order idxtab, sort key, married-surname flag
//   RelWorkState      database::relwork         the relative work file's totals and current record
//   SelectFileState   database::selectfile      the selection work file's progress count
//   RelationshipState relationship::rel         marks, queue and results of relationship searches
//   RelativeIndexState relationship::relindex   the relative index: order, RGL range, repeated listings
//   LineageState      relationship::lineage     the path of one listing for its lineage text
//   OptionState       options::opt              the option string being edited and its decoded values
//   PageState         pages::page               the report stream, line buffer, page and margins
//   ReportState       reports::report           the report run's kind flags, strips, command-line output file
//   ReportRows        reports::reportrows       who takes each report row's values (the command line's CSV)
//   SummaryState      reports::summary          the current group and totals of a summary
//   TableState        reports::table            the Relative table's columns and counts
//
// State of one back-end only, reset when that back-end is installed:
//   Terminal          (console_terminal.cpp)    the real terminal: curses, drawn cells, input bytes
//   Headless          shell::headless           the tests' console: the key script, tones, a fixed clock
//   Batch             shell::batch              the command line's console: the questions it answers, messages shown
//
// A new struct of program-wide state gets a line above and one call in
// ResetProgramState.
#pragma once

namespace shell {

// Resets every struct listed above (the console keeps its back-end), closing
// all files first. The program starts with it; tests call it before each case.
void ResetProgramState();

}  // namespace shell
