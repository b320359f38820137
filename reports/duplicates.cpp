// Multiple relationships listing.
//
//   <n> ID's occurred more than once in the <kind> file
//
//   Multiple Relationships:
//   ID=12      NAME: <given names and surname>
//             RELATION: <code>        LINEAGE: <ancestor number (path)>
//             ... one RELATION line per listing, in the order of the chain
//
// A listing's chain (entnext) ends at a link outside the file or at a
// listing already shown for that individual, so a damaged file cannot make
// it loop.
#include "reports/duplicates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "database/relwork_file.h"
#include "pages/page_engine.h"
#include "relationship/display.h"
#include "relationship/lineage.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/report_render.h"
#include "reports/report_values.h"
#include "shell/console.h"
#include "shell/run_state.h"

namespace reports {

using pages::PutLineText;

static std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return s.substr(0, end == std::string::npos ? 0 : end + 1);
}

// Esc at a pause, or a write given up, stopped the pass.
static bool Stopped() { return pages::page.stopped; }

// A key typed between lines pauses the listing; false once the user stopped it.
static bool GoOn() {
  if (!shell::PollKey().empty()) pages::PauseAtPage();
  return !Stopped();
}

void PrintDuplicates() {
  pages::PageState& pg = pages::page;
  relationship::RelationshipState& rel = relationship::rel;
  const relationship::RelativeIndexState& ri = relationship::relindex;
  pg.headline.assign(pages::kLineLength, ' ');
  pg.linelen = 0;
  pages::EmitLine();
  const std::string heading =
      shell::NumText(ri.dupcount) + " ID's occurred more than once in the " + pg.reportkind + " file";
  PutLineText(1, heading.substr(0, 70));
  values.dupcount = ri.dupcount;
  pages::EmitLine();
  pg.linelen = 0;
  pages::EmitLine();
  PutLineText(1, "Multiple Relationships:");
  pages::EmitLine();
  const int count = database::RelWorkRecordCount();
  std::vector<bool> shown(static_cast<size_t>(count) + 1, false);
  std::vector<int> chain;  // listings shown for the current individual
  const int last = std::min<int>(database::db.npersons, static_cast<int>(ri.dupfirst.size()) - 1);
  for (int id = 1; id <= last; id++) {
    int p = ri.dupfirst[id];
    if (p == 0) continue;
    const database::NameRecord person = database::ReadIndividual(id);
    PutLineText(1, "ID=");
    PutLineText(4, shell::NumText(id));
    rel.SurnameInUse.assign(person.surname, database::kNameSurnameWidth);
    rel.DisplayName = relationship::FormatNameGivenFirst(person, rel.SurnameInUse);
    PutLineText(11, "NAME:");
    PutLineText(17, rel.DisplayName.substr(0, 52));
    DuplicateValues entry{id, Trimmed(rel.DisplayName), {}};
    pages::EmitLine();
    if (!GoOn()) p = 0;
    chain.clear();
    while (p > 0 && p <= count && !shown[p]) {
      shown[p] = true;
      chain.push_back(p);
      const int q = database::ReadRelWorkRecord(p).entnext;
      const std::string lineage = relationship::BuildLineage(p);
      rel.RelText = relationship::NameRelationship(rel.AGL, rel.RGL, person.sex, report.civilrules);
      PutLineText(11, "RELATION:");
      PutLineText(21, rel.RelText.substr(0, 12));
      PutLineText(35, "LINEAGE:");
      PutLineText(43, lineage);
      entry.listings.push_back({Trimmed(rel.RelText), Trimmed(lineage)});
      p = q;
      pages::EmitLine();
      if (!GoOn()) p = 0;
    }
    for (int r : chain) shown[r] = false;
    TakeDuplicate(entry);
    if (Stopped()) break;
  }
}

}  // namespace reports
