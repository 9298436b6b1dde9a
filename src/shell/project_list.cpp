/*
 * Adds, deletes and copies projects for the desktop's list, and guards the sheets that need a
 * project or profile. The user's tables in dm show the current project, while the work cursors in
 * dp do much of the editing, so the handlers refresh one side after changes through the other and
 * set the work cursors again before the window follows. Adding is also the way out for an empty
 * topic: both RequireProject and a deletion of the last project end in SBDodajClick.
 */
#include "shell/project_list.h"

#include <cstdint>
#include <optional>
#include <string>

#include "database/project_renumber.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/db/silent_abort.h"

namespace shell {
namespace {

namespace text = project_list_text;
using database::DialogAnswer;

// A closed table counts as having no rows and is not asked whether it is empty.
bool HasRows(db::Dataset& table) { return table.isOpen() && !table.isEmpty(); }

std::string NumberOf(db::Dataset& table) { return std::to_string(table.field("N0").asInteger()); }

// The notice goes down also when a deletion fails half-way.
class NoticeScope {
 public:
  explicit NoticeScope(database::WaitNotice& wait) : wait_(wait) {}
  ~NoticeScope() { wait_.CloseWaitNotice(); }
  NoticeScope(const NoticeScope&) = delete;
  NoticeScope& operator=(const NoticeScope&) = delete;

 private:
  database::WaitNotice& wait_;
};

}  // namespace

void DeleteDetailRows(db::Dataset& rows) {
  const bool wasFiltered = rows.filtered();
  rows.setFiltered(false);
  rows.refresh();
  // The count taken beforehand bounds the loop: three rows need three passes, and one spare is
  // allowed. If a deletion left its row in place, the loop would still end.
  for (int left = rows.recordCount(); !rows.isEmpty() && left >= 0; --left) {
    rows.first();
    rows.deleteRecord();
  }
  rows.setFiltered(wasFiltered);
}

bool RequireProject(ProjectListContext& ctx) {
  if (HasRows(ctx.dm.Projekty)) return true;
  ctx.window.PressDesktopButton();
  if (ctx.messages.AskYesNo(text::NoProjectCaption, text::NoProject1, text::NoProject2) == DialogAnswer::Yes) {
    SBDodajClick(ctx);
    return true;
  }
  ctx.window.HideStartupStatus();
  return false;
}

bool RequireProfile(ProjectListContext& ctx) {
  // The project comes first, since the new profile below takes its number from the current one.
  if (!RequireProject(ctx)) return false;
  if (HasRows(ctx.dm.Profile)) return true;
  ctx.window.PressDesktopButton();
  if (ctx.messages.AskYesNo(text::NoProfileCaption, text::NoProfile1, text::NoProfile2) != DialogAnswer::Yes)
    return false;
  ctx.window.ShowNetworkSheet();
  const auto project = static_cast<std::int32_t>(ctx.dm.Projekty.field("N0").asInteger());
  database::AddProfileWithRoute(ctx.configSets, project, 1, 0, 0);
  return true;
}

void CreateNextProject(database::ConfigSetContext& ctx) {
  db::Dataset& projects = ctx.dp.ProjektyPom;
  projects.refresh();
  projects.last();
  // Relies on the last row holding the highest number: after projects 1 to 4 the new one gets 5,
  // and in an empty table 1.
  const std::int64_t last = projects.isEmpty() ? 0 : projects.field("N0").asInteger();
  database::AddProjectFromDefaults(ctx, static_cast<std::int32_t>(last + 1));
}

void SBDodajClick(ProjectListContext& ctx) {
  ctx.window.CloseAuxPanels();
  ctx.window.CloseAllSheets();
  if (!ctx.window.DesktopOpen()) ctx.window.OpenDesktop();

  CreateNextProject(ctx.configSets);
  // Must come before the work cursors are placed, because it may change the numbers by which
  // projects are found.
  database::RenumberProjects(ctx.dm, ctx.dp, ctx.state, ctx.wait);

  ctx.dp.LocateWorkProject();
  ctx.dp.LocateWorkProfile();
  ctx.window.HideStartupStatus();
  ctx.window.RefreshMainHeader();

  ctx.window.ApplyProjectChange();
  ctx.views.RegeneratePlanView(std::nullopt, false);
}

void SBUsunClick(ProjectListContext& ctx) {
  if (!RequireProject(ctx)) return;
  database::TDM& dm = ctx.dm;
  database::TDP& dp = ctx.dp;
  const std::string number = NumberOf(dm.Projekty);
  const std::string id = dm.Projekty.field("N9").asString();
  {
    // Covers the questions too; a "Nie" throws out of this block before anything is deleted, and
    // the scope ends with it.
    database::BusyScope busy(ctx.state);
    if (ctx.messages.AskYesNo(text::DeleteCaption, "", text::DeleteQuestion + number + "  " + id + "?") !=
        DialogAnswer::Yes)
      throw db::SilentAbort();
    if (dm.Trasa.recordCount() > 1 &&
        ctx.messages.AskYesNo(text::ConfirmCaption, text::Confirm1 + number + "  " + id, text::Confirm2) !=
            DialogAnswer::Yes)
      throw db::SilentAbort();

    ctx.wait.ShowWaitNotice(text::Deleting, text::Project + number, "");
    NoticeScope notice(ctx.wait);
    // The deletions through dp act on wherever the work cursor stands. Without this step they
    // could strike another project than the one the user confirmed.
    dp.LocateWorkProject(static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()));

    DeleteDetailRows(dp.CfgTxtPom);
    // The rows went through the work cursor, so the user's table has to read them again.
    dm.CfgTxt.refresh();
    DeleteDetailRows(dp.CfgDwgPom);
    // Through the user's profile table, so that the data module's delete
    // handling takes each profile's route, objects and descriptions along.
    db::Dataset& profiles = dm.Profile;
    profiles.refresh();
    // Bounded in the same way as DeleteDetailRows, so a profile that stays after its deletion
    // cannot hold the loop forever.
    for (int left = profiles.recordCount(); !profiles.isEmpty() && left >= 0; --left) {
      profiles.first();
      ctx.wait.ShowWaitNotice(database::kKeepWaitLine, database::kKeepWaitLine,
                              text::Profile + database::ProfileLabelOf(profiles));
      profiles.deleteRecord();
    }
    // The project row goes last, while its details can still be reached through it.
    dp.ProjektyPom.deleteRecord();

    dp.ProjektyPom.refresh();
    dp.CfgDwgPom.refresh();
    dm.RefreshProjectTables();
  }

