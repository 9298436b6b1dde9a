/*
 * Builds the program's main window and links its widgets to the logic objects behind it. The
 * constructor creates the widgets, then form_ (the logic) and sheets_ (the other windows), and
 * last connects buttons, keys and switches to them. A user action runs a command of form_ or
 * sheets_, often followed by RefreshDesktop, which reads the current project row back into the
 * texts. In the other direction the logic calls the view methods here, from SetCaption onwards, to
 * show its state. Shared state lives in app_: the data module dm, the busy flag, and the bar
 * height and sheet slots in app_.form.
 */
#include "shell/ui/main_window.h"

#include <QAction>

#include <QApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QPixmap>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMargins>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "database/number_text.h"
#include "database/option_bits.h"
#include "platform/db/typed_text.h"
#include "platform/ui/click_activation.h"
#include "platform/ui/data_grid.h"
#include "shell/project_switches.h"
#include "shell/route_export.h"
#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/main_form_project_list.h"
#include "shell/program_names.h"
#include "shell/sheet_commands.h"
#include "shell/sheet_placement.h"
#include "shell/ui/main_drawing_file.h"
#include "shell/ui/program_guide_host.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/listings_window.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_window.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/widget_names.h"

namespace shell {

namespace {

// Calls `onClick` when the left button is released over the watched widget.
class ClickFilter : public QObject {
 public:
  // The filter is a child of `parent`, so it lives as long as the widget it is usually given;
  // installing it on the watched widget is a separate call of the user.
  ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only looks on: after onClick_ the event goes on to the widget as usual. It also arrives for
    // a disabled widget, because a filter sees an event before the widget does, so a callback that
    // depends on the enabled state has to test it.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      onClick_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClick_;
};

// Runs `onShortcut` for the mnemonic of the watched widget instead of the
// widget's own handling.
class ShortcutFilter : public QObject {
 public:
  ShortcutFilter(QObject* parent, std::function<void()> onShortcut)
      : QObject(parent), onShortcut_(std::move(onShortcut)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every event but the shortcut passes through untouched. For the shortcut, returning true ends
    // the delivery, so the widget's own reaction (a group box moves the focus into itself) does
    // not run after the callback.
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    onShortcut_();
    return true;
  }

