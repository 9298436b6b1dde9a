/*
 * Keeps a table of window pointers indexed by sheet type and acts on those windows for the command
 * code, the data modules and the sheet forms. Windows enter through RegisterSheet, and lookups go
 * through sheetWindow, whose null result makes a call do nothing or give a neutral answer. The
 * data modules come in through a nested adapter that turns their sheet enum into a type number.
 * The help, settings, guide and listings objects arrive after construction, in TakeAuxiliaries, so
 * code that may run earlier tests them for null. The descriptions list stands outside the table
 * and is made on demand.
 */
#include "shell/ui/sheet_windows.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "database/tables_config.h"
#include "forms/sheet_form_rules.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/ui/screen_fit.h"
#include "shell/application.h"
#include "shell/sheet_captions.h"
#include "shell/sheet_placement.h"
#include "shell/ui/main_key_forwarding.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/program_guide_host.h"
#include "shell/ui/sheet_help.h"
#include "views/ui/view_window.h"
#include "shell/ui/listings_window.h"

namespace shell {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Null for a null window as well as for one that is no data sheet, such as a preview, so callers
// need a single test.
forms::SheetFormBase* formBase(QWidget* window) { return dynamic_cast<forms::SheetFormBase*>(window); }

// The expand button of a preview window.
QToolButton* viewSizeButton(QWidget* window) {
  return window ? window->findChild<QToolButton*>(QStringLiteral("SBTop")) : nullptr;
}

// The pages of a sheet: its page control, or the tab control of a sheet
// whose tabs share one set of grids (objects).
QTabWidget* pageControl(QWidget* window) {
  if (!window) return nullptr;
  // The named control comes first because a window may hold several tab widgets; without it,
  // whichever one findChild returns is used.
  if (auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) return pages;
  return window->findChild<QTabWidget*>();
}

QTabBar* tabControl(QWidget* window) {
  return window ? window->findChild<QTabBar*>(QStringLiteral("TabControl1")) : nullptr;
}

int currentPage(QWidget* window) {
  // The page control wins over the tab bar. No window, or neither control, gives 0, which a caller
  // cannot tell from the first page.
  if (QTabWidget* pages = pageControl(window)) return pages->currentIndex();
  if (QTabBar* tabs = tabControl(window)) return tabs->currentIndex();
  return 0;
}

std::int32_t typeOf(database::SheetForm form) {
  switch (form) {
    case database::SheetForm::Network: return sheet::Network;
    case database::SheetForm::Route: return sheet::Route;
    case database::SheetForm::Segments: return sheet::Segments;
    case database::SheetForm::Objects: return sheet::Objects;
    case database::SheetForm::Geology: return sheet::Geology;
    // The descriptions list is held in descriptions_, not in the window table, so it has no type
    // to return here.
    case database::SheetForm::Descriptions: break;
  }
  return 0;
}

}  // namespace

// The sheets as the data modules ask for them: the form registered for
// the sheet answers (the descriptions list is the main window's own).
class MainSheetWindows::ShellSheetForms : public database::SheetForms {
 public:
  explicit ShellSheetForms(MainSheetWindows& owner) : owner_(owner) {}

