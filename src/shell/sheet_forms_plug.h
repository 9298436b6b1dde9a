#pragma once
// The plug through which the data-entry forms reach the table events of the
// data modules. The events take their form interfaces once, when they are
// bound; the forms are created later (or not at all in a test). So the
// events hold the forwarders of PluggedForms, and the forwarders ask the plug
// each time: a form set there answers, an empty place answers as no form
// would (nothing shows, nothing is checked, nothing is selected).
//
// Set the places after the forms exist and clear them before the forms go:
//   mainForm.FormsPlug().routeTable = &routeForm;

#include <functional>
#include <string>

#include "database/services/entry_focus.h"
#include "database/services/entry_form_services.h"
#include "database/services/route_table_services.h"

namespace shell {

struct SheetFormsPlug {
  database::SheetForms* sheets = nullptr;
  database::RouteTableForms* routeTable = nullptr;
  database::RouteFormControls* routeControls = nullptr;
  database::SegmentsFormControls* segments = nullptr;
  database::ObjectsFormControls* objects = nullptr;
  database::RouteChangeReport* routeChangeReport = nullptr;
  // The route form's check of a typed node name; empty: the computation's
  // own check over the project's nodes.
  database::NodeNameCheck* nodeNames = nullptr;
  // The auto-advance of the grids; empty: nothing advances.
  database::EntryFocus* entryFocus = nullptr;
  // The forms' part of a move to another profile (route form's point kind
  // back to nodes, objects form's remembered row cleared).
  std::function<void()> resetAfterProfileChange;
  // The display options of the geology sheet and of the segments sheet
  // loaded from the project's option words.
  std::function<void()> loadGeologyOptions;
  std::function<void()> loadSegmentOptions;
  // The objects sheet on its first tab and its first group.
  std::function<void()> resetObjectsPages;
  // The segments sheet's connection texts of the current profile, while it
  // shows.
  std::function<void()> showSegmentsConnection;
};

// Each interface answered by the form in the plug, or as no form would.
class PluggedForms : public database::SheetForms,
                     public database::RouteTableForms,
                     public database::RouteFormControls,
                     public database::SegmentsFormControls,
                     public database::ObjectsFormControls,
                     public database::RouteChangeReport,
                     public database::NodeNameCheck,
                     public database::EntryFocus {
 public:
  // fallbackNames: the check used while no form checks names.
  PluggedForms(const SheetFormsPlug& plug, database::NodeNameCheck& fallbackNames)
      : plug_(plug), fallbackNames_(fallbackNames) {}

  void ResetFormsAfterProfileChange() {
    if (plug_.resetAfterProfileChange) plug_.resetAfterProfileChange();
  }

  // SheetForms
  bool SheetVisible(database::SheetForm f) override { return plug_.sheets && plug_.sheets->SheetVisible(f); }
  bool SheetActive(database::SheetForm f) override { return plug_.sheets && plug_.sheets->SheetActive(f); }
  void ShowSheet(database::SheetForm f) override {
    if (plug_.sheets) plug_.sheets->ShowSheet(f);
  }
  void SetSheetExpanded(database::SheetForm f, bool expanded) override {
    if (plug_.sheets) plug_.sheets->SetSheetExpanded(f, expanded);
  }
  int ActivePage(database::SheetForm f) override { return plug_.sheets ? plug_.sheets->ActivePage(f) : 0; }
  void SelectPage(database::SheetForm f, int page) override {
    if (plug_.sheets) plug_.sheets->SelectPage(f, page);
  }
  void RepaintGrids(database::SheetForm f) override {
    if (plug_.sheets) plug_.sheets->RepaintGrids(f);
  }
  void FocusSheetGrid(database::SheetForm f) override {
    if (plug_.sheets) plug_.sheets->FocusSheetGrid(f);
  }
  void MarkAutoValues(database::SheetForm f) override {
    if (plug_.sheets) plug_.sheets->MarkAutoValues(f);
  }
  void SetupHelpOverlay(database::SheetForm f) override {
    if (plug_.sheets) plug_.sheets->SetupHelpOverlay(f);
  }
  void ToggleDescriptionsList() override {
    if (plug_.sheets) plug_.sheets->ToggleDescriptionsList();
  }

  // RouteTableForms
  database::RoutePage RouteFormPage() override {
    return plug_.routeTable ? plug_.routeTable->RouteFormPage() : database::RoutePage::Other;
  }
  int RouteSelectedFieldNumber() override { return plug_.routeTable ? plug_.routeTable->RouteSelectedFieldNumber() : 0; }
  int RoutePointKind() override { return plug_.routeTable ? plug_.routeTable->RoutePointKind() : 0; }
  void FocusRouteField(const std::string& role) override {
    if (plug_.routeTable) plug_.routeTable->FocusRouteField(role);
  }
  void ShowCoordinateImport(bool show) override {
    if (plug_.routeTable) plug_.routeTable->ShowCoordinateImport(show);
  }
  void RepaintRouteForm() override {
    if (plug_.routeTable) plug_.routeTable->RepaintRouteForm();
  }
  bool SegmentsFirstPage() override { return plug_.routeTable && plug_.routeTable->SegmentsFirstPage(); }
  std::string SymbolFileExtension() override {
    return plug_.routeTable ? plug_.routeTable->SymbolFileExtension() : ".dwg";
  }
  int RouteModelItem() override { return plug_.routeTable ? plug_.routeTable->RouteModelItem() : 0; }

  // RouteFormControls
  bool SwitchChecked(database::RouteSwitch which) override {
    return plug_.routeControls && plug_.routeControls->SwitchChecked(which);
  }
  void SetSwitch(database::RouteSwitch which, bool enabled, bool checked) override {
    if (plug_.routeControls) plug_.routeControls->SetSwitch(which, enabled, checked);
  }
  void PrepareActiveSheet() override {
    if (plug_.routeControls) plug_.routeControls->PrepareActiveSheet();
  }
  void ApplyGeodeticXY() override {
    if (plug_.routeControls) plug_.routeControls->ApplyGeodeticXY();
  }
  bool TakeDemoInsertMarker() override { return plug_.routeControls && plug_.routeControls->TakeDemoInsertMarker(); }
  void HideEntryHelpers() override {
    if (plug_.routeControls) plug_.routeControls->HideEntryHelpers();
  }

  // SegmentsFormControls
  bool OutletLevelEditing() override { return plug_.segments && plug_.segments->OutletLevelEditing(); }
  int PrecisionItem() override { return plug_.segments ? plug_.segments->PrecisionItem() : 0; }
  void SetTrenchPageVisible(bool visible) override {
    if (plug_.segments) plug_.segments->SetTrenchPageVisible(visible);
  }

  // ObjectsFormControls
  bool SyncWithRoute() override { return plug_.objects && plug_.objects->SyncWithRoute(); }
  int ObjectRange() override { return plug_.objects ? plug_.objects->ObjectRange() : 0; }
  bool RepeatPreviousNode() override { return plug_.objects && plug_.objects->RepeatPreviousNode(); }
  bool FilterObjects() override { return plug_.objects && plug_.objects->FilterObjects(); }
  void HideCoordinateEdit() override {
    if (plug_.objects) plug_.objects->HideCoordinateEdit();
  }
  void ArrangeTab() override {
    if (plug_.objects) plug_.objects->ArrangeTab();
  }
  void OpenObjectLibrary() override {
    if (plug_.objects) plug_.objects->OpenObjectLibrary();
  }

  // RouteChangeReport: without the report window the counts still add up
  // somewhere, so the relocation's arithmetic is the same.
  void ShowRouteChangeReport() override {
    if (plug_.routeChangeReport) plug_.routeChangeReport->ShowRouteChangeReport();
  }
  void ResetRouteChangeReport() override {
    if (plug_.routeChangeReport) plug_.routeChangeReport->ResetRouteChangeReport();
  }
  void AddRouteChangeReport(int slot, const database::RouteChangeEntry& entry) override {
    if (plug_.routeChangeReport) plug_.routeChangeReport->AddRouteChangeReport(slot, entry);
  }
  database::RouteChangeCounts& ReportCounts(int slot, int list) override {
    return plug_.routeChangeReport ? plug_.routeChangeReport->ReportCounts(slot, list) : counts_;
  }

  // NodeNameCheck
  bool CheckNodeNameUnique(const std::string& name) override {
    return (plug_.nodeNames ? *plug_.nodeNames : fallbackNames_).CheckNodeNameUnique(name);
  }

  // EntryFocus: with no form every table counts as in an entry of its own,
  // so the auto-advance stays where it is.
  bool EntryFlagSet(database::EntryTable t) override { return !plug_.entryFocus || plug_.entryFocus->EntryFlagSet(t); }
  bool PlanXYChecked() override { return plug_.entryFocus && plug_.entryFocus->PlanXYChecked(); }
  bool GeodeticXYChecked() override { return plug_.entryFocus && plug_.entryFocus->GeodeticXYChecked(); }
  int SelectedFieldIndex(database::EntryTable t) override {
    return plug_.entryFocus ? plug_.entryFocus->SelectedFieldIndex(t) : 0;
  }
  void FocusField(database::EntryTable t, int fieldNumber) override {
    if (plug_.entryFocus) plug_.entryFocus->FocusField(t, fieldNumber);
  }

 private:
  const SheetFormsPlug& plug_;
  database::NodeNameCheck& fallbackNames_;
  database::RouteChangeCounts counts_{};
};

}  // namespace shell