 private:
  std::function<void()> onShortcut_;
};

// The program's texts are UTF-8 in std::string; fromStdString decodes them as such.
QString qs(const std::string& text) { return QString::fromStdString(text); }

using ui::named;

// Makes a button with its border drawn at rest too (auto raise off). An '&' in the caption gives
// the button an Alt+letter shortcut of its own, which connectSheetCommands takes away again from
// the group buttons.
QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
  auto* b = named(new QToolButton(parent), name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setAutoRaise(false);
  return b;
}

// A label that shows changing data. Plain text is set because QLabel otherwise guesses the format,
// and a project name or a path with something like a tag in it would be drawn as rich text.
QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = named(new QLabel(text, parent), name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A fixed caption: it gets no object name, since nothing looks it up later.
QLabel* caption(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// An '&' in the title makes Alt+letter a shortcut of the group box; for "&Projekty"
// connectSwitches redirects that key.
QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
  return named(new QGroupBox(title, parent), name);
}

// A row "caption value" in a grid layout.
void row(QGridLayout* grid, int r, const QString& text, QWidget* value, QWidget* extra = nullptr) {
  // The caption's parent is the widget the grid is installed on, so the grid must already be the
  // layout of its widget when row is called.
  grid->addWidget(caption(grid->parentWidget(), text), r, 0);
  grid->addWidget(value, r, 1);
  if (extra) grid->addWidget(extra, r, 2);
}

// The client width is the same with the desktop open and closed; opening and closing change the
// height alone.
constexpr int kClientWidth = 1016;

// The logo: a pipe falling between two manholes over a terrain line.
QPixmap logoPicture() {
  QPixmap picture(40, 28);
  // A new QPixmap has undefined content, so it is cleared before anything is drawn on it.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 0), 2));
  p.drawLine(1, 5, 39, 3);
  p.setPen(QPen(QColor(128, 0, 0), 2));
  p.drawRect(4, 4, 5, 20);
  p.drawRect(31, 3, 5, 21);
  p.setPen(QPen(QColor(0, 0, 160), 3));
  p.drawLine(9, 16, 31, 21);
  return picture;
}

}  // namespace

// Builds the four buttons but connects none of their clicks: the owner does that, as
// TFormMain::connectHandlers does. The data source serves to tell which directions are possible at
// the moment.
DBNavigator::DBNavigator(const char* name, QWidget* parent) : QFrame(parent) {
  setObjectName(QLatin1String(name));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // The two arrays run in parallel: the glyph at an index belongs to the object name at the same
  // index.
  const char* names[] = {"First", "Prior", "Next", "Last"};
  const char* glyphs[] = {"|◀", "◀", "▶", "▶|"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = named(new QToolButton(this), names[i]);
    buttons_[i]->setText(QString::fromUtf8(glyphs[i]));
    buttons_[i]->setMinimumWidth(30);
    layout->addWidget(buttons_[i]);
  }
  // With no source yet, this leaves the four buttons disabled.
  UpdateButtons();
}

// The callbacks given to the source hold `this`, so they must be taken out before the navigator
// goes.
DBNavigator::~DBNavigator() { detach(); }

// Id 0 stands for "no listener". Both members are reset together, which makes a second call do
// nothing.
void DBNavigator::detach() {
  if (source_ && listener_) source_->removeListener(listener_);
  source_ = nullptr;
  listener_ = 0;
}

// Moves the navigator to another source, or to none with nullptr. The old listener goes first, so
// a navigator follows one source at a time; the same source again returns early and does not add a
// second listener.
void DBNavigator::SetDataSource(db::DataSource* source) {
  if (source == source_) return;
  detach();
  source_ = source;
  if (source_) {
    db::DataSource::Listener listener;
    // A field assigned moves nothing; a scroll, post, delete or refresh may.
    listener.dataChange = [this](db::Field* field) {
      if (!field) UpdateButtons();
    };
    listener.stateChange = [this] { UpdateButtons(); };
    // The source is ending by itself here, so its pointer and the listener id are just forgotten.
    // If they stayed, the next detach would call removeListener on an object that no longer
    // exists.
    listener.gone = [this] {
      source_ = nullptr;
      listener_ = 0;
      UpdateButtons();
    };
    listener_ = source_->addListener(std::move(listener));
  }
  UpdateButtons();
}

// Sets the buttons from the dataset's position. On the first of three records the two backward
// buttons are off and the two forward ones on; with a single record, an empty or closed dataset,
// or no source, the four are off.
void DBNavigator::UpdateButtons() {
  db::Dataset* table = source_ ? &source_->dataset() : nullptr;
  const bool rows = table && table->isOpen() && !table->isEmpty();
  const bool back = rows && !table->atFirstRecord();
  const bool forward = rows && !table->atLastRecord();
  button(NavigatorButton::First)->setEnabled(back);
  button(NavigatorButton::Prior)->setEnabled(back);
  button(NavigatorButton::Next)->setEnabled(forward);
  button(NavigatorButton::Last)->setEnabled(forward);
}

// The order of the steps matters: the widgets must exist before form_ receives this window as its
// view, form_ before sheets_, and both before the window is used. The connect methods only store
// handlers that reach form_ and sheets_ when they run. Without a `timers` argument the window's
// own qtTimers_ serve.
TFormMain::TFormMain(Application& app, TimerFactory* timers) : app_(app) {
  setObjectName(QStringLiteral("FormMain"));
  // FormCreate.
  database::RefreshDecimalSeparatorChar();
  build();
  form_ = std::make_unique<MainForm>(app_, *this, timers ? *timers : qtTimers_);
  sheets_ = std::make_unique<MainSheetWindows>(app_, *form_, *this);
  // The helpers are made after sheets_ because each of them takes it as a constructor argument;
  // sheets_ then owns them.
  sheets_->TakeAuxiliaries(std::make_unique<SheetHelpOverlay>(app_, *this, *sheets_),
                           std::make_unique<MainSettingsSheets>(app_, *this, *sheets_),
                           std::make_unique<ProgramGuideHost>(app_, *this, *sheets_),
                           std::make_unique<MainListings>(app_, *this, *sheets_));
  // form_ gets plain pointers to objects that belong to sheets_. The destructor sets them to null
  // again, so a new pointer added here needs its line there.
  form_->Sheets = &sheets_->commands();
  form_->SettingsSheets = &sheets_->settingsSheets();
  form_->Listings = &sheets_->listings();
  form_->FormsPlug().sheets = &sheets_->sheetForms();
  form_->FormsPlug().entryFocus = &sheets_->entryFocus();
  // The check box is read at the moment of the question, so a change of it counts from the next
  // call on.
  sheets_->entryFocus().geodeticXY = [this] { return CBGeoXY->isChecked(); };
  form_->RefreshHelpOverlay = [this] { sheets_->help().Refresh(); };
  // Held as a replaceable function; LogoImageClick does nothing when it is empty.
  openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  // Measures how far the window manager's frame reaches beyond the client area on each side.
  // Before the window is framed both rectangles agree and the margins are zero, which FollowFrame
  // reads as "not known yet".
  frameMargins = [this] {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  connectHandlers();
  connectSheetCommands();
  connectSwitches();
  drawingFile_ = std::make_unique<MainDrawingFile>(app_, *this);
  setWindowTitle(qs(app_.programTitle));
  // Activated with no control of its own focused (a click on a command, a
  // sheet closed), the window keeps the keyboard itself: Qt would otherwise
  // hand it to the first control of the tab chain, a project switch that the
  // next arrow key would change.
  setFocusPolicy(Qt::ClickFocus);
  // A window clicked into becomes the working one, also where no window
  // manager does it (sheets, previews and reports follow the user).
  new ui::ClickActivation(this);
  // The size is fixed, so there is no maximize button among the flags. They are set before the
  // first show, because setWindowFlags hides a window that is already visible.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  const int screenHeight = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height()
                                                            : 768;
  // A screen of 700 pixels in height takes the step of 250, one of 701 or more takes 332; with no
  // screen the assumed 768 also gives 332.
  app_.form.LowerSlotStep = screenHeight < 701 ? 250 : 332;
  // The frame is unknown before the window shows, so the bar starts as the bare client height and
  // the slots are computed from that. FollowFrame later moves both by the frame's height.
  app_.form.BarHeight = app_.form.CollapsedHeight;
  app_.form.SheetSlots = InitialSheetSlots(app_.form.BarHeight, app_.form.LowerSlotStep);
  setFixedSize(kClientWidth, clientHeightFor(true));
  // Centred across the primary screen and at its top. This needs width() to be final, so it
  // follows setFixedSize: on a screen 1920 wide, starting at 0, the left edge is (1920 - 1016) / 2
  // = 452.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().left() + (screen->geometry().width() - width()) / 2, screen->geometry().top());
}

// Cuts the ties that others hold to this window before the members are destroyed: the listener in
// the projects source, whose callback holds `this`, and the pointers from form_ into sheets_.
// projectsListener_ is 0 when the source has already gone, and then there is nothing to remove.
TFormMain::~TFormMain() {
  if (projectsListener_ && app_.dm) app_.dm->DSProjekty.removeListener(projectsListener_);
  if (form_) {
    form_->FormsPlug().sheets = nullptr;
    form_->FormsPlug().entryFocus = nullptr;
    form_->Sheets = nullptr;
    form_->SettingsSheets = nullptr;
    form_->Listings = nullptr;
  }
}

void TFormMain::connectSheetCommands() {
  // The group buttons and their Alt+letters reach the sheets from every
  // window of the program, as the sheets forward their keys here; the
  // buttons' own mnemonics would only make the keys ambiguous.
  const std::pair<QToolButton*, std::int32_t> groups[] = {{SBSiec, sheet::Network},
                                                          {SBTrasa, sheet::Route},
                                                          {SBOdcinki, sheet::Segments},
                                                          {SBObiekty, sheet::Objects},
                                                          {SBGeologia, sheet::Geology}};
  // Parallel to `groups`: the letter at an index opens the sheet at that index and has to match
  // the underlined letter and the tooltip given in build.
  const Qt::Key letters[] = {Qt::Key_S, Qt::Key_T, Qt::Key_D, Qt::Key_O, Qt::Key_G};
  for (std::size_t i = 0; i < std::size(groups); ++i) {
    auto [button, type] = groups[i];
    button->setCheckable(true);
    // Clears the shortcut that setText made from the '&' of the caption. A later setText with an
    // '&' would create it again.
    button->setShortcut(QKeySequence());
    // One handler for the click and for the key; the parameter pack takes the click's bool as well
    // as the shortcut's empty argument list.
    auto toggle = ui::Guarded([this, button = button, type = type](auto&&...) {
      sheets_->commands().SheetToggle(type);
      // A click flips a checkable button by itself and a key does not, so the mark is set from
      // what is really shown. This also puts it back when the toggle left the sheet as it was.
      button->setChecked(sheets_->SheetShown(type));
    });
    connect(button, &QToolButton::clicked, this, toggle);
    auto* key = new QShortcut(QKeySequence(Qt::ALT | letters[i]), this);
    key->setContext(Qt::ApplicationShortcut);
    // EnableMainControls finds the shortcuts by their names: "Shortcut" plus a name with SB, such
    // as ShortcutSBSiec, is switched on and off with the other commands.
    key->setObjectName(QStringLiteral("Shortcut") + button->objectName());
    connect(key, &QShortcut::activated, this, toggle);
  }
  // "Plan" and "Profil" with F9 and F10: the preview windows.
  const std::pair<QToolButton*, std::int32_t> views[] = {{SBPlan, sheet::PlanView}, {SBProfil, sheet::ProfileView}};
  const Qt::Key viewKeys[] = {Qt::Key_F9, Qt::Key_F10};
  for (std::size_t i = 0; i < std::size(views); ++i) {
    auto [button, type] = views[i];
    button->setCheckable(true);
    // Works as the toggle of the group buttons above: the command first, then the button's mark
    // from the real state.
    auto toggle = ui::Guarded([this, button = button, type = type](auto&&...) {
      sheets_->commands().SheetToggle(type);
      button->setChecked(sheets_->SheetShown(type));
    });
    connect(button, &QToolButton::clicked, this, toggle);
    auto* key = new QShortcut(QKeySequence(viewKeys[i]), this);
    key->setContext(Qt::ApplicationShortcut);
    key->setObjectName(QStringLiteral("Shortcut") + button->objectName());
    connect(key, &QShortcut::activated, this, toggle);
  }
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
  // The name is made of "Shortcut", the key F11 and a final 1, the form that the pattern in
  // EnableMainControls expects.
  f11->setObjectName(QStringLiteral("ShortcutF111"));
  f11->setContext(Qt::ApplicationShortcut);
  connect(f11, &QShortcut::activated, this, ui::Guarded([this] { sheets_->commands().ExpandActiveSheet(); }));
  // Ctrl+F10 and Ctrl+F11: the drawing options and the table configuration.
  const std::pair<Qt::Key, database::SettingsSheet> settingsKeys[] = {
      {Qt::Key_F9, database::SettingsSheet::DrawingConfig},
      {Qt::Key_F10, database::SettingsSheet::DrawingOptions},
      {Qt::Key_F11, database::SettingsSheet::TableConfig}};
  // Three keys share this loop; each lambda takes its own copy of the sheet value, as the loop
  // variables end with each turn.
  for (auto [k, s] : settingsKeys) {
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | k), this);
    key->setObjectName(k == Qt::Key_F9    ? QStringLiteral("ShortcutCF91")
                       : k == Qt::Key_F10 ? QStringLiteral("ShortcutCF101")
                                          : QStringLiteral("ShortcutCF111"));
    key->setContext(Qt::ApplicationShortcut);
    connect(key, &QShortcut::activated, this, ui::Guarded([this, s = s] { sheets_->commands().SettingsSheetCommand(s); }));
  }
  // "Auto": the hidden item Ctrl+/.
  auto* autoValues = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Slash), this);
  // Has no object name, so EnableMainControls does not match it and the key stays on while the
  // commands are off.
  autoValues->setContext(Qt::ApplicationShortcut);
  connect(autoValues, &QShortcut::activated, this,
          ui::Guarded([this] { sheets_->commands().ToggleShowAutoValues(); }));
  // F1: the help overlay on and off; a new help sheet number while it is on.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setObjectName(QStringLiteral("ShortcutF11"));
  f1->setContext(Qt::ApplicationShortcut);
  connect(f1, &QShortcut::activated, this, ui::Guarded([this] { sheets_->help().Toggle(); }));
  // valueChanged also fires when code sets the number, not just on the user's input.
  connect(NrArkusza, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { sheets_->help().SheetNumberChanged(); }));
  // Ctrl+F1: the program guide on and off.
  auto* cf1 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
  cf1->setObjectName(QStringLiteral("ShortcutCF11"));
  cf1->setContext(Qt::ApplicationShortcut);
  connect(cf1, &QShortcut::activated, this, ui::Guarded([this] { sheets_->guide().CF11Click(); }));
  // F12 as the desktop button, never disabled.
  auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
  // Left without a name on purpose of the rule above: the pattern in EnableMainControls matches
  // names, so this key is not reached by it.
  f12->setContext(Qt::ApplicationShortcut);
  connect(f12, &QShortcut::activated, this, ui::Guarded([this] { desktopToggle(); }));
  // The listings: printing (Ctrl+Shift+P), the CAD listing (no key) and the
  // text listing (Ctrl+Shift+T), from the main window and the windows that
  // pass its keys on. Printing and the CAD listing count the
  // 10-minute reminder from now.
  const struct {
    const char* name;
    const char* text;
    QKeySequence key;
    database::ListingMode mode;
  } listingCommands[] = {
      {"Print1", "Drukowanie", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), database::ListingMode::Printer},
      {"GDR1", "GDR", QKeySequence(), database::ListingMode::CadFile},
      {"Text1", "TXT", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), database::ListingMode::TextFile},
  };
  for (const auto& c : listingCommands) {
    auto* action = new QAction(QString::fromUtf8(c.text), this);
    action->setObjectName(QString::fromLatin1(c.name));
    action->setShortcut(c.key);
    // The other windows pass the keys on, but a view keeps its own
    // Shift+Ctrl+P (its print panel).
    action->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut works only when the action is added to a widget; being a child of the
    // window is not enough.
    addAction(action);
    connect(action, &QAction::triggered, this, ui::Guarded([this, mode = c.mode](bool) {
              // Off and on again restarts the count before the listing opens, so the time spent in
              // the listing already belongs to the new interval. The text listing leaves the timer
              // alone.
              if (mode != database::ListingMode::TextFile) {
                form_->Timer1.SetEnabled(false);
                form_->Timer1.SetEnabled(true);
              }
              sheets_->listings().ShowListings(mode);
            }));
  }
  // Esc on the main window itself; in a sheet's grid it stays the grid's.
  // It gives up what is on the screen for the moment, the help overlay's
  // callouts with it: they would otherwise stay and follow the user to the
  // next window activated.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Keeps the default window context, unlike the sheet keys, so it acts while the main window is
  // the active one. Its name lets EnableMainControls switch it off.
  esc->setObjectName(QStringLiteral("ShortcutESC1"));
  connect(esc, &QShortcut::activated, this, ui::Guarded([this] {
            sheets_->commands().CancelCommand();
            // Toggle would switch an overlay on that is off, hence the test.
            if (sheets_->help().On()) sheets_->help().Toggle();
          }));
}