  ctx.changes.MarkTopicModified(true);
  // Closes the gap: with 2 deleted from 1, 2, 3, the former 3 becomes 2. The work cursors are
  // therefore placed after it.
  database::RenumberProjects(dm, dp, ctx.state, ctx.wait);
  ctx.views.RegeneratePlanView(std::nullopt, false);
  dp.LocateWorkProject();
  dp.LocateWorkProfile();

  // With no project left, SBDodajClick creates one and refreshes the window itself.
  if (HasRows(dm.Projekty))
    ctx.window.ApplyProjectChange();
  else
    SBDodajClick(ctx);
}

void SBKopiujClick(ProjectListContext& ctx) {
  // Unlike deletion, an empty list is left without a question, as there is nothing to copy.
  if (!HasRows(ctx.dm.Projekty)) return;
  database::TDM& dm = ctx.dm;
  {
    database::BusyScope busy(ctx.state);
    ctx.window.ShowStartupStatus(text::Copying,
                                 text::ProjectNr + NumberOf(dm.Projekty) + "   " + dm.Projekty.field("N9").asString());
    database::CopyProject(ctx.copy);
    // The copy is the last project. The user's table moves there first, so that the work cursor
    // follows it and the recomputation below works on the copy rather than on the source.
    dm.Projekty.last();
    ctx.dp.ProjektyPom.refresh();
    ctx.dp.LocateWorkProject();
    ctx.window.RefreshMainHeader();
    ctx.window.RecomputeAfterSettingChange();
    ctx.window.HideStartupStatus();
  }
  // Redrawn after the busy scope has ended and the recomputed values are in place.
  ctx.views.RegeneratePlanView(std::nullopt, false);
  ctx.views.RegenerateProfileView(1, 1, 0);
}

}  // namespace shell
