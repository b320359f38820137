// The reset of all program-wide state: one call per struct, in layer order.
#include "shell/program_state.h"

#include "database/name_file.h"
#include "options/option_string.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/handover.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

void ResetProgramState() {
  ResetFiles();
  ResetConsole();
  ResetSharedBlock();
  ResetRunState();
  ResetEditor();
  ResetHandover();
  database::ResetDatabase();
  relationship::ResetRelationship();
  options::ResetOptions();
}

}  // namespace shell