// The one place that turns the state of the desktop into a client height; the constructor and
// SetDesktopOpen both size the window by it.
int TFormMain::clientHeightFor(bool desktopOpen) const {
  return desktopOpen ? app_.form.ExpandedHeight : app_.form.CollapsedHeight;
}

// Creates the widgets and lays them out; no signal is connected here. It runs before form_ and
// sheets_ exist, so nothing in it may use them. The object names given here are used again, as in
// the names of the sheet shortcuts.
void TFormMain::build() {
  auto* central = named(new QWidget(this), "Client");
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // --- tool strip --------------------------------------------------------
  PanelTool = named(new QFrame(central), "PanelTool");
  // The tool strip (26) and the group strip (29) have fixed heights, together 55 pixels; the
  // desktop panel below has the stretch and takes what is left of the client height.
  PanelTool->setFixedHeight(26);
  auto* tool = new QHBoxLayout(PanelTool);
  tool->setContentsMargins(2, 1, 2, 1);
  tool->setSpacing(3);
  SBTemat = speedButton(PanelTool, "SBTemat", "Pliki", QString::fromUtf8("Obsługa plików"));
  SBEdycja = speedButton(PanelTool, "SBEdycja", "Edycja");
  SBKonfiguracja = speedButton(PanelTool, "SBKonfiguracja", "Konfiguracja", "Ustawienia konfiguracyjne");
  SBZestawienia = speedButton(PanelTool, "SBZestawienia", "Zestawienia", "Podprogramy zestawieniowe");
  SBPomoc = speedButton(PanelTool, "SBPomoc", "Pomoc", "Przewodnik po programie");
  SBPomoc->setFixedWidth(80);
  LabelNr = label(PanelTool, "LabelNr", "Arkusz nr");
  NrArkusza = named(new QSpinBox(PanelTool), "NrArkusza");
  NrArkusza->setRange(1, 36);
  LabelArkusz = label(PanelTool, "LabelArkusz");
  CBGeoXY = named(new QCheckBox("Wsp. geodezyjne", PanelTool), "CBGeoXY");
  CBKonfiguracja = named(new QCheckBox("Konfiguracja", PanelTool), "CBKonfiguracja");
  CmBoxConfig = named(new QComboBox(PanelTool), "CmBoxConfig");
  // The index of an item, not its text, goes to NetworkKindChanged and comes back through
  // ShowProjectSwitches. Items can be reworded freely, but not reordered. The same holds for the
  // other lists of this window.
  CmBoxConfig->addItems({QStringLiteral("Kanalizacja"), QString::fromUtf8("Wodociąg"),
                         QString::fromUtf8("Sieć cieplna"), QString::fromUtf8("Sieć gazowa")});
  CmBoxSpadek = named(new QComboBox(PanelTool), "CmBoxSpadek");
  CmBoxSpadek->addItems({QString::fromUtf8("Przepływ grawitacyjny"), QString::fromUtf8("Przepływ ciśnieniowy")});
  CmBoxSiec = named(new QComboBox(PanelTool), "CmBoxSiec");
  CmBoxSiec->addItems({QString::fromUtf8("Projektowana rzędna dna"), QString::fromUtf8("Projektowana rzędna osi")});
  // The switches show their whole items; the tool buttons keep theirs.
  for (QComboBox* w : {CmBoxConfig, CmBoxSpadek, CmBoxSiec}) {
    w->setToolTip(QString::fromUtf8(switch_text::NeedsConfiguration));
    w->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    w->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Disabled until UpdateSwitchAvailability or SetDescriptionControlsEnabled finds
    // CBKonfiguracja checked.
    w->setEnabled(false);
  }
  // The order in the list is the order from left to right. The stretch between the two loops
  // pushes the switches to the right edge.
  for (QWidget* w : std::initializer_list<QWidget*>{SBTemat, SBEdycja, SBKonfiguracja, SBZestawienia, SBPomoc, LabelNr,
                                                    NrArkusza, LabelArkusz})
    tool->addWidget(w);
  tool->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{CBGeoXY, CBKonfiguracja, CmBoxConfig, CmBoxSpadek, CmBoxSiec})
    tool->addWidget(w);
  outer->addWidget(PanelTool);

  // --- group strip -------------------------------------------------------
  PanelB2 = named(new QFrame(central), "PanelB2");
  PanelB2->setFixedHeight(29);
  auto* groups = new QHBoxLayout(PanelB2);
  groups->setContentsMargins(2, 1, 2, 1);
  SBPulpit = speedButton(PanelB2, "SBPulpit", "PROJEKT", QString::fromUtf8(main_text::DesktopOpenHint));
  SBPulpit->setCheckable(true);
  SBPulpit->setFixedWidth(90);
  // A child of SBPulpit that covers it over its full width of 90. While it is visible it takes the
  // clicks, so they run PanelOpenClick instead of toggling the desktop.
  PanelOpen = named(new QPushButton("PROJEKT", SBPulpit), "PanelOpen");
  PanelOpen->setGeometry(0, 0, 90, 27);
  PanelOpen->setStyleSheet(QStringLiteral("background: #a0a0a0; color: maroon; font-weight: bold"));
  SBSiec = speedButton(PanelB2, "SBSiec", QString::fromUtf8("&SIEĆ"), QString::fromUtf8("Otwarcie grupy SIEĆ <Alt + S>"));
  SBTrasa = speedButton(PanelB2, "SBTrasa", "&TRASA", "Otwarcie grupy TRASA <Alt + T>");
  SBOdcinki = speedButton(PanelB2, "SBOdcinki", "O&DCINKI", "Otwarcie grupy ODCINKI <Alt + D>");
  SBObiekty = speedButton(PanelB2, "SBObiekty", "&OBIEKTY", "Otwarcie grupy OBIEKTY <Alt + O>");
  SBGeologia = speedButton(PanelB2, "SBGeologia", "&GEOLOGIA", "Otwarcie grupy GEOLOGIA <Alt + G>");
  STxtZakres = label(PanelB2, "STxtZakres", QString::fromUtf8("Zakres obliczeń:"));
  RBProfileAll = named(new QRadioButton("wszystkie", PanelB2), "RBProfileAll");
  RBProfileLokal = named(new QRadioButton(QString::fromUtf8("bieżące"), PanelB2), "RBProfileLokal");
  // No handler is connected yet, so this sets the starting range without running
  // RBProfileAllClick.
  RBProfileAll->setChecked(true);
  STxtObliczenia = label(PanelB2, "STxtObliczenia", "wykonane");
  STxtObliczenia->setFrameShape(QFrame::Panel);
  STxtObliczenia->setFrameShadow(QFrame::Sunken);
  SBPlan = speedButton(PanelB2, "SBPlan", "Plan", QString::fromUtf8("Podgląd Planu sytuacyjnego <F9>"));
  SBProfil = speedButton(PanelB2, "SBProfil", "Profil", QString::fromUtf8("Podgląd Profilu podłużnego <F10>"));
  for (QWidget* w : std::initializer_list<QWidget*>{SBPulpit, SBSiec, SBTrasa, SBOdcinki, SBObiekty, SBGeologia})
    groups->addWidget(w);
  groups->addStretch();
  for (QWidget* w :
       std::initializer_list<QWidget*>{STxtZakres, RBProfileAll, RBProfileLokal, STxtObliczenia, SBPlan, SBProfil})
    groups->addWidget(w);
  outer->addWidget(PanelB2);

  // --- desktop -----------------------------------------------------------
  PanelProjekt = named(new QFrame(central), "PanelProjekt");
  auto* desk = new QVBoxLayout(PanelProjekt);
  desk->setContentsMargins(4, 2, 4, 4);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(caption(PanelProjekt, "Nazwa pliku:"));
  LabelPlik = label(PanelProjekt, "LabelPlik");
  fileRow->addWidget(LabelPlik, 1);
  SBBazaOut = speedButton(PanelProjekt, "SBBazaOut", "X");
  CBHideProjekty = named(new QCheckBox("Ukryj powykonawcze", PanelProjekt), "CBHideProjekty");
  fileRow->addWidget(CBHideProjekty);
  fileRow->addWidget(SBBazaOut);
  desk->addLayout(fileRow);
  GroupBox0 = group(PanelProjekt, "GroupBox0", "&Projekty");
  desk->addWidget(GroupBox0, 1);
  outer->addWidget(PanelProjekt, 1);

  auto* columns = new QHBoxLayout(GroupBox0);
  // Left: status lines, the project grids and their buttons.
  auto* left = new QVBoxLayout;
  StatusApp = label(GroupBox0, "StatusApp", main_text::StatusStartup);
  StatusDanych = label(GroupBox0, "StatusDanych");
  SBKopiaBazy = named(new QPushButton(QString::fromUtf8("Regeneracja plików bazy danych"), GroupBox0), "SBKopiaBazy");
  auto* grids = new QHBoxLayout;
  // Two grids over one source: the project's number on the left and its texts on the right.
  // attachProjectGrids gives them the same data source once the data module exists.
  DBGrid11 = named(new ui::DataGrid(GroupBox0), "DBGrid11");
  DBGrid1 = named(new ui::DataGrid(GroupBox0), "DBGrid1");
  DBGrid11->setFixedWidth(40);
  DBGrid11->addColumn("N0", QStringLiteral("Nr"), 36, Qt::AlignRight);
  DBGrid11->setGridReadOnly(true);
  // Both fields of a project in sight, as they are typed there, in the room
  // the desktop's switches leave.
  DBGrid1->addColumn("N9", QStringLiteral("Projekt"), 75);
  DBGrid1->addColumn("N33", QStringLiteral("Opis"), 40);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setMinimumWidth(125);
  for (ui::DataGrid* grid : {DBGrid11, DBGrid1}) grid->verticalHeader()->hide();
  grids->addWidget(DBGrid11);
  grids->addWidget(DBGrid1, 1);
  auto* buttons = new QHBoxLayout;
  SBDodaj = speedButton(GroupBox0, "SBDodaj", "Dodaj", "Utworzenie nowego projektu");
  SBUsun = speedButton(GroupBox0, "SBUsun", QString::fromUtf8("Usuń"), QString::fromUtf8("Usunięcie aktualnego projektu"));
  SBKopiuj = speedButton(GroupBox0, "SBKopiuj", "Kopiuj", "Kopiowanie aktualnego projektu");
  buttons->addWidget(SBDodaj);
  buttons->addWidget(SBUsun);
  buttons->addWidget(SBKopiuj);
  left->addWidget(StatusApp);
  left->addWidget(StatusDanych);
  left->addWidget(SBKopiaBazy);
  left->addLayout(grids, 1);
  left->addLayout(buttons);
  columns->addLayout(left, 2);

  // Middle: the project's content and the working modes.
  auto* middle = new QVBoxLayout;
  LabelTytul = label(GroupBox0, "LabelTytul", QString::fromUtf8("Zawartość projektu:"));
  DBEditOpis1 = named(new QLineEdit(GroupBox0), "DBEditOpis1");
  middle->addWidget(LabelTytul);
  middle->addWidget(DBEditOpis1);
  auto* mode = new QGroupBox("Tryb pracy", GroupBox0);
  auto* modeGrid = new QGridLayout(mode);
  CmBoxZg = named(new QComboBox(mode), "CmBoxZg");
  CmBoxZg->addItems({QStringLiteral("Automatyczna do 10m"), QStringLiteral("Tylko z przedrostkiem \"@\"")});
  CmBoxObliczenia = named(new QComboBox(mode), "CmBoxObliczenia");
  CmBoxObliczenia->addItems({QStringLiteral("Zmiennoprzecinkowa"), QString::fromUtf8("Zaokrąglona do [cm]")});
  CmBoxTeren = named(new QComboBox(mode), "CmBoxTeren");
  CmBoxTeren->addItems({QString::fromUtf8("Dowiązanie do terenu istn."), QString::fromUtf8("Niezależna od terenu istn.")});
  CmBoxSp = named(new QComboBox(mode), "CmBoxSp");
  CmBoxSp->addItems({QStringLiteral("Rzeczywisty"), QStringLiteral("Wyliczony")});
  CB1120Sp = named(new QCheckBox(QString::fromUtf8("Zaokrąglony do 0.1%"), mode), "CB1120Sp");
  row(modeGrid, 0, QString::fromUtf8("Interpretacja zagłębień"), CmBoxZg);
  row(modeGrid, 1, QString::fromUtf8("Dokładność rzędnych"), CmBoxObliczenia);
  row(modeGrid, 2, "Interpolacja terenu projektowanego", CmBoxTeren);
  row(modeGrid, 3, "Spadek profilu", CmBoxSp);
  modeGrid->addWidget(CB1120Sp, 4, 1);
  modeGrid->addWidget(caption(mode, QString::fromUtf8("(wartości automatyczne)")), 4, 0);
  // itemIndex 0 and 1 are the items in this order; OptionSwitches and ShowOptionSwitches carry the
  // index, so the order has to stay.
  RG1401 = named(new ui::RadioGroup("RG1401", QStringLiteral("Obliczenia spadku profili * "),
                                    {QString::fromUtf8("Od początku"), QString::fromUtf8("Od końca")}, mode, true),
                 "RG1401");
  RGModel = named(new ui::RadioGroup("RGModel", QStringLiteral("Model trasy"),
                                     {QString::fromUtf8("Liniowy (stałe odległości i kąty)"),
                                      QString::fromUtf8("Przestrzenny (stałe położenie PZ)")},
                                     mode),
                  "RGModel");
  modeGrid->addWidget(RG1401, 5, 0, 1, 2);
  modeGrid->addWidget(RGModel, 6, 0, 1, 2);
  auto* note = caption(mode, QString::fromUtf8("* ") + QString::fromUtf8(switch_text::NeedsConfiguration));
  note->setWordWrap(true);
  modeGrid->addWidget(note, 7, 0, 1, 2);
  // The lists take the width their captions leave.
  for (QComboBox* list : {CmBoxZg, CmBoxObliczenia, CmBoxTeren, CmBoxSp}) {
    // The width is taken from the 12 characters set below and not from the longest item; otherwise
    // long items would widen the middle column at the cost of the others.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(12);
  }
  middle->addWidget(mode);
  GroupBox1 = group(GroupBox0, "GroupBox1", QString::fromUtf8("Tryb opisów włączeń * "));
  // Compact: the segment data beside the as-built switch over the
  // cross-section.
  auto* g1 = new QGridLayout(GroupBox1);
  RG1104 = named(new ui::RadioGroup("RG1104", QStringLiteral("Dane sieci"),
                                    {QString::fromUtf8("pełny opis odcinka"), QString::fromUtf8("tylko wymiar odcinka")},
                                    GroupBox1),
                 "RG1104");
  CB1103 = named(new QCheckBox(QString::fromUtf8("Powykonawczy (istniejący)"), GroupBox1), "CB1103");
  RGPrzekr = named(new ui::RadioGroup("RGPrzekr", QString::fromUtf8("Przekrój"),
                                      {QString::fromUtf8("okrągły"), QStringLiteral("prost.")}, GroupBox1, true),
                   "RGPrzekr");
  GBKolizje = group(GroupBox1, "GBKolizje", QString::fromUtf8("Dane skrzyżowań"));
  auto* kolizje = new QVBoxLayout(GBKolizje);
  CB1106 = named(new QCheckBox(QStringLiteral("oznaczenie profilu"), GBKolizje), "CB1106");
  CB1107 = named(new QCheckBox(QStringLiteral("nazwa odcinka"), GBKolizje), "CB1107");
  kolizje->addWidget(CB1106);
  kolizje->addWidget(CB1107);
  // RG1104 spans rows 0 and 1 of the left column, so the check box and the cross-section stand
  // beside it; the crossing data take row 2 across both columns.
  g1->addWidget(RG1104, 0, 0, 2, 1);
  g1->addWidget(CB1103, 0, 1);
  g1->addWidget(RGPrzekr, 1, 1);
  g1->addWidget(GBKolizje, 2, 0, 1, 2);
  LabelOpis = label(GroupBox0, "LabelOpis", "Opis projektu:");
  DBEditOpis2 = named(new QLineEdit(GroupBox0), "DBEditOpis2");
  middle->addWidget(LabelOpis);
  middle->addWidget(DBEditOpis2);
  middle->addStretch();
  columns->addLayout(middle, 5);

  // Right: edition, navigators and the topic's content.
  auto* right = new QVBoxLayout;
  LabelQuenvar = label(GroupBox0, "LabelQuenvar", qs(app_.programName));
  QFont big = LabelQuenvar->font();
  big.setPixelSize(20);
  big.setBold(true);
  LabelQuenvar->setFont(big);
  LogoImage = label(GroupBox0, "LogoImage");
  LogoImage->setPixmap(logoPicture());
  LogoImage->setCursor(Qt::PointingHandCursor);
  LogoImage->setToolTip(QString::fromLatin1(kMakerWebSite));
  Label7 = label(GroupBox0, "Label7", qs("edycja IV " + VersionTag()));
  ImageSpecial = label(GroupBox0, "ImageSpecial");
  auto* title = new QHBoxLayout;
  title->addWidget(LogoImage);
  title->addWidget(LabelQuenvar);
  title->addStretch();
  title->addWidget(Label7);
  title->addWidget(ImageSpecial);
  right->addLayout(title);
  PanelNawigator = named(new QFrame(GroupBox0), "PanelNawigator");
  // A child widget does not paint its own background unless this is set; without it the silver of
  // the palette below would not show.
  PanelNawigator->setAutoFillBackground(true);
  QPalette silver = PanelNawigator->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  PanelNawigator->setPalette(silver);
  auto* nav = new QGridLayout(PanelNawigator);
  DBTextNavProjekt = label(PanelNawigator, "DBTextNavProjekt");
  LpNavProfil = label(PanelNawigator, "LpNavProfil");
  DBNavigator1 = new DBNavigator("DBNavigator1", PanelNawigator);
  DBNavigator2 = new DBNavigator("DBNavigator2", PanelNawigator);
  DBNavigator1->setToolTip("Zmiana projektu");
  DBNavigator2->setToolTip("Zmiana profilu");
  // The navigator goes into the third column of the row, beside the number it moves.
  row(nav, 0, "Projekt nr", DBTextNavProjekt, DBNavigator1);
  row(nav, 1, "Profil nr", LpNavProfil, DBNavigator2);
  right->addWidget(PanelNawigator);
  GBTemat = group(GroupBox0, "GBTemat", QString::fromUtf8("Zawartość tematu"));
  auto* temat = new QGridLayout(GBTemat);
  LiczbaProjekty = label(GBTemat, "LiczbaProjekty");
  SpeedButton1 = speedButton(GBTemat, "SpeedButton1", "PROJEKT:");
  DBTextIDProjekt = label(GBTemat, "DBTextIDProjekt");
  DBTextProjekt = label(GBTemat, "DBTextProjekt");
  LiczbaProfili = label(GBTemat, "LiczbaProfili");
  DBTextIDProfil = label(GBTemat, "DBTextIDProfil");
  LpProfilu = label(GBTemat, "LpProfilu");
  temat->addWidget(caption(GBTemat, QString::fromUtf8("Liczba projektów:")), 0, 0);
  temat->addWidget(LiczbaProjekty, 0, 1);
  temat->addWidget(caption(GBTemat, "Liczba profili:"), 0, 2);
  temat->addWidget(LiczbaProfili, 0, 3);
  temat->addWidget(SpeedButton1, 1, 0);
  temat->addWidget(DBTextIDProjekt, 1, 1);
  temat->addWidget(caption(GBTemat, "PROFIL:"), 1, 2);
  temat->addWidget(DBTextIDProfil, 1, 3);
  temat->addWidget(caption(GBTemat, "Aktualny nr:"), 2, 0);
  temat->addWidget(DBTextProjekt, 2, 1);
  temat->addWidget(caption(GBTemat, "Aktualny nr:"), 2, 2);
  temat->addWidget(LpProfilu, 2, 3);
  right->addWidget(GBTemat);
  auto* route = new QHBoxLayout;
  auto* trasa = new QGroupBox("Trasa", GroupBox0);
  auto* trasaGrid = new QGridLayout(trasa);
  LpStatusProfilu = label(trasa, "LpStatusProfilu");
  LpWylot = label(trasa, "LpWylot");
  LpPZ = label(trasa, "LpPZ");
  LpWL = label(trasa, "LpWL");
  row(trasaGrid, 0, "Status:", LpStatusProfilu);
  row(trasaGrid, 1, "Wylot:", LpWylot);
  row(trasaGrid, 2, QString::fromUtf8("Węzły:"), LpPZ);
  row(trasaGrid, 3, QString::fromUtf8("Włączenia:"), LpWL);
  route->addWidget(trasa);
  GBoxObiekty = group(GroupBox0, "GBoxObiekty", "Obiekty");
  auto* obiekty = new QGridLayout(GBoxObiekty);
  LpUzbr = label(GBoxObiekty, "LpUzbr");
  LpArm = label(GBoxObiekty, "LpArm");
  LpElem = label(GBoxObiekty, "LpElem");
  LpUzbr2 = label(GBoxObiekty, "LpUzbr2");
  LpArm2 = label(GBoxObiekty, "LpArm2");
  LpElem2 = label(GBoxObiekty, "LpElem2");
  row(obiekty, 0, "Uzbrojenie terenu:", LpUzbr, LpUzbr2);
  row(obiekty, 1, "Armatura:", LpArm, LpArm2);
  row(obiekty, 2, "Elementy:", LpElem, LpElem2);
  route->addWidget(GBoxObiekty);
  right->addLayout(route);
  GBoxWart = group(GroupBox0, "GBoxWart", QString::fromUtf8("Wartości użytkownika"));
  auto* wart = new QGridLayout(GBoxWart);
  LpCfgSl = label(GBoxWart, "LpCfgSl");
  LpCfgUT = label(GBoxWart, "LpCfgUT");
  LpCfgUS = label(GBoxWart, "LpCfgUS");
  LpCfgOdc = label(GBoxWart, "LpCfgOdc");
  row(wart, 0, QString::fromUtf8("Słownik:"), LpCfgSl);
  row(wart, 1, "Uzbrojenie:", LpCfgUT);
  row(wart, 2, "Armatura:", LpCfgUS);
  row(wart, 3, "Odcinki:", LpCfgOdc);
  right->addWidget(GBoxWart);
  // The description mode stands under the topic's content: the working
  // modes above need the middle column's height.
  right->addWidget(GroupBox1);
  right->addStretch();
  columns->addLayout(right, 3);

  // A compact desktop: everything fits the fixed client height.
  for (QLayout* layout : GroupBox0->findChildren<QLayout*>()) {
    layout->setSpacing(2);
    layout->setContentsMargins(4, 2, 4, 2);
  }

  // Hidden in the definition or at creation. "Zestawienia" stays: its menu
  // is the one way to the check of the whole topic.
  for (QWidget* w : std::initializer_list<QWidget*>{
           NrArkusza, CBGeoXY, PanelOpen, RBProfileLokal, SBBazaOut, CBHideProjekty, SBKopiaBazy,
           DBGrid11, DBGrid1, GBKolizje, CB1107, LabelOpis, DBEditOpis2, ImageSpecial, LpUzbr2, LpArm2, LpElem2,
           GBoxWart})
    w->hide();
}

