/*
 * One object stands in for many service interfaces, so calls to different neighbours land in one
 * list in the order they happened. Overrides turn their arguments into streamable values and pass
 * them to record(), which builds one text entry; queries then return a shared answer field chosen
 * by their return type. Two things are kept beyond the text: the last generator presets, and the
 * route change counts, which callers change through a returned reference. Setters do not alter
 * what the matching queries answer.
 */
#pragma once
// Stand-in for the drawing output, generators, views, data-entry forms and
// settings sheets as the database, shell and computation call them: every
// call is recorded as "Name(arg,arg)" in order; queries answer from fields
// the test sets.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/services/drawing_output_services.h"
#include "database/services/entry_form_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/settings_sheet_services.h"
#include "database/services/view_regeneration.h"

namespace support {

// Where a method name repeats for different sheet types, the parameter type selects the overload,
// and a suffix in the recorded name tells the entries apart.
class NeighbourServicesRecorder : public database::GeneratorSettingsForm,
                                  public database::DrawingFileOutput,
                                  public database::PreviewStoreLayers,
                                  public database::ViewRegeneration,
                                  public database::ProjectFileViewSettings,
                                  public database::ViewsAfterTopicChange,
                                  public database::ViewScales,
                                  public database::ViewsProfileChange,
                                  public database::RestorePointControls,
                                  public database::SheetForms,
                                  public database::FormsProfileChange,
                                  public database::RouteFormControls,
                                  public database::NodeNameCheck,
                                  public database::RouteChangeReport,
                                  public database::ObjectsFormControls,
                                  public database::GeologyFormLabels,
                                  public database::SegmentsFormControls,
                                  public database::SettingsSheets,
                                  public database::ListingsForm {
 public:
  // The class itself does not empty this list, so a test interested in later calls alone clears it
  // first.
  std::vector<std::string> calls;
  // Answers of the queries.
  int intAnswer = 0;
  double doubleAnswer = 1.0;
  bool boolAnswer = false;
  std::string textAnswer;
  // A copy of the presets last passed in; the text entry of that call shows no arguments.
  database::GeneratorPresets presets;
  // Keyed by slot, then list. A pair appears when ReportCounts first asks for it, and
  // ResetRouteChangeReport removes them all.
  std::map<std::pair<int, int>, database::RouteChangeCounts> counts;

  // Folds over the arguments with a separator that is empty before the first and a comma after it:
  // record("SelectPage", 2, 1) gives SelectPage(2,1), and a call without arguments gives the name
  // and empty parentheses. Each argument needs a stream operator, and strings go in unquoted.
  template <typename... A>
  void record(const char* name, const A&... args) {
    // The stream's default formats apply: a bool prints as 1 or 0, while a std::uint8_t would
    // print as a character, which is why RegenerateProfileView casts its arguments to int.
    std::ostringstream s;
    s << name << "(";
    // Without arguments the fold expands to nothing and sep is not read; the attribute keeps
    // compilers from warning about that.
    [[maybe_unused]] const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ")";
    calls.push_back(s.str());
  }
  // These overloads yield the number written into the entry, so the texts a test expects depend on
  // the numeric values of the enums.
  static int n(database::PreviewWindow v) { return static_cast<int>(v); }
  static int n(database::SheetForm v) { return static_cast<int>(v); }
  static int n(database::SettingsSheet v) { return static_cast<int>(v); }

  // drawing output
  void PresetGeneratorSettings(const database::GeneratorPresets& p) override { presets = p; record("PresetGeneratorSettings"); }
  // The int queries share intAnswer, so a test that needs two different values from them must
  // change the field between the calls.
  int DrawingScaleItem() override { record("DrawingScaleItem"); return intAnswer; }
  void SetDrawingScaleItem(int item) override { record("SetDrawingScaleItem", item); }
  void ShowOutputFolder() override { record("ShowOutputFolder"); }
  std::string SymbolFileExt() override { record("SymbolFileExt"); return textAnswer; }
  void GenerateDrawingFile(database::DrawingKind kind, int flag) override { record("GenerateDrawingFile", static_cast<int>(kind), flag); }
  void ClearLayers(database::PreviewWindow view, int row, int profileIndex) override { record("ClearLayers", n(view), row, profileIndex); }
  // generators
  void RegenerateProfileView(std::uint8_t a, std::uint8_t b, std::uint8_t c) override { record("RegenerateProfileView", int(a), int(b), int(c)); }
  // A missing project is written as a word, so it cannot be mistaken for project 0:
  // RegeneratePlanView(none,1) is a forced call without a project, RegeneratePlanView(0,1) a
  // forced call for project 0.
  void RegeneratePlanView(std::optional<std::int32_t> project, bool forced) override { record("RegeneratePlanView", project ? std::to_string(*project) : "none", forced); }
  // views
  int HorizontalScaleItem() override { record("HorizontalScaleItem"); return intAnswer; }
  // HorizontalScaleItem keeps answering intAnswer afterwards, not the item set here.
  void SetHorizontalScaleItem(int item) override { record("SetHorizontalScaleItem", item); }
  int DetailLevelItem() override { record("DetailLevelItem"); return intAnswer; }
  void SetDetailLevelItem(int item) override { record("SetDetailLevelItem", item); }
  int MapFilterIndex() override { record("MapFilterIndex"); return intAnswer; }
  void SetMapFilterIndex(int index) override { record("SetMapFilterIndex", index); }
  // The dataset is neither read nor written, so a test cannot expect any placement in it.
  void SaveViewPlacement(db::Dataset&) override { record("SaveViewPlacement"); }
  void PrepareDrawingData(bool reset) override { record("PrepareDrawingData", reset); }
  void ResetViewsAfterOpen() override { record("ResetViewsAfterOpen"); }
  void ResetEditorsAfterOpenCommand() override { record("ResetEditorsAfterOpenCommand"); }
  void ResetViewsAfterNewTopic() override { record("ResetViewsAfterNewTopic"); }
  void CheckPlanFirstPoint() override { record("CheckPlanFirstPoint"); }
  void MarkViewsForRegeneration() override { record("MarkViewsForRegeneration"); }
  void UpdatePixelScale(database::PreviewWindow view) override { record("UpdatePixelScale", n(view)); }
  void RepaintProfileView(int flag) override { record("RepaintProfileView", flag); }
  // The answer is the same for each view; the view shows in the entry alone.
  bool EditorDown(database::PreviewWindow view) override { record("EditorDown", n(view)); return boolAnswer; }
  bool ImportDown(database::PreviewWindow view) override { record("ImportDown", n(view)); return boolAnswer; }
  void FindNearestRoutePoint() override { record("FindNearestRoutePoint"); }
  void RedoImportSelection() override { record("RedoImportSelection"); }
  void RepaintPlanGrid() override { record("RepaintPlanGrid"); }
  // The flags appear as digits in parameter order: true, false, true gives
  // SetRestorePointButtons(1,0,1).
  void SetRestorePointButtons(bool p, bool u, bool r) override { record("SetRestorePointButtons", p, u, r); }
  void ShowRestoreCounters(const std::string& h, const std::string& u) override { record("ShowRestoreCounters", h, u); }
  // forms
  bool SheetVisible(database::SheetForm f) override { record("SheetVisible", n(f)); return boolAnswer; }
  // Shares boolAnswer with SheetVisible, so a sheet that is visible but not active needs the field
  // changed between the two queries.
  bool SheetActive(database::SheetForm f) override { record("SheetActive", n(f)); return boolAnswer; }
  void ShowSheet(database::SheetForm f) override { record("ShowSheet", n(f)); }
  void SetSheetExpanded(database::SheetForm f, bool e) override { record("SetSheetExpanded", n(f), e); }
  int ActivePage(database::SheetForm f) override { record("ActivePage", n(f)); return intAnswer; }
  void SelectPage(database::SheetForm f, int page) override { record("SelectPage", n(f), page); }
  void RepaintGrids(database::SheetForm f) override { record("RepaintGrids", n(f)); }
  void FocusSheetGrid(database::SheetForm f) override { record("FocusSheetGrid", n(f)); }
  void MarkAutoValues(database::SheetForm f) override { record("MarkAutoValues", n(f)); }
  // The suffix keeps this entry apart from the other two SetupHelpOverlay overloads.
  void SetupHelpOverlay(database::SheetForm f) override { record("SetupHelpOverlay.form", n(f)); }
  void ToggleDescriptionsList() override { record("ToggleDescriptionsList"); }
  void ResetFormsAfterProfileChange() override { record("ResetFormsAfterProfileChange"); }
  void RecomputeProfileAfterParamChange() override { record("RecomputeProfileAfterParamChange"); }
  // Answers boolAnswer, whatever an earlier SetSwitch passed as checked.
  bool SwitchChecked(database::RouteSwitch w) override { record("SwitchChecked", static_cast<int>(w)); return boolAnswer; }
  void SetSwitch(database::RouteSwitch w, bool enabled, bool checked) override { record("SetSwitch", static_cast<int>(w), enabled, checked); }
  void PrepareActiveSheet() override { record("PrepareActiveSheet"); }
  void ApplyGeodeticXY() override { record("ApplyGeodeticXY"); }
  // Nothing is used up: repeated calls return the same answer until the test changes boolAnswer.
  bool TakeDemoInsertMarker() override { record("TakeDemoInsertMarker"); return boolAnswer; }
  void HideEntryHelpers() override { record("HideEntryHelpers"); }
  // The name is recorded but not compared with others; the result is boolAnswer, which starts as
  // false.
  bool CheckNodeNameUnique(const std::string& name) override { record("CheckNodeNameUnique", name); return boolAnswer; }
  void ShowRouteChangeReport() override { record("ShowRouteChangeReport"); }
  // Clearing the map ends the life of its elements, so a reference obtained from ReportCounts
  // before this call must not be used after it.
  void ResetRouteChangeReport() override { record("ResetRouteChangeReport"); counts.clear(); }
  // The text holds the slot and three names, for example AddRouteChangeReport(1,A,B,C).
  void AddRouteChangeReport(int slot, const database::RouteChangeEntry& e) override { record("AddRouteChangeReport", slot, e.nameA, e.nameB, e.nameC); }
  // Returns a reference into the map, so the caller's changes can be read from counts afterwards.
  // A new pair gets a value-initialised element, and adding further pairs leaves earlier
  // references valid, as std::map guarantees. The call itself is not entered in calls.
  database::RouteChangeCounts& ReportCounts(int slot, int list) override { return counts[{slot, list}]; }
  bool SyncWithRoute() override { record("SyncWithRoute"); return boolAnswer; }
  int ObjectRange() override { record("ObjectRange"); return intAnswer; }
  bool RepeatPreviousNode() override { record("RepeatPreviousNode"); return boolAnswer; }
  bool FilterObjects() override { record("FilterObjects"); return boolAnswer; }
  void ArrangeTab() override { record("ArrangeTab"); }
  void OpenObjectLibrary() override { record("OpenObjectLibrary"); }
  void HideCoordinateEdit() override { record("HideCoordinateEdit"); }
  void SetBoreholeCaption(const std::string& c) override { record("SetBoreholeCaption", c); }
  // The texts are not kept here or in SetLayerLabels, so a test can check that labels were set,
  // but not what they said.
  void SetBoreholeLabels(const std::array<std::string, 14>&) override { record("SetBoreholeLabels"); }
  void SetLayerLabels(const std::array<std::string, 21>&) override { record("SetLayerLabels"); }
  bool OutletLevelEditing() override { record("OutletLevelEditing"); return boolAnswer; }
  int PrecisionItem() override { record("PrecisionItem"); return intAnswer; }
  void SetTrenchPageVisible(bool v) override { record("SetTrenchPageVisible", v); }
  // settings
  bool SheetExists(database::SettingsSheet s) override { record("SheetExists", n(s)); return boolAnswer; }
  // Numbers of the two sheet enums may coincide: for value 2 in both, the entries are
  // SheetVisible(2) and SheetVisible.settings(2).
  bool SheetVisible(database::SettingsSheet s) override { record("SheetVisible.settings", n(s)); return boolAnswer; }
  // Opening a sheet does not change what SheetExists or SheetVisible answer; a test of code that
  // opens and then asks sets boolAnswer itself.
  void OpenSheet(database::SettingsSheet s) override { record("OpenSheet", n(s)); }
  void SetSheetExpanded(database::SettingsSheet s, bool e) override { record("SetSheetExpanded.settings", n(s), e); }
  bool DrawingConfigTabsVisible() override { record("DrawingConfigTabsVisible"); return boolAnswer; }
  void SelectDrawingConfigTab(int tab) override { record("SelectDrawingConfigTab", tab); }
  // The sheet's number comes first, so SelectPage.settings(0,3) means page 3 of sheet 0.
  void SelectPage(database::SettingsSheet s, int page) override { record("SelectPage.settings", n(s), page); }
  void RefreshOptionsSheet() override { record("RefreshOptionsSheet"); }
  void UpdateOptionControlStates() override { record("UpdateOptionControlStates"); }
  void LoadDrawingConfigPage() override { record("LoadDrawingConfigPage"); }
  void LoadTableConfigPage() override { record("LoadTableConfigPage"); }
  void ShowLayerColourSwatch(int row, int colour) override { record("ShowLayerColourSwatch", row, colour); }
  // The check state is the second digit: SetTableConfigCheck(4,1) sets box 4 and
  // SetTableConfigCheck(4,0) clears it.
  void SetTableConfigCheck(int box, bool checked) override { record("SetTableConfigCheck", box, checked); }
  void SetupHelpOverlay(database::SettingsSheet s) override { record("SetupHelpOverlay.settings", n(s)); }
  void ShowListings(database::ListingMode mode) override { record("ShowListings", static_cast<int>(mode)); }
  void ResetListingsForProject(const std::string& fileName) override { record("ResetListingsForProject", fileName); }
  void PrepareListingsDialog() override { record("PrepareListingsDialog"); }
  // Takes no sheet, so the entry reads SetupHelpOverlay.listings() with empty parentheses.
  void SetupHelpOverlay() override { record("SetupHelpOverlay.listings"); }
};

}  // namespace support
