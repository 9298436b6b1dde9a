/*
 * Chooses the profiles of a drawing, places them on sheets and calls the drawing routines for
 * each. GenerateProfileDrawing builds the selection and passes it to DrawLoop, which moves the
 * work cursor to a profile, gives it the next ordinal, has DrawProfileColumn place and draw it,
 * and frames a sheet once it is full. Columns depend on their order, because each takes its
 * position from the drawing state left by the one before. RegenerateProfileView wraps the same run
 * for the preview. The work cursors are moved throughout and set back at the end.
 */
#include "generators/sheet_generator.h"

#include <cmath>
#include <optional>
#include <vector>

#include "computation/record_fields.h"
#include "database/number_text.h"
#include "generators/boreholes.h"
#include "generators/profile_choice.h"
#include "generators/profile_context.h"
#include "generators/profile_elements.h"
#include "generators/profile_routines.h"
#include "generators/script_commands.h"
#include "generators/sheet_layout.h"
#include "output/drawing_file.h"

namespace generators {

namespace {

constexpr int kHectometreStyle = 7;
// Entry 0 of a preview drawing holds the frames. Profiles take the entries from 1 up, since the
// ordinal is raised before it is used.
constexpr std::int32_t kFrameEntry = 0;
constexpr std::string_view kNodeKindBoundary = "GRANICA";

double number(db::Dataset& ds, std::string_view field) { return ds.field(field).asFloat(); }
std::string textOf(db::Dataset& ds, std::string_view field) { return ds.field(field).asString(); }
std::int32_t integer(db::Dataset& ds, std::string_view field) {
  return static_cast<std::int32_t>(ds.field(field).asInteger());
}

ProfileKeyTriple keyOf(db::Dataset& profile) {
  return {integer(profile, "N1"), integer(profile, "N2"), integer(profile, "N3")};
}

// One profile row of the project as the choice reads it.
struct ProfileRow {
  ProfileKeyTriple key;
  std::int32_t version = 0;  // Wersja
  std::int32_t joinsProfil = 0, joinsTrasa = 0;  // N6, N7: where a branch joins
};

// Read as the rows of a grid are: the cursor stays where it is, so its
// detail cursors (the profile's route, objects, segments) are not moved
// through every profile of the project.
std::vector<ProfileRow> projectProfiles(database::TDP& dp) {
  std::vector<ProfileRow> rows;
  db::Dataset& p = dp.ProfilePom;
  for (const db::RowPtr& row : p.viewRows()) {
    // While this scope lasts, fields of `p` are read from `row`.
    const db::Dataset::RowScope read(p, row);
    rows.push_back({keyOf(p), integer(p, "N4"), integer(p, "N6"), integer(p, "N7")});
  }
  return rows;
}

// Profile labels by version number, from the profiles of the current scope.
class ScopeVersions : public output::ProfileVersionIndex {
 public:
  explicit ScopeVersions(const std::vector<ProfileRow>& rows) : rows_(rows) {}
  // The first profile with the version wins if several share it; without a match the result is
  // empty.
  std::optional<std::string> labelOfVersion(std::int32_t version) override {
    for (const auto& r : rows_)
      if (r.version == version)
        return std::to_string(r.key.kolektor) + "." + std::to_string(r.key.profil) + "." +
               std::to_string(r.key.trasa);
    return std::nullopt;
  }

