/*
 * Answers the help overlay's questions about windows and carries out its orders, finding the
 * window for a numeric sheet type afresh at each call. Settings sheets and the descriptions list
 * are tried before the registered data sheets and views, because a settings sheet may be docked in
 * a view and then needs its own test for being shown. One set of callouts moves between the
 * windows. A page meant for a settings sheet is remembered first and applied when the sheet is
 * opened.
 */
#include "shell/ui/sheet_help.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

#include "forms/ui/descriptions_list_form.h"
#include "forms/ui/help_callouts.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/route_form.h"
#include "forms/ui/sheet_form_base.h"
#include "shell/application.h"
#include "shell/main_form_state.h"
#include "shell/ui/main_window.h"
#include "settings/listings_dialog.h"
#include "shell/ui/listings_window.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_window.h"

namespace shell {

namespace {

// Parallel arrays: index i of x, markerY, textY and texts together makes one callout. The copy
// loop in MainWindowHelpPage runs to forms::kHelpCalloutCount, so that constant must not exceed
// the 7 entries here.
struct MainHelpSheet {
  const char* title;
  int x[7], markerY[7], textY[7];
  const char* texts[7];
};

// The row is the help sheet number less one, so sheet 2 reads row 1. A further row also needs the
// range check in MainWindowHelpPage widened.
const MainHelpSheet kMainHelp[] = {
    {"Pasek narzędzi",
     {10, 270, 990, 0, 540, 800, 770},
     {15, 40, 40, 0, 45, 45, 15},
     {70, 220, 170, 0, 120, 70, 220},
     {"Pasek menu", "Formularze danych projektowych", "Formularze okien podglądu", "",
      "Przełącznik zakresu obliczeń", "Aktualny stan obliczeń", "Parametry globalne projektu"}},
    {"Pulpit programu",
     {50, 350, 450, 500, 100, 600, 760},
     {40, 150, 420, 140, 180, 140, 140},
     {60, 170, 370, 190, 240, 120, 160},
     {"Przycisk dostępu do pulpitu", "Tabela projektów", "Parametry edytora", "Nawigator projektów",
      "Informacja o zawartości bieżącego projektu", "", "Nawigator profili"}},
    {"Parametry edytora",
     {210, 340, 570, 770, 300, 320, 620},
     {330, 330, 330, 330, 480, 400, 440},
     {250, 250, 290, 250, 450, 380, 400},
     {"Spadek sieci", "Projektowana rzędna sieci", "Metoda określania zagłębień", "Kierunek projektowania sieci",
      "Metoda wprowadzania trasy", "Domyślny kierunek projektowania profilu", "Opcje opisowe"}},
};

}  // namespace

// A number outside 1..3 returns false before page is touched, so the caller has to test the result
// before using the page.
bool MainWindowHelpPage(int sheetNumber, forms::HelpPage& page) {
  if (sheetNumber < 1 || sheetNumber > 3) return false;
  const MainHelpSheet& s = kMainHelp[sheetNumber - 1];
  page.title = s.title;
  for (int i = 0; i < forms::kHelpCalloutCount; ++i)
    page.callouts[static_cast<std::size_t>(i)] = {s.texts[i], s.x[i], s.markerY[i], s.textY[i]};
  return true;
}

// Numbers 1 to 4 give 0 because they belong to the main window and the print settings. From 5 to
// 19 the ranges join without a gap: 11 is still the route, 12 already the segments.
int SheetOfHelpNumber(int n) {
  if (n >= 5 && n <= 7) return sheet::Network;
  if (n >= 8 && n <= 11) return sheet::Route;
  if (n >= 12 && n <= 14) return sheet::Segments;
  if (n >= 15 && n <= 17) return sheet::Objects;
  if (n >= 18 && n <= 19) return sheet::Geology;
  return 0;
}

// Members are built in the order of their declaration, so callouts_ exists by the time overlay_
// receives this object. The cast to the private base is allowed only inside the class.
SheetHelpOverlay::SheetHelpOverlay(Application& app, TFormMain& main, MainSheetWindows& sheets)
    : app_(app),
      main_(main),
      sheets_(sheets),
      callouts_(std::make_unique<forms::HelpCallouts>()),
      overlay_(app.form, static_cast<HelpOverlayWindows&>(*this)) {}

// The callouts are taken off the window they were last attached to before they are deleted with
// the members.
SheetHelpOverlay::~SheetHelpOverlay() { callouts_->AttachCallouts(nullptr); }

// --- the overlay's controls and the tool strip ---------------------------------------

void SheetHelpOverlay::FreeCallouts() {
  callouts_->AttachCallouts(nullptr);
  // The print settings' panel was laid on the main window for the overlay.
  sheets_.listings().Close();
}

void SheetHelpOverlay::DetachCallouts() { callouts_->AttachCallouts(nullptr); }

void SheetHelpOverlay::HideCallouts() {
  // The controls stay attached to their window, unlike in DetachCallouts; only their contents are
  // replaced, by default entries.
  std::array<forms::HelpCallout, forms::kHelpCalloutCount> none{};
  callouts_->PlaceCallouts(none);
}

int SheetHelpOverlay::SheetNumber() { return main_.NrArkusza->value(); }

// The sheet's title stands beside its number and goes with it: left in the
// tool strip it would squeeze the project switches that come back there.
void SheetHelpOverlay::ShowSheetNumber(bool shown) {
  main_.NrArkusza->setVisible(shown);
  // Hiding also empties the title, so showing the number again gives a blank label until
  // SetSheetTitle writes to it.
  if (!shown) main_.LabelArkusz->clear();
  main_.LabelArkusz->setVisible(shown);
}

// The global parameters of the project stand in the tool strip's right
// panel; they give way to the sheet titles except on the tool bar's own
// sheet.
void SheetHelpOverlay::ShowToolPanels(bool, bool panelB1) {
  // Only the second flag counts here; it shows or hides the four widgets together.
  for (QWidget* w : std::initializer_list<QWidget*>{main_.CBKonfiguracja, main_.CmBoxConfig, main_.CmBoxSpadek,
                                                    main_.CmBoxSiec})
    w->setVisible(panelB1);
}

void SheetHelpOverlay::HideGeodeticSwitch() { main_.CBGeoXY->hide(); }

void SheetHelpOverlay::CloseAuxPanels() { sheets_.CloseAuxPanels(); }

void SheetHelpOverlay::SetSheetTitle(const std::string& title) {
  main_.LabelArkusz->setText(QString::fromStdString(title));
  // repaint draws at once instead of waiting for the event loop, so the new title is seen even
  // while the caller goes on working.
  main_.LabelArkusz->repaint();
}

bool SheetHelpOverlay::TerminateRequested() { return app_.state.TerminateRequested; }

void SheetHelpOverlay::OpenDesktop() { main_.form().OpenDesktop(); }

void SheetHelpOverlay::ExplainMainWindow(int number) {
  // Both tests come before the callouts are moved: with the main window inactive, or a number
  // outside 1..3, they stay where they were.
  if (!main_.isActiveWindow()) return;
  forms::HelpPage page;
  if (!MainWindowHelpPage(number, page)) return;
  callouts_->AttachCallouts(main_.centralWidget());
  SetSheetTitle(page.title);
  callouts_->PlaceCallouts(page.callouts);
}

bool SheetHelpOverlay::PrintSettingsExist() { return sheets_.listings().Exists(); }

void SheetHelpOverlay::ClosePrintSettings() { sheets_.listings().Close(); }

// The print settings' panel under the bar of the main window, with the
// callouts of sheet 4 over it.
void SheetHelpOverlay::ExplainPrintSettings() {
  sheets_.listings().ExplainOnMainWindow(*callouts_, app_.form.CollapsedHeight + 10);
  // Whether the panel exists is asked after the call, since it may not have come up. The callouts
  // are then emptied and the old title stays.
  if (!sheets_.listings().Exists()) {
    HideCallouts();
    return;
  }
  SetSheetTitle(settings::PrintSettingsHelpPage().title);
}

// --- data sheets and views ---------------------------------------------------------------

QWidget* SheetHelpOverlay::windowOf(std::int32_t type) const { return sheets_.sheetWindow(type); }

// A settings sheet docked in a view shows its panel there while its own
// window stays hidden: the view is the window it stands in.
QWidget* SheetHelpOverlay::shownSettingsWindow(std::int32_t type) const {
  settings::SettingsSheetForm* sheet = settingsSheet(type);
  // A docked sheet with its panel hidden counts as not shown, and its own window is not looked at.
  // Otherwise the result is the top-level window around the view.
  if (sheet && sheet->DockedIn()) return sheet->MainPanelShown() ? sheet->DockedIn()->window() : nullptr;
  QWidget* form = settingsWindow(type);
  return form && form->isVisible() ? form : nullptr;
}

bool SheetHelpOverlay::SheetShown(std::int32_t type) {
  // Once a settings form exists, its real place decides. With no such form the question goes on to
  // the sheet windows.
  if (settingsWindow(type)) return shownSettingsWindow(type) != nullptr;
  return sheets_.SheetShown(type);
}

void SheetHelpOverlay::OpenSheet(std::int32_t type) {
  sheets_.commands().SheetToggle(type);
  // The button is set from the state after the command rather than flipped, so it agrees with the
  // sheet whether the toggle opened it, closed it or left it alone.
  if (QToolButton* button = sheets_.groupButton(type)) button->setChecked(sheets_.SheetShown(type));
}

bool SheetHelpOverlay::SheetIsActive(std::int32_t type) {
  if (settingsWindow(type)) {
    QWidget* shown = shownSettingsWindow(type);
    // For a docked sheet this tests the view's window, so a view in front makes its settings sheet
    // active too.
    return shown && shown->isActiveWindow();
  }
  return sheets_.SheetIsActiveWindow(type);
}

void SheetHelpOverlay::FocusSheet(std::int32_t type) {
  if (settingsWindow(type)) {
    if (QWidget* w = shownSettingsWindow(type)) {
      w->raise();
      w->activateWindow();
    }
    // A settings form that exists but is not shown ends the call here: nothing is raised and the
    // type is not passed on to the data sheets.
    return;
  }
  sheets_.FocusSheet(type);
}

int SheetHelpOverlay::SheetPage(std::int32_t type) {
  QWidget* w = windowOf(type);
  if (!w) return 0;
  // The controls are found by object name, the tab bar before the page control. A missing window,
  // or one with neither control, gives 0, the same answer as the first page.
  if (auto* tabs = w->findChild<QTabBar*>(QStringLiteral("TabControl1"))) return tabs->currentIndex();
  if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) return pages->currentIndex();
  return 0;
}

