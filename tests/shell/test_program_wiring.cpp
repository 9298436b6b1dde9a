// The links the running program binds between its windows, built offscreen
// as ProgramMain builds them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "program_windows_fixture.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_panes.h"

namespace main_form_test {
namespace {

using ProgramWiringTest = ProgramWindows;

// The tests look at the program's windows after start-up and check that the links between them are
// in place, without running any of the linked behaviour. The first follows the notices and the
// main form's handlers to the objects that serve them. The second gathers a name and a yes or no
// for each link, then compares the names of the unset ones with an empty list, so one run reports
// them together. The strength of a check depends on the link: identity where the target object is
// known, the maker's name where a default could hide a gap, and otherwise just that something is
// bound.
TEST_F(ProgramWiringTest, NoticesAndHandlersReachTheProgramsWindows) {
  // The lower libraries speak through the program's notices.
  EXPECT_EQ(app_->messages, &wiring_->notices().messages());
  // Addresses are compared, so another notice object of the same type would fail; the application
  // and the wiring must share one instance.
  EXPECT_EQ(app_->waitNotice, &wiring_->notices().waitNotice());
  EXPECT_EQ(app_->statusHint, &wiring_->notices().statusHint());
  EXPECT_EQ(wiring_->host().mainWindow(), forms_->FormMain.get());
  shell::MainForm& form = mainWindow().form();
  // A std::function is true when it holds a target. The three handlers are only tested for that
  // here and are not called.
  EXPECT_TRUE(form.HintTimerExpired);
  EXPECT_TRUE(form.ShowDatabaseError);
  EXPECT_TRUE(form.FetchText);
}


// A link holds the program's own binding, not the inert default of its
// declaration: the binding's closure is named after the routine that made it.
template <class F>
bool boundIn(const std::function<F>& link, const char* maker) {
  // The test for an empty link comes first, so a link with no target is reported as unset. The
  // search relies on the type name of a lambda containing the name of the routine it was written
  // in, as GCC and Clang produce it: a lambda made inside BindNoticeSheets matches
  // "BindNoticeSheets". Renaming such a routine means changing the strings below, and a plain
  // function pointer would not match, since its type names only the signature.
  return link && std::string(link.target_type().name()).find(maker) != std::string::npos;
}

// Every link the windows declare and the running program needs is set once
// the start-up has made the forms and bound them; a link left to a default
// would make its behaviour pass in tests that set it and do nothing in the
// program.
TEST_F(ProgramWiringTest, NoNeededLinkIsLeftUnset) {
  shell::StartupForms& f = *forms_;
  shell::MainForm& form = mainWindow().form();
  // The plug is taken from the main form itself, so the entries below describe the plug that form
  // uses and not a separate copy.
  shell::SheetFormsPlug& plug = form.FormsPlug();
  const shell::ProjectFileActions& files = app_->fileActions;
  const shell::NoticeHost& host = wiring_->host();
  // Each entry pairs the name to print on failure with a result worked out on the spot. A link
  // bound after its entry is made would still count as unset, so the start-up must be complete
  // before this point.
  std::vector<std::pair<std::string, bool>> links = {
      // The notices over the main window.
      {"NoticeHost.mainWindow", host.mainWindow() == f.FormMain.get()},
      {"NoticeHost.desktopOpen", boundIn(host.desktopOpen, "ProgramWiring")},
      {"NoticeHost.demoRunning", boundIn(host.demoRunning, "ProgramWiring")},
      {"NoticeHost.hintSwitches", boundIn(host.hintSwitches, "ProgramWiring")},
      {"NoticeHost.activeForm", boundIn(host.activeForm, "ProgramWiring")},
      {"TFormMain.activationReturnsAfterDialog", boundIn(f.FormMain->activationReturnsAfterDialog, "ProgramWiring")},
      {"NoticeHost.isSheet", boundIn(host.isSheet, "BindNoticeSheets")},
      {"NoticeHost.drawingPane", boundIn(host.drawingPane, "BindNoticeSheets")},
      {"Application.messages", app_->messages == &wiring_->notices().messages()},
      {"Application.waitNotice", app_->waitNotice == &wiring_->notices().waitNotice()},
      {"Application.statusHint", app_->statusHint == &wiring_->notices().statusHint()},
      // The main window's own links.
      {"MainForm.HintTimerExpired", bool(form.HintTimerExpired)},
      {"MainForm.ShowDatabaseError", bool(form.ShowDatabaseError)},
      {"MainForm.FetchText", boundIn(form.FetchText, "ProgramWiring")},
      {"MainForm.LoadPlanOptions", bool(form.LoadPlanOptions)},
      {"MainForm.ShowProfileViewSwitches", bool(form.ShowProfileViewSwitches)},
      {"MainForm.ApplyViewStartupSettings", bool(form.ApplyViewStartupSettings)},
      {"MainForm.RefreshHelpOverlay", bool(form.RefreshHelpOverlay)},
      {"MainForm.Sheets", form.Sheets != nullptr},
      {"MainForm.SettingsSheets", form.SettingsSheets != nullptr},
      {"MainForm.Listings", form.Listings != nullptr},
      {"MainForm.ViewSettings", form.ViewSettings == &f.Previews->FileSettings()},
      {"MainForm.ViewRange", form.ViewRange == f.Previews.get()},
      {"MainForm.Generator", form.Generator == f.FormGDR.get()},
      {"MainForm.GeneratorPanel", form.GeneratorPanel == f.FormGDR.get()},
      // The project file's commands.
      {"ProjectFileActions.OpenProjectFile", boundIn(files.OpenProjectFile, "BindProjectFileCommands")},
      {"ProjectFileActions.AppendProjectFile", boundIn(files.AppendProjectFile, "BindProjectFileCommands")},
      {"ProjectFileActions.NewProjectFile", boundIn(files.NewProjectFile, "BindProjectFileCommands")},
      {"ProjectFileActions.SaveCurrentFile", boundIn(files.SaveCurrentFile, "BindProjectFileCommands")},
      {"ProjectFileActions.SaveCommand", boundIn(files.SaveCommand, "BindProjectFileCommands")},
      {"ProjectFileActions.SaveProjectFileAs", boundIn(files.SaveProjectFileAs, "BindProjectFileCommands")},
      {"ProjectFileActions.SaveProjectFile", boundIn(files.SaveProjectFile, "BindProjectFileCommands")},
      {"ProjectFileActions.WriteRunHeader", boundIn(files.WriteRunHeader, "BindProjectFileCommands")},
      {"ProjectFileActions.ReleaseLock", boundIn(files.ReleaseLock, "BindProjectFileCommands")},
      // The data modules reach the sheets through the plug.
      {"SheetFormsPlug.sheets", plug.sheets != nullptr},
      {"SheetFormsPlug.entryFocus", plug.entryFocus != nullptr},
      {"SheetFormsPlug.routeTable", plug.routeTable == f.FormTrasa.get()},
      {"SheetFormsPlug.routeControls", plug.routeControls == f.FormTrasa.get()},
      {"SheetFormsPlug.objects", plug.objects == f.FormObiekty.get()},
      {"SheetFormsPlug.routeChangeReport", plug.routeChangeReport == &f.RouteChangeReport->Report()},
      {"SheetFormsPlug.resetAfterProfileChange", bool(plug.resetAfterProfileChange)},
      {"SheetFormsPlug.loadGeologyOptions", bool(plug.loadGeologyOptions)},
      {"SheetFormsPlug.loadSegmentOptions", bool(plug.loadSegmentOptions)},
      {"SheetFormsPlug.resetObjectsPages", bool(plug.resetObjectsPages)},
      {"SheetFormsPlug.showSegmentsConnection", bool(plug.showSegmentsConnection)},
      // The views and the drawing file.
      {"ViewRegeneration", app_->views.regeneration == f.Previews.get()},
      {"ViewsAfterTopicChange", app_->views.afterTopicChange == f.Previews.get()},
      {"PreviewStoreLayers", app_->views.storeLayers == f.Previews.get()},
      {"ViewsProfileChange", app_->views.profileChange == f.Previews.get()},
      {"ViewScales", app_->views.scales == f.Previews.get()},
      {"Application.drawingGenerators", app_->drawingGenerators == &f.FileDrawing->generators()},
      {"Application.drawingRunViews", app_->drawingRunViews == f.FileDrawing.get()},
      {"RouteChangeReport.WindowMade", bool(f.RouteChangeReport->Windows().WindowMade)},
      {"TFormMenu.FormEdytorMade", bool(f.FormMenu->FormEdytorMade)},
  };
  // Adds to the same list by reference, so entries made in the loops below are judged together
  // with the table above.
  auto add = [&links](const std::string& name, bool set) { links.emplace_back(name, set); };

  // From here on bool() tells only that a link holds some target, not which one. A link that gains
  // a default in its declaration would pass regardless and should move to boundIn.
  const forms::RouteFormLinks& route = f.FormTrasa->Links();
  add("RouteFormLinks.GeodeticXY", bool(route.GeodeticXY));
  add("RouteFormLinks.SegmentsFirstPage", bool(route.SegmentsFirstPage));
  add("RouteFormLinks.SegmentsVisible", bool(route.SegmentsVisible));
  add("RouteFormLinks.ObjectsRouteSync", bool(route.ObjectsRouteSync));
  add("RouteFormLinks.Unplug", bool(route.Unplug));
  add("RouteFormLinks.PlanDetailLevel", bool(route.PlanDetailLevel));
  add("RouteFormLinks.PlanScaleFactor", bool(route.PlanScaleFactor));
  // This one is a member of the form and not of its Links(), so it needs its own entry; the links
  // of the route keys object follow separately.
  add("TFormTrasa.RouteKeys", bool(f.FormTrasa->RouteKeys));
  // GeodeticXY and RecomputeProfileAfterCopy also occur in other link sets. The prefix in the name
  // shows which window's binding is absent.
  const forms::RouteKeyLinks& keys = f.RouteKeys->Links();
  add("RouteKeyLinks.GeodeticXY", bool(keys.GeodeticXY));
  add("RouteKeyLinks.RecomputeAllProfiles", bool(keys.RecomputeAllProfiles));
  add("RouteKeyLinks.RecomputeProfileAfterCopy", bool(keys.RecomputeProfileAfterCopy));
  add("RouteKeyLinks.RouteUpdate", bool(keys.RouteUpdate));
  // The segments sheet is checked for both Plug and Unplug, while the route sheet above has an
  // entry for Unplug alone.
  const forms::SegmentsFormLinks& segments = f.FormOdcinki->Links();
  add("SegmentsFormLinks.RecomputeAfterSettingChange", bool(segments.RecomputeAfterSettingChange));
  add("SegmentsFormLinks.RecomputeProfileAfterCopy", bool(segments.RecomputeProfileAfterCopy));
  add("SegmentsFormLinks.RangeAllClick", bool(segments.RangeAllClick));
  add("SegmentsFormLinks.Sheets", bool(segments.Sheets));
  add("SegmentsFormLinks.Plug", bool(segments.Plug));
  add("SegmentsFormLinks.Unplug", bool(segments.Unplug));
  const forms::GeologyFormLinks& geology = f.FormGeologia->Links();
  add("GeologyFormLinks.NeighbourVisible", bool(geology.NeighbourVisible));
  add("GeologyFormLinks.FocusNeighbour", bool(geology.FocusNeighbour));
  add("GeologyFormLinks.OpenObjectsForm", bool(geology.OpenObjectsForm));
  const forms::NetworkFormLinks& network = f.FormSiec->Links();
  add("NetworkFormLinks.NetworkKind", bool(network.NetworkKind));
  add("NetworkFormLinks.RefreshAfterProfileChange", bool(network.RefreshAfterProfileChange));
  add("NetworkFormLinks.ComputationStatusClick", bool(network.ComputationStatusClick));
  add("NetworkFormLinks.AddFirstProfile", bool(network.AddFirstProfile));
  add("NetworkFormLinks.ApplyRouteModel", bool(network.ApplyRouteModel));
  add("NetworkFormLinks.RegeneratePlanView", bool(network.RegeneratePlanView));
  add("NetworkFormLinks.SwitchPlanEditorOff", bool(network.SwitchPlanEditorOff));
  add("NetworkFormLinks.PlanDetailLevel", bool(network.PlanDetailLevel));
  // The generator form is also checked by identity in the table above, as the main form's
  // Generator and GeneratorPanel. Those entries cover the way to it, these the way back from it to
  // the views and settings.
  const output::GeneratorFormLinks& generator = f.FormGDR->Links();
  add("GeneratorFormLinks.RegeneratePlan", bool(generator.RegeneratePlan));
  add("GeneratorFormLinks.RegenerateProfile", bool(generator.RegenerateProfile));
  add("GeneratorFormLinks.PlanScaleItem", bool(generator.PlanScaleItem));
  add("GeneratorFormLinks.ProfileScopeItem", bool(generator.ProfileScopeItem));
  add("GeneratorFormLinks.Generate", bool(generator.Generate));
  add("GeneratorFormLinks.OpenFolderSettings", bool(generator.OpenFolderSettings));
  add("GeneratorFormLinks.ProfileSwitchChanged", bool(generator.ProfileSwitchChanged));
  add("GeneratorFormLinks.Undocked", bool(generator.Undocked));
  // Both views declare the same links but hold their own copies, so binding one leaves the other
  // unset. The loop makes 15 entries for each view, 30 in all.
  for (views::TFormView* view : {f.FormViewPlan.get(), f.FormViewProfil.get()}) {
    // The object name keeps the two sets apart in the failure text; with equal names a gap could
    // not be traced to its view.
    const std::string v = view->objectName().toStdString() + ".";
    const views::ViewWindowLinks& l = view->Links();
    add(v + "GeodeticXY", bool(l.GeodeticXY));
    add(v + "OpenSheet", bool(l.OpenSheet));
    add(v + "GenerateDrawingFile", bool(l.GenerateDrawingFile));
    add(v + "RestorePoint", bool(l.RestorePoint));
    add(v + "MainWindow", bool(l.MainWindow));
    add(v + "ConfirmConfigDefaults", bool(l.ConfirmConfigDefaults));
    add(v + "ReportConfigDefaults", bool(l.ReportConfigDefaults));
    add(v + "NetworkKind", bool(l.NetworkKind));
    add(v + "DockSettingsSheet", bool(l.DockSettingsSheet));
    add(v + "SettingsSheetExists", bool(l.SettingsSheetExists));
    add(v + "CloseSettingsSheet", bool(l.CloseSettingsSheet));
    add(v + "SetOptionsFormPrecision", bool(l.SetOptionsFormPrecision));
    add(v + "DescriptionsListExists", bool(l.DescriptionsListExists));
    add(v + "SetObjectsFormView", bool(l.SetObjectsFormView));
    // Read from the view's panes and not from its Links(), so it would be missed by a check of the
    // link structure alone.
    add(v + "explicitProfileList", bool(view->Panes().explicitProfileList));
  }

  // The registries the windows are found in: every sheet under its number,
  // and a part of the grids' auto-advance for every table whose field
  // changes move the cursor on.
  shell::MainSheetWindows& sheets = mainWindow().sheets();
  // Sheet numbers are paired with the exact window expected under them. A non-null check would
  // accept two sheets registered under each other's numbers; comparing pointers does not.
  const std::pair<std::int32_t, QWidget*> windows[] = {
      {shell::sheet::Network, f.FormSiec.get()},       {shell::sheet::Route, f.FormTrasa.get()},
      {shell::sheet::Segments, f.FormOdcinki.get()},   {shell::sheet::Objects, f.FormObiekty.get()},
      {shell::sheet::Geology, f.FormGeologia.get()},   {shell::sheet::PlanView, f.FormViewPlan.get()},
      {shell::sheet::ProfileView, f.FormViewProfil.get()}};
  // The sheet's number goes into the name, so a wrong entry among the seven can be told from the
  // rest. A new sheet needs a row in the array above to be covered.
  for (const auto& [type, window] : windows)
    add("MainSheetWindows.sheet " + std::to_string(type), sheets.sheetWindow(type) == window);
  // The entry focus belongs to the main window's sheets, so its parts are looked up in the same
  // registry the windows were just found in.
  shell::SheetEntryFocus& entry = sheets.entryFocus();
  using database::EntryTable;
  // The text beside each table serves only the failure report; the enum value is what gets looked
  // up.
  const std::pair<EntryTable, const char*> tables[] = {{EntryTable::Profile, "Profile"}, {EntryTable::Trasa, "Trasa"},
                                                       {EntryTable::Wykopy, "Wykopy"},   {EntryTable::Obiekty, "Obiekty"},
                                                       {EntryTable::Odwierty, "Odwierty"}, {EntryTable::Warstwy, "Warstwy"}};
  // HasPart is asked for six tables one by one, so a single unregistered table shows under its own
  // name.
  for (const auto& [table, name] : tables) add(std::string("SheetEntryFocus.") + name, entry.HasPart(table));
  // These two are functions on the registry itself and not parts of a table, hence the separate
  // entries.
  add("SheetEntryFocus.planXY", bool(entry.planXY));
  add("SheetEntryFocus.geodeticXY", bool(entry.geodeticXY));

  // Names are collected instead of failing at the first gap. If two links were unset, the
  // comparison below would print both names, in the order they were added.
  std::vector<std::string> unset;
  for (const auto& [name, set] : links)
    if (!set) unset.push_back(name);
  // Comparing with an empty list, and not just testing for emptiness, makes the failure print the
  // names. The total beside them shows how many entries were checked.
  EXPECT_EQ(unset, std::vector<std::string>{}) << "of " << links.size() << " links";
}

}  // namespace
}  // namespace main_form_test
