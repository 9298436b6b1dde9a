/*
 * Moves the user's project and profile tables and brings the work cursors, forms and views after
 * them. The key moves and navigator clicks share ComputationStatusClick for a pending
 * recomputation and RefreshAfterProfileChange for the display. ApplyProjectChange loads the
 * settings of the new project and then runs that same refresh. The two are tied by
 * currentProjectNumber, which holds the project shown last until the refresh is over. A separate
 * pair of functions remembers rows by number and finds them again.
 */
#include "shell/profile_navigation.h"

#include <string>

#include "database/option_bits.h"

namespace shell {
namespace {

using database::PreviewWindow;

// Option word 13: objects typed with a leading "!" are placed again in every
// profile when the user comes to another project.
constexpr database::OptionBit kRelocateFlaggedObjects = database::option::CB1303;

std::int32_t ProjectOf(db::Dataset& table) { return static_cast<std::int32_t>(table.field("N0").asInteger()); }

std::int32_t NrOf(db::Dataset& table) {
  // Returns 0 for a closed or empty table, which Refind takes as nothing to look for.
  if (!table.isOpen() || table.isEmpty()) return 0;
  return static_cast<std::int32_t>(table.field("N10").asInteger());
}

void Refind(db::Dataset& table, std::int32_t nr) {
  if (nr <= 0 || !table.isOpen()) return;
  // A plain scan from the first row that stops at the first match, so among rows with equal
  // numbers the earliest wins. Without a match the table is left at eof().
  for (table.first(); !table.eof(); table.next())
    if (table.field("N10").asInteger() == nr) return;
}

bool Backward(TableMove move) { return move == TableMove::First || move == TableMove::Prior; }

void Move(db::Dataset& table, TableMove move) {
  switch (move) {
    case TableMove::First: table.first(); break;
    case TableMove::Prior: table.prior(); break;
    case TableMove::Next: table.next(); break;
    case TableMove::Last: table.last(); break;
  }
}

// The table already stands on the record at the end the move goes towards,
// however it came there: a step onto the last record leaves eof() clear.
bool AtEnd(db::Dataset& table, TableMove move) {
  return Backward(move) ? table.atFirstRecord() : table.atLastRecord();
}

}  // namespace

void RefreshAfterProfileChange(ProfileChangeContext& ctx) {
  ctx.forms.ResetFormsAfterProfileChange();
  ctx.hint.HideStatusHint();
  // Project before profile: the profiles are details of the work project, so moving the project
  // cursor afterwards would lose the profile's place.
  ctx.dp.LocateWorkProject();
  ctx.dp.LocateWorkProfile();
  ctx.host.ShowProfileConnection();
  ctx.host.RebuildSheetCaptions();
  ctx.host.FilterTrenches();
  if (ctx.host.ProfileRangeItem() == 0) ctx.host.ClearProfileRangePoints();

  if (ctx.host.ViewVisible(PreviewWindow::Plan)) {
    if (ctx.views.EditorDown(PreviewWindow::Plan)) ctx.views.FindNearestRoutePoint();
    if (ctx.views.ImportDown(PreviewWindow::Plan)) ctx.views.RedoImportSelection();
  }
  if (ctx.host.ViewVisible(PreviewWindow::Profile) && ctx.views.ImportDown(PreviewWindow::Profile))
    ctx.views.RedoImportSelection();

  // While the profile row is being edited the drawings stay as they are; the steps after this
  // block run all the same.
  if (!ctx.profile.isEditing()) {
    ctx.views.RepaintPlanGrid();
    // A range over several profiles of the project shown already needs no
    // new drawing, only a repaint.
    if (ctx.host.ProfileRangeItem() >= 2 && ProjectOf(ctx.profile) == ctx.currentProjectNumber)
      ctx.host.RepaintProfilePaintBox();
    else
      ctx.regeneration.RegenerateProfileView(1, 1, 0);
  }
  ctx.host.PostConfigIfEditing();
  ctx.host.RefreshDescriptionsTable();
  ctx.host.RefreshHelpOverlay();
}

void RelocateFlaggedObjectsAll(database::TDP& dp, computation::FlaggedObjectRelocation& relocation) {
  db::Dataset& profiles = dp.ProfilePom;
  const int count = profiles.recordCount();
  int done = 0;
  // The count caps the calls: with 4 profiles there are at most 4, even if a relocation moves the
  // cursor back. The loop leaves the cursor away from the user's profile, hence the
  // LocateWorkProfile() below.
  for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done) relocation.RelocateFlaggedObjects();
  dp.LocateWorkProfile();
}

