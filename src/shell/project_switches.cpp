/*
 * Stores a changed project switch and brings the program into line with it. A switch kept in the
 * project row is written straight to that row, one packed into an option word is packed with its
 * neighbours and stored as a whole word, and a new network kind also replaces the project's
 * drawing-configuration rows. The three change handlers do nothing while the busy flag is set;
 * otherwise they write first, recompute where the switch needs it, and regenerate the profile view
 * only after the busy scope has ended.
 */
#include "shell/project_switches.h"

#include <algorithm>
#include <string>

#include "database/config_sets.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/view_regeneration.h"
#include "platform/db/dataset.h"
#include "settings/option_controls.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "forms/segment_options.h"
#include "shell/project_list.h"

namespace shell {

namespace {

namespace o = database::option;
using database::DialogAnswer;
using database::HintKind;

// A two-item switch kept as a number: below 1 the first item.
int twoItems(db::Dataset& row, std::string_view field) { return row.field(field).asFloat() < 1.0 ? 0 : 1; }

// Reads the current row, so callers check hasProject first.
std::int32_t projectNumber(database::TDM& dm) {
  return static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger());
}

bool hasProject(database::TDM& dm) { return dm.Projekty.isOpen() && !dm.Projekty.isEmpty(); }

// ProjectRowItemsOf reads the same fields by their literal names, so a field changed here has to
// change there too.
const char* rowField(RowSwitch which) {
  switch (which) {
    case RowSwitch::CmBoxSpadek: return "N7";
    case RowSwitch::CmBoxSiec: return "N13";
    case RowSwitch::CmBoxObliczenia: return "N14";
    case RowSwitch::RGModel: return "N6";
    case RowSwitch::RGPrzekr: return "N5";
  }
  return "N7";
}

// The flow and the cross-section are integers, the level reference and the
// precision reals: each is written as its field keeps it.
void writeItem(db::Dataset& row, RowSwitch which, int item) {
  db::Field& f = row.field(rowField(which));
  if (which == RowSwitch::CmBoxSiec || which == RowSwitch::CmBoxObliczenia)
    f.setAsFloat(item);
  else
    f.setAsInteger(item);
}

// The starting route point of a project that holds only its first profile
// with its first point takes the node type of the new kind.
void retypeLonePoint(database::TDP& dp, bool sewer) {
  // The route points are counted only after the single profile has been located, because the route
  // cursor follows the profile. Any count other than 1 at either step leaves the points untouched.
  if (dp.ProfilePom.recordCount() != 1) return;
  dp.ProfilePom.first();
  dp.LocateWorkProfile();
  if (dp.TrasaPom.recordCount() != 1) return;
  dp.TrasaPom.first();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N32").setAsString(sewer ? switch_text::SewerNodeType : "");
  dp.TrasaPom.post();
}

}  // namespace

ProjectRowItems ProjectRowItemsOf(db::Dataset& projekty) {
  ProjectRowItems items;
  if (!projekty.isOpen() || projekty.isEmpty()) return items;
  // A stored 2.0 selects item 2, while 0, 4 or a negative number selects item 0.
  // NetworkKindChanged writes 0 to 3 into this field.
  const auto kind = database::Round(projekty.field("N8").asFloat());
  items.CmBoxConfig = kind >= 1 && kind <= 3 ? static_cast<int>(kind) : 0;
  items.CmBoxSpadek = twoItems(projekty, "N7");
  items.CmBoxSiec = twoItems(projekty, "N13");
  items.CmBoxObliczenia = twoItems(projekty, "N14");
  items.RGModel = twoItems(projekty, "N6");
  items.RGPrzekr = twoItems(projekty, "N5");
  return items;
}

SwitchAvailability SwitchAvailabilityOf(bool projectExists, bool configurationOn) {
  // The values follow the field order of SwitchAvailability; both are bool, so swapping them would
  // still compile. The precision needs a project but not the configuration option.
  return {projectExists && configurationOn, projectExists};
}