void SheetHelpOverlay::SelectSheetPage(std::int32_t type, int page) {
  QWidget* w = windowOf(type);
  // QTabBar signals a change only when the index really changes, so the handler is called directly
  // otherwise. With tab 1 current, page 2 switches the tab, while page 1 or -1 just runs
  // TabControl1Change.
  if (auto* objects = dynamic_cast<forms::TFormObiekty*>(w)) {
    // The tab change handling runs even when the tab stays.
    if (page >= 0 && objects->TabControl1->currentIndex() != page)
      objects->TabControl1->setCurrentIndex(page);
    else
      objects->TabControl1Change();
    return;
  }
  // For the other sheets a negative page means that the current page stays.
  if (page < 0 || !w) return;
  if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) pages->setCurrentIndex(page);
}

void SheetHelpOverlay::ClearRouteTerrain() {
  if (auto* route = dynamic_cast<forms::TFormTrasa*>(windowOf(sheet::Route))) route->CBTeren->setChecked(false);
}

// The first kind that fits the type explains itself: settings sheet, descriptions list, view, then
// data sheet. Each branch tests that its window is shown before it hands over the callouts, so
// they do not move to a hidden window. The help number plays no part in the choice.
void SheetHelpOverlay::ExplainSheet(std::int32_t type, int /*number*/) {
  if (settings::SettingsSheetForm* sheet = settingsSheet(type)) {
    // The sheet explains the page it shows, docked or on its own.
    if (shownSettingsWindow(type)) sheet->SetupHelpOverlay(*callouts_);
    return;
  }
  if (type == settings_sheet::DescriptionsList && sheets_.DescriptionsList()) {
    if (sheets_.DescriptionsList()->isVisible()) sheets_.DescriptionsList()->SetupHelpOverlay(*callouts_);
    return;
  }
  QWidget* w = windowOf(type);
  if (auto* view = dynamic_cast<views::TFormView*>(w)) {
    if (view->isVisible()) view->SetupHelpOverlay(*callouts_);
    return;
  }
  if (auto* form = dynamic_cast<forms::SheetFormBase*>(w); form && form->isVisible()) {
    // SetupHelpOverlay takes no argument on a data sheet, so the callouts have to be set before it
    // is called.
    form->SetHelpCallouts(callouts_.get());
    form->SetupHelpOverlay();
  }
}