  bool SheetVisible(database::SheetForm f) override { return owner_.SheetShown(typeOf(f)); }
  bool SheetActive(database::SheetForm f) override { return owner_.SheetIsActiveWindow(typeOf(f)); }
  void ShowSheet(database::SheetForm f) override {
    const std::int32_t type = typeOf(f);
    // A visible sheet is only brought to the front, a hidden one is shown, and with no window
    // registered nothing happens.
    if (owner_.SheetShown(type))
      owner_.FocusSheet(type);
    else if (owner_.sheetWindow(type))
      owner_.ShowSheet(type);
  }
  void SetSheetExpanded(database::SheetForm f, bool expanded) override {
    forms::SheetFormBase* form = formBase(owner_.sheetWindow(typeOf(f)));
    // SBTopClick switches between the two sizes, so it is called only when the state differs;
    // asking an expanded sheet to expand must not shrink it.
    if (form && form->Expanded() != expanded) form->SBTopClick();
  }
  int ActivePage(database::SheetForm f) override { return currentPage(owner_.sheetWindow(typeOf(f))); }
  void SelectPage(database::SheetForm f, int page) override {
    QWidget* window = owner_.sheetWindow(typeOf(f));
    if (QTabWidget* pages = pageControl(window))
      pages->setCurrentIndex(page);
    else if (QTabBar* tabs = tabControl(window))
      tabs->setCurrentIndex(page);
  }
  void RepaintGrids(database::SheetForm f) override {
    const std::int32_t type = typeOf(f);
    if (owner_.sheetWindow(type)) owner_.RepaintSheetGrids(type);
  }
  void FocusSheetGrid(database::SheetForm f) override {
    if (forms::SheetFormBase* form = formBase(owner_.sheetWindow(typeOf(f)))) form->FocusSheetGrid();
  }
  // The painters read the automatic values as they paint.
  void MarkAutoValues(database::SheetForm f) override { RepaintGrids(f); }
  void SetupHelpOverlay(database::SheetForm f) override {
    // With the overlay off the sheet is not asked to explain itself, so a data module may call
    // this at any time.
    if (!owner_.HelpOverlayExists()) return;
    if (forms::SheetFormBase* form = formBase(owner_.sheetWindow(typeOf(f)))) form->SetupHelpOverlay();
  }
  void ToggleDescriptionsList() override { owner_.ToggleDescriptionsList(); }

 private:
  MainSheetWindows& owner_;
};

// commands_ and the adapter receive this object before its construction is finished, so their
// constructors may keep the reference but must not call through it.
MainSheetWindows::MainSheetWindows(Application& app, MainForm& form, MainWindowBar& bar)
    : app_(app), bar_(bar), commands_(app, form, *this), sheetForms_(std::make_unique<ShellSheetForms>(*this)) {}

void MainSheetWindows::TakeAuxiliaries(std::unique_ptr<SheetHelpOverlay> help,
                                       std::unique_ptr<MainSettingsSheets> settings,
                                       std::unique_ptr<ProgramGuideHost> guide, std::unique_ptr<MainListings> listings) {
  help_ = std::move(help);
  settings_ = std::move(settings);
  guide_ = std::move(guide);
  listings_ = std::move(listings);
  // commands_ gets a plain pointer while settings_ keeps the ownership; the destructor takes the
  // pointer back before it frees the object.
  commands_.SetSettingsWindows(settings_.get());
}

void MainSheetWindows::CloseProgramGuide() {
  if (guide_) guide_->Close();
}

bool MainSheetWindows::HelpOverlayExists() { return help_ && help_->On(); }

void MainSheetWindows::CloseOtherConfigForms(int sheetType) {
  commands_.CloseOtherConfigForms(sheetType);
  // commands_ does not hold the descriptions list, so it is closed here, unless it is itself the
  // sheet being opened.
  if (descriptions_ && descriptions_->isVisible() && sheetType != forms::kDescriptionsListSheetKind)
    descriptions_->close();
}

void MainSheetWindows::ToggleDescriptionsList() {
  // A visible list is closed and the call ends. Otherwise the existing form is shown again, or a
  // new one is made when the pointer is null.
  if (descriptions_ && descriptions_->isVisible()) {
    descriptions_->close();
    return;
  }
  if (!descriptions_) {
    // The list's three buttons run the printing, CAD-listing and
    // text-listing commands.
    forms::DescriptionsListLinks links;
    // listings_ is tested at the click, not when the list is made, so the list may be opened
    // before TakeAuxiliaries has run. The cast has no range check: the kinds sent by the form must
    // match the values of ListingMode.
    links.listings = [this](int kind) {
      if (listings_) listings_->ShowListings(static_cast<database::ListingMode>(kind));
    };
    descriptions_ = new forms::TFormOpisy(app_.windowContext(), *this, links, &bar_.MainWindowWidget());
  }
  descriptions_->show();
  descriptions_->raise();
  descriptions_->activateWindow();
}