void RowSwitchChanged(ProjectSwitchContext& ctx, RowSwitch which, int item) {
  if (ctx.state.BusyFlag || !hasProject(ctx.dm)) return;
  {
    database::BusyScope busy(ctx.state);
    db::Dataset& row = ctx.dm.Projekty;
    if (!row.isEditing()) row.edit();
    // A negative item, such as the -1 of a list without a selection, is stored as 0.
    writeItem(row, which, std::max(item, 0));
    row.post();
    // The work cursor reads the row again before the host recomputes, so that it does not go on
    // showing the old value.
    ctx.dp.ProjektyPom.refresh();
    switch (which) {
      case RowSwitch::CmBoxSpadek:
      case RowSwitch::CmBoxSiec:
        ctx.host.RefreshMainHeader();
        ctx.host.RecomputeAfterSettingChange();
        break;
      case RowSwitch::CmBoxObliczenia:
        ctx.host.RecomputeAfterSettingChange();
        ctx.host.ShowProfileConnection();
        break;
      case RowSwitch::RGModel:
        ctx.host.RefreshMainHeader();
        ctx.host.ApplyRouteModel();
        // The route model ends here: the profile view is not regenerated and the focused control
        // is kept.
        return;
      case RowSwitch::RGPrzekr: break;
    }
  }
  if (which == RowSwitch::RGPrzekr) {
    // The cross-section needs no recomputing, only the profile view with its first argument set,
    // and it leaves the focus alone.
    ctx.views.RegenerateProfileView(1, 0, 0);
    return;
  }
  ctx.views.RegenerateProfileView(0, 0, 0);
  ctx.host.ClearActiveControl();
}

void StoreProjectOptionWord(ProjectSwitchContext& ctx, int row, const settings::ProjectSwitchControls& controls) {
  if (row != o::CB1101.row && row != o::RG1401.row) return;
  settings::ProjectSwitchControls c = controls;
  // The caller's value for CB1101 is ignored; the bit comes from the loaded configuration, so
  // storing a neighbouring switch cannot turn it over.
  if (row == o::CB1101.row) c.CB1101 = database::IsOptionSet(ctx.config.optionFlags, o::CB1101);
  const std::int32_t word = settings::PackProjectSwitches(c, row);
  const std::int32_t project = hasProject(ctx.dm) ? projectNumber(ctx.dm) : 0;
  database::BusyScope busy(ctx.state);
  forms::StoreOptionFlags(ctx.dm.CfgDwgAll, ctx.config, project, row, word);
}

bool OptionSwitchChanged(ProjectSwitchContext& ctx, std::string_view control,
                         const settings::ProjectSwitchControls& controls, bool configurationOn) {
  // True means "not refused", so the caller does not turn the control back, although nothing is
  // stored here.
  if (ctx.state.BusyFlag) return true;
  const std::int32_t word11 = o::CB1101.row;
  if (control == "CB1106" || control == "CB1107") {
    // These two are stored without recomputing or redrawing.
    StoreProjectOptionWord(ctx, word11, controls);
    return true;
  }
  if (control == "RG1401") {
    if (!configurationOn) return false;
    {
      // StoreProjectOptionWord opens a busy scope of its own inside this one; the outer scope also
      // covers the recomputing and the connection texts.
      database::BusyScope busy(ctx.state);
      StoreProjectOptionWord(ctx, o::RG1401.row, controls);
      ctx.host.RecomputeAfterSettingChange();
      ctx.host.ShowProfileConnection();
    }
    ctx.views.RegenerateProfileView(0, 0, 0);
    return true;
  }
  const bool redrawsLevels = control == "CmBoxZg" || control == "CmBoxTeren" || control == "CmBoxSp";
  const bool redrawsLayout = control == "CB1103" || control == "CB1120Sp" || control == "RG1104";
  // A control name that is not handled here is accepted without storing anything.
  if (!redrawsLevels && !redrawsLayout) return true;
  // Takes down the hint of an earlier change; only CmBoxSp puts up a new one, after the redraw.
  ctx.hint.HideStatusHint();
  StoreProjectOptionWord(ctx, word11, controls);
  ctx.host.RecomputeAfterSettingChange();
  if (redrawsLayout) {
    ctx.views.RegenerateProfileView(1, 0, 0);
    return true;
  }
  ctx.views.RegenerateProfileView(0, 0, 0);
  if (control == "CmBoxSp")
    ctx.hint.ShowStatusHint(HintKind::Suggestion,
                            controls.CmBoxSp == 1 ? switch_text::SlopeComputed : switch_text::SlopeFromData);
  ctx.host.ClearActiveControl();
  return true;
}