bool SheetHelpOverlay::GeneratorPanelDocked(std::int32_t view) {
  auto* v = dynamic_cast<views::TFormView*>(windowOf(view));
  // The checked generator button of a visible view stands for the docked panel; a hidden view
  // answers false even with the button down.
  return v && v->isVisible() && v->SBGenerator->isChecked();
}

void SheetHelpOverlay::CloseGeneratorPanel(std::int32_t view) {
  auto* v = dynamic_cast<views::TFormView*>(windowOf(view));
  if (!v) return;
  // Changing the checked state from code emits no clicked signal, so the click handler is called
  // by hand, after the button has its new state.
  v->SBGenerator->setChecked(false);
  v->SBGeneratorClick();
}

void SheetHelpOverlay::PressGeneratorButton(std::int32_t view) {
  auto* v = dynamic_cast<views::TFormView*>(windowOf(view));
  // A button already down ends the call, so the handler runs only on the change from up to down.
  if (!v || v->SBGenerator->isChecked()) return;
  v->SBGenerator->setChecked(true);
  v->SBGeneratorClick();
}

// --- settings forms ----------------------------------------------------------------------------

namespace {

// The settings sheets of the main window by their sheet types.
std::optional<database::SettingsSheet> settingsSheetOf(std::int32_t type) {
  // The descriptions list is not among these types and gives nullopt, which is why settingsWindow
  // and ExplainSheet ask for it separately.
  switch (type) {
    case settings_sheet::DrawingConfiguration: return database::SettingsSheet::DrawingConfig;
    case settings_sheet::DrawingOptions: return database::SettingsSheet::DrawingOptions;
    case settings_sheet::TableConfiguration: return database::SettingsSheet::TableConfig;
    default: return std::nullopt;
  }
}

}  // namespace