database::SheetForms& MainSheetWindows::sheetForms() { return *sheetForms_; }

MainSheetWindows::~MainSheetWindows() {
  // With listings_ reset, the descriptions list's callback finds null and does nothing, so that
  // list can go next.
  listings_.reset();
  // The main window is this form's Qt parent, but the form uses this object as its host, so it is
  // deleted here while the host still stands. Deleting null does nothing.
  delete descriptions_.data();
  // commands_ lets go of the settings before they are freed, so that it is not left with a
  // dangling pointer.
  commands_.SetSettingsWindows(nullptr);
  settings_.reset();
}

void MainSheetWindows::RegisterSheet(std::int32_t type, QWidget* window) {
  // The table does not grow: a type outside it is ignored without notice. A null window is
  // accepted and empties its slot.
  if (type < 0 || type >= static_cast<std::int32_t>(windows_.size())) return;
  windows_[static_cast<std::size_t>(type)] = window;
  if (window) PassMainKeysOn(bar_.MainWindowWidget(), *window);
  // A sheet registered before TakeAuxiliaries gets no callouts here;
  // SheetHelpOverlay::ExplainSheet hands them over again before it uses the sheet.
  if (forms::SheetFormBase* form = formBase(window); form && help_) form->SetHelpCallouts(&help_->callouts());
}

views::TFormView* MainSheetWindows::PlanView() const {
  return dynamic_cast<views::TFormView*>(sheetWindow(sheet::PlanView));
}

views::TFormView* MainSheetWindows::ProfileView() const {
  return dynamic_cast<views::TFormView*>(sheetWindow(sheet::ProfileView));
}

QWidget* MainSheetWindows::sheetWindow(std::int32_t type) const {
  // Any number may be asked for; one below zero or past the end gives null, just like an empty
  // slot.
  if (type < 0 || type >= static_cast<std::int32_t>(windows_.size())) return nullptr;
  return windows_[static_cast<std::size_t>(type)];
}

QToolButton* MainSheetWindows::groupButton(std::int32_t type) const { return bar_.GroupButton(type); }

// --- SheetWindows ---------------------------------------------------------------

bool MainSheetWindows::SheetShown(std::int32_t type) {
  // The descriptions list has no slot in the table, so it must be answered before the lookup.
  if (type == forms::kDescriptionsListSheetKind) return descriptions_ && descriptions_->isVisible();
  QWidget* w = sheetWindow(type);
  return w && w->isVisible();
}

bool MainSheetWindows::SheetIsActiveWindow(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  return w && w->isVisible() && w->isActiveWindow();
}

bool MainSheetWindows::MainWindowIsActive() { return bar_.MainWindowWidget().isActiveWindow(); }

void MainSheetWindows::ShowSheet(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  if (!w) return;
  // The window is shown before it is activated, since a hidden window cannot take the focus.
  // FocusSheet leaves out show and so does not bring back a hidden sheet.
  w->show();
  w->raise();
  w->activateWindow();
  w->update();
}

void MainSheetWindows::CloseSheet(std::int32_t type) {
  if (QWidget* w = sheetWindow(type)) w->close();
}

void MainSheetWindows::FocusSheet(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  if (!w) return;
  w->raise();
  w->activateWindow();
}

void MainSheetWindows::FocusMainWindow() {
  QWidget& main = bar_.MainWindowWidget();
  main.raise();
  main.activateWindow();
}

void MainSheetWindows::ToggleSheetSize(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  // Data sheets change size through their own method. A preview is no SheetFormBase, so its button
  // is clicked instead, which also runs what is connected to the click.
  if (forms::SheetFormBase* form = formBase(w))
    form->SBTopClick();
  else if (QToolButton* top = viewSizeButton(w))
    top->click();
}

// SheetShown tests the type against one of these constants and SetSheetCaption against the other.
// If they differed, the descriptions list would be taken for a table sheet in one of the two, so
// the build stops.
static_assert(sheet::DescriptionsList == forms::kDescriptionsListSheetKind);

