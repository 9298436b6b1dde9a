/*
 * Carries out the main window's commands on the working sheets: opening, closing, focusing,
 * captions, saved layout and shade. SheetToggle asks SheetWindows to show a sheet, and the sheet's
 * show handler is expected to call back into PlaceSheetForm, which clears other windows away and
 * takes the slot. CloseSheetsForAccess leaves in SheetOpenMask the sheets it closed, in the form
 * OpenSheetsByMask takes. Sheet numbers are shared by the masks, the "K" switches and the layout
 * field names, so renumbering a sheet affects all three. Modules reached through Application may
 * be null or their tables closed, and the methods test for that before use.
 */
#include "shell/sheet_commands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/main_window_state.h"
#include "database/tables_config.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/main_form_project_list.h"
#include "shell/sheet_captions.h"
#include "shell/sheet_placement.h"

namespace shell {

namespace {

constexpr std::int32_t kDataSheets[] = {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects, sheet::Geology};

// A range test, so it holds only while the data sheets have consecutive numbers from Network to
// Geology.
bool isDataSheet(std::int32_t type) { return type >= sheet::Network && type <= sheet::Geology; }

// The sheet's number is also the number of its setting: type 2 gives "K2", type 6 gives "K6". Call
// it only for types that passed isDataSheet.
database::ConfigInt autoAdvanceSwitch(std::int32_t type) { return {'K', static_cast<int>(type)}; }

}  // namespace

// An unknown type gives an empty string, not null, so the result can go straight into a
// std::string.
const char* SheetGroupName(std::int32_t type) {
  switch (type) {
    case sheet::Network: return sheet_name::Network;
    case sheet::Route: return sheet_name::Route;
    case sheet::Segments: return sheet_name::Segments;
    case sheet::Objects: return sheet_name::Objects;
    case sheet::Geology: return sheet_name::Geology;
    case sheet::PlanView: return sheet_name::PlanView;
    case sheet::ProfileView: return sheet_name::ProfileView;
    default: return "";
  }
}

// The three references are kept, so their objects must outlive this one. The settings windows
// arrive later through SetSettingsWindows; until then settings_ is null and the methods using it
// skip that part.
SheetCommands::SheetCommands(Application& app, MainForm& form, SheetWindows& windows)
    : app_(app), form_(form), windows_(windows) {}

// Without an open configuration the rule is 0, which PlaceSheetForm takes as "close nothing".
std::int32_t SheetCommands::accessRule() const {
  return app_.dmc && app_.dmc->Config.isOpen() ? app_.dmc->settings().integerOr(database::cfg::SheetAccessRule, 0)
                                                : 0;
}

// A reference to the live slots, not a copy: what the caller changes here is what the next
// PlaceSheetForm works with.
SheetSlotArray& SheetCommands::SheetSlots() { return app_.form.SheetSlots; }
std::int32_t SheetCommands::SheetTop() const { return app_.form.BarHeight; }
std::int32_t SheetCommands::SheetHeight() const { return app_.form.LowerSlotStep; }

// The other windows go first and the slot is taken last. The access rule is applied only for types
// above Network and below 7, so opening the network sheet or a view closes no other sheet by that
// rule.
void SheetCommands::PlaceSheetForm(std::int32_t type) {
  CloseAuxPanels();
  if (accessRule() > 0 && type > sheet::Network && type < 7) CloseSheetsForAccess(type);
  // Null stands for "no settings to read" and is handed on to SheetPlacementSetting as such.
  const database::ConfigSettings* config = app_.dmc && app_.dmc->Config.isOpen() ? &app_.dmc->settings() : nullptr;
  TakeSheetSlot(app_.form.SheetSlots, app_.form.BarHeight, app_.form.LowerSlotStep, type,
                SheetPlacementSetting(config, type));
}

void SheetCommands::CloseSheetsForAccess(std::int32_t a) {
  // Cleared first, so the bits set below come from this call alone and none is left over from an
  // earlier closing.
  app_.form.SheetOpenMask = 0;
  if (a == 0 && windows_.RouteChangeReportShown()) windows_.CloseRouteChangeReport();
  const std::uint32_t closing = SheetsClosedForAccess(a, accessRule());
  for (std::int32_t type : kMaskedSheets) {
    // A sheet that should close but is not shown gets no bit; otherwise a later OpenSheetsByMask
    // would open a sheet the user had not had open.
    if (!(closing & SheetOpenBit(type)) || !windows_.SheetShown(type)) continue;
    windows_.CloseSheet(type);
    app_.form.SheetOpenMask |= SheetOpenBit(type);
  }
  // The report speaks of the topic the sheets showed.
  for (AuxiliaryWindows* w : std::vector<AuxiliaryWindows*>(auxiliary_)) w->CloseProjectCheckReport();
  // Skipped while the state is busy, because the refresh also re-reads the tables of the shown
  // sheets.
  if (!app_.state.BusyFlag) RefreshSheetCaptions();
}

void SheetCommands::CloseAuxPanels() {
  // A copy: a panel's close may bring its owner's registration along.
  for (AuxiliaryWindows* w : std::vector<AuxiliaryWindows*>(auxiliary_)) w->CloseAuxPanels();
  windows_.CloseProgramGuide();
}

// Null and repeated registrations are ignored, so an owner's panels are asked to close once per
// pass. The pointer is not owned: the owner has to call RemoveAuxiliaryWindows before it is
// destroyed, or the next closing would call a dead object.
void SheetCommands::AddAuxiliaryWindows(AuxiliaryWindows* windows) {
  if (windows && std::find(auxiliary_.begin(), auxiliary_.end(), windows) == auxiliary_.end())
    auxiliary_.push_back(windows);
}

// Removing a pointer that was never registered changes nothing.
void SheetCommands::RemoveAuxiliaryWindows(AuxiliaryWindows* windows) {
  auxiliary_.erase(std::remove(auxiliary_.begin(), auxiliary_.end(), windows), auxiliary_.end());
}

// Goes through SheetToggle, so the checks for a profile apply here too. The mask should name
// sheets that are closed now, since a toggle focuses or closes one that is shown.
void SheetCommands::OpenSheetsByMask(std::uint32_t mask) {
  for (std::int32_t type : kMaskedSheets)
    if (mask & SheetOpenBit(type)) SheetToggle(type);
}

void SheetCommands::SheetToggle(std::int32_t type) {
  if (windows_.SheetShown(type)) {
    // Pressing a group button makes the main window the active one, so a shown sheet closes then
    // as well as when it is itself active. Only when some other window is active is the sheet
    // brought forward instead.
    if (windows_.SheetIsActiveWindow(type) || windows_.MainWindowIsActive())
      windows_.CloseSheet(type);
    else
      windows_.FocusSheet(type);
    return;
  }
  // Route, segments, objects and geology show data of one profile, so they open only if
  // RequireProfile agrees. The network sheet and the two views pass without this check.
  if (type >= sheet::Route && type <= sheet::Geology) {
    MainFormProjectList* list = form_.ProjectList();
    if (!list || !list->RequireProfile()) return;
  }
  // The shade is taken off before the sheet appears, because from here on something is open on the
  // main window.
  windows_.SetMainFormShade(false);
  windows_.ShowSheet(type);
  // Showing a sheet may cover the report, so a report that is open gets the focus back.
  if (windows_.RouteChangeReportShown()) windows_.FocusRouteChangeReport();
}

// Unlike SheetToggle this never closes a sheet and does not ask for a profile; a caller that needs
// one must check it first.
void SheetCommands::ShowOrFocusSheet(std::int32_t type) {
  if (windows_.SheetShown(type)) {
    windows_.FocusSheet(type);
    return;
  }
  windows_.SetMainFormShade(false);
  windows_.ShowSheet(type);
}

void SheetCommands::ExpandActiveSheet() {
  if (settings_)
    for (database::SettingsSheet s : {database::SettingsSheet::DrawingConfig, database::SettingsSheet::DrawingOptions,
                                      database::SettingsSheet::TableConfig})
      if (settings_->SettingsSheetExists(s)) {
        if (settings_->SettingsSheetIsActiveWindow(s)) settings_->ToggleSettingsSheetSize(s);
        return;
      }
  // Only one window can be active, so the first match ends the search. With no match F11 does
  // nothing.
  for (std::int32_t type : {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects, sheet::Geology,
                            sheet::PlanView, sheet::ProfileView})
    if (windows_.SheetShown(type) && windows_.SheetIsActiveWindow(type)) {
      windows_.ToggleSheetSize(type);
      return;
    }
}

// Each check returns before the next step has an effect: without a project nothing is closed or
// focused. If the sheet cannot be made, the auxiliary panels are already closed and the focus is
// already on the project grid.
void SheetCommands::SettingsSheetCommand(database::SettingsSheet sheet) {
  if (!settings_) return;
  MainFormProjectList* list = form_.ProjectList();
  if (!list || !list->RequireProject()) return;
  CloseAuxPanels();
  form_.HideStartupStatus();
  settings_->FocusProjectGrid();
  // CreateSettingsSheet runs only when the sheet does not exist yet; an existing one is used
  // again.
  if (!settings_->SettingsSheetExists(sheet) && !settings_->CreateSettingsSheet(sheet)) return;
  // The test is on the panel, not the sheet, because the panel may be docked in a preview window.
  // In that case the sheet is not the active window and the command ends in FocusSettingsSheet.
  if (!settings_->SettingsPanelShown(sheet))
    settings_->ShowSettingsSheet(sheet);
  else if (settings_->SettingsSheetIsActiveWindow(sheet))
    settings_->CloseSettingsSheet(sheet);
  else
    settings_->FocusSettingsSheet(sheet);
}

void SheetCommands::CloseOtherConfigForms(std::int32_t type) {
  if (!settings_) return;
  const std::pair<database::SettingsSheet, std::int32_t> sheets[] = {
      {database::SettingsSheet::DrawingConfig, config_sheet::DrawingConfig},
      {database::SettingsSheet::DrawingOptions, config_sheet::DrawingOptions},
      {database::SettingsSheet::TableConfig, config_sheet::TableConfig}};
  // Each settings sheet is paired with its own number, and the one equal to `type` is spared: 12
  // leaves the drawing options open, while 0 matches none of 11 to 13 and spares nothing.
  for (auto [sheet, own] : sheets)
    if (type != own && settings_->SettingsSheetExists(sheet) && settings_->SettingsPanelShown(sheet))
      settings_->CloseSettingsSheet(sheet);
}

void SheetCommands::ToggleShowAutoValues() {
  // Any non-zero value counts as on and becomes 0. The flag is flipped before the repaint, so the
  // grids are redrawn with the new value already in place.
  app_.form.ShowAutoValues = app_.form.ShowAutoValues ? 0 : 1;
  RepaintSheetGrids();
}

void SheetCommands::ToggleAutoAdvance(std::int32_t type) {
  // The type is checked first because it becomes the number of the "K" field: a view's number
  // would reach a setting that is no auto-advance switch.
  if (!isDataSheet(type) || !app_.dmc || !app_.dmc->Config.isOpen()) return;
  {
    database::BusyScope busy(app_.state);
    database::ConfigSettings& config = app_.dmc->settings();
    const database::ConfigInt field = autoAdvanceSwitch(type);
    // A missing value reads as 0 and so becomes 1; any non-zero value goes back to 0.
    config.setInteger(field, config.integerOr(field, 0) == 0 ? 1 : 0);
    config.post();
    // Comes after the post because the captions read the switch back from the settings. It stays
    // inside the block so that the busy scope ends only when the captions are done.
    RefreshSheetCaptions();
  }
}

// Gives an empty caption while the projects table is closed. The desktop's text comes from the
// main form; every other name is composed from freshly gathered facts.
std::string SheetCommands::BuildSheetCaption(const std::string& name) {
  if (!app_.dm || !app_.dm->Projekty.isOpen()) return {};
  if (name == sheet_name::Desktop) return form_.DesktopCaption();
  return ComposeSheetCaption(name, GatherSheetCaptionFacts(app_, name, windows_.SegmentsTrenchPageActive()));
}

void SheetCommands::RefreshSheetCaptions() {
  form_.RebuildDesktopCaption();
  if (!app_.dm) return;
  database::TDM& dm = *app_.dm;
  // A pending entry is never thrown away by a caption refresh.
  auto reread = [](db::Dataset& table, bool evenInserting = false) {
    // A closed table has nothing to re-read, and a record in Edit state blocks the re-read for
    // every table. `evenInserting` lifts the block for Insert state only, and the segments sheet
    // alone asks for it.
    if (!table.isOpen() || table.state() == db::DatasetState::Edit) return;
    if (!evenInserting && table.state() == db::DatasetState::Insert) return;
    table.refresh();
  };
  for (std::int32_t type : kMaskedSheets) {
    if (!windows_.SheetShown(type)) continue;
    windows_.SetSheetCaption(type, BuildSheetCaption(SheetGroupName(type)));
    // The types without a case, the network sheet among them, get a new caption but no re-read
    // here.
    switch (type) {
      case sheet::Route: reread(dm.Trasa); break;
      case sheet::Segments: reread(dm.Wykopy, true); break;
      case sheet::Objects: reread(dm.Obiekty); break;
      case sheet::Geology:
        reread(dm.Odwierty);
        reread(dm.Warstwy);
        break;
      default: break;
    }
  }
  // The list counts the descriptions it shows: those its rebuild made and
  // its filter leaves, which the table holds only once it is read again.
  if (windows_.SheetShown(sheet::DescriptionsList)) {
    reread(dm.Opisy);
    windows_.SetSheetCaption(sheet::DescriptionsList, BuildSheetCaption(sheet_name::Descriptions));
  }
}

// Runs over the data sheets only; the plan and profile views are not asked to repaint.
void SheetCommands::RepaintSheetGrids() {
  for (std::int32_t type : kDataSheets)
    if (windows_.SheetShown(type)) windows_.RepaintSheetGrids(type);
}

namespace {

constexpr std::int32_t kLayoutSheets[] = {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects,
                                          sheet::Geology};

// The plan and profile views keep their layout under the numbers 7 and 8.
constexpr std::pair<std::int32_t, std::int32_t> kLayoutViews[] = {{sheet::PlanView, 7}, {sheet::ProfileView, 8}};
// The two values are bits of one field: 3 means expanded and maximised at once, so they must be
// tested with "&" and not compared.
constexpr std::int64_t kViewExpanded = 1;
constexpr std::int64_t kViewMaximised = 2;

// "TF" + the sheet's number + the digit: 0 expanded, 1..4 left, top, width,
// height, 5 open.
std::string layoutField(std::int32_t type, int digit) { return "TF" + std::to_string(type * 10 + digit); }

// The layout table is left open or closed as it was found, also when an
// error interrupts.
class LayoutTable {
 public:
  // Moves to the first record even when the table was already open, because the layout is kept in
  // that one row. The position an earlier user had in the table is not restored.
  explicit LayoutTable(db::Dataset& table) : table_(table), wasOpen_(table.isOpen()) {
    if (!wasOpen_) table_.open();
    table_.first();
  }
  ~LayoutTable() {
    // Still editing at this point means the post was not reached, for example after an exception.
    // The half-filled row is dropped before the table may be closed.
    if (table_.isEditing()) table_.cancel();
    if (!wasOpen_) table_.close();
  }
  // A copy would cancel and close the same table a second time, so copying is ruled out.
  LayoutTable(const LayoutTable&) = delete;
  LayoutTable& operator=(const LayoutTable&) = delete;
  db::Dataset& operator*() { return table_; }