// Connects the commands of the desktop and the keys that move over profiles and projects. Most
// handlers have the same form: the command of form_ first, then RefreshDesktop, so that the texts
// show the row the command ended on.
void TFormMain::connectHandlers() {
  // `projects` chooses between the two navigators' commands; the button is copied into each
  // handler, so one lambda serves eight buttons.
  auto nav = [this](DBNavigator* navigator, bool projects) {
    for (NavigatorButton b : {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                              NavigatorButton::Last})
      connect(navigator->button(b), &QToolButton::clicked, this, ui::Guarded([this, b, projects](auto&&...) {
                if (projects)
                  form_->DBNavigator1Click(b);
                else
                  form_->DBNavigator2Click(b);
                RefreshDesktop();
              }));
  };
  nav(DBNavigator1, true);
  nav(DBNavigator2, false);
  connect(SBKopiaBazy, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) {
            form_->SBKopiaBazyClick();
            RefreshDesktop();
          }));
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          ui::Guarded([this](Qt::ApplicationState state) {
            // State changes that come before the application's handlers are installed are ignored.
            // Afterwards, a state other than active (inactive, hidden, suspended) counts as a
            // deactivation.
            if (!app_.form.ApplicationHandlersInstalled) return;
            if (state == Qt::ApplicationActive)
              form_->RefreshConfigTables();
            else
              form_->OnAppDeactivate();
          }));
  connect(PanelOpen, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { form_->PanelOpenClick(); }));
  // Each button is paired with a member function, called on the list that projectList returns at
  // the time of the click. The list may still be missing; then the click only refreshes the texts.
  const std::pair<QToolButton*, void (MainFormProjectList::*)()> listButtons[] = {
      {SBDodaj, &MainFormProjectList::SBDodajClick},
      {SBUsun, &MainFormProjectList::SBUsunClick},
      {SBKopiuj, &MainFormProjectList::SBKopiujClick}};
  for (auto [button, click] : listButtons)
    connect(button, &QToolButton::clicked, this, ui::Guarded([this, click = click](auto&&...) {
              if (MainFormProjectList* list = projectList()) (list->*click)();
              RefreshDesktop();
            }));
  connect(SBPulpit, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { desktopToggle(); }));
  // The computation status text recomputes on a click; F5..F8 move over the
  // profiles, with Ctrl over the projects.
  STxtObliczenia->installEventFilter(new ClickFilter(STxtObliczenia, [this] {
    // The filter also sees clicks on a disabled label, so the state that EnableMainControls sets
    // has to be tested here.
    if (!STxtObliczenia->isEnabled()) return;
    ui::RunGuarded([this] {
      form_->STxtObliczeniaClick();
      RefreshDesktop();
    });
  }));
  connect(RBProfileAll, &QRadioButton::clicked, this, ui::Guarded([this](auto&&...) {
            form_->RBProfileAllClick();
            RefreshDesktop();
          }));
  const std::pair<Qt::Key, NavigatorButton> keys[] = {{Qt::Key_F5, NavigatorButton::First},
                                                      {Qt::Key_F6, NavigatorButton::Prior},
                                                      {Qt::Key_F7, NavigatorButton::Next},
                                                      {Qt::Key_F8, NavigatorButton::Last}};
  for (auto [key, button] : keys) {
    // Named as the menu items, so that EnableMainControls finds them.
    const QString item = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1) + QStringLiteral("1");
    auto* profileKey = new QShortcut(QKeySequence(key), this);
    // For Key_F5 the number is 4 + 1 = 5, so the item is "F51", and the two shortcuts are
    // ShortcutF51 and ShortcutC + F51 = ShortcutCF51. Both match the pattern in
    // EnableMainControls.
    profileKey->setObjectName(QStringLiteral("Shortcut") + item);
    connect(profileKey, &QShortcut::activated, this, ui::Guarded([this, b = button] {
              form_->ProfileKey(b);
              RefreshDesktop();
            }));
    auto* projectKey = new QShortcut(QKeySequence(Qt::CTRL | key), this);
    projectKey->setObjectName(QStringLiteral("ShortcutC") + item);
    connect(projectKey, &QShortcut::activated, this, ui::Guarded([this, b = button] {
              form_->ProjectKey(b);
              RefreshDesktop();
            }));
  }
  // The project's description texts are posted when the edit is left.
  const std::pair<QLineEdit*, const char*> descriptions[] = {{DBEditOpis1, "N39"}, {DBEditOpis2, "N40"}};
  for (auto [edit, field] : descriptions)
    connect(edit, &QLineEdit::editingFinished, this, ui::Guarded([this, edit = edit, field = field](auto&&...) {
              if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty() || app_.state.BusyFlag)
                return;
              db::Dataset& p = app_.dm->Projekty;
              const std::string text = edit->text().toStdString();
              // editingFinished comes on Enter and again when the focus leaves, so unchanged text
              // returns here; otherwise merely passing through the edit would mark the topic as
              // modified.
              if (p.field(field).asString() == text) return;
              {
                // The scope covers the edit, the post and the refresh of ProjektyPom, and ends
                // before the topic is marked and the header redrawn. A row already in edit mode is
                // not put into it a second time.
                database::BusyScope busy(app_.state);
                if (!p.isEditing()) p.edit();
                db::AssignTypedText(p.field(field), text);
                p.post();
                if (app_.dp) app_.dp->ProjektyPom.refresh();
              }
              // Reached only after a post that went through, as an exception above leaves the
              // handler first.
              app_.topicChanges.MarkTopicModified(true);
              form_->RefreshMainHeader();
            }));
}

