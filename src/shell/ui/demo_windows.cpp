/*
 * Carries out on the real windows what the demonstration engine asks for: opening a step's sheet,
 * choosing its page and grid, moving the focus, repainting and driving the profile view. The
 * engine is built with this object as its window side, and the instruction form's buttons call
 * back into the engine. OpenStepSheet remembers the chosen sheet in stepSheet_, which
 * ShowInstructionList later uses to keep the list clear of it. The windows are looked up in the
 * shared StartupForms on each call. While the main controls are off, an application-wide event
 * filter turns Esc into the question whether to stop.
 */
#include "shell/ui/demo_windows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/ui/instruction_window.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace shell {
namespace {

using demo::DemoSheet;
using demo::DemoTable;

// Steps 7 and 8 work on utilities and step 9 on fittings; any other step falls to elements.
// OpenStepSheet asks only for steps whose sheet is Objects.
forms::ObjectGroup groupOfStep(std::int32_t step) {
  if (step == 7 || step == 8) return forms::ObjectGroup::Utilities;
  if (step == 9) return forms::ObjectGroup::Fittings;
  return forms::ObjectGroup::Elements;
}

// Step 5 gives the slope page and step 6 the material page; any other step falls to the trench
// page.
forms::SegmentSheet segmentSheetOfStep(std::int32_t step) {
  if (step == 5) return forms::SegmentSheet::Slope;
  if (step == 6) return forms::SegmentSheet::Material;
  return forms::SegmentSheet::Trench;
}

}  // namespace