 private:
  db::Dataset& table_;
  bool wasOpen_;
};

}  // namespace

// Fills one row and posts it once at the end, so an error on the way leaves the stored arrangement
// as it was: the guard's destructor cancels the edit.
void SheetCommands::SaveWindowLayout(bool sheetPositions) {
  if (!app_.dmt) return;
  LayoutTable guard(app_.dmt->Wymiary);
  db::Dataset& t = *guard;
  // A layout file without its row gets one: the arrangement is not lost.
  if (t.isEmpty())
    t.append();
  else
    t.edit();
  // Field "TF10" is written the other way round from the flag: 1 means that the desktop is not
  // open, 0 that it is.
  auto set = [&t](const std::string& field, std::int64_t value) { t.field(field).setAsInteger(value); };
  set("TF10", app_.form.DesktopOpen ? 0 : 1);
  // The field names come from the sheet's own number: type 3 writes "TF30" and "TF35", and with
  // positions "TF31" to "TF34" as well.
  for (std::int32_t type : kLayoutSheets) {
    set(layoutField(type, 0), windows_.SheetExpanded(type) ? 1 : 0);
    set(layoutField(type, 5), windows_.SheetShown(type) ? 1 : 0);
    // Without positions the fields 1 to 4 are not touched and an existing row keeps the places
    // saved earlier.
    if (!sheetPositions) continue;
    const WindowGeometry g = windows_.SheetGeometry(type);
    set(layoutField(type, 1), g.left);
    set(layoutField(type, 2), g.top);
    set(layoutField(type, 3), g.width);
    set(layoutField(type, 4), g.height);
  }
  // The views: bit value 1 expanded, 2 maximised; a maximised view keeps
  // the coordinates it had before.
  for (auto [type, row] : kLayoutViews) {
    std::int64_t flag = windows_.SheetExpanded(type) ? 1 : 0;
    set(layoutField(row, 5), windows_.SheetShown(type) ? 1 : 0);
    // A view's maximised bit belongs to its position: without `sheetPositions` the flag is just 0
    // or 1, whatever the window's state.
    if (sheetPositions) {
      if (windows_.SheetMaximised(type)) {
        flag += 2;
      } else {
        // Read only for a view that is not maximised; a maximised one would report the size of the
        // screen and overwrite the place it should return to.
        const WindowGeometry g = windows_.SheetGeometry(type);
        set(layoutField(row, 1), g.left);
        set(layoutField(row, 2), g.top);
        set(layoutField(row, 3), g.width);
        set(layoutField(row, 4), g.height);
      }
    }
    set(layoutField(row, 0), flag);
  }
  const WindowGeometry main = windows_.MainWindowGeometry();
  set("TF11", main.left);
  set("TF12", main.top);
  set("TF13", main.width);
  set("TF14", main.height);
  t.post();
}

// Works in a fixed order: places first, then expanding and maximising, and the reopening last.
// Without a layout row nothing is changed and no sheet is opened.
void SheetCommands::RestoreWindowLayout(bool atStartup) {
  if (!app_.dmt) return;
  // Filled while the table is held and used after the inner block, so that the guard has released
  // the table before any sheet opens and runs its show handler.
  std::vector<std::int32_t> reopen;
  {
    LayoutTable guard(app_.dmt->Wymiary);
    db::Dataset& t = *guard;
    if (t.isEmpty()) return;
    auto get = [&t](const std::string& field) { return t.field(field).asInteger(); };
    for (std::int32_t type : kLayoutSheets) {
      const WindowGeometry g{static_cast<int>(get(layoutField(type, 1))), static_cast<int>(get(layoutField(type, 2))),
                             static_cast<int>(get(layoutField(type, 3))), static_cast<int>(get(layoutField(type, 4)))};
      // A width or height of 0 means that no place was saved; the sheet then stays where it is
      // instead of shrinking to nothing.
      if (g.width > 0 && g.height > 0) windows_.SetSheetGeometry(type, g);
    }
    const database::ConfigSettings* config =
        app_.dmc && app_.dmc->Config.isOpen() ? &app_.dmc->settings() : nullptr;
    // Placed by the main window's edge, a view keeps the size it is given.
    const bool sizesKept = !config || config->integerOr(database::cfg::SynchroniseSheetPlacement, 0) == 0;
    for (auto [type, row] : kLayoutViews) {
      WindowGeometry g{static_cast<int>(get(layoutField(row, 1))), static_cast<int>(get(layoutField(row, 2))),
                       static_cast<int>(get(layoutField(row, 3))), static_cast<int>(get(layoutField(row, 4)))};
      if (g.width <= 0 || g.height <= 0) continue;
      // Only the left and top come from the row then; width and height are taken from the view as
      // it stands now.
      if (!sizesKept) {
        const WindowGeometry now = windows_.SheetGeometry(type);
        g.width = now.width;
        g.height = now.height;
      }
      windows_.SetSheetGeometry(type, g);
    }
    // ToggleSheetSize is a button press, not a setter, hence the look at the present state first:
    // pressing it on an expanded sheet would collapse it. A stored 0 does not collapse a sheet
    // that is expanded.
    for (std::int32_t type : kLayoutSheets)
      if (get(layoutField(type, 0)) > 0 && !windows_.SheetExpanded(type)) windows_.ToggleSheetSize(type);
    for (auto [type, row] : kLayoutViews) {
      const std::int64_t flag = get(layoutField(row, 0));
      if ((flag & kViewExpanded) != 0 && !windows_.SheetExpanded(type)) windows_.ToggleSheetSize(type);
      if ((flag & kViewMaximised) != 0) windows_.MaximiseSheet(type);
    }
    // At start-up both settings must agree, and without an open configuration nothing reopens.
    // Called later, the method reopens whatever the row marks as open.
    const bool reopens = !atStartup || (config && config->integerOr(database::cfg::RestorePreviousSession, 0) > 0 &&
                                        config->integerOr(database::cfg::StartMode, 0) == 2);
    if (reopens) {
      for (std::int32_t type : kLayoutSheets)
        if (get(layoutField(type, 5)) > 0) reopen.push_back(type);
      for (auto [type, row] : kLayoutViews)
        if (get(layoutField(row, 5)) > 0) reopen.push_back(type);
    }
  }
  // Opened through SheetToggle, data sheets before views, so a sheet that needs a profile stays
  // closed when there is none.
  for (std::int32_t type : reopen) SheetToggle(type);
}

// Only an explicit Yes lets the copy go on; any other answer counts as a refusal.
bool SheetCommands::ConfirmCopyUp() {
  return app_.boundMessages().AskYesNo(sheet_text::CopyCaption, sheet_text::CopyUp, sheet_text::CopyContinue) ==
         database::DialogAnswer::Yes;
}

bool SheetCommands::ConfirmCopyDown() {
  return app_.boundMessages().AskYesNo(sheet_text::CopyCaption, sheet_text::CopyDown, sheet_text::CopyContinue) ==
         database::DialogAnswer::Yes;
}

bool SheetCommands::ConfirmRowDelete() {
  return app_.boundMessages().AskYesNo(sheet_text::RowDeleteCaption, sheet_text::RowDelete,
                                       sheet_text::RowDeleteFinal) == database::DialogAnswer::Yes;
}

// True means "go ahead", which is also the answer when no question is put: with the configuration
// closed or "P4" other than 1 the caller proceeds unasked.
bool SheetCommands::ConfirmConfigDefaults(bool take, const std::string& what) {
  // "P4" also switches the warnings' hints: one switch for the cautious user.
  constexpr database::ConfigInt askBeforeDefaults{'P', 4};
  if (!app_.dmc || !app_.dmc->Config.isOpen() || app_.dmc->settings().integerOr(askBeforeDefaults, 0) != 1)
    return true;
  const std::string line = take ? "Czy zastąpić bieżące ustawienia: " + what + " wartościami domyślnymi?"
                                : "Czy zapisać bieżące ustawienia: " + what + " jako domyślne?";
  return app_.boundMessages().AskYesNo(sheet_text::DefaultsCaption, line, "") == database::DialogAnswer::Yes;
}

void SheetCommands::ReportConfigDefaults(bool taken, const std::string& what) {
  static const char* const words[] = {"sieci grawitacyjnej.", "sieci ciśnieniowej.", "sieci cieplnej.",
                                      "sieci gazowej."};
  const int item = form_.ConfigItemIndex();
  // The index may lie outside the four names, for instance -1 for no selection; the range check
  // keeps it from reading beyond the array.
  const std::string word = item >= 0 && item < 4 ? words[item] : "";
  // Marked before the test for the hint service, so taken defaults count as a change even where no
  // hint can be shown. Storing defaults leaves the topic's own data alone and marks nothing.
  if (taken) app_.topicChanges.MarkTopicModified(true);
  if (!app_.statusHint) return;
  app_.statusHint->ShowStatusHint(database::HintKind::Notice,
                                  "Wartości konfiguracyjne: " + what +
                                      (taken ? " pobrane zostały z zestawu dla " : " zapisane zostały w zestawie dla ") +
                                      word);
}

void SheetCommands::CancelCommand() {
  if (app_.state.DemoRunning) {
    if (app_.boundMessages().AskYesNo(sheet_text::DemoCaption, "", sheet_text::DemoQuestion) ==
        database::DialogAnswer::Yes)
      app_.state.DemoStep = 100;
    app_.state.DemoRunning = 0;
  }
  CloseAuxPanels();
  if (app_.dm) {
    database::TDM& dm = *app_.dm;
    // Only tables that are open and hold a pending edit or insert are cancelled; the rest keep
    // their state.
    for (db::Dataset* table : {&dm.Projekty, &dm.CfgDwg1, &dm.CfgDwg2, &dm.CfgTxt, &dm.Profile, &dm.Trasa,
                               &dm.Obiekty, &dm.Warstwy, &dm.Odwierty, &dm.Wykopy})
      if (table->isOpen() && table->isEditing()) table->cancel();
  }
  // The template tables belong to another module, which may exist without the main one, so it is
  // tested separately.
  if (app_.dmt)
    for (db::Dataset* table : {&app_.dmt->Zestaw, &app_.dmt->Dane})
      if (table->isOpen() && table->isEditing()) table->cancel();
  // The form controls are null while their form is not plugged in, so each is tested before it is
  // used.
  if (database::RouteFormControls* route = form_.FormsPlug().routeControls) route->HideEntryHelpers();
  if (database::ObjectsFormControls* objects = form_.FormsPlug().objects) objects->HideCoordinateEdit();
  if (app_.statusHint) app_.statusHint->HideStatusHint();
}

// The main window turns silver only when the desktop and all the sheets asked about are closed. A
// settings sheet counts as open as soon as it exists, even if its panel is not showing.
void SheetCommands::UpdateMainFormShade() {
  bool open = app_.form.DesktopOpen != 0;
  for (std::int32_t type : kMaskedSheets) open = open || windows_.SheetShown(type);
  if (settings_)
    for (database::SettingsSheet s : {database::SettingsSheet::DrawingConfig, database::SettingsSheet::DrawingOptions,
                                      database::SettingsSheet::TableConfig})
      open = open || settings_->SettingsSheetExists(s);
  open = open || windows_.SheetShown(config_sheet::DescriptionsList);
  windows_.SetMainFormShade(!open);
  FocusCurrentSheet();
}

// Tries the current sheet first, then any shown sheet, and the main window last.
void SheetCommands::FocusCurrentSheet() {
  const std::int32_t current = app_.form.SheetType;
  // A type without a bit in the mask is no working sheet, and the test on the bit comes first so
  // that SheetShown is not asked about it.
  const bool focused = SheetOpenBit(current) != 0 && windows_.SheetShown(current);
  if (focused) windows_.FocusSheet(current);
  // When the current type equals the previous one, the focus is left where it is even if that
  // sheet is not shown. The help sheet is set to 1 only if the main window is the active one.
  if (focused || current == app_.form.PreviousSheetType) {
    if (windows_.MainWindowIsActive()) windows_.SetHelpSheetNumber(1);
    return;
  }
  // Searched from the profile view back to the network sheet, so with the route and geology sheets
  // open geology gets the focus.
  for (std::int32_t type : {sheet::ProfileView, sheet::PlanView, sheet::Geology, sheet::Objects, sheet::Segments,
                            sheet::Route, sheet::Network})
    if (windows_.SheetShown(type)) {
      windows_.FocusSheet(type);
      return;
    }
  windows_.FocusMainWindow();
  windows_.SetHelpSheetNumber(1);
}

}  // namespace shell
