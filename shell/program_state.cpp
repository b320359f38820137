// The reset of all program-wide state: one call per struct, in layer order.
#include "shell/program_state.h"

#include "database/database_files.h"
#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/lineage.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/console_batch.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/handover.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

// Puts the program's state back to its pre-start-up values by calling one reset per module in a
// fixed order, with no result to check. File streams are closed before the state that refers to
// them is cleared.
void ResetProgramState() {
  ResetFiles();
  ResetConsole();
  ResetBatch();
  // Leaves beepfreq 0, which RunKintally takes as no block received, so a block has to be loaded
  // after this reset, not before it.
  ResetSharedBlock();
  ResetRunState();
  ResetEditor();
  ResetHandover();
  database::ResetDatabase();
  database::ResetFileImages();
  database::ResetMiscFile();
  database::ResetIndexFile();
  database::ResetRelWorkFile();
  database::ResetSelectFile();
  relationship::ResetRelationship();
  relationship::ResetRelativeIndex();
  relationship::ResetLineage();
  options::ResetOptions();
  pages::ResetPages();
  reports::ResetReports();  // also the summary and table states
}

}  // namespace shell