// Installed on qApp, so it sees key events before the object they are meant for. It exists only
// between EnableMainControls(false) and the next EnableMainControls(true).
class DemoWindows::StopKey : public QObject {
 public:
  explicit StopKey(DemoWindows& owner) : owner_(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Qt sends ShortcutOverride before it tries shortcuts. When that event is accepted, the key
    // comes again as a plain KeyPress, so both types are handled: the first claims the key, the
    // second asks the question.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    // A key reaches the window first and then its focused widget: it is
    // taken once, at the widget.
    if (!watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out and does not matter, but Esc together with Shift, Ctrl or Alt
    // passes through untouched.
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A dialog or a menu that is up keeps its own Esc.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    if (type == QEvent::ShortcutOverride) {
      // Claimed here so that no window's Esc shortcut asks a second time.
      event->accept();
      return true;
    }
    // Guarded because an exception must not travel out through Qt's event dispatch.
    ui::RunGuarded([this] { owner_.askStop(); });
    return true;
  }

 private:
  DemoWindows& owner_;
};

DemoWindows::DemoWindows(Application& app, StartupForms& forms, TimerFactory* timers)
    : app_(app), forms_(forms), tables_(app), file_(app) {
  // The engine is given references to tables_, file_ and qtTimers_. It is declared after them in
  // the class, so it is built last and destroyed first. The hint goes in as a function, so each
  // use reads the current app.statusHint and not the one from construction.
  engine_ = std::make_unique<demo::DemoEngine>(demo::DemoContext{
      app.state, app.boundMessages(), [&app] { return app.statusHint; }, tables_, *this, file_, timers ? *timers : qtTimers_});
}

DemoWindows::~DemoWindows() {
  // The filter is still installed if this object goes away while a step runs.
  if (stopKey_) qApp->removeEventFilter(stopKey_.get());
}

void DemoWindows::askStop() {
  if (!forms_.FormMain) return;
  // No keystroke while the question is up.
  struct Held {
    // The destructor releases the hold, so the engine also goes on when CancelCommand leaves by an
    // exception.
    demo::DemoEngine& engine;
    explicit Held(demo::DemoEngine& e) : engine(e) { engine.Hold(true); }
    ~Held() { engine.Hold(false); }
  } held(*engine_);
  forms_.FormMain->sheets().commands().CancelCommand();
}

// The callbacks capture `this`, so this object must outlive the form's use of its buttons.
void DemoWindows::ConnectInstructionForm(TFormEdytor& form) {
  form.ConnectDemo([this](std::int32_t step) { engine_->StartStep(step); }, [this] { engine_->StartFullRun(); });
}

// Null without FormMenu or when the menu has no such form yet; callers test for that.
TFormEdytor* DemoWindows::instructionForm() const {
  return forms_.FormMenu ? forms_.FormMenu->ExistingFormEdytor() : nullptr;
}

bool DemoWindows::InstructionFormExists() { return instructionForm() != nullptr; }

bool DemoWindows::InstructionFormVisible() {
  TFormEdytor* f = instructionForm();
  return f && f->isVisible();
}

void DemoWindows::CloseInstructionForm() {
  if (TFormEdytor* f = instructionForm()) f->CloseForm();
}

void DemoWindows::ShowInstructionList() {
  TFormEdytor* f = instructionForm();
  if (!f) return;
  // What the step typed stays in sight beside the list.
  f->StandClearOf(stepSheet_, stepGrid());
  if (!f->isVisible()) f->ShowForm();
  // The command is a toggle, so the list's state is checked first: a second call with the list
  // already up would hide it. The settings come from app_.dmc, and without that module the list
  // stays as it is.
  if (!f->ListVisible() && app_.dmc) ToggleDemoList(*f, app_.dmc->settings());
}

// Repeated calls with the same value are harmless to the filter: stopKey_ tells whether it is
// installed, so it is added once and removed once.
void DemoWindows::EnableMainControls(bool enabled) {
  if (forms_.FormMain) forms_.FormMain->form().EnableMainControls(enabled);
  // The controls are off exactly while a step runs.
  if (!enabled && !stopKey_) {
    stopKey_ = std::make_unique<StopKey>(*this);
    qApp->installEventFilter(stopKey_.get());
  } else if (enabled && stopKey_) {
    qApp->removeEventFilter(stopKey_.get());
    stopKey_.reset();
  }
}

// FormMain is dereferenced without a test, so it must exist here. A sheet already shown is left
// alone, without a command.
void DemoWindows::showSheet(std::int32_t type) {
  MainSheetWindows& sheets = forms_.FormMain->sheets();
  if (!sheets.SheetShown(type)) sheets.commands().ShowOrFocusSheet(type);
}

// Open sheets are closed first, then the profile view is brought up, then the step's own sheet
// with its page and grid. If the step's form does not exist, the switch ends early and only the
// first two parts have happened.
void DemoWindows::OpenStepSheet(std::int32_t step) {
  if (!forms_.FormMain) return;
  MainSheetWindows& sheets = forms_.FormMain->sheets();
  SheetCommands& commands = sheets.commands();
  commands.CloseSheetsForAccess(0);
  // Set for every step, also to null: the settings sheets and None have no window in sheetWindow,
  // so the sheet of the step before is forgotten.
  stepSheet_ = sheetWindow(demo::SheetOfStep(step));
  // Step 22 does not bring up the profile view by itself.
  if (step != 22 && !sheets.SheetShown(sheet::ProfileView)) sheets.ShowSheet(sheet::ProfileView);
  switch (demo::SheetOfStep(step)) {
    case DemoSheet::Route:
      if (!forms_.FormTrasa) break;
      showSheet(sheet::Route);
      // Step 4 uses the second page, the other route steps the first. The page is changed before
      // ActiveGrid() is asked for the grid to focus.
      forms_.FormTrasa->PageControl1->setCurrentIndex(step == 4 ? 1 : 0);
      if (ui::DataGrid* g = forms_.FormTrasa->ActiveGrid()) g->setFocus();
      break;
    case DemoSheet::Segments: {
      if (!forms_.FormOdcinki) break;
      showSheet(sheet::Segments);
      // One value serves twice: as a number it is the page index for SelectPage, as an enum it
      // names the grid for EditableGrid.
      const forms::SegmentSheet page = segmentSheetOfStep(step);
      forms_.FormOdcinki->SelectPage(static_cast<int>(page));
      if (ui::DataGrid* g = forms_.FormOdcinki->EditableGrid(page)) g->setFocus();
      break;
    }
    case DemoSheet::Objects: {
      forms::TFormObiekty* o = forms_.FormObiekty.get();
      if (!o) break;
      showSheet(sheet::Objects);
      o->SelectGroup(groupOfStep(step));
      o->SelectSheet(step == 8 ? forms::ObjectSheet::Description : forms::ObjectSheet::Object);
      // click() is used because setChecked() would not emit clicked, and handlers of that signal
      // would not run. Steps 8 and 9 leave the box as it stands; step 7, for example, selects
      // Utilities and ticks the box if it is clear.
      if (step != 8 && step != 9 && !o->CBObiektyAll->isChecked()) o->CBObiektyAll->click();
      o->FocusVisibleGrid();
      break;
    }
    case DemoSheet::Geology: {
      forms::TFormGeologia* g = forms_.FormGeologia.get();
      if (!g) break;
      showSheet(sheet::Geology);
      // The grid of the table the step types, on its own page: a grid on
      // a hidden page cannot take the focus.
      g->PageControl1->setCurrentIndex(step == 12 ? 0 : 1);
      (step == 12 ? g->DBGrid1 : g->DBGrid2)->setFocus();
      break;
    }
    case DemoSheet::TableConfig:
    case DemoSheet::DrawingOptions: {
      const database::SettingsSheet s = demo::SheetOfStep(step) == DemoSheet::TableConfig
                                            ? database::SettingsSheet::TableConfig
                                            : database::SettingsSheet::DrawingOptions;
      MainSettingsSheets& settings = sheets.settingsSheets();
      // The order matters: the sheet is created if needed, then its panel shown, and only then is
      // page 0 selected on it.
      if (!settings.SettingsSheetExists(s)) settings.CreateSettingsSheet(s);
      if (!settings.SettingsPanelShown(s)) commands.SettingsSheetCommand(s);
      settings.SelectPage(s, 0);
      break;
    }
    case DemoSheet::None: break;
  }
}

void DemoWindows::ShowObjectDescriptions() {
  forms::TFormObiekty* o = forms_.FormObiekty.get();
  if (!o) return;
  showSheet(sheet::Objects);
  o->SelectSheet(forms::ObjectSheet::Description);
  o->DBGrid2->setFocus();
}

// Finds the grid that shows the table and makes the field its selected column. For objects,
// segments and the route the grid depends on the page now in front; boreholes and layers have one
// fixed grid each.
void DemoWindows::FocusField(DemoTable table, std::string_view field) {
  ui::DataGrid* grid = nullptr;
  switch (table) {
    case DemoTable::Route:
      if (forms_.FormTrasa) grid = forms_.FormTrasa->ActiveGrid();
      break;
    case DemoTable::Segments:
      if (forms_.FormOdcinki) grid = forms_.FormOdcinki->EditableGrid(forms_.FormOdcinki->ActiveSheet());
      break;
    case DemoTable::Objects:
      if (forms_.FormObiekty)
        grid = forms_.FormObiekty->Sheet() == forms::ObjectSheet::Object ? forms_.FormObiekty->DBGrid1
                                                                          : forms_.FormObiekty->DBGrid2;
      break;
    case DemoTable::Boreholes:
      if (forms_.FormGeologia) grid = forms_.FormGeologia->DBGrid1;
      break;
    case DemoTable::Layers:
      if (forms_.FormGeologia) grid = forms_.FormGeologia->DBGrid2;
      break;
    // The project grid belongs to the main window, so it takes its own way and the field name is
    // not used.
    case DemoTable::Project: FocusProjectGrid(); return;
  }
  if (!grid) return;
  // The grid first stands on the table's record: selecting a cell of a row
  // it still shows as current would move the table back there.
  grid->refreshRows();
  grid->setSelectedField(std::string(field));
  // A grid on a hidden page still gets its field selected, but not the focus.
  if (grid->isVisible()) grid->setFocus();
  grid->repaintGrid();
}

// Null has two meanings for callers: the sheet has no window here (settings sheets, None), or its
// form does not exist.
QWidget* DemoWindows::sheetWindow(DemoSheet sheet) const {
  switch (sheet) {
    case DemoSheet::Route: return forms_.FormTrasa.get();
    case DemoSheet::Segments: return forms_.FormOdcinki.get();
    case DemoSheet::Objects: return forms_.FormObiekty.get();
    case DemoSheet::Geology: return forms_.FormGeologia.get();
    default: return nullptr;
  }
}

ui::DataGrid* DemoWindows::stepGrid() const {
  QWidget* sheet = stepSheet_;
  // Tested before the comparisons below, because a missing form is null too and would compare
  // equal to a null sheet.
  if (!sheet) return nullptr;
  if (sheet == forms_.FormTrasa.get()) return forms_.FormTrasa->ActiveGrid();
  if (sheet == forms_.FormOdcinki.get())
    return forms_.FormOdcinki->EditableGrid(forms_.FormOdcinki->ActiveSheet());
  if (sheet == forms_.FormObiekty.get())
    return forms_.FormObiekty->Sheet() == forms::ObjectSheet::Object ? forms_.FormObiekty->DBGrid1
                                                                      : forms_.FormObiekty->DBGrid2;
  if (sheet == forms_.FormGeologia.get())
    return forms_.FormGeologia->PageControl1->currentIndex() == 0 ? forms_.FormGeologia->DBGrid1
                                                                   : forms_.FormGeologia->DBGrid2;
  return nullptr;
}

void DemoWindows::RepaintSheet(DemoSheet sheet) {
  // repaint() draws at once, without waiting for the event loop; FocusSheet and RepaintProfileView
  // use update(), which only queues the drawing.
  if (QWidget* w = sheetWindow(sheet); w && w->isVisible()) w->repaint();
}

void DemoWindows::FocusSheet(DemoSheet sheet) {
  QWidget* w = sheetWindow(sheet);
  if (!w || !w->isVisible()) return;
  if (!w->isActiveWindow()) w->activateWindow();
  w->update();
}

void DemoWindows::RepaintProfileView() {
  if (forms_.FormViewProfil && forms_.FormViewProfil->isVisible()) forms_.FormViewProfil->update();
}

// Works through the view's own actions, so a demonstration command runs the same handlers as the
// user's. A hidden view ignores the command.
void DemoWindows::ProfileViewCommand(demo::ViewCommand command) {
  views::TFormView* v = forms_.FormViewProfil.get();
  if (!v || !v->isVisible()) return;
  switch (command) {
    case demo::ViewCommand::Whole: v->ZoomAll1->trigger(); break;
    case demo::ViewCommand::ZoomIn: v->PUp1->trigger(); break;
    case demo::ViewCommand::LeftEdge: v->Home1->trigger(); break;
    case demo::ViewCommand::StepRight: v->Prawo1->trigger(); break;
  }
}

// As after an open: the placement given up, and a shown view placed anew
// over its drawing's extents (a hidden one when it next shows).
void DemoWindows::FitProfileView() {
  views::TFormView* v = forms_.FormViewProfil.get();
  if (!v) return;
  v->Panes().ForgetPlacement();
  if (!v->PaneShown()) return;
  v->Panes().LayOutPanes();
  v->Panes().PlaceIfNeverPlaced();
  v->RepaintView();
}

void DemoWindows::SetRouteAppendMarker() {
  // No key event is sent; the form is only told of a Down key, as if its grid had received one.
  if (forms_.FormTrasa) forms_.FormTrasa->NoteGridKey(Qt::Key_Down);
}

// The box number is not used: the focus goes to the sheet as a whole, and only if its panel is
// shown.
void DemoWindows::FocusTableConfigCheck(int /*box*/) {
  if (!forms_.FormMain) return;
  MainSettingsSheets& settings = forms_.FormMain->sheets().settingsSheets();
  if (settings.SettingsPanelShown(database::SettingsSheet::TableConfig))
    settings.FocusSettingsSheet(database::SettingsSheet::TableConfig);
}

void DemoWindows::SetTableConfigCheck(int box, bool checked) {
  if (forms_.FormMain) forms_.FormMain->sheets().settingsSheets().SetTableConfigCheck(box, checked);
}

void DemoWindows::FocusProjectGrid() {
  if (forms_.FormMain) forms_.FormMain->FocusProjectGrid();
}

// The field is not used: the whole project grid gets the focus, and the main window is repainted
// at once.
void DemoWindows::FocusProjectField(std::string_view /*field*/) {
  if (!forms_.FormMain) return;
  forms_.FormMain->FocusProjectGrid();
  forms_.FormMain->repaint();
}

void DemoWindows::ReportError(std::exception_ptr error) {
  // Rethrown inside the guard, so the error is handled like one thrown in an event handler. The
  // pointer must hold an exception, since rethrowing a null one is undefined.
  ui::RunGuarded([&] { std::rethrow_exception(error); });
}

}  // namespace shell
