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
//   FileImages        database::images          the database files as the command read them first
//   MiscFileState     database::miscfile        the MISC file's current record
//   IndexFileState    database::indexfile       idxtab (the visiting order) and the INDEX header's values
//   RelWorkState      database::relwork         the relative work file's totals and current record
//   SelectFileState   database::selectfile      the selection work file's header values
//   RelationshipState relationship::rel         marks, queue and results of relationship searches
//   RelativeIndexState relationship::relindex   the relative index: counts, RGL range, repeats, lineage arrays
//   LineageState      relationship::lineage     the lineage of one listing: steps, ancestor number, text
//   OptionState       options::opt              the option string being edited and its decoded values
//   PageState         pages::page               the page engine's: a render's own while it runs; between renders the heading planning builds and the print range kept
//   ReportState       reports::report           the counting rule the report bodies name codes under while a render runs
//   ReportValues      reports::values           the values of the report run last: title, rows, listing, notes
//   SummaryState      reports::summary          Surname, Descendant and Ancestor summaries: groups and totals
//   TableState        reports::table            the Relative summary: strip columns, row and column counts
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