 private:
  // Held by reference: the list must outlive this index.
  const std::vector<ProfileRow>& rows_;
};

ProfileKeyTriple parseBound(const std::string& text, ScopeVersions& versions) {
  const output::ProfileNumber n = output::ParseProfileNumber(text, false, &versions);
  return {n.collector, n.profile, n.route};
}

double distanceRow(const output::DrawingOutput& out, int row) {
  return out.config.optionDistances[static_cast<std::size_t>(row)];
}

SheetGrid gridOf(const ProfileSheetRun& run) {
  return {run.choice.perRow, run.choice.rowsPerSheet, distanceRow(run.view.output(), frame_row::kHeight)};
}

// Several profiles go onto the sheets: a branch or project choice, or the
// explicit list. The list counts here too, so that a row count left from
// an earlier choice frames every sheet the list fills.
bool manyProfiles(const ProfileSheetRun& run) {
  return run.choice.scope > 0 || run.view.output().settings.exactProfiles;
}

// ProfilePom over every profile of the project, without filter.
void restoreProfileCursor(database::TDP& dp) {
  if (dp.ProfilePom.filtered()) dp.ProfilePom.setFiltered(false);
  if (dp.ProfilePom.masterFields() != "N0") dp.ProfilePom.setMasterFields("N0");
}

// The stacked layout applies to the whole-project choice alone; elsewhere the variant switch
// affects only how much of each profile is drawn.
bool variantMode(const ProfileSheetRun& run) { return run.choice.scope == 2 && run.choice.variant; }

// The drawing routines read row positions from the options, so this has to be repeated after each
// table layout, not only at the start of a run.
void copyTableRowsToOptions(output::DrawingOutput& out) {
  for (std::size_t i = 0; i < output::kTableRowCount; ++i) {
    const auto& r = out.config.tableRowTable[i];
    out.options.tableRows[i] = {r.shown, r.height, r.y};
  }
}

// Takes its right end and bottom from the drawing state, so it must run before another column
// changes them. `stacked` is the number of profiles for an unbroken row and 0 for a sheet of the
// grid.
void frameSheet(ProfileSheetRun& run, output::DrawTarget target, std::int32_t drawing, std::int32_t stacked,
                bool frameEntryReady) {
  if (target == output::kPreviewTarget && !frameEntryReady) return;
  output::DrawingOutput& out = run.view.output();
  const SheetFrame frame = ComputeSheetFrame(out.config, run.state.profileEndX, run.state.sheetBottomY,
                                             TableHeight(out.config.tableRowTable), stacked, variantMode(run));
  DrawSheetFrame(run.view, target, drawing, kFrameEntry, frame, textOf(run.cursors.ProjektyPom, "N11"));
}

// Draws the profile `row` as the next ordinal and frames the sheet it
// fills.
struct DrawLoop {
  ProfileSheetRun& run;
  output::DrawTarget target;
  std::int32_t drawing;
  bool frameEntryReady;
  std::int32_t ordinal = 0;