settings::SettingsSheetForm* SheetHelpOverlay::settingsSheet(std::int32_t type) const {
  const auto sheet = settingsSheetOf(type);
  return sheet ? sheets_.settingsSheets().form(*sheet) : nullptr;
}

QWidget* SheetHelpOverlay::settingsWindow(std::int32_t type) const {
  if (settings::SettingsSheetForm* form = settingsSheet(type)) return form;
  if (type == settings_sheet::DescriptionsList && sheets_.DescriptionsList()) return sheets_.DescriptionsList();
  return nullptr;
}

void SheetHelpOverlay::SelectSettingsPage(std::int32_t type, int page) {
  if (const auto sheet = settingsSheetOf(type)) sheets_.settingsSheets().SelectPage(*sheet, page);
}

void SheetHelpOverlay::RememberSettingsPage(std::int32_t type, int page) {
  // The options and table pages live in fields of the settings sheets object. That leaves the
  // drawing configuration as the one type stored in rememberedPages_; a page for any other type is
  // dropped.
  if (type == settings_sheet::DrawingOptions)
    sheets_.settingsSheets().optionsPage = page;
  else if (type == settings_sheet::TableConfiguration)
    sheets_.settingsSheets().tablePage = page;
  else if (settingsSheetOf(type))
    rememberedPages_[type] = page;
}

void SheetHelpOverlay::CloseSettingsForm(std::int32_t type) {
  if (QWidget* w = settingsWindow(type); w && w->isVisible()) w->close();
}

void SheetHelpOverlay::OpenSettingsForm(std::int32_t type) {
  // The three known settings sheets open directly; other types go through the openSettingsForm
  // callback, if one has been set.
  if (const auto sheet = settingsSheetOf(type))
    sheets_.settingsSheets().OpenSheet(*sheet);
  else if (openSettingsForm)
    openSettingsForm(type);
  // A remembered page is used once, and only after the opening, because selecting it needs the
  // form. The entry is erased even when no form came up. With page 2 remembered, the first opening
  // selects page 2 and the next one selects nothing.
  if (const auto sheet = settingsSheetOf(type); sheet && rememberedPages_.count(type)) {
    if (settingsSheet(type)) sheets_.settingsSheets().SelectPage(*sheet, rememberedPages_[type]);
    rememberedPages_.erase(type);
  }
}

void SheetHelpOverlay::FocusCurrentSheet() { sheets_.commands().FocusCurrentSheet(); }

}  // namespace shell
