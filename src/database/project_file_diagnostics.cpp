/*
 * Restores and checks what a freshly read project file leaves incomplete, working through the work
 * cursors of TDP and the computation services. DiagnoseProjectFile first lists the project
 * numbers, then for each one places the work cursors, repairs the drawing rows and sends every
 * profile through DiagnoseProfile. A second pass over the same list recomputes the profiles, once
 * the rebuilt fields of all listed projects are in place. Busy scopes cover the whole run, and the
 * helpers rely on the cursor positions their callers leave.
 */
#include "database/project_file_diagnostics.h"

#include <cmath>
#include <vector>

#include "database/config_sets.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/tables_main_module.h"
#include "database/text_tools.h"
#include "database/work_cursors.h"

namespace database {
namespace {

constexpr int kDrawingRowsPerProject = 29;

// Restores rows 0..28 of the work project from the defaults of its network
// kind when it has fewer.
void RepairDrawingConfig(FileDiagnosticsContext& ctx, std::int32_t project) {
  TDP& dp = ctx.file.dp;
  BusyScope busy(ctx.file.state);
  dp.CfgDwgPom.refresh();
  // A complete set is left alone whatever its values. One missing row is enough to replace the
  // whole set, including rows the user had changed.
  if (dp.CfgDwgPom.recordCount() >= kDrawingRowsPerProject) return;
  ctx.messages.ShowMessageBox("Uwaga !", "Brak danych konfiguracyjnych dla projektu nr: " + std::to_string(project),
                              "Przywrócone zostaną wartości domyślne.", MessageLogging::Logged);
  // Each deletion is followed by a new first() until the table is empty, so no surviving row can
  // stand beside the defaults appended below.
  for (dp.CfgDwgPom.first(); !dp.CfgDwgPom.isEmpty(); dp.CfgDwgPom.first()) dp.CfgDwgPom.deleteRecord();
  // N8 counts network kinds from 0 and the loader from 1: a stored 0 loads kind 1, a stored 2
  // loads kind 3.
  const int kind = static_cast<int>(Round(dp.ProjektyPom.field("N8").asFloat())) + 1;
  DatasetConfigCursor defaults(dp.CfgDwgAdm);
  LoadDrawingConfigFromWork(defaults, kind, ctx.drawingConfig);
  AppendDefaultDrawingRows(dp.CfgDwgPom, ctx.drawingConfig, project);
}

// Reads the record under the cursor, so it must run right after a failed CheckRouteStart, which
// leaves TrasaPom on the second record.
void ReportRouteStart(FileDiagnosticsContext& ctx, std::int32_t project, const std::string& label) {
  db::Dataset& r = ctx.file.dp.TrasaPom;
  ctx.messages.ShowMessageBox(
      "Uwaga !",
      std::to_string(project) + ",  błąd w profilu nr " + label + ":   Mb = " +
          FloatToFixed12(r.field("N8").asFloat(), Decimals(2)) + " nie pokrywa się z DL.",
      "Należy wpisać wartość: " + FloatToFixedText(r.field("N12").asFloat(), Decimals(2)) + "+/-0.001 w punkcie " +
          r.field("N11").asString(),
      MessageLogging::Logged);
}

void DiagnoseProfile(FileDiagnosticsContext& ctx, std::int32_t project) {
  TDP& dp = ctx.file.dp;
  FileDiagnosticsComputation& comp = ctx.computation;
  BusyScope busy(ctx.file.state);
  const std::string label = ProfileLabelOf(dp.ProfilePom);
  ctx.wait.ShowWaitNotice(kKeepWaitLine, kKeepWaitLine, "Profil nr: " + label);

  db::Dataset& route = dp.TrasaPom;
  route.first();
  if (!CheckRouteStart(dp, comp)) ReportRouteStart(ctx, project, label);
  if (route.isEmpty()) return;

  route.last();
  // The key of the last node is taken before the walk, because BuildNodeDescription needs it at
  // every record, long before the cursor reaches the end.
  const auto lastNodeKey = static_cast<std::int32_t>(route.field("N6").asInteger());
  route.first();
  route.edit();
  // ImportWideRow gives every route row 1 in N4 and N5. Only the start of the route must hold 0
  // there, and CopyProfile later tells the start from other points by N5.
  route.field("N5").setAsInteger(0);
  route.field("N4").setAsInteger(0);
  route.post();

  for (route.first(); !route.eof(); route.next()) {
    comp.BuildFittingDescription();
    RebuildSkFields(route);
    comp.BuildSegmentDescription();
    comp.ApplyConfiguredDescription(route.field("N32").asString(), route.field("N33").asString());
    comp.BuildNodeDescription(lastNodeKey);
  }
  // Chainage and segment values run along the whole route, so they wait until the loop has dealt
  // with its last record.
  comp.RebuildChainage();
  comp.PropagateSegmentValues();

  db::Dataset& trenches = dp.WykopyPom;
  trenches.refresh();
  for (trenches.first(); !trenches.eof(); trenches.next()) comp.BuildTrenchDescription();
}

}  // namespace

bool CheckRouteStart(TDP& dp, FileDiagnosticsComputation& computation) {
  db::Dataset& route = dp.TrasaPom;
  // A route of one point or none has no first segment to compare and counts as consistent. The
  // cursor is not moved in that case.
  if (route.recordCount() <= 1) return true;
  route.first();
  route.next();
  computation.RecomputeSegmentLength();
  // Comparing scaled whole numbers keeps tiny floating-point remainders from being reported as a
  // mismatch.
  return ScaleToInt(route.field("N8").asFloat()) == ScaleToInt(route.field("N12").asFloat());
}

void RebuildSkFields(db::Dataset& route) {
  if (route.field("N31").asString().empty()) return;
  const SplitParts first = SplitByChar(route.field("N39").asString(), '|');
  const SplitParts second = SplitByChar(route.field("N40").asString(), '|');
  // A record some earlier step is still editing stays in its edit: the
  // caller's one post then writes every step's changes at once.
  const bool alreadyEditing = route.isEditing();
  bool editing = alreadyEditing;
  // Opens the edit only when there is a part to write, so a record with nothing to store is
  // neither edited nor posted. With N39 "a|b||d|e", SK3 keeps its old value and the other four are
  // set.
  auto put = [&](int sk, const std::string& part) {
    if (part.empty()) return;
    if (!editing) {
      route.edit();
      editing = true;
    }
    route.field("SK" + std::to_string(sk)).setAsString(part);
  };
  for (int i = 0; i < 5; ++i) put(1 + i, first[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 5; ++i) put(6 + i, second[static_cast<std::size_t>(i)]);
  if (editing && !alreadyEditing) route.post();
}

void DiagnoseProjectFile(FileDiagnosticsContext& ctx, int first) {
  TDM& dm = ctx.file.dm;
  TDP& dp = ctx.file.dp;
  // The user's choice is read before the range is switched off below, and put back at the end.
  const bool currentOnly = ctx.range.CurrentProfileRangeSelected();
  std::vector<std::int32_t> projects;
  {
    BusyScope busy(ctx.file.state);
    ctx.range.SelectComputationRange(false);
    ctx.range.SetComputationStatus(diagnostics_text::MandatoryStatus);

    dm.Projekty.refresh();
    dm.Projekty.first();
    if (first > 0) dm.Projekty.moveBy(first);
    // With 5 projects and first = 3, the projects at positions 3 and 4 are taken. With 3 projects
    // and first = 3 nothing was added, and the list stays empty.
    if (first <= 0 || dm.Projekty.recordCount() > first) {
      for (; !dm.Projekty.eof(); dm.Projekty.next())
        projects.push_back(static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()));
    }
    ctx.range.RepaintMainWindow();
    ctx.computation.PrepareDescriptionLabels();

    for (std::int32_t p : projects) {
      dp.LocateWorkProject(p);
      ctx.window.RebuildCaptions();
      ctx.wait.ShowWaitNotice("Projekt " + std::to_string(p), diagnostics_text::Heading, kKeepWaitLine);
      RepairDrawingConfig(ctx, p);
      for (dp.ProfilePom.first(); !dp.ProfilePom.eof(); dp.ProfilePom.next()) DiagnoseProfile(ctx, p);
      dm.Trasa.refresh();
    }
    for (std::int32_t p : projects) {
      BusyScope again(ctx.file.state);
      dp.LocateWorkProject(p);
      ctx.computation.RecomputeProjectProfiles();
    }
    dm.Projekty.first();
    ctx.range.RepaintMainWindow();
    ctx.window.RebuildCaptions();
    ctx.wait.CloseWaitNotice();
    if (currentOnly) ctx.range.SelectComputationRange(true);
  }
}

}  // namespace database
