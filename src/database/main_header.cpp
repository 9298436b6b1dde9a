/*
 * Gathers the connection summary of a profile and refreshes the project header, handing the
 * results to view interfaces. BuildProfileConnection only collects texts and counts;
 * ShowProfileConnection passes them on. RefreshMainHeader runs its loaders and counts under
 * BusyFlag. The cursors belong to the caller's TDP, so the position or filter left on them matters
 * afterwards.
 */
#include "database/main_header.h"

namespace database {

namespace {

// Walks to the end of the cursor and leaves it there; reposition before reading a field.
int countWhere(db::Dataset& ds, std::string_view field, std::string_view value) {
  int n = 0;
  for (ds.first(); !ds.eof(); ds.next())
    if (ds.field(field).asString() == value) ++n;
  return n;
}

}  // namespace

ProfileConnectionSummary BuildProfileConnection(TDP& dp, db::Dataset& profile, const OptionFlagTable& optionFlags) {
  ProfileConnectionSummary s;
  using Visible = std::array<bool, 4>;
  // The first match decides, so the order matters: with N11 filled, N2 = 4 and N3 = 0 the
  // collector caption is chosen whatever N7 holds. The N2 branch leaves dataLabelsVisible as the
  // new summary has it.
  if (profile.field("N11").asString().empty()) {
    s.connectionCaption = "Kolektor nr: ";
    s.dataLabelsVisible = Visible{false, false, false, false};
  } else if (profile.field("N2").asInteger() == 0) {
    s.connectionCaption = "Profil odłączony: ";
  } else if (profile.field("N3").asInteger() == 0) {
    s.connectionCaption = "Włączenie do kolektora nr: ";
    s.dataLabelsVisible = Visible{false, false, false, false};
  } else if (profile.field("N7").asInteger() == 0) {
    s.connectionCaption = "Włącz. do odgałęzienia nr: ";
    s.dataLabelsVisible = Visible{true, false, true, false};
  } else {
    s.connectionCaption = "Włączenie do przyłącza nr: ";
    s.dataLabelsVisible = Visible{true, true, true, true};
  }

  // For "K" the run counts from the profile's end, so the start and end level captions change
  // places with it.
  if (TypeLetterOf(profile, optionFlags) != "K") {
    s.runCaption = "od początku profilu";
    s.startLevelCaption = "Rz. pocz.";
    s.endLevelCaption = "Rz. końc.";
  } else {
    s.runCaption = "od końca profilu";
    s.startLevelCaption = "Rz. końc.";
    s.endLevelCaption = "Rz. pocz.";
  }

  s.profileLabel = dp.WorkProfileLabel();
  s.profileStatus = profile.field("N2").asInteger() <= 0   ? "Kolektor"
                    : profile.field("N3").asInteger() <= 0 ? "Odgałęzienie"
                                                           : "Przyłącze";

  s.connectionPointCount = countWhere(dp.TrasaPom, "N9", "PW");
  s.nodeCount = dp.TrasaPom.recordCount();
  // countWhere left the cursor past the last node, and the outlet is read from the first.
  dp.TrasaPom.first();
  s.outlet = dp.TrasaPom.isEmpty() ? std::string() : dp.TrasaPom.field("N11").asString();

  for (dp.ObiektyPom.first(); !dp.ObiektyPom.eof(); dp.ObiektyPom.next()) {
    const std::string id = dp.ObiektyPom.field("N9").asString();
    if (id == "uzbr") ++s.utilityCount;
    if (id == "arm") ++s.fittingCount;
    if (id == "elem") ++s.elementCount;
  }
  return s;
}

void ShowProfileConnection(TDP& dp, db::Dataset& profile, const OptionFlagTable& optionFlags,
                           ProfileConnectionView& view) {
  view.ShowProfileConnection(BuildProfileConnection(dp, profile, optionFlags));
}

void RefreshMainHeader(TDP& dp, MainWindowState& state, MainHeaderServices& services) {
  if (state.BusyFlag) return;
  // The flag was 0 here, so a normal return, the empty-project one included, restores 0 and runs
  // WhenNoLongerBusy if one is set.
  BusyScope busy(state);
  if (dp.ProjektyPom.isEmpty()) {
    services.header.ShowEmptyHeader();
    return;
  }
  services.header.ShowProjectCounts(dp.ProjektyPom.recordCount(), dp.ProfilePom.recordCount());
  services.header.ShowDesktopCaption();
  services.drawingConfig.LoadDrawingConfig();
  services.options.LoadProjectOptionControls();
  services.options.LoadGeologyOptionControls();
  services.options.LoadSegmentOptionControls();
  services.options.LoadPlanOptionControls();
  // The scope keeps its own copy of the old value, so setting the flag again does not change what
  // is restored.
  state.BusyFlag = 1;  // the loaders cleared it

  std::array<int, 4> counts{};
  for (int kind = 0; kind < 4; ++kind) {
    // Each pass replaces the filter of the same cursor, so counts[2] holds the records with N1 = 2
    // alone.
    dp.CfgTxtPom.setFilter("N1 = " + std::to_string(kind));
    dp.CfgTxtPom.setFiltered(true);
    counts[static_cast<std::size_t>(kind)] = dp.CfgTxtPom.recordCount();
  }
  dp.CfgTxtPom.setFiltered(false);
  services.header.ShowDescriptionCounts(counts);

  if (services.options.DrawingOptionsSheetVisible()) services.options.UpdateOptionControlStates();
  services.header.ShowProjectSwitches();
  services.header.ApplyRouteModel();
}

}  // namespace database