void ApplyProjectChange(ProjectChangeContext& ctx) {
  ctx.host.FilterDrawingConfigTables();
  ctx.host.LoadDrawingConfig();
  if (ctx.sheets.SheetVisible(database::SettingsSheet::DrawingConfig)) ctx.sheets.LoadDrawingConfigPage();
  // Skipped while BusyFlag is set, unlike the two page loads around it.
  if (ctx.sheets.SheetExists(database::SettingsSheet::DrawingOptions) && !ctx.state.BusyFlag)
    ctx.sheets.RefreshOptionsSheet();
  if (ctx.sheets.SheetVisible(database::SettingsSheet::TableConfig)) ctx.sheets.LoadTableConfigPage();

  const std::int32_t project = ProjectOf(ctx.projekty);
  std::int32_t& current = ctx.profileChange.currentProjectNumber;
  // Also called when the number has not changed, for example after another project was deleted.
  // The relocation and the reset of the listings are then left out, while the rest runs each time.
  if (project != current) {
    database::BusyScope busy(ctx.state);
    if (database::IsOptionSet(ctx.drawingConfig.optionFlags, kRelocateFlaggedObjects)) {
      // The relocation walks the profiles of the work project, so the work cursor has to stand on
      // the new project first.
      ctx.dp.LocateWorkProject(project);
      RelocateFlaggedObjectsAll(ctx.dp, ctx.relocation);
    }
    std::string fileName = ctx.projekty.field("N9").asString();
    ctx.listings.ResetListingsForProject(fileName.empty() ? "dane" : fileName);
  }

  ctx.dp.LocateWorkProject();
  ctx.host.RestoreCurrentProfile();
  ctx.host.RefreshMainHeader();
  RefreshAfterProfileChange(ctx.profileChange);
  // Stored only after the refresh, which compares the profile's project with this number. Coming
  // from project 3 to 5 with a range item of 2, it sees 5 against 3 and draws the view anew;
  // stored earlier, the numbers would match and the old drawing would merely be repainted.
  current = project;
  ctx.host.HideStartupStatus();
  ctx.dp.ProjektyPom.refresh();
}

RememberedRows RememberRowsByNr(RowTables tables) {
  return RememberedRows{NrOf(tables.trasa), NrOf(tables.wykopy), NrOf(tables.obiekty), NrOf(tables.odwierty),
                        NrOf(tables.warstwy)};
}

void RefindRowsByNr(database::TDP& dp, RowTables tables, const RememberedRows& rows) {
  dp.SetProfileScope(0, 0, false);
  Refind(tables.trasa, rows.trasa);
  Refind(tables.wykopy, rows.wykopy);
  Refind(tables.obiekty, rows.obiekty);
  Refind(tables.odwierty, rows.odwierty);
  Refind(tables.warstwy, rows.warstwy);
}

void MoveProfile(NavigationContext& ctx, TableMove move) {
  db::Dataset& profile = ctx.profileChange.profile;
  // Tested before the recomputation, so a key pressed at the end of the table does nothing at all.
  // MoveProject has the opposite order and recomputes even when it cannot move.
  if (!profile.isOpen() || AtEnd(profile, move)) return;
  const auto before = profile.field("N4").asInteger();
  ComputationStatusClick(ctx.recompute);
  Move(profile, move);
  const auto after = profile.field("N4").asInteger();
  // Next from 3 to 4 refreshes, and so does Prior from 3 to 2. If the number stayed the same or
  // went the other way, the display is left alone.
  if (Backward(move) ? after < before : after > before) {
    BeforeProfileChange();
    RefreshAfterProfileChange(ctx.profileChange);
  }
}

void MoveProject(NavigationContext& ctx, TableMove move) {
  ComputationStatusClick(ctx.recompute);
  if (!ctx.projekty.isOpen() || AtEnd(ctx.projekty, move)) return;
  Move(ctx.projekty, move);
}

void ProjectNavigatorClick(NavigationContext& ctx) { ComputationStatusClick(ctx.recompute); }

void ProfileNavigatorClick(NavigationContext& ctx) {
  BeforeProfileChange();
  // Recomputed before the refresh, so that the forms and views are brought up to date after the
  // new results exist.
  ComputationStatusClick(ctx.recompute);
  RefreshAfterProfileChange(ctx.profileChange);
}

}  // namespace shell