void MainSheetWindows::SetSheetCaption(std::int32_t type, const std::string& caption) {
  QWidget* w = type == sheet::DescriptionsList ? descriptions_.data() : sheetWindow(type);
  if (w) w->setWindowTitle(qs(caption));
}

void MainSheetWindows::RepaintSheetGrids(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  if (!w) return;
  // Item views paint their cells on the viewport, so the update is asked for there. It only
  // schedules a paint; nothing is drawn before the event loop runs.
  for (QAbstractItemView* grid : w->findChildren<QAbstractItemView*>()) grid->viewport()->update();
}

void MainSheetWindows::BindDescriptionFields() {
  // The loop relies on the data sheets having consecutive type numbers from Network to Geology;
  // one numbered outside that range would keep its old description variant.
  for (std::int32_t type = sheet::Network; type <= sheet::Geology; ++type) {
    if (auto* form = dynamic_cast<forms::SheetFormBase*>(sheetWindow(type))) {
      form->ShowDescriptionVariant();
      RepaintSheetGrids(type);
    }
  }
  if (descriptions_) descriptions_->BindDescriptionColumn();
}

// The trench page is the third of the segments sheet.
bool MainSheetWindows::SegmentsTrenchPageActive() {
  // Page indexes start at 0, so the third page is 2.
  return sheetWindow(sheet::Segments) && currentPage(sheetWindow(sheet::Segments)) == 2;
}

bool MainSheetWindows::RouteChangeReportShown() { return report_ && report_->isVisible(); }

void MainSheetWindows::FocusRouteChangeReport() {
  if (!report_) return;
  report_->raise();
  report_->activateWindow();
}

void MainSheetWindows::CloseRouteChangeReport() {
  if (report_) report_->close();
}

void MainSheetWindows::SetMainFormShade(bool silver) {
  QWidget& main = bar_.MainWindowWidget();
  QPalette palette = main.palette();
  // Switching silver off takes the colour from the style's standard palette, because the window's
  // own palette may still hold the silver set earlier.
  palette.setColor(QPalette::Window, silver ? QColor(0xC0, 0xC0, 0xC0) : main.style()->standardPalette().color(QPalette::Window));
  main.setPalette(palette);
  main.setAutoFillBackground(true);
  main.setProperty("shadeSilver", silver);
}

WindowGeometry MainSheetWindows::SheetGeometry(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  if (!w) return {};
  // For a top-level window x and y include the frame while width and height do not. move and
  // resize in SetSheetGeometry use the same measures, so a geometry read here can be set back
  // unchanged.
  return {w->x(), w->y(), w->width(), w->height()};
}

void MainSheetWindows::SetSheetGeometry(std::int32_t type, const WindowGeometry& g) {
  QWidget* w = sheetWindow(type);
  if (!w) return;
  w->move(g.left, g.top);
  w->resize(g.width, g.height);
}

bool MainSheetWindows::SheetExpanded(std::int32_t type) {
  QWidget* w = sheetWindow(type);
  if (forms::SheetFormBase* form = formBase(w)) return form->Expanded();
  // A preview window's button reads "Z" ("Zwiń") while it is expanded.
  const QToolButton* top = viewSizeButton(w);
  return top && top->text() == QStringLiteral("Z");
}

bool MainSheetWindows::SheetMaximised(std::int32_t type) {
  const QWidget* w = sheetWindow(type);
  return w && w->isMaximized();
}