  void draw(const ProfileKeyTriple& key, bool full) {
    database::TDP& dp = run.cursors;
    dp.LocateWorkProfile(key.kolektor, key.profil, key.trasa);
    // If the cursor did not reach the profile, it is passed over without using up an ordinal, so
    // the sheet grid gets no gap.
    if (!(keyOf(dp.ProfilePom) == key)) return;
    ++ordinal;
    if (target == output::kPreviewTarget) run.view.store().EnsureProfiles(drawing, ordinal);
    DrawProfileColumn(run, target, full, drawing, ordinal);
    // Added only after the column is drawn: the column needs the sum of the profiles before it,
    // and a sum of 0 also serves as the sign that this is the first one.
    run.state.totalDrawingLength += run.state.routeLength;
    if (manyProfiles(run) && SheetFull(gridOf(run), ordinal)) frameSheet(run, target, drawing, 0, frameEntryReady);
  }
};

}  // namespace

void SyncDrawingOptions(output::DrawingOutput& out) {
  for (std::size_t i = 0; i < output::kOptionRowCount; ++i) {
    out.options.optionFlags[i] = static_cast<std::uint32_t>(out.config.optionFlags[i]);
    out.options.optionValues[i] = out.config.optionValues[i];
    out.options.optionDistances[i] = out.config.optionDistances[i];
  }
  copyTableRowsToOptions(out);
}

// A stored scale of 500 gives a factor of 0.5. The horizontal result goes to drawingScaleFactor
// only; drawingFactorX is set for each profile in DrawProfileColumn, which may use the profile's
// own value.
void UpdateProfileDrawingScale(output::DrawingView& view, database::TDP& dp) {
  const double y = number(dp.ProjektyPom, "N16");
  const double x = number(dp.ProjektyPom, "N15");
  view.drawingFactorY = y < 1 ? 0.1 : y / 1000;
  view.drawingScaleFactor = x < 1 ? 0.1 : x / 1000;
}

// Runs in four stages: note the user's position, reset the drawing state, draw the explicit list
// or the scope's selection, then frame the last sheet and return the cursors. The information text
// and count are cleared first, so a run that ends early leaves no old result.
void GenerateProfileDrawing(ProfileSheetRun& run, output::DrawTarget target, std::int32_t drawing) {
  database::TDP& dp = run.cursors;
  output::DrawingView& view = run.view;
  output::DrawingOutput& out = view.output();
  ProfileDrawingState& state = run.state;
  const ProfileViewChoice& choice = run.choice;
  const bool preview = target == output::kPreviewTarget;
  run.information.clear();
  run.drawnProfiles = 0;

  if (preview && choice.scope > 0)
    run.wait.ShowWaitNotice("Generowanie rysunku profilu", database::kKeepWaitLine, database::kKeepWaitLine);
  if (run.host.ProfileViewActive()) run.hints.HideStatusHint();
  run.host.PostPendingProjectEdit();
  // Refreshing the project row sends the profile cursor to the first
  // profile: the work profile is found again before the user's is.
  const ProfileKeyTriple entered = keyOf(dp.ProfilePom);
  dp.ProjektyPom.refresh();
  dp.LocateWorkProject();
  dp.LocateWorkProfile(entered.kolektor, entered.profil, entered.trasa);
  dp.LocateWorkProfile();
  // Where the user stands; the run ends there again.
  const ProfileKeyTriple current = keyOf(dp.ProfilePom);
  const std::string currentLabel = dp.WorkProfileLabel();
  restoreProfileCursor(dp);
  // Past this point the project has at least one profile, which rows.front() below relies on.
  if (dp.ProfilePom.isEmpty()) return;
  // Only a choice of several profiles reads the project's list; the
  // current profile alone is drawn without it.
  const std::vector<ProfileRow> rows =
      out.settings.exactProfiles || choice.scope > 0 ? projectProfiles(dp) : std::vector<ProfileRow>{};

  run.host.InitDescriptionLabels();
  database::RefreshDecimalSeparatorChar();
  // The state outlives a run, so leftovers must go: a cleared rowHeaderDrawn makes the first
  // column lay out the table, and a zero total marks it as the first.
  state.hasLevelChanges = false;
  state.routeLength = 0;
  state.totalDrawingLength = 0;
  state.rowHeaderDrawn = false;
  state.setLevelReference(integer(dp.ProjektyPom, "N13"));
  SyncDrawingOptions(out);
  UpdateProfileDrawingScale(view, dp);
  view.scopeChoice = choice.scope;
  view.wholeRoute = choice.variant;
  // The view keeps a pointer into `run`, so `run` must live as long as the view rounds with it. A
  // rounding that is already set stays.
  if (view.rounding == nullptr) view.rounding = &run.rounding;

  bool frameEntryReady = true;
  // If the frame layers cannot be had, the profiles are still drawn and only the frames are left
  // out.
  if (preview) frameEntryReady = view.store().EnsureLayers(drawing, kFrameEntry, 28);
  DrawLoop loop{run, target, drawing, frameEntryReady};

  // The explicit list takes precedence over the scope. Its profiles are drawn in full, in the
  // order of the entries, and entries that overlap draw the shared profiles again: 1 to 3 followed
  // by 2 to 4 shows 2 and 3 twice.
  if (out.settings.exactProfiles) {
    const ExplicitProfileList entries = SplitExplicitProfileList(textOf(dp.ProjektyPom, "N38"));
    run.information = ExplicitListInformation(entries);
    if (entries[0].empty()) run.hints.ShowStatusHint(database::HintKind::Tip, kNoProfilesChosen);
    ScopeVersions versions(rows);
    for (const std::string& entry : entries) {
      if (entry.empty()) continue;
      const ListEntryBounds bounds = BoundsOfEntry(entry, static_cast<std::int32_t>(rows.size()));
      ProfileKeyTriple lower = parseBound(bounds.lower, versions);
      ProfileKeyTriple upper = parseBound(bounds.upper, versions);
      // Bounds given from high to low cover the same profiles as in rising order.
      if (upper < lower) std::swap(lower, upper);
      for (const ProfileRow& row : rows) {
        // Stopping here relies on the rows being in ascending key order.
        if (upper < row.key) break;
        if (!(row.key < lower)) loop.draw(row.key, true);
      }
    }
  } else {
    std::vector<ProfileKeyTriple> chosen;
    if (choice.scope == 1) {
      const bool collectorLine = current.profil == 0;
      for (const ProfileRow& row : rows) {
        // N6 and N7 must name the current profile. With 1.2.0 current, 1.2.3 is taken if its
        // fields hold 2 and 0, but not if they hold 2 and 1. From a collector line such as 1.0.0,
        // profiles 1.x.y with x above 0 qualify when both fields are 0. The current profile itself
        // is left out.
        const bool joins = row.joinsProfil == current.profil && row.joinsTrasa == current.trasa;
        const bool scoped = collectorLine ? row.key.kolektor == current.kolektor && row.key.profil > 0
                                          : row.key.kolektor == current.kolektor &&
                                                row.key.profil == current.profil && row.key.trasa > current.trasa;
        if (joins && scoped) chosen.push_back(row.key);
      }
      run.information = BranchInformation(static_cast<std::int32_t>(chosen.size()), collectorLine, currentLabel);
    } else if (choice.scope == 2) {
      // Without fromCurrent every row is taken; with it, rows are skipped until the current
      // profile, which is itself included.
      bool started = !choice.fromCurrent;
      for (const ProfileRow& row : rows) {
        started = started || row.key == current;
        if (started) chosen.push_back(row.key);
      }
      run.information = rows.size() >= 2 ? "wszystkie profile"
                                         : "bieżący kolektor nr: " + std::to_string(rows.front().key.kolektor);
    } else {
      chosen.push_back(current);
      run.information = "bieżący profil nr: " + currentLabel;
    }
    // For several profiles the range texts are version numbers, and an empty one leaves its side
    // open: first "3" with an empty last keeps versions from 3 up. For a single profile
    // DrawProfileColumn reads the same texts as point names.
    const bool versionBounds = choice.scope > 0 && choice.exactRange;
    const std::int32_t lowest = database::ParseIntText(choice.rangeFirst);
    const std::int32_t highest = database::ParseIntText(choice.rangeLast);
    for (const ProfileKeyTriple& key : chosen) {
      if (versionBounds) {
        std::int32_t version = 0;
        for (const ProfileRow& row : rows)
          if (row.key == key) version = row.version;
        if ((!choice.rangeFirst.empty() && version < lowest) || (!choice.rangeLast.empty() && version > highest))
          continue;
      }
      // With the variant switch on, only the first profile is drawn in full; those after it leave
      // out the details.
      const bool full = !(state.totalDrawingLength != 0 && choice.variant);
      loop.draw(key, full);
    }
  }
  run.drawnProfiles = loop.ordinal;

  // The last sheet.
  if (loop.ordinal > 0) {
    const SheetGrid grid = gridOf(run);
    // An unbroken row or a single profile gets its one frame here. In a grid, a full last sheet
    // was already framed by the loop, so only a partly filled one is left.
    if (grid.perRow == 0 || !manyProfiles(run)) {
      frameSheet(run, target, drawing, loop.ordinal, frameEntryReady);
    } else if (!SheetFull(grid, loop.ordinal)) {
      if (grid.rowsPerSheet > 1) {
        // The frame rests on the sheet's bottom row, even when no profile reached it. With 3 per
        // row and 2 rows per sheet, a seventh profile sits alone in the upper row of the second
        // sheet, so the bottom is worked out from the lower row.
        view.profileYOrigin = LastRowOfSheetComparisonLevelY(grid, loop.ordinal);
        state.sheetBottomY = view.profileYOrigin - TableHeight(out.config.tableRowTable) - 2 -
                             out.config.textStyleTable[kHectometreStyle].height -
                             distanceRow(out, frame_row::kDrawingFromBottom);
      }
      frameSheet(run, target, drawing, 0, frameEntryReady);
    }
  }

  // Left out when the explicit list was empty, so the tip about that is not replaced. The sum is
  // in drawing units, ten to the centimetre: an end at 780 with 10 for each of the two distances
  // reports 80 cm.
  if (choice.reportLength && run.information != kNoProfilesChosen) {
    const double length =
        (state.profileEndX + distanceRow(out, frame_row::kTitleBlockRoom) + distanceRow(out, frame_row::kMargin)) /
        10;
    run.hints.ShowStatusHint(database::HintKind::Notice, "Całkowita długość rysunku z ramką (" + run.information +
                                                             "):  " +
                                                             database::FloatToFixed8(length, database::Decimals(1)) +
                                                             "cm");
  }

  restoreProfileCursor(dp);
  dp.LocateWorkProject();
  dp.LocateWorkProfile(current.kolektor, current.profil, current.trasa);
}

// Expects ProfilePom to stand on the profile. It settles the range of points first, then factor,
// direction and chainage, then the place on the sheet, and only then draws, because each stage
// uses values from the one before.
void DrawProfileColumn(ProfileSheetRun& run, output::DrawTarget target, bool full, std::int32_t drawing,
                       std::int32_t ordinal) {
  database::TDP& dp = run.cursors;
  output::DrawingView& view = run.view;
  output::DrawingOutput& out = view.output();
  ProfileDrawingState& s = run.state;
  const ProfileViewChoice& choice = run.choice;
  const bool preview = target == output::kPreviewTarget;
  db::Dataset& profile = dp.ProfilePom;
  db::Dataset& route = dp.TrasaPom;

  if (preview && choice.scope > 0)
    run.wait.ShowWaitNotice(database::kKeepWaitLine, "Profil nr " + std::to_string(ordinal),
                            database::kKeepWaitLine);
  run.host.RebuildVerticalDescriptions();

  // The default range: the whole route.
  s.rangeStartSet = false;
  s.rangeEndSet = false;
  s.startPointPZ = 0;
  s.startChainage = 0;
  s.endPointPZ = 0;
  s.endChainage = 0;
  route.last();
  if (!route.isEmpty()) {
    s.endPointPZ = number(route, "N6");
    s.endChainage = number(route, "N8");
  }
  // Taken before the range is narrowed, so the running total counts whole routes.
  s.routeLength = s.endChainage;

  auto takeStart = [&] {
    s.rangeStartSet = true;
    s.startPointPZ = number(route, "N6");
    s.startChainage = number(route, "N8");
  };
  auto takeEnd = [&] {
    s.rangeEndSet = true;
    s.endPointPZ = number(route, "N6");
    s.endChainage = number(route, "N8");
  };
  // Both searches leave the route cursor on the record found; takeStart and takeEnd read from
  // there and must follow at once.
  auto findForward = [&](std::string_view field, std::string_view value) {
    for (route.first(); !route.eof(); route.next())
      if (textOf(route, field) == value) return true;
    return false;
  };
  auto findBackward = [&](std::string_view field, std::string_view value) {
    if (route.isEmpty()) return false;
    for (route.last();; route.prior()) {
      // Compared before bof() is asked, so the first record is not missed. The loop has no test on
      // entry, hence the check for an empty route above.
      if (textOf(route, field) == value) return true;
      if (route.bof()) return false;
    }
  };

  // Chosen points, then the plot boundary.
  if (choice.exactRange && choice.scope == 0) {
    // The start is taken first because the end must lie beyond it; an end at or before the start
    // is ignored and the route's end stays. Searching from opposite ends gives the widest range
    // when a point name occurs twice.
    if (!choice.rangeFirst.empty() && findForward("N11", choice.rangeFirst)) takeStart();
    if (!choice.rangeLast.empty() && findBackward("N11", choice.rangeLast) && number(route, "N6") > s.startPointPZ)
      takeEnd();
  }
  // Comes second and so overrides a chosen point: 1 ends the range at the last boundary node, 2
  // starts it at the first.
  if (choice.plotBoundary == 1) {
    if (findBackward("N83", kNodeKindBoundary) && number(route, "N6") > s.startPointPZ) takeEnd();
  } else if (choice.plotBoundary == 2) {
    if (findForward("N83", kNodeKindBoundary)) takeStart();
  }

  view.drawingFactorX = ProfileDrawingFactorX(computation::optionalFloat(profile, "N21"), view.drawingScaleFactor);
  s.initialComparisonLevel = static_cast<std::int32_t>(database::Round(number(profile, "N18")));
  s.comparisonLevel = s.initialComparisonLevel;
  s.levelJump = 0;
  s.hasLevelChanges = dp.HasLevelJumps();
  const bool reversed = dp.ProfileKindLetter() == "K";
  s.profileDirection = reversed ? -1 : 1;
  const std::optional<double> ownStart = computation::optionalFloat(profile, "N8");
  // The profile's own start wins, even a stored 0. Without one, a reversed profile ending at 120
  // gets -120 and any other gets 0.
  s.chainageOrigin = ownStart ? *ownStart : (reversed ? -s.endChainage : 0.0);
  view.profilePipeOuterSize = textOf(profile, "N35");

  const SheetGrid grid = gridOf(run);
  view.profileYOrigin = RowComparisonLevelY(grid, ordinal);

  const std::optional<double> gap = computation::optionalFloat(profile, "N12");
  // A stored gap of 1.5 becomes 15 drawing units and a missing one 20. A stored 0 stays 0 and
  // joins the profiles without a space.
  const double spacing = gap ? *gap * 10 : 20.0;
  // Rounding to four decimals keeps the residue of the subtraction out of the column's width.
  const double length = static_cast<double>(database::Round((s.endChainage - s.startChainage) * 10000)) / 10000;

  double captionWidth = 0.0;
  auto& config = out.config;
  const double comparisonLevel = number(dp.ProjektyPom, "N18");
  // Three placements: a column that opens a row starts after the margins and the table captions; a
  // stacked variant keeps the X range of the first and only moves its table down; any other column
  // follows the previous end. With that end at 300, spacing 20, length 50 and factor 0.5, it runs
  // from 320 to 420.
  if (!s.rowHeaderDrawn) {
    const TableLayout layout = LayoutProfileTable(config, comparisonLevel, view.profileYOrigin, spacing);
    captionWidth = layout.captionWidth;
    s.sheetBottomY = layout.sheetBottomY;
    // Holds the right edge of the captions for the next two lines, then gets its real value.
    s.profileEndX = distanceRow(out, frame_row::kMargin) + distanceRow(out, frame_row::kExtraLeftMargin) +
                    distanceRow(out, frame_row::kDrawingFromLeft) + captionWidth;
    s.profileOriginX = s.profileEndX + spacing;
    s.profileStartX = s.profileOriginX;
    s.profileEndX = s.profileStartX + length / view.drawingFactorX;
  } else if (variantMode(run)) {
    // Each variant lies one table height below the last: with a table 100 high the third starts
    // 200 lower.
    const double top = view.profileYOrigin - (ordinal - 1) * TableHeight(config.tableRowTable);
    const TableLayout layout = LayoutProfileTable(config, comparisonLevel, top, spacing);
    captionWidth = layout.captionWidth;
    s.sheetBottomY = layout.sheetBottomY;
  } else {
    s.profileStartX = s.profileEndX + spacing;
    s.profileEndX = s.profileStartX + length / view.drawingFactorX;
  }
  copyTableRowsToOptions(out);

  // Profiles joined without a gap and starting at 0 continue the chainage: after a first route of
  // 120 the second is counted from 120.
  s.chainageBase = s.chainageOrigin == 0 && spacing == 0 ? s.totalDrawingLength : s.chainageOrigin;

  route.first();
  if (!preview && output::isScr(out.settings)) {
    const double x1 = s.profileStartX;
    const double x2 = s.profileEndX + 1;
    const double y1 = config.tableRowTable[kLastTableRow].y - 0.5;
    const double y2 = y1 + 290;
    const auto fixed = [](double v) { return database::FloatToFixedText(v, database::Decimals(4)); };
    // The first window opens at X 0 to take in the captions to the left of the profile; later ones
    // begin at the profile itself.
    if (s.totalDrawingLength == 0)
      out.line("_zoom 0," + fixed(y1) + " " + ZoomCorner(x2, y2));
    else
      out.line("_zoom " + ZoomCorner(x1, y1) + " " + ZoomCorner(x2, y2));
  }
  // Without layers the column is not drawn, though its ordinal and its place on the sheet stay
  // taken.
  if (preview && !view.store().EnsureLayers(drawing, ordinal, 28)) return;

  // Read before the header is drawn: a column that opens a row reaches back to X 0 and so includes
  // the captions in its extents.
  const double left = s.rowHeaderDrawn ? s.profileStartX : 0.0;
  double top = s.sheetBottomY - distanceRow(out, frame_row::kMargin) + distanceRow(out, frame_row::kHeight);

  ProfileContext ctx(view, s, dp, target, drawing, ordinal);
  ctx.shell = run.shell;
  // The y values fall from row to row; if they do not, the table has no height and gets no header.
  if (config.tableRowTable[kLastTableRow - 1].y < config.tableRowTable[0].y)
    DrawProfileHeader(ctx, captionWidth, spacing);
  DrawDesignTerrain(ctx);
  DrawExistingTerrain(ctx);
  DrawPipelineProfile(ctx, top);
  DrawSegmentAnnotations(ctx);
  DrawTrenchDimensions(ctx);
  if (full) {
    DrawFittings(ctx);
    DrawUtilityCrossings(ctx, spacing);
    DrawProfileElements(ctx, top);
    DrawBoreholes(ctx);
  }

  if (preview)
    view.store().SetProfileExtents(drawing, ordinal, left, s.sheetBottomY - distanceRow(out, frame_row::kMargin),
                                   s.profileEndX, top, integer(profile, "N1"), integer(profile, "N2"),
                                   integer(profile, "N3"), integer(profile, "N6"), integer(profile, "N7"));

  // The next column then opens a new row with its own captions: with 3 per row, after ordinals 3,
  // 6 and 9. The test for 0 comes first because an unbroken row has no divisor.
  if (grid.perRow > 0 && ordinal % grid.perRow == 0) s.rowHeaderDrawn = false;
}

// The pending mark is set first and cleared only at the end, so a call that returns early, while
// held or with the panel hidden, leaves the view marked as out of date.
void RegenerateProfileView(ProfileSheetRun& run, ProfilePreview& preview, ProfilePreviewHost& host, bool refitX,
                           bool refitY) {
  preview.regenerationPending = true;
  if (host.RegenerationSuspended()) return;
  const bool manyProfilesChosen = run.choice.scope > 0 || run.view.output().settings.exactProfiles;
  if (host.DescriptionsFormExists() && (!host.DrawingPanelShown() || run.choice.scope > 0))
    run.host.RebuildVerticalDescriptions();
  if (!host.DrawingPanelShown()) {
    run.wait.CloseWaitNotice();
    host.RefreshSheetCaptions();
    return;
  }
  database::TDP& dp = run.cursors;
  // Short routes are redrawn without a notice, unless one is already up and needs its text
  // changed.
  if (dp.TrasaPom.recordCount() > 20 || host.WaitNoticeShown())
    run.wait.ShowWaitNotice("Regeneracja profilu nr: " + dp.WorkProfileLabel(), database::kKeepWaitLine,
                            database::kKeepWaitLine);
  dp.LocateWorkProject();
  dp.LocateWorkProfile();

  output::PreviewStore& store = run.view.store();
  const int profiles = manyProfilesChosen ? dp.ProfilePom.recordCount() : 1;
  // The store must have room for every profile before anything is drawn. If it cannot be sized,
  // the drawing is skipped, but the mark is still cleared and the view repainted.
  bool sized = !store.rows.empty() || store.EnsureDrawings(0);
  sized = sized && store.EnsureProfiles(0, profiles);
  if (sized) {
    store.ClearLayers(0, -1);
    GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  }

  dp.LocateWorkProject();
  dp.LocateWorkProfile();
  preview.regenerationPending = false;
  // Only after drawing, since the extents come from the new content.
  if (refitX || refitY) host.ComputeExtents(refitX, refitY);
  run.wait.CloseWaitNotice();
  host.RepaintProfileView();
  host.RefreshSheetCaptions();
}

}  // namespace generators
