/*
 * Numbers the work projects 1, 2, 3 and so on in their current order and carries the dependent
 * rows along. When a number changes, the text, drawing and profile rows are moved first, because
 * the detail cursors still select them by the old number; the project row itself follows. The
 * whole pass runs as one batch under the busy flag.
 */
#include "database/project_renumber.h"

#include <functional>
#include <string>

#include "database/tables_main_module.h"
#include "database/work_cursors.h"

namespace database {

namespace {

// Every row of a detail cursor of the work project moved to project i:
// each posted row leaves the detail's range, so the first row is always the
// next one to move.
void moveDetailRows(db::Dataset& rows, std::int64_t i, const std::function<void()>& beforeEach = {}) {
  // The filter is lifted so that rows it hides move too.
  const bool wasFiltered = rows.filtered();
  rows.setFiltered(false);
  rows.refresh();
  while (!rows.isEmpty()) {
    rows.first();
    if (beforeEach) beforeEach();
    rows.edit();
    rows.field("N0").setAsInteger(i);
    rows.post();
  }
  rows.setFiltered(wasFiltered);
}

}  // namespace

void RenumberProjects(TDM& dm, TDP& dp, MainWindowState& state, WaitNotice& wait) {
  bool noticeShown = false;
  {
    BusyScope busy(state);
    db::BatchScope batch(dm.session());
    db::Dataset& projects = dp.ProjektyPom;
    std::int64_t i = 1;
    // Projects 1, 3, 4 keep 1, then 3 becomes 2 and 4 becomes 3.
    for (projects.first(); !projects.eof(); ++i) {
      const std::int64_t old = projects.field("N0").asInteger();
      if (old != i) {
        wait.ShowWaitNotice("Zmiana numeru projektu", "Projekt " + std::to_string(old), kKeepWaitLine);
        noticeShown = true;
        projects.refresh();
        moveDetailRows(dp.CfgTxtPom, i);
        moveDetailRows(dp.CfgDwgPom, i);
        moveDetailRows(dp.ProfilePom, i, [&] {
          wait.ShowWaitNotice(kKeepWaitLine, kKeepWaitLine, "Profil " + dp.WorkProfileLabel());
        });
      }
      projects.refresh();
      projects.edit();
      projects.field("N0").setAsInteger(i);
      projects.post();
      projects.next();
    }
    batch.end();
  }
  if (noticeShown) wait.CloseWaitNotice();
  dm.RefreshProjectTables();
}

// An empty table counts as ordered. The cursor stays on the first mismatch, or at the end.
bool ProjectsNumberedInOrder(TDP& dp) {
  std::int64_t i = 1;
  for (dp.ProjektyPom.first(); !dp.ProjektyPom.eof(); dp.ProjektyPom.next(), ++i)
    if (dp.ProjektyPom.field("N0").asInteger() != i) return false;
  return true;
}

}  // namespace database