// Connects the switches in two kinds: those kept in the project's row pass their item to
// RowSwitchChanged or NetworkKindChanged, and the option switches pass their name to
// optionSwitchChanged. In both cases nothing is stored while form_->Switches() gives no context.
void TFormMain::connectSwitches() {
  // `activated` is the user's choice only: the loaders set the items
  // without storing them again.
  const std::pair<QComboBox*, RowSwitch> rowCombos[] = {{CmBoxSpadek, RowSwitch::CmBoxSpadek},
                                                        {CmBoxSiec, RowSwitch::CmBoxSiec},
                                                        {CmBoxObliczenia, RowSwitch::CmBoxObliczenia}};
  for (auto [combo, which] : rowCombos)
    connect(combo, &QComboBox::activated, this, ui::Guarded([this, w = which](int item) {
              if (ProjectSwitchContext* ctx = form_->Switches()) RowSwitchChanged(*ctx, w, item);
              RefreshDesktop();
            }));
  const std::pair<ui::RadioGroup*, RowSwitch> rowGroups[] = {{RGModel, RowSwitch::RGModel},
                                                             {RGPrzekr, RowSwitch::RGPrzekr}};
  // `clicked` of a radio group is a function member and not a Qt signal, so it holds one handler:
  // a second assignment would replace this one.
  for (auto [group, which] : rowGroups)
    group->clicked = ui::Guarded([this, w = which](int item) {
      if (ProjectSwitchContext* ctx = form_->Switches()) RowSwitchChanged(*ctx, w, item);
    });
  connect(CmBoxConfig, &QComboBox::activated, this, ui::Guarded([this](int item) {
            if (ProjectSwitchContext* ctx = form_->Switches()) NetworkKindChanged(*ctx, item);
            RefreshDesktop();
          }));
  const std::pair<QComboBox*, const char*> optionCombos[] = {
      {CmBoxZg, "CmBoxZg"}, {CmBoxTeren, "CmBoxTeren"}, {CmBoxSp, "CmBoxSp"}};
  // The name is a string literal, so the pointer kept in the lambda stays valid.
  for (auto [combo, name] : optionCombos)
    connect(combo, &QComboBox::activated, this, ui::Guarded([this, n = name](int) { optionSwitchChanged(n); }));
  const std::pair<QCheckBox*, const char*> optionChecks[] = {
      {CB1103, "CB1103"}, {CB1120Sp, "CB1120Sp"}, {CB1106, "CB1106"}, {CB1107, "CB1107"}};
  for (auto [check, name] : optionChecks)
    connect(check, &QCheckBox::clicked, this, ui::Guarded([this, n = name](bool) { optionSwitchChanged(n); }));
  connect(SpeedButton1, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { SpeedButton1Click(); }));
  auto* altP = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this);
  // On the main window only: in the route sheet Alt+P is its coordinates
  // page.
  altP->setObjectName(QStringLiteral("ShortcutProjekty"));
  altP->setContext(Qt::WindowShortcut);
  connect(altP, &QShortcut::activated, this, ui::Guarded([this] { ProjektyClick(); }));
  // The desktop's group "&Projekty" underlines the same key: Qt then takes
  // the key as ambiguous and hands it to one of the two by turns. Both run
  // the command, so Alt+P always reaches the project grid.
  connect(altP, &QShortcut::activatedAmbiguously, this, ui::Guarded([this] { ProjektyClick(); }));
  GroupBox0->installEventFilter(new ShortcutFilter(GroupBox0, [this] { ui::RunGuarded([this] { ProjektyClick(); }); }));
  LogoImage->installEventFilter(new ClickFilter(LogoImage, [this] { ui::RunGuarded([this] { LogoImageClick(); }); }));
  RG1104->clicked = ui::Guarded([this](int) { optionSwitchChanged("RG1104"); });
  RG1401->clicked = ui::Guarded([this](int) { optionSwitchChanged("RG1401"); });
  // The box itself is not stored here; it decides which switches can be used, and
  // optionSwitchChanged passes its state on.
  connect(CBKonfiguracja, &QCheckBox::clicked, this, ui::Guarded([this](bool) { UpdateSwitchAvailability(); }));
}

