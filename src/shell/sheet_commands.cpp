#include "shell/sheet_commands.h"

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

bool isDataSheet(std::int32_t type) { return type >= sheet::Network && type <= sheet::Geology; }

database::ConfigInt autoAdvanceSwitch(std::int32_t type) { return {'K', static_cast<int>(type)}; }

}  // namespace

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

SheetCommands::SheetCommands(Application& app, MainForm& form, SheetWindows& windows)
    : app_(app), form_(form), windows_(windows) {}

std::int32_t SheetCommands::accessRule() const {
  return app_.dmc && app_.dmc->Config.isOpen() ? app_.dmc->settings().integerOr(database::cfg::SheetAccessRule, 0)
                                                : 0;
}

SheetSlotArray& SheetCommands::SheetSlots() { return app_.form.SheetSlots; }
std::int32_t SheetCommands::SheetTop() const { return app_.form.BarHeight; }
std::int32_t SheetCommands::SheetHeight() const { return app_.form.LowerSlotStep; }

void SheetCommands::PlaceSheetForm(std::int32_t type) {
  CloseAuxPanels();
  if (accessRule() > 0 && type > sheet::Network && type < 7) CloseSheetsForAccess(type);
  const database::ConfigSettings* config = app_.dmc && app_.dmc->Config.isOpen() ? &app_.dmc->settings() : nullptr;
  TakeSheetSlot(app_.form.SheetSlots, app_.form.BarHeight, app_.form.LowerSlotStep, type,
                SheetPlacementSetting(config, type));
}

void SheetCommands::CloseSheetsForAccess(std::int32_t a) {
  app_.form.SheetOpenMask = 0;
  if (a == 0 && windows_.RouteChangeReportShown()) windows_.CloseRouteChangeReport();
  const std::uint32_t closing = SheetsClosedForAccess(a, accessRule());
  for (std::int32_t type : kMaskedSheets) {
    if (!(closing & SheetOpenBit(type)) || !windows_.SheetShown(type)) continue;
    windows_.CloseSheet(type);
    app_.form.SheetOpenMask |= SheetOpenBit(type);
  }
  if (!app_.state.BusyFlag) RefreshSheetCaptions();
}

void SheetCommands::OpenSheetsByMask(std::uint32_t mask) {
  for (std::int32_t type : kMaskedSheets)
    if (mask & SheetOpenBit(type)) SheetToggle(type);
}

void SheetCommands::SheetToggle(std::int32_t type) {
  if (windows_.SheetShown(type)) {
    if (windows_.SheetIsActiveWindow(type) || windows_.MainWindowIsActive())
      windows_.CloseSheet(type);
    else
      windows_.FocusSheet(type);
    return;
  }
  if (type >= sheet::Route && type <= sheet::Geology) {
    MainFormProjectList* list = form_.ProjectList();
    if (!list || !list->RequireProfile()) return;
  }
  windows_.SetMainFormShade(false);
  windows_.ShowSheet(type);
  if (windows_.RouteChangeReportShown()) windows_.FocusRouteChangeReport();
}

void SheetCommands::ShowOrFocusSheet(std::int32_t type) {
  if (windows_.SheetShown(type)) {
    windows_.FocusSheet(type);
    return;
  }
  windows_.SetMainFormShade(false);
  windows_.ShowSheet(type);
}

void SheetCommands::ExpandActiveSheet() {
  // The settings forms, which come first, are not built.
  for (std::int32_t type : {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects, sheet::Geology,
                            sheet::PlanView, sheet::ProfileView})
    if (windows_.SheetShown(type) && windows_.SheetIsActiveWindow(type)) {
      windows_.ToggleSheetSize(type);
      return;
    }
}

void SheetCommands::ToggleShowAutoValues() {
  app_.form.ShowAutoValues = app_.form.ShowAutoValues ? 0 : 1;
  RepaintSheetGrids();
}

void SheetCommands::ToggleAutoAdvance(std::int32_t type) {
  if (!isDataSheet(type) || !app_.dmc || !app_.dmc->Config.isOpen()) return;
  {
    database::BusyScope busy(app_.state);
    database::ConfigSettings& config = app_.dmc->settings();
    const database::ConfigInt field = autoAdvanceSwitch(type);
    config.setInteger(field, config.integerOr(field, 0) == 0 ? 1 : 0);
    config.post();
    RefreshSheetCaptions();
  }
}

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
    if (!table.isOpen() || table.state() == db::DatasetState::Edit) return;
    if (!evenInserting && table.state() == db::DatasetState::Insert) return;
    table.refresh();
  };
  for (std::int32_t type : kMaskedSheets) {
    if (!windows_.SheetShown(type)) continue;
    windows_.SetSheetCaption(type, BuildSheetCaption(SheetGroupName(type)));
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
}

void SheetCommands::RepaintSheetGrids() {
  for (std::int32_t type : kDataSheets)
    if (windows_.SheetShown(type)) windows_.RepaintSheetGrids(type);
}

bool SheetCommands::ConfirmCopyUp() {
  return app_.boundMessages().AskYesNo(sheet_text::CopyCaption, sheet_text::CopyUp, sheet_text::CopyContinue) ==
         database::DialogAnswer::Yes;
}

bool SheetCommands::ConfirmCopyDown() {
  return app_.boundMessages().AskYesNo(sheet_text::CopyCaption, sheet_text::CopyDown, sheet_text::CopyContinue) ==
         database::DialogAnswer::Yes;
}

void SheetCommands::UpdateMainFormShade() {
  bool open = app_.form.DesktopOpen != 0;
  for (std::int32_t type : kMaskedSheets) open = open || windows_.SheetShown(type);
  // The settings forms and the descriptions list, which also count, are
  // not built.
  windows_.SetMainFormShade(!open);
  FocusCurrentSheet();
}

void SheetCommands::FocusCurrentSheet() {
  const std::int32_t current = app_.form.SheetType;
  const bool focused = SheetOpenBit(current) != 0 && windows_.SheetShown(current);
  if (focused) windows_.FocusSheet(current);
  if (focused || current == app_.form.PreviousSheetType) {
    if (windows_.MainWindowIsActive()) windows_.SetHelpSheetNumber(1);
    return;
  }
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