bool NetworkKindChanged(ProjectSwitchContext& ctx, int item) {
  // Without a project there is no question to refuse, so the answer is true; false is left for a
  // user who declined.
  if (ctx.state.BusyFlag || !hasProject(ctx.dm)) return true;
  bool taken = false;
  {
    database::BusyScope busy(ctx.state);
    db::Dataset& row = ctx.dm.Projekty;
    // The number is taken before the row is edited and the cursors are refreshed, since the later
    // steps use it to find the project again.
    const std::int32_t project = projectNumber(ctx.dm);
    if (ctx.messages.AskYesNo(switch_text::KindCaption, switch_text::KindLine1 + std::to_string(project),
                              switch_text::KindLine2) == DialogAnswer::Yes) {
      taken = true;
      // Items run from 0 to 3, the default sets from 1 to 4. Gas, item 3, therefore loads set 4
      // and stores N8 = 3, N7 = 1 and N13 = 1; sewer, item 0, loads set 1 and stores 0 in all
      // three.
      const int kind = std::clamp(item, 0, 3);
      const bool sewer = kind == 0;
      if (!row.isEditing()) row.edit();
      ctx.dp.SetDefaultsKind(kind + 1);
      ctx.dp.CfgDwgAdm.first();
      database::ApplyNetworkDefaults(ctx.dp.CfgDwgAdm, row);
      // Written after the defaults have been applied, so these three values win over whatever the
      // default set put into the row.
      row.field("N8").setAsFloat(kind);
      row.field("N7").setAsInteger(sewer ? 0 : 1);
      row.field("N13").setAsFloat(sewer ? 0.0 : 1.0);
      row.post();
      ctx.dp.ProjektyPom.refresh();

      // The work cursors must stand on this project before its configuration rows are deleted,
      // because the deletion acts on the rows of the cursor.
      ctx.dp.LocateWorkProject(project);
      DeleteDetailRows(ctx.dp.CfgDwgPom);
      database::DatasetConfigCursor defaults(ctx.dp.CfgDwgAdm);
      // The configuration is filled from the default set first, because the new rows are then
      // built from it.
      database::LoadDrawingConfigFromWork(defaults, kind + 1, ctx.config);
      database::AppendDefaultDrawingRows(ctx.dp.CfgDwgPom, ctx.config, project);
      ctx.dp.CfgDwgPom.refresh();
      for (db::Dataset* t : {&ctx.dm.CfgDwgAll, &ctx.dm.CfgDwg1, &ctx.dm.CfgDwg2})
        if (t->isOpen()) t->refresh();
      ctx.host.LoadOptionControls();
      ctx.host.ShowProjectSwitches();
      retypeLonePoint(ctx.dp, sewer);
      // Retyping the point may have moved the work cursors, so the project is located again before
      // recomputing.
      ctx.dp.LocateWorkProject(project);
      ctx.host.RecomputeAfterSettingChange();
    } else {
      // Puts the list back to the kind still stored in the row.
      ctx.host.ShowProjectSwitches();
    }
  }
  // Runs after a refusal too.
  ctx.views.RegenerateProfileView(0, 1, 1);
  ctx.host.ClearActiveControl();
  return taken;
}

}  // namespace shell