// Exports the route coordinates, geodetic or not by the state of CBGeoXY at the click. The context
// refers to live objects of the application, so it is built anew for each call. Without a data
// module or a status hint the click does nothing.
void TFormMain::SpeedButton1Click() {
  if (!app_.dp || !app_.statusHint) return;
  RouteExportContext ctx{app_.state,         *app_.dp, app_.drawingConfig, *app_.statusHint, app_.boundMessages(),
                         app_.runFolders.TextFile, CBGeoXY->isChecked()};
  ExportRouteCoordinates(ctx);
}

// Brings the user to the project list. The order matters: FocusProjectGrid gives the focus only to
// a visible grid, and the grid is hidden while the startup status is shown.
void TFormMain::ProjektyClick() {
  sheets_->commands().CloseAuxPanels();
  form_->HideStartupStatus();
  FocusProjectGrid();
}

void TFormMain::LogoImageClick() {
  if (openUrl) openUrl(QUrl(QString::fromLatin1(kMakerWebSite)));
}

// Handles a change of one option switch: `control` names the switch, and the full set of states is
// read from the window. When OptionSwitchChanged answers false, the controls are set back to what
// app_.drawingConfig holds, so the window does not go on showing a choice that was not taken.
void TFormMain::optionSwitchChanged(const char* control) {
  ProjectSwitchContext* ctx = form_->Switches();
  if (!ctx) return;
  if (!OptionSwitchChanged(*ctx, control, OptionSwitches(), CBKonfiguracja->isChecked())) {
    // The busy scope surrounds the reset, so code that looks at the busy flag can tell these
    // changes from the user's.
    database::BusyScope busy(app_.state);
    ShowOptionSwitches(settings::UnpackProjectSwitches(app_.drawingConfig));
  }
}

// Reads the option switches from the controls, the counterpart of ShowOptionSwitches. A list or
// group with nothing selected has index -1 and counts as its first item, 0.
settings::ProjectSwitchControls TFormMain::OptionSwitches() const {
  settings::ProjectSwitchControls c;
  // CB1101 has no control in this window; its stored bit is carried over, so that the set built
  // here does not clear it.
  c.CB1101 = database::IsOptionSet(app_.drawingConfig.optionFlags, database::option::CB1101);
  c.CmBoxZg = std::max(0, CmBoxZg->currentIndex());
  c.CB1103 = CB1103->isChecked();
  c.RG1104 = std::max(0, RG1104->itemIndex());
  c.CB1106 = CB1106->isChecked();
  c.CB1107 = CB1107->isChecked();
  c.CmBoxTeren = std::max(0, CmBoxTeren->currentIndex());
  c.CmBoxSp = std::max(0, CmBoxSp->currentIndex());
  c.CB1120Sp = CB1120Sp->isChecked();
  c.RG1401 = std::max(0, RG1401->itemIndex());
  return c;
}

// Sets the controls from a stored set. The handlers of the combo and check boxes listen to
// `activated` and `clicked`, which Qt does not emit for changes made by code, so nothing is stored
// again. CB1101 of the set is left out, as it has no control here.
void TFormMain::ShowOptionSwitches(const settings::ProjectSwitchControls& c) {
  CmBoxZg->setCurrentIndex(c.CmBoxZg);
  CB1103->setChecked(c.CB1103);
  RG1104->setItemIndex(c.RG1104);
  CB1106->setChecked(c.CB1106);
  CB1107->setChecked(c.CB1107);
  CmBoxTeren->setCurrentIndex(c.CmBoxTeren);
  CmBoxSp->setCurrentIndex(c.CmBoxSp);
  CB1120Sp->setChecked(c.CB1120Sp);
  RG1401->setItemIndex(c.RG1401);
}

// Shows the switches kept in the current project's row, then the profile view's through its hook
// if one is set. Availability comes last and does not depend on the items shown.
void TFormMain::ShowProjectSwitches() {
  if (!app_.dm) return;
  const ProjectRowItems items = ProjectRowItemsOf(app_.dm->Projekty);
  CmBoxConfig->setCurrentIndex(items.CmBoxConfig);
  CmBoxSpadek->setCurrentIndex(items.CmBoxSpadek);
  CmBoxSiec->setCurrentIndex(items.CmBoxSiec);
  CmBoxObliczenia->setCurrentIndex(items.CmBoxObliczenia);
  RGModel->setItemIndex(items.RGModel);
  RGPrzekr->setItemIndex(items.RGPrzekr);
  if (form_->ShowProfileViewSwitches) form_->ShowProfileViewSwitches();
  UpdateSwitchAvailability();
}

// Recomputes which switches can be used from two facts: whether there is a project and whether
// CBKonfiguracja is checked. With no open project table the controls keep the state they have.
void TFormMain::UpdateSwitchAvailability() {
  if (!app_.dm || !app_.dm->Projekty.isOpen()) return;
  const SwitchAvailability a = SwitchAvailabilityOf(!app_.dm->Projekty.isEmpty(), CBKonfiguracja->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{CmBoxConfig, CmBoxSpadek, CmBoxSiec, RG1401})
    w->setEnabled(a.configurationSwitches);
  CmBoxObliczenia->setEnabled(a.precision);
}

// Switches the description controls, and through EnableMainControls the rest, on or off together.
// The configuration switches need CBKonfiguracja as well: with on = true and the box unchecked
// they stay disabled, also after the tool strip they stand on is enabled again.
void TFormMain::SetDescriptionControlsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{CmBoxConfig, CmBoxSpadek, CmBoxSiec, RG1401})
    w->setEnabled(on && CBKonfiguracja->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditOpis1, DBEditOpis2, LabelTytul, LabelOpis})
    w->setEnabled(on);
  EnableMainControls(on);
}