void MainSheetWindows::MaximiseSheet(std::int32_t type) {
  // The flag is added to the present state, so its other bits survive. A hidden sheet is not shown
  // by this; it comes up maximised when it is next shown.
  if (QWidget* w = sheetWindow(type)) w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

WindowGeometry MainSheetWindows::MainWindowGeometry() {
  const QWidget& main = bar_.MainWindowWidget();
  return {main.x(), main.y(), main.width(), main.height()};
}

// --- forms::SheetHost ----------------------------------------------------------------

int MainSheetWindows::MainWindowLeft() { return bar_.MainWindowWidget().x(); }

void MainSheetWindows::PlaceSheetForm(forms::SheetKind kind) {
  // A sheet opened right after the start may come before the window
  // manager's notice of the main window's frame.
  bar_.FollowFrame();
  commands_.PlaceSheetForm(forms::SheetKindNumber(kind));
}

void MainSheetWindows::FollowBarHeight(std::int32_t oldBar, const SheetSlotArray& oldSlots) {
  // The new height is read from the form state while the old one comes as an argument, so
  // BarHeight must already be changed when this is called.
  const std::int32_t bar = app_.form.BarHeight;
  for (const std::int32_t type : kMaskedSheets) {
    QWidget* w = sheetWindow(type);
    // Maximised sheets keep their place; the others are moved only when the computed top differs,
    // and their left edge stays.
    if (!w || w->isMaximized()) continue;
    const std::int32_t top = TopAfterBarChange(w->y(), oldSlots[static_cast<std::size_t>(type)], oldBar, bar);
    if (top != w->y()) ui::MoveFrame(*w, QPoint(w->x(), top));
  }
}

std::int32_t MainSheetWindows::SheetDocking() {
  // Sheets may ask before the configuration is open. They then get 0, the same answer as for a
  // value that is not set.
  return app_.dmc && app_.dmc->Config.isOpen()
             ? app_.dmc->settings().integerOr(database::cfg::SynchroniseSheetPlacement, 0)
             : 0;
}

std::int32_t MainSheetWindows::SheetExpansion() {
  return app_.dmc && app_.dmc->Config.isOpen() ? app_.dmc->settings().integerOr(database::cfg::DataSheetSize, 0) : 0;
}

void MainSheetWindows::SetGroupButton(forms::SheetKind kind, bool down, const std::string& hint) {
  QToolButton* button = groupButton(forms::SheetKindNumber(kind));
  if (!button) return;
  // Setting the state from code emits no clicked signal, so a command bound to the click is not
  // run by this.
  button->setChecked(down);
  button->setToolTip(qs(hint));
}

void MainSheetWindows::CloseDesktop() {
  if (app_.form.DesktopOpen) bar_.CloseDesktop();
}

// Both kinds live in the application's form state. Setting the active kind does not move the old
// one to the previous kind; the caller has to set that itself.
std::int32_t MainSheetWindows::ActiveSheetKind() { return app_.form.SheetType; }
void MainSheetWindows::SetActiveSheetKind(std::int32_t kind) { app_.form.SheetType = kind; }
std::int32_t MainSheetWindows::PreviousSheetKind() { return app_.form.PreviousSheetType; }
void MainSheetWindows::SetPreviousSheetKind(std::int32_t kind) { app_.form.PreviousSheetType = kind; }

void MainSheetWindows::SetSheetNumber(int number) { bar_.SetHelpSheetNumber(number); }
int MainSheetWindows::SheetNumber() { return bar_.HelpSheetNumber(); }

void MainSheetWindows::SetSheetTitle(const std::string& title) {
  bar_.SetHelpSheetTitle(title);
}

void MainSheetWindows::ShowStatusHint(database::HintKind kind, const std::string& text) {
  // With no status hint object the text is dropped and the caller is not told.
  if (app_.statusHint) app_.statusHint->ShowStatusHint(kind, text);
}

void MainSheetWindows::HideStatusHint() {
  if (app_.statusHint) app_.statusHint->HideStatusHint();
}

// The flag is stored as a number: any value but 0 reads as true, and the setter writes only 0 or
// 1.
bool MainSheetWindows::ShowAutoValues() { return app_.form.ShowAutoValues != 0; }
void MainSheetWindows::SetShowAutoValues(bool show) { app_.form.ShowAutoValues = show ? 1 : 0; }
bool MainSheetWindows::DemoTyping() { return app_.state.DemoRunning != 0; }

}  // namespace shell