void TFormMain::ClearActiveControl() {
  // focusWidget gives the child of this window that has the focus or would get it. In the active
  // window, a description edit with changed text emits editingFinished when it loses the focus,
  // and so posts its text.
  if (QWidget* focus = focusWidget()) focus->clearFocus();
}

void TFormMain::ApplyRouteModel() { form_->ApplyRouteModelSwitch(); }

// Shared by the SBPulpit button and F12. Before closing, the focus goes to the project grid, which
// works only while the desktop is still open; a description edit left this way posts its text
// first.
void TFormMain::desktopToggle() {
  if (app_.form.DesktopOpen) {
    FocusProjectGrid();
    form_->CloseDesktop();
  } else {
    form_->OpenDesktop();
  }
  // A click has already flipped the button and F12 has not, so the mark is taken from the state
  // the command left.
  SBPulpit->setChecked(app_.form.DesktopOpen != 0);
  sheets_->help().Refresh();
}

// Gives the project list, or null while form_ has none, so callers must test the result. The
// callback is set on the first call that finds a list; as the list is asked for at each click, a
// list made later gets its callback too.
MainFormProjectList* TFormMain::projectList() {
  MainFormProjectList* list = form_->ProjectList();
  if (list && !list->pressDesktopButton)
    list->pressDesktopButton = [this] {
      SBPulpit->setChecked(true);
      for (QToolButton* b : {SBSiec, SBTrasa, SBOdcinki, SBObiekty, SBGeologia, SBPlan, SBProfil}) b->setChecked(false);
    };
  return list;
}

// Connects the grids and navigators to the data module. RefreshDesktop calls it each time, since
// the module may not exist when the window is built; the comparison with the grid's present source
// keeps a second listener from being added.
void TFormMain::attachProjectGrids() {
  if (!app_.dm || DBGrid1->dataSource() == &app_.dm->DSProjekty) return;
  db::DataSource& projects = app_.dm->DSProjekty;
  DBNavigator1->SetDataSource(&projects);
  DBNavigator2->SetDataSource(&app_.dm->DSProfile);
  DBGrid11->setDataSource(&projects);
  DBGrid1->setDataSource(&projects);
  // A row picked in the grids, or a name typed there and posted, shows in
  // the texts of the desktop once the event that changed it is over (a name
  // is posted by its own busy handler); many changes in a row refresh once.
  db::DataSource::Listener listener;
  listener.dataChange = [this](db::Field*) {
    if (desktopRefreshPending_) return;
    desktopRefreshPending_ = true;
    // The zero timer runs after the present event is finished. With `this` as its context it is
    // dropped if the window is destroyed before that.
    QTimer::singleShot(0, this, ui::Guarded([this] {
                         // Cleared before the tests below, so that an early return does not block
                         // later refreshes, and a change made during the refresh can order the
                         // next one.
                         desktopRefreshPending_ = false;
                         if (app_.state.BusyFlag || !app_.dm || !app_.dm->Projekty.isOpen() ||
                             app_.dm->Projekty.isEditing())
                           return;
                         RefreshDesktop();
                         if (!app_.dm->Projekty.isEmpty()) ShowDesktopCaption();
                       }));
  };
  // With the source gone its listener id means nothing; 0 keeps the destructor from removing it.
  listener.gone = [this] { projectsListener_ = 0; };
  projectsListener_ = projects.addListener(std::move(listener));
}

// Reads the current project and profile into the texts of the desktop. With no project the texts
// are emptied rather than left from the last row; with no open project table nothing changes. It
// writes to widgets only, and setText does not emit editingFinished, so the refresh does not post
// anything.
void TFormMain::RefreshDesktop() {
  attachProjectGrids();
  if (!app_.dm || !app_.dm->Projekty.isOpen()) return;
  db::Dataset& projects = app_.dm->Projekty;
  const bool had = !projects.isEmpty();
  const std::int64_t current = had ? projects.field("N0").asInteger() : 0;
  const QString number = had ? QString::number(current) : QString();
  DBTextNavProjekt->setText(number);
  DBTextProjekt->setText(number);
  DBTextIDProjekt->setText(had ? qs(projects.field("N9").asString()) : QString());
  // The description edits stop at their fields' widths, as the grids' cells do.
  for (auto [edit, field] : {std::pair{DBEditOpis1, "N39"}, std::pair{DBEditOpis2, "N40"}}) {
    // The limit is set before the text. A field that reports no width (0) leaves the edit's limit
    // as it was.
    if (const int width = projects.field(field).size(); width > 0) edit->setMaxLength(width);
    edit->setText(had ? qs(projects.field(field).asString()) : QString());
  }
  db::Dataset& profiles = app_.dm->Profile;
  // Profiles are tested on their own: a project may be there while its profile table is closed or
  // empty.
  const bool profile = profiles.isOpen() && !profiles.isEmpty();
  DBTextIDProfil->setText(profile ? qs(profiles.field("N9").asString()) : QString());
}

// --- MainFormView ------------------------------------------------------------

void TFormMain::SetCaption(const std::string& text) { setWindowTitle(qs(text)); }

void TFormMain::ShowTopicPath(const std::string& path) { LabelPlik->setText(qs(path)); }

// Shows the window with or without its desktop. The caller gives the state; the button's mark, the
// tooltip and the height follow it. The new size brings a resize event, and with it FollowFrame.
// The texts are read again on opening, as they may be out of date by then.
void TFormMain::SetDesktopOpen(bool open) {
  GroupBox0->setVisible(open);
  PanelProjekt->setVisible(open);
  SBPulpit->setChecked(open);
  SBPulpit->setToolTip(QString::fromUtf8(open ? main_text::DesktopOpenHint : main_text::DesktopClosedHint));
  setFixedSize(kClientWidth, clientHeightFor(open));
  if (open) RefreshDesktop();
}

// The status lines and the project grids take turns in the same place: shown = true puts the two
// lines up and hides the grids, and the project buttons are disabled with them. When the status
// goes, the desktop is filled from the data.
void TFormMain::SetStartupStatus(bool shown, const std::string& line1, const std::string& line2) {
  for (QToolButton* b : {SBDodaj, SBUsun, SBKopiuj}) b->setEnabled(!shown);
  StatusApp->setText(qs(line1));
  StatusDanych->setText(qs(line2));
  StatusApp->setVisible(shown);
  StatusDanych->setVisible(shown);
  DBGrid1->setVisible(!shown);
  DBGrid11->setVisible(!shown);
  if (!shown) RefreshDesktop();
}

void TFormMain::SetBusyPanelVisible(bool visible) { PanelOpen->setVisible(visible); }

void TFormMain::SetRegenerationButtonVisible(bool visible) { SBKopiaBazy->setVisible(visible); }

// Switches the commands on or off as a whole, for the widgets listed and for the named shortcuts.
// Disabling PanelTool also disables the controls on it that are not in the list, such as the sheet
// number.
void TFormMain::EnableMainControls(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           PanelTool, SBTemat, SBEdycja, SBKonfiguracja, SBZestawienia, SBPomoc, SBPulpit, SBSiec, SBTrasa,
           SBOdcinki, SBObiekty, SBGeologia, SBPlan, SBProfil, STxtZakres, RBProfileAll, RBProfileLokal,
           STxtObliczenia, CBGeoXY, CBKonfiguracja, DBNavigator1, DBNavigator2})
    w->setEnabled(enabled);
  // The keys of the hidden menu: the sheet toggles (Alt+letters, F9, F10),
  // F1..F11 and Ctrl+F1..Ctrl+F11, Esc. F12 stays on.
  for (QShortcut* key : findChildren<QShortcut*>()) {
    const QString name = key->objectName();
    // Matches ShortcutSBSiec, ShortcutF51 (F5 and the final 1), ShortcutCF101 (Ctrl+F10) and
    // ShortcutESC1. ShortcutProjekty and the shortcuts without a name do not match and keep their
    // state. A new key that should be switched off with the commands needs a name of this form.
    static const QRegularExpression menuKey(QStringLiteral("^Shortcut(SB.*|C?F([1-9]|1[01])1|ESC1)$"));
    if (menuKey.match(name).hasMatch()) key->setEnabled(enabled);
  }
  SBPulpit->setChecked(app_.form.DesktopOpen != 0);
  // The test covers a call that comes before the constructor has made sheets_. The loop only takes
  // marks away, from buttons whose sheet is not shown; setting a mark is left to the toggles.
  if (sheets_)
    for (std::int32_t type : {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects, sheet::Geology,
                              sheet::PlanView, sheet::ProfileView})
      if (!sheets_->SheetShown(type)) GroupButton(type)->setChecked(false);
}

// Maps a sheet type to its button; another type gives null. The loop in EnableMainControls uses
// the result without a test because its seven types are the cases here.
QToolButton* TFormMain::GroupButton(std::int32_t type) {
  switch (type) {
    case sheet::Network: return SBSiec;
    case sheet::Route: return SBTrasa;
    case sheet::Segments: return SBOdcinki;
    case sheet::Objects: return SBObiekty;
    case sheet::Geology: return SBGeologia;
    case sheet::PlanView: return SBPlan;
    case sheet::ProfileView: return SBProfil;
    default: return nullptr;
  }
}

void TFormMain::SetHelpSheetTitle(const std::string& title) {
  LabelArkusz->setText(qs(title));
  // repaint draws at once. setText alone would wait for the event loop, and the old title would
  // stand while the program is at work.
  LabelArkusz->repaint();
}

void TFormMain::CloseDesktop() { form_->CloseDesktop(); }

namespace {

// While tooltips are off, no window of the program shows one; the texts
// themselves stay, as the windows keep changing them.
class ToolTipGate : public QObject {
 public:
  using QObject::QObject;
  // Returning true stops the tooltip event before it reaches its widget; other events pass.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

// The gate is made on first use and belongs to the window. It is removed before it may be
// installed, so repeated calls in either direction leave it installed once or not at all.
void TFormMain::SetToolTipsEnabled(bool enabled) {
  if (!toolTipGate_) toolTipGate_ = new ToolTipGate(this);
  qApp->removeEventFilter(toolTipGate_);
  if (!enabled) qApp->installEventFilter(toolTipGate_);
  toolTipsOff_ = !enabled;
}

// setChecked does not emit `clicked`, so RBProfileAllClick does not run. The other range button
// goes off by itself, as radio buttons with the same parent exclude each other.
void TFormMain::CheckRangeAll() { RBProfileAll->setChecked(true); }

bool TFormMain::RangeLocalChecked() const { return RBProfileLokal->isChecked(); }

void TFormMain::SetComputationStatus(const std::string& status) { STxtObliczenia->setText(qs(status)); }

// Remembers folder and file for the open dialog, which may not exist yet; one that exists gets
// them at once. An empty folder keeps the one remembered earlier, while an empty file name
// replaces the last name. openDialogPreset_ tells an empty name that was given from none given so
// far.
void TFormMain::PresetOpenDialog(const std::string& folder, const std::string& fileName) {
  if (!folder.empty()) openDialogFolder_ = qs(folder);
  openDialogFile_ = qs(fileName);
  openDialogPreset_ = true;
  if (!openDialog_) return;
  if (!folder.empty()) openDialog_->setDirectory(openDialogFolder_);
  openDialog_->selectFile(openDialogFile_);
}

// The dialog is made on first use, owned by the window and handed out again on later calls, so it
// keeps its settings. The folder is set before the file, as the file name is looked up in the
// dialog's folder.
QFileDialog* TFormMain::OpenDialog() {
  if (!openDialog_) {
    openDialog_ = named(new QFileDialog(this, QStringLiteral("Otwarcie tematu")), "OpenDialog");
    openDialog_->setNameFilter(QStringLiteral("Pliki baz danych (*.db)"));
    if (!openDialogFolder_.isEmpty()) openDialog_->setDirectory(openDialogFolder_);
    if (openDialogPreset_) openDialog_->selectFile(openDialogFile_);
  }
  return openDialog_;
}

// Made once like the open dialog, but without a preset; the accept mode turns it into a dialog for
// saving.
QFileDialog* TFormMain::SaveDialog() {
  if (!saveDialog_) {
    saveDialog_ = named(new QFileDialog(this, QStringLiteral("Zapisanie tematu")), "SaveDialog");
    saveDialog_->setNameFilter(QStringLiteral("Pliki baz danych (*.db)"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
  }
  return saveDialog_;
}

// MainWindowLeft decides from the remembered position, the window's width and the horizontal spans
// of the monitors present now, as they may differ from those when the position was stored. The
// vertical position stays.
void TFormMain::PlaceFromRememberedLeft(int left) {
  std::vector<MonitorSpan> monitors;
  for (const QScreen* s : QGuiApplication::screens()) monitors.push_back({s->geometry().left(), s->geometry().width()});
  move(MainWindowLeft(left, width(), monitors), y());
}

void TFormMain::Repaint() { update(); }

void TFormMain::F41Click() { drawingFile_->commands().F41Click(); }

void TFormMain::CF41Click() { drawingFile_->commands().CF41Click(); }

// Does nothing while the desktop is closed or the grid hidden, so callers that need the focus
// there must first make the grid visible.
void TFormMain::FocusProjectGrid() {
  if (app_.form.DesktopOpen && DBGrid1->isVisible()) DBGrid1->setFocus();
}

// The width of the screen the window is on, else of the primary one; 1024 is assumed when there is
// no screen.
int TFormMain::ScreenWidth() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

void TFormMain::CloseWindow() { close(); }

// The header for the state without a topic: the bare program title, zero counts and the four
// description counts empty rather than 0.
void TFormMain::ShowEmptyHeader() {
  setWindowTitle(qs(app_.programTitle));
  LiczbaProjekty->setText("0");
  LiczbaProfili->setText("0");
  for (QLabel* l : {LpCfgSl, LpCfgUT, LpCfgUS, LpCfgOdc}) l->clear();
}

void TFormMain::ShowProjectCounts(int projects, int profiles) {
  LiczbaProjekty->setText(QString::number(projects));
  LiczbaProfili->setText(QString::number(profiles));
}

void TFormMain::ShowDesktopCaption() { setWindowTitle(qs(app_.programTitle + " - " + form_->DesktopCaption())); }

// The place in the array carries the meaning: 0 to 3 are the rows of GBoxWart from top to bottom.
void TFormMain::ShowDescriptionCounts(const std::array<int, 4>& counts) {
  QLabel* labels[] = {LpCfgSl, LpCfgUT, LpCfgUS, LpCfgOdc};
  for (int i = 0; i < 4; ++i) labels[i]->setText(QString::number(counts[static_cast<std::size_t>(i)]));
}

// The profile label goes to two places, the topic's content and the navigator. The second column
// of the objects group is cleared here and gets no numbers from this summary.
void TFormMain::ShowProfileConnection(const database::ProfileConnectionSummary& s) {
  LpProfilu->setText(qs(s.profileLabel));
  LpNavProfil->setText(qs(s.profileLabel));
  LpStatusProfilu->setText(qs(s.profileStatus));
  LpWylot->setText(qs(s.outlet));
  LpPZ->setText(QString::number(s.nodeCount));
  LpWL->setText(QString::number(s.connectionPointCount));
  LpUzbr->setText(QString::number(s.utilityCount));
  LpArm->setText(QString::number(s.fittingCount));
  LpElem->setText(QString::number(s.elementCount));
  for (QLabel* l : {LpUzbr2, LpArm2, LpElem2}) l->clear();
}

// --- events ----------------------------------------------------------------------

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // FormShow runs once in the window's life; restoring or showing it again stops here. shown_ is
  // set before the two calls because FollowFrame does nothing without it, and because FormShow may
  // lead to another show event.
  if (shown_) return;
  shown_ = true;
  FollowFrame();
  ui::RunGuarded([this] { form_->FormShow(); });
}

void TFormMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FollowFrame();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FollowFrame();
}

void TFormMain::FollowFrame() {
  // The sheets stand under the bar: the window's outer height with the
  // bar's client height. A window manager frames the window only after it
  // shows (and says so with a move of the window); until then the frame is
  // unknown, not absent.
  if (!shown_ || !isVisible() || isMinimized() || !frameMargins) return;
  const QMargins frame = frameMargins();
  // Zero margins on all four sides mean that the window manager has not framed the window yet; a
  // later move or resize event comes back here.
  if (frame.isNull()) return;
  // With a title bar of 30, a lower border of 4 and a collapsed height of, say, 55, the bar is 89.
  // If it was 55 before, the slots move down by 34. The collapsed height is used with the desktop
  // open too, as the sheets stand under the bar and not under the desktop.
  const std::int32_t bar = frame.top() + frame.bottom() + app_.form.CollapsedHeight;
  const std::int32_t old = app_.form.BarHeight;
  if (bar == old) return;
  // Copied before the shift: sheets_ is told the old height and the old slots beside the new ones
  // now in app_.form.
  const SheetSlotArray oldSlots = app_.form.SheetSlots;
  app_.form.BarHeight = bar;
  ShiftSheetSlots(app_.form.SheetSlots, bar - old);
  if (sheets_) sheets_->FollowBarHeight(old, oldSlots);
}

// Passes the wheel to the profile view if there is one. The event is accepted in either case; a
// turn with no vertical part has y = 0 and moves nothing. The argument is true when the wheel
// turns towards the user (negative y).
void TFormMain::wheelEvent(QWheelEvent* event) {
  event->accept();
  const int turn = event->angleDelta().y();
  if (turn == 0) return;
  ui::RunGuarded([this, turn] {
    if (views::TFormView* profile = sheets_->ProfileView()) profile->FormMouseWheel(turn < 0);
  });
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // A text still in a cell's editor is part of the work the close question
  // is about; one the cell refuses keeps the program open with it.
  if (!ui::CommitOpenCellEditors()) {
    event->ignore();
    return;
  }
  bool closes = true;
  ui::RunGuarded([&] {
    // Set to false first, so that a FormClose left by an exception counts as a refusal and the
    // window stays open. Once FormClose has agreed, trouble in the two steps after it no longer
    // changes the answer.
    closes = false;
    closes = form_->FormClose();
    // The overlay goes with the window; the guide as well.
    if (closes && sheets_->help().On()) sheets_->help().Toggle();
    if (closes) sheets_->CloseProgramGuide();
  });
  if (closes)
    event->accept();
  else
    event->ignore();
}

void TFormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The same event comes when the window gains and when it loses activation; isActiveWindow keeps
  // the first case. Before there is a data module, activations are not passed on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && app_.dm) {
    // The hook is optional; without one the activation counts as an ordinary one.
    const bool afterDialog = activationReturnsAfterDialog && activationReturnsAfterDialog(this);
    ui::RunGuarded([this, afterDialog] { form_->FormActivate(afterDialog); });
  }
}

// A minimized window is restored and a hidden one shown before it is raised and activated, since
// neither of the last two calls makes a window visible.
void TFormMain::BringToFront() {
  if (isMinimized()) showNormal();
  if (!isVisible()) show();
  raise();
  activateWindow();
}

}  // namespace shell
