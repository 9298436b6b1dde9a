/*
 * Builds the editor's tool panel over the drawing pane and turns clicks, keys and mouse moves into
 * pointings, prompts and edits. Handlers read the controls afresh through Choice(), while the
 * found records and the pointed position live in a point state that the context may share. A mouse
 * press goes through pointAt, which fills the first three cells of an entry grid and enables OK;
 * ApplyEdit then gathers cells, typed value and point state for ApplyEditorEdit. The shortcuts and
 * the hold timer exist from construction, the panel itself from BuildLateControls on, so code that
 * can run earlier asks built_.
 */
#include "views/ui/editor_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/drawing_config.h"
#include "database/option_bits.h"
#include "database/main_window_state.h"
#include "database/services/status_hint.h"
#include "database/tables_config.h"
#include "database/tables_config_module.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/widget_names.h"
#include "computation/object_keywords.h"
#include "computation/point_types.h"
#include "forms/object_keys.h"
#include "generators/plan_rules.h"
#include "windows/catalogue_picks.h"
#include "views/editor_apply.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace views {

namespace {

// The panel's distance from the top left corner of the drawing pane.
constexpr int kPanelMargin = 2;
// The value panel's width but for a description.
constexpr int kNarrowValueWidth = 200;

using editor::Mode;
using editor::Operation;
using editor::Target;
using ui::named;
using ui::u8;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The text style of the plan's description leaders.
constexpr std::size_t kLeaderTextStyle = 43;

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = named(new QToolButton(parent), name);
  b->setText(u8(caption));
  b->setCheckable(true);
  // Auto-exclusive buttons exclude the others under the same parent. The two mode buttons and the
  // four operation buttons therefore stand in frames of their own: in a common frame, choosing an
  // operation would release the mode.
  b->setAutoExclusive(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

QStringList list(const auto& texts) {
  QStringList l;
  for (const auto& t : texts) l << qs(t);
  return l;
}

// An entry grid whose keys the editor sees first (the Ctrl shortcuts).
class EntryGrid : public QTableWidget {
 public:
  EntryGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent) {}
  std::function<bool(QKeyEvent*)> keyDown;

 protected:
  // Offers the key to keyDown before the table sees it. `taken` starts as false, so a key the
  // handler refuses, or one pressed while no handler is set, gets the table's usual treatment.
  void keyPressEvent(QKeyEvent* event) override {
    bool taken = false;
    ui::RunGuarded([&] { taken = keyDown && keyDown(event); });
    if (taken)
      event->accept();
    else
      QTableWidget::keyPressEvent(event);
  }
};

// Paints the data row: the editor's cells silver in bold navy, the unused
// ones plain silver, an empty typed cell (or any typed cell of a disabled
// grid) hatched on white, grey when disabled, with the value that applies
// while it stays empty; the focused empty cell in the highlight colour.
class EntryCellPainter : public QStyledItemDelegate {
 public:
  EntryCellPainter(QObject* parent, std::function<editor::CellStyle(int)> style, std::function<QString(int)> fallback)
      : QStyledItemDelegate(parent), style_(std::move(style)), fallback_(std::move(fallback)) {}

  // Both functions are asked at paint time with the column number, so the cells follow the
  // editor's choice without being told of a change; a repaint of the grid's viewport is enough.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const editor::CellStyle style = style_(index.column());
    const QString text = index.data().toString();
    const bool enabled = option.state & QStyle::State_Enabled;
    const QRect r = option.rect;
    painter->save();
    // Cells that are not typed into are painted before the enabled state is considered, so they
    // look the same in a disabled grid.
    if (style != editor::CellStyle::Typed) {
      painter->fillRect(r, QColor(0xC0, 0xC0, 0xC0));
      QFont f = option.font;
      f.setBold(style == editor::CellStyle::Pointed);
      painter->setFont(f);
      painter->setPen(style == editor::CellStyle::Pointed ? QColor(0, 0, 0x80) : option.palette.color(QPalette::Text));
      painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    } else if (!text.trimmed().isEmpty() && enabled) {
      QStyledItemDelegate::paint(painter, option, index);
    } else if (enabled && (option.state & QStyle::State_HasFocus)) {
      painter->fillRect(r, option.palette.color(QPalette::Active, QPalette::Highlight));
      painter->setPen(option.palette.color(QPalette::Active, QPalette::HighlightedText));
      painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, fallback_(index.column()));
    } else {
      painter->fillRect(r, enabled ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
      painter->fillRect(r, QBrush(QColor(0x80, 0x80, 0x80), Qt::BDiagPattern));
      painter->setPen(option.palette.color(QPalette::Text));
      painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        text.trimmed().isEmpty() ? fallback_(index.column()) : text);
    }
    painter->restore();
  }

 private:
  std::function<editor::CellStyle(int)> style_;
  std::function<QString(int)> fallback_;
};

EntryGrid* entryGrid(QWidget* parent, const char* name, int columns) {
  auto* g = named(new EntryGrid(columns, parent), name);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setDefaultSectionSize(58);
  g->horizontalHeader()->setMinimumSectionSize(30);
  g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + g->verticalHeader()->defaultSectionSize() + 4);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each cell gets its item at once. QTableWidget::item returns null for a cell without one, and
  // the code that later fills and clears these cells calls setText on the result without a test.
  for (int c = 0; c < columns; ++c) g->setItem(0, c, new QTableWidgetItem);
  // The pointed cells are the editor's, not typed into.
  for (int c = 0; c < 3; ++c) g->item(0, c)->setFlags(g->item(0, c)->flags() & ~Qt::ItemIsEditable);
  return g;
}

// The key as the catalogues' shortcuts name it: an upper-case letter or a
// digit; 0 for any other key.
char shortcutLetter(const QKeyEvent* event) {
  // Qt gives a letter key the same code with or without Shift, so the letter comes out in upper
  // case. The digit key 0 yields the character '0', which differs from the zero that tells the key
  // handlers there is no shortcut.
  const int k = event->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<char>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<char>('0' + (k - Qt::Key_0));
  return 0;
}

// The captions keep their underlined letters, but the Alt keys belong to
// the window's menu items, which act only while the editor is on: a
// button's own mnemonic on the same key would make both ambiguous, and
// neither would act.
void leaveKeysToTheMenu(QAbstractButton* b) { b->setShortcut(QKeySequence()); }

}  // namespace

// The window's shortcuts act from the start (a key of theirs never reaches
// another control of the window); the panel waits until it is needed: most
// windows never switch their editor on.
EditorPanel::EditorPanel(TFormView& window) : w_(window), points_(std::make_shared<editor::EditorPointState>()) {
  // The order matters: connectShortcuts connects the actions and the timer that buildShortcuts
  // makes. Until SetContext brings a shared point state, the panel works on the one made for it
  // here.
  buildShortcuts();
  connectShortcuts();
}

// Makes the panel once; later calls return at once, and so does a call made while the controls are
// still being built, because built_ is set first. build() has to run before connectHandlers(),
// which connects the controls it makes. The panel starts hidden, and ShowPanel brings it up.
void EditorPanel::BuildLateControls() {
  if (built_) return;
  built_ = true;
  build();
  connectHandlers();
  // Setting a caption with an ampersand gives a Qt button that letter as its shortcut, so the
  // shortcuts can be taken away only after build() has set the captions.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(SBEdycja), static_cast<QAbstractButton*>(SBDodaj),
                             static_cast<QAbstractButton*>(SBLokalizacja), static_cast<QAbstractButton*>(SBRzedna),
                             static_cast<QAbstractButton*>(SBDostosuj), static_cast<QAbstractButton*>(SBInne)})
    leaveKeysToTheMenu(b);
  for (int i = 0; i < RGTabela->count(); ++i) leaveKeysToTheMenu(RGTabela->button(i));
  // Its W is the adjustment's Alt+W.
  leaveKeysToTheMenu(CBZaokr);
  EdycjaScroller->hide();
}

// The window's widgets outlive the editor while the window goes: the focus
// changes of their destruction and their keys no longer reach it.
EditorPanel::~EditorPanel() {
  // The connection's context object is the window, so Qt does not cut it when the panel goes, and
  // its handler holds a pointer to the panel. If the late controls were never built the connection
  // is empty, and disconnecting it does nothing.
  QObject::disconnect(focusWatch_);
  if (!built_) return;
  static_cast<EntryGrid*>(SGrid1.get())->keyDown = nullptr;
  static_cast<EntryGrid*>(SGrid2.get())->keyDown = nullptr;
}

// Takes over the data modules and callbacks the window hands in, then sets the controls from the
// stored configuration. A context without a point state leaves the present one in place. Without
// an open configuration or an application state the controls keep the settings they have.
void EditorPanel::SetContext(EditorContext ctx) {
  ctx_ = std::move(ctx);
  if (ctx_.points) points_ = ctx_.points;
  if (!ctx_.dmc || !ctx_.dmc->Config.isOpen() || !ctx_.state) return;
  // The editor settings of the view kind, as the start-up applies them.
  database::BusyScope hold(*ctx_.state);
  const database::ConfigSettings& config = ctx_.dmc->settings();
  const bool plan = w_.IsPlan();
  namespace cfg = database::cfg;
  CBZaokr->setChecked(config.isOn(plan ? cfg::PlanRoundedPointing : cfg::ProfileRoundedPointing));
  // The stored number becomes an item index, so it is held within 0 to 6: a stored 9 selects item
  // 6 and a negative number item 0.
  CBox1->setCurrentIndex(std::clamp(config.integerOr(plan ? cfg::PlanFirstChoice : cfg::ProfileFirstChoice, 0), 0, 6));
  if (plan) {
    CBox2->setCurrentIndex(std::clamp(config.integerOr(cfg::PlanSecondChoice, 0), 0, 6));
    CBOK1->setChecked(config.isOn(cfg::PlanPointingWithoutSearch));
  } else {
    // A profile does not take up the stored choice; its box starts unchecked each time a context
    // is set.
    CBOK1->setChecked(false);
  }
  for (QWidget* wdg : std::initializer_list<QWidget*>{LabelOdl, CBox1, LabelKt, CBox2}) wdg->setEnabled(CBZaokr->isChecked());
}

// Without an application state the panel counts as not busy. The handlers that save a setting ask
// this first and do nothing while the flag is up.
bool EditorPanel::busy() const { return ctx_.state && ctx_.state->BusyFlag; }

bool EditorPanel::On() const { return w_.SBEdytor->isChecked(); }

// Collects the state of the controls into one value. It is a snapshot: code that changes a control
// and then needs the new choice has to call this again. A radio group with nothing selected gives
// index -1, which is raised to 0, and Data is the operation when none of the other three buttons
// is down.
editor::EditorChoice EditorPanel::Choice() const {
  editor::EditorChoice c;
  c.plan = w_.IsPlan();
  c.on = On();
  c.target = static_cast<Target>(std::clamp(RGTabela->itemIndex(), 0, 4));
  c.mode = SBDodaj->isChecked() ? Mode::Add : Mode::Edit;
  c.operation = SBLokalizacja->isChecked() ? Operation::Location
                : SBRzedna->isChecked()    ? Operation::Level
                : SBDostosuj->isChecked()  ? Operation::Adjust
                                           : Operation::Data;
  c.dataField = std::max(0, RGInne->itemIndex());
  c.levelFromScreen = CBRzedna->isChecked();
  c.terrainLine = std::max(0, RGRzedne->itemIndex());
  c.withoutSearch = CBOK1->isChecked();
  c.moveFollowing = CBPrzesun->isChecked();
  c.rounding = CBZaokr->isChecked();
  c.distanceStep = std::max(0, CBox1->currentIndex());
  c.angleStep = std::max(0, CBox2->currentIndex());
  return c;
}

// --- building ----------------------------------------------------------------------

void EditorPanel::build() {
  const bool plan = w_.IsPlan();
  EdycjaScroller = named(new QScrollArea(w_.PanelView), "EdycjaScroller");
  EdycjaScroller->setFrameShape(QFrame::NoFrame);
  EdycjaScroller->setWidgetResizable(true);
  PanelEdycja = named(new QFrame(EdycjaScroller), "PanelEdycja");
  PanelEdycja->setFrameShape(QFrame::Panel);
  PanelEdycja->setFrameShadow(QFrame::Raised);
  // A child widget does not fill its background by default; without this the Window colour set
  // below would not show.
  PanelEdycja->setAutoFillBackground(true);
  QPalette pal = PanelEdycja->palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
  PanelEdycja->setPalette(pal);
  auto* outer = new QVBoxLayout(PanelEdycja);
  outer->setContentsMargins(3, 2, 3, 2);
  outer->setSpacing(2);
  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  outer->addLayout(top);

  RGTabela = new ui::RadioGroup("RGTabela", QString(), list(editor::TargetItems(plan)), PanelEdycja, true);
  RGTabela->setItemIndex(0);
  // The five captions side by side keep their width whatever else the row
  // shows.
  RGTabela->setMinimumWidth(RGTabela->sizeHint().width() + 12);
  top->addWidget(RGTabela);

  auto* modes = new QFrame(PanelEdycja);
  auto* modeLayout = ui::layoutOf<QVBoxLayout>(modes, 0, 1);
  SBEdycja = toolButton(modes, "SBEdycja", "&1. Edycja");
  SBDodaj = toolButton(modes, "SBDodaj", "&2. Dodaj");
  SBEdycja->setChecked(true);
  for (QToolButton* b : {SBEdycja, SBDodaj}) modeLayout->addWidget(b);
  top->addWidget(modes);

  PanelButton = named(new QFrame(PanelEdycja), "PanelButton");
  auto* ops = ui::layoutOf<QGridLayout>(PanelButton.get(), 0, 1);
  SBLokalizacja = toolButton(PanelButton, "SBLokalizacja", "&Lokalizacja");
  SBRzedna = toolButton(PanelButton, "SBRzedna", "&Rzędna");
  SBDostosuj = toolButton(PanelButton, "SBDostosuj", "Dostoso&wanie opisu");
  SBInne = toolButton(PanelButton, "SBInne", "Dane (&i)");
  SBInne->setChecked(true);
  // Two by two: Lokalizacja, Rzędna over Dostosowanie, Dane.
  int place = 0;
  for (QToolButton* b : {SBLokalizacja, SBRzedna, SBDostosuj, SBInne}) ops->addWidget(b, place / 2, place % 2), ++place;
  top->addWidget(PanelButton);

  auto* options = new QFrame(PanelEdycja);
  auto* optionLayout = ui::layoutOf<QVBoxLayout>(options, 0, 0);
  CBOK1 = named(new QCheckBox(u8("bez wyszukiwania"), options), "CBOK1");
  CBRzedna = named(new QCheckBox(u8("Rzędna z ekranu"), options), "CBRzedna");
  RGRzedne = new ui::RadioGroup("RGRzedne", QString(), {u8("istn."), u8("proj.")}, options, true);
  RGRzedne->setItemIndex(0);
  PanelPrzesun = named(new QFrame(options), "PanelPrzesun");
  auto* move = new QHBoxLayout(PanelPrzesun);
  move->setContentsMargins(0, 0, 0, 0);
  CBPrzesun = named(new QCheckBox(u8("Przesuń pozostałe"), PanelPrzesun), "CBPrzesun");
  move->addWidget(CBPrzesun);
  PanelB1 = named(new QFrame(options), "PanelB1");
  auto* lib = new QHBoxLayout(PanelB1);
  lib->setContentsMargins(0, 0, 0, 0);
  SBBiblioteka1 = named(new QToolButton(PanelB1), "SBBiblioteka1");
  SBBiblioteka1->setText(u8("&Biblioteka"));
  lib->addWidget(SBBiblioteka1);
  lib->addStretch();
  for (QWidget* wdg : std::initializer_list<QWidget*>{CBOK1, CBRzedna, RGRzedne, PanelPrzesun, PanelB1})
    optionLayout->addWidget(wdg);
  top->addWidget(options);

  GBZaokr = named(new QGroupBox(PanelEdycja), "GBZaokr");
  auto* round = new QGridLayout(GBZaokr);
  round->setContentsMargins(3, 1, 3, 1);
  round->setVerticalSpacing(0);
  CBZaokr = named(new QCheckBox(u8("&Wskazanie zaokrąglone"), GBZaokr), "CBZaokr");
  LabelOdl = named(new QLabel(u8("Odl."), GBZaokr), "LabelOdl");
  LabelKt = named(new QLabel(u8("Kąt"), GBZaokr), "LabelKt");
  CBox1 = named(new QComboBox(GBZaokr), "CBox1");
  CBox2 = named(new QComboBox(GBZaokr), "CBox2");
  CBox1->addItems(list(editor::DistanceStepItems()));
  CBox2->addItems(list(editor::AngleStepItems()));
  round->addWidget(CBZaokr, 0, 0, 1, 2);
  round->addWidget(LabelOdl, 1, 0);
  round->addWidget(CBox1, 1, 1);
  round->addWidget(LabelKt, 2, 0);
  round->addWidget(CBox2, 2, 1);
  // A profile has no use for the angle step, but the label and the box are still made and only
  // hidden, because Choice() and SetContext reach for CBox2 in both kinds of view.
  if (!plan) LabelKt->hide(), CBox2->hide();
  top->addWidget(GBZaokr);
  LabelAzymut = named(new QLabel(PanelEdycja), "LabelAzymut");
  // The deflection arrives with the mouse, after the panel took its size:
  // the label holds the room of the widest one from the start, or the row
  // would be pushed together under it.
  LabelAzymut->setMinimumWidth(LabelAzymut->fontMetrics().horizontalAdvance(u8("-180.0°")));
  top->addWidget(LabelAzymut);

  PanelEdit = named(new QFrame(PanelEdycja), "PanelEdit");
  auto* value = new QGridLayout(PanelEdit);
  value->setContentsMargins(2, 0, 2, 0);
  value->setSpacing(2);
  Lbl1 = named(new QLabel(PanelEdit), "Lbl1");
  LabelEdit = named(new QLabel(PanelEdit), "LabelEdit");
  LabelEdit->setMinimumWidth(60);
  Edit_1 = named(new QLineEdit(PanelEdit), "Edit_1");
  Edit_1->setMinimumWidth(100);
  BBOK1 = named(new QPushButton(u8("OK"), PanelEdit), "BBOK1");
  BBOK1->setEnabled(false);
  value->addWidget(Lbl1, 0, 0);
  value->addWidget(LabelEdit, 0, 1);
  value->addWidget(Edit_1, 1, 0, 1, 2);
  value->addWidget(BBOK1, 1, 2);
  top->addWidget(PanelEdit);
  top->addStretch(1);

  auto* second = new QHBoxLayout;
  second->setSpacing(4);
  outer->addLayout(second);
  PanelDodaj1 = named(new QFrame(PanelEdycja), "PanelDodaj1");
  auto* add = new QHBoxLayout(PanelDodaj1);
  add->setContentsMargins(0, 0, 0, 0);
  GBTrasa = named(new QGroupBox(PanelDodaj1), "GBTrasa");
  auto* g1 = new QVBoxLayout(GBTrasa);
  g1->setContentsMargins(2, 2, 2, 2);
  SGrid1 = entryGrid(GBTrasa, "SGrid1", 9);
  g1->addWidget(SGrid1);
  GBUzbrojenie = named(new QGroupBox(PanelDodaj1), "GBUzbrojenie");
  auto* g2 = new QVBoxLayout(GBUzbrojenie);
  g2->setContentsMargins(2, 2, 2, 2);
  SGrid2 = entryGrid(GBUzbrojenie, "SGrid2", 10);
  SGrid2->setHorizontalHeaderLabels(list(editor::ObjectGridHeaders()));
  g2->addWidget(SGrid2);
  for (QTableWidget* g : {SGrid1, SGrid2}) {
    // The 58 is the column width set in entryGrid and the two must change together: 9 columns give
    // 526 px and 10 give 584. With the scroll bars switched off, a narrower grid would hide its
    // last columns.
    g->setFixedWidth(g->columnCount() * 58 + 4);
    // The wheel over the entry grids zooms the drawing, as over the window.
    g->viewport()->installEventFilter(&w_);
  }
  // The route's fields only give the group its first buttons; RGTabelaClick fits their number and
  // texts to the target chosen later.
  RGInne = new ui::RadioGroup("RGInne", QString(), list(editor::DataFieldItems(Target::Route)), PanelDodaj1, true);
  RGInne->setItemIndex(0);
  add->addWidget(GBTrasa);
  add->addWidget(GBUzbrojenie);
  add->addWidget(RGInne);
  second->addWidget(PanelDodaj1);
  PanelInfo = named(new QFrame(PanelEdycja), "PanelInfo");
  auto* info = new QHBoxLayout(PanelInfo);
  info->setContentsMargins(2, 0, 2, 0);
  LabelInfo = named(new QLabel(PanelInfo), "LabelInfo");
  LabelInfo->setTextFormat(Qt::PlainText);
  // The prompt changes with the mouse after the panel took its size: a
  // longer one wraps beside the entry grid rather than squeezing the grid's
  // last columns out of the panel.
  LabelInfo->setWordWrap(true);
  QFont bold = LabelInfo->font();
  bold.setBold(true);
  LabelInfo->setFont(bold);
  info->addWidget(LabelInfo);
  second->addWidget(PanelInfo, 1);

  EdycjaScroller->setWidget(PanelEdycja);

  EditMenu = new QMenu(&w_);
  EditMenu->setObjectName(QStringLiteral("EditMenu"));
  EdycjaDodaj1 = EditMenu->addAction(u8("Edycja/Dodaj"));
  Usun1 = EditMenu->addAction(u8("Usuń wartość bieżącą"));
  Usun2 = EditMenu->addAction(u8("Usuń cały obiekt"));
}

void EditorPanel::buildShortcuts() {
  TimerEnter = named(new QTimer(&w_), "TimerEnter");
  // This timer applies an edit when the mouse button is held down. MousePress starts it after a
  // pointing, MouseRelease stops it, and if the button stays down for the full 1000 ms,
  // TimerEnterTimer applies the edit.
  TimerEnter->setSingleShot(true);
  TimerEnter->setInterval(1000);

  // An action's shortcut works only once the action belongs to a widget, so each one is added to
  // the window as well as being its child. As children they are deleted with the window, not with
  // this panel.
  auto entry = [this](const char* name, QKeySequence key) {
    auto* a = new QAction(&w_);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    w_.addAction(a);
    return a;
  };
  Trasa1 = entry("Trasa1", QKeySequence(Qt::ALT | Qt::Key_P));
  Teren1 = entry("Teren1", QKeySequence(Qt::ALT | Qt::Key_N));
  Uzbrojenie1 = entry("Uzbrojenie1", QKeySequence(Qt::ALT | Qt::Key_U));
  Armatura1 = entry("Armatura1", QKeySequence(Qt::ALT | Qt::Key_A));
  Elementy1 = entry("Elementy1", QKeySequence(Qt::ALT | Qt::Key_E));
  Lokalizacja1 = entry("Lokalizacja1", QKeySequence(Qt::ALT | Qt::Key_L));
  Rzedne1 = entry("Rzedne1", QKeySequence(Qt::ALT | Qt::Key_R));
  Dostosowanie1 = entry("Dostosowanie1", QKeySequence(Qt::ALT | Qt::Key_W));
  Inne1 = entry("Inne1", QKeySequence(Qt::ALT | Qt::Key_I));
  Edycja1 = entry("Edycja1", QKeySequence(Qt::ALT | Qt::Key_1));
  Dodaj1 = entry("Dodaj1", QKeySequence(Qt::ALT | Qt::Key_2));
}

void EditorPanel::connectHandlers() {
  auto guarded = [](auto f) { return ui::Guarded(f); };
  RGTabela->clicked = guarded([this](int) { RGTabelaClick(); });
  for (QToolButton* b : {SBEdycja, SBDodaj, SBLokalizacja, SBRzedna, SBDostosuj, SBInne})
    QObject::connect(b, &QToolButton::clicked, &w_, guarded([this](bool) { SBLokalizacjaClick(); }));
  RGInne->clicked = guarded([this](int) { SBLokalizacjaClick(); });
  RGRzedne->clicked = guarded([this](int) { CBRzednaClick(); });
  // Neither setChecked nor setCurrentIndex emits `clicked` or `activated`, so setting these
  // controls from code does not run the handlers connected here. Code that wants the effect of a
  // click calls the handler itself.
  QObject::connect(CBRzedna, &QCheckBox::clicked, &w_, guarded([this](bool) { CBRzednaClick(); }));
  QObject::connect(CBOK1, &QCheckBox::clicked, &w_, guarded([this](bool) { CBOK1Click(); }));
  QObject::connect(CBZaokr, &QCheckBox::clicked, &w_, guarded([this](bool) { CBZaokrClick(); }));
  QObject::connect(CBox1, &QComboBox::activated, &w_, guarded([this](int) { CBox1Change(); }));
  QObject::connect(CBox2, &QComboBox::activated, &w_, guarded([this](int) { CBox2Change(); }));
  QObject::connect(SBBiblioteka1, &QToolButton::clicked, &w_, guarded([this](bool) { SBBiblioteka1Click(); }));
  // Unlike a click signal, cellChanged also fires when code writes a cell. Code that fills or
  // empties cells in bulk therefore holds a QSignalBlocker on the grid.
  QObject::connect(SGrid2, &QTableWidget::cellChanged, &w_, guarded([this](int, int c) { SGrid2SetEditText(c); }));
  QObject::connect(SGrid1, &QTableWidget::cellChanged, &w_, guarded([this](int, int) { SGrid1SetEditText(); }));
  static_cast<EntryGrid*>(SGrid1.get())->keyDown = [this](QKeyEvent* e) { return SGrid1KeyDown(e); };
  static_cast<EntryGrid*>(SGrid2.get())->keyDown = [this](QKeyEvent* e) { return SGrid2KeyDown(e); };
  // A view does not take ownership of its delegate, so the grid is passed as the delegate's parent
  // and deletes it.
  SGrid1->setItemDelegate(new EntryCellPainter(
      SGrid1, [this](int col) { return cellStyle(false, col); }, [this](int col) { return routeCellDefault(col); }));
  SGrid2->setItemDelegate(new EntryCellPainter(
      SGrid2, [this](int col) { return cellStyle(true, col); }, [](int) { return QString(); }));
  // This signal speaks for the whole application: either widget may be null or belong to another
  // window, and focusMoved has to test for that.
  focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, &w_,
                                 guarded([this](QWidget* from, QWidget* to) { focusMoved(from, to); }));
  QObject::connect(Edit_1, &QLineEdit::returnPressed, &w_, guarded([this](auto&&...) { ApplyEdit(); }));
  QObject::connect(BBOK1, &QPushButton::clicked, &w_, guarded([this](bool) {
                     if (PanelEdycja->isVisible()) ApplyEdit();
                   }));
  QObject::connect(Usun1, &QAction::triggered, &w_, guarded([this](bool) { Usun1Click(); }));
  QObject::connect(Usun2, &QAction::triggered, &w_, guarded([this](bool) { Usun2Click(); }));
  QObject::connect(EdycjaDodaj1, &QAction::triggered, &w_, guarded([this](bool) {
                     (SBDodaj->isChecked() ? SBEdycja : SBDodaj)->setChecked(true);
                     // Checking one auto-exclusive button releases the other but emits no click,
                     // so the handler is called by hand.
                     SBLokalizacjaClick();
                   }));
}

// The shortcuts do nothing while the window's editor is off; the button a
// shortcut presses is reached when it acts.
void EditorPanel::connectShortcuts() {
  auto guarded = [](auto f) { return ui::Guarded(f); };
  QObject::connect(TimerEnter, &QTimer::timeout, &w_, guarded([this](auto&&...) { TimerEnterTimer(); }));
  // The numbers are item indexes of RGTabela, which Choice() casts to Target; a new order of the
  // items would have to be followed here.
  const std::pair<QAction*, int> targets[] = {{Trasa1, 0}, {Teren1, 1}, {Uzbrojenie1, 2}, {Armatura1, 3}, {Elementy1, 4}};
  for (auto [a, t] : targets)
    QObject::connect(a, &QAction::triggered, &w_, guarded([this, t = t](bool) {
                       if (!On()) return;
                       setTarget(t);
                     }));
  using Button = LateControl<QToolButton> EditorPanel::*;
  // The panel's buttons are not built yet when the constructor comes here, so the table holds
  // pointers to the members, and each is looked up when its shortcut fires.
  const std::pair<QAction*, Button> buttons[] = {
      {Lokalizacja1, &EditorPanel::SBLokalizacja}, {Rzedne1, &EditorPanel::SBRzedna}, {Dostosowanie1, &EditorPanel::SBDostosuj},
      {Inne1, &EditorPanel::SBInne},               {Edycja1, &EditorPanel::SBEdycja}, {Dodaj1, &EditorPanel::SBDodaj}};
  for (auto [a, button] : buttons)
    QObject::connect(a, &QAction::triggered, &w_, guarded([this, button = button](bool) {
                       if (!On()) return;
                       QToolButton* b = this->*button;
                       // A button that UpdateEditorPanels has disabled for the present choice
                       // cannot be pressed through its shortcut either.
                       if (!b->isEnabled()) return;
                       b->setChecked(true);
                       SBLokalizacjaClick();
                     }));
}

void EditorPanel::setTarget(int target) {
  RGTabela->setItemIndex(target);
  RGTabelaClick();
}

// --- lifecycle and the operation ---------------------------------------------------

void EditorPanel::SBEdytorClick() {
  // Brings the window in line with the editor switch, in both directions. The work project and
  // profile are located first, then the window's own controls are set, and only then is the panel
  // shown or hidden. RGTabelaClick comes after that because, with the editor on, it lays the panel
  // out for the choice these steps have left.
  const bool on = On();
  if (ctx_.dp) {
    ctx_.dp->LocateWorkProject();
    ctx_.dp->LocateWorkProfile();
  }
  const editor::EditorChoice c = Choice();
  if (on) {
    w_.ShowSidePanel(2);
    w_.CBZoom->setChecked(false);
    w_.CBZoom->setEnabled(true);
    if (c.plan) {
      if (!w_.CBTrasa->isChecked()) w_.CBTrasa->setChecked(true);
    } else if (w_.RGTrasa->itemIndex() > 0) {
      w_.RGTrasa->setItemIndex(0);
    }
    if (w_.CBSplitter->isChecked()) {
      w_.CBSplitter->setChecked(false);
      w_.Panes().CBSplitterClick();
    }
  } else {
    PanelDodaj1->hide();
    PanelEdit->hide();
    TimerEnter->stop();
    w_.SetNavigationShortcuts(true);
  }
  // A route of one record starts with adding points.
  if (ctx_.dm && ctx_.dm->Trasa.isOpen() && ctx_.dm->Trasa.recordCount() == 1 && ctx_.state) {
    // A single route record leaves nothing to edit between points, so the panel is put on adding
    // to the route. The busy state is held while the controls are set, and the call of
    // RGTabelaClick below makes the panel follow them.
    database::BusyScope hold(*ctx_.state);
    SBDodaj->setChecked(true);
    RGTabela->setItemIndex(0);
  }
  for (QWidget* wdg : std::initializer_list<QWidget*>{w_.CBTrasa, w_.RGTrasa, w_.CBSplitter, w_.CBPomiar})
    wdg->setEnabled(!on || (wdg == w_.CBTrasa && !c.plan && false));
  ShowPanel(on);
  hideHint();
  RGTabelaClick();
  w_.CBPomiar->setChecked(on);
  // A measurement begun before the switch ends here; the next one needs a new start from
  // MeasureFrom.
  measuring_ = false;
  w_.RGPaintClick();
}

// Drops what belongs to the records worked on so far: the found items, the marks in the drawing
// and the pointed cells. The timer is stopped too, so that a button still held cannot apply a
// pointing made on the old records. Everything above the test of built_ works without the panel,
// so this may be called before it is made.
void EditorPanel::ForgetTopic() {
  Points().Forget();
  // No target has the number -1, so this key differs from whatever is shown next, and
  // ShowObjectInfo loads the value edit afresh when data is edited.
  editableShown_ = {-1, -1, -1};
  nothingSelected_ = false;
  measuring_ = false;
  candidate_ = {};
  ForgetOverlay();
  TimerEnter->stop();
  if (!built_) return;
  for (QTableWidget* grid : {SGrid1.get(), SGrid2.get()}) {
    // Without the blocker each emptied cell would send cellChanged and work out the prompt again.
    const QSignalBlocker block(grid);
    for (int col = 0; col < 3; ++col) grid->item(0, col)->setText(QString());
  }
  Edit_1->clear();
  LabelEdit->clear();
  LabelAzymut->clear();
}

// Checks the mode's button and, with the editor on, runs the click handler. With the editor off
// the button just keeps the mode, which Choice() reads when the editor is switched on.
void EditorPanel::ChooseMode(editor::Mode mode) {
  // A panel still to be made starts on "1. Edycja".
  if (!built_ && mode == Mode::Edit) return;
  (mode == Mode::Add ? SBDodaj : SBEdycja)->setChecked(true);
  if (On()) SBLokalizacjaClick();
}

// Fits the data field buttons to the chosen target: first their number, then their texts. With
// seven buttons and five texts, two are removed. The selected field keeps its position if that
// still exists and falls back to the first one otherwise. While the editor is on, the change is
// passed on to SBLokalizacjaClick.
void EditorPanel::RGTabelaClick() {
  const editor::EditorChoice c = Choice();
  const std::vector<std::string> items = editor::DataFieldItems(c.target);
  while (RGInne->count() > static_cast<int>(items.size())) RGInne->removeLastItem();
  while (RGInne->count() < static_cast<int>(items.size())) RGInne->addItem(QString());
  for (std::size_t i = 0; i < items.size(); ++i) RGInne->setItemText(static_cast<int>(i), qs(items[i]));
  if (RGInne->itemIndex() < 0 || RGInne->itemIndex() >= RGInne->count()) RGInne->setItemIndex(0);
  SBDostosuj->setText(qs(editor::LayoutOf(c).adjustCaption));
  // A caption with an ampersand has just given the button a shortcut again, so it is taken away
  // once more.
  leaveKeysToTheMenu(SBDostosuj);
  if (c.target == Target::Route) {
    // Columns 4 and 5 hold the level texts that the prompt and the pointing context test for, so
    // work on the route starts with both empty.
    const QSignalBlocker block(SGrid1);
    SGrid1->item(0, 4)->setText(QString());
    SGrid1->item(0, 5)->setText(QString());
  }
  if (On()) SBLokalizacjaClick();
}

// Runs after a change of mode, operation or data field, and at the end of a change of target. It
// settles the search box, discards what was typed, lays out the panel and searches again from the
// last mouse position where the operation needs an item at once.
void EditorPanel::SBLokalizacjaClick() {
  const editor::EditorChoice c = Choice();
  const bool enabled = editor::SearchChoiceEnabled(c);
  CBOK1->setEnabled(enabled);
  {
    const QSignalBlocker block(CBOK1);
    // Disabled it shows the grey state; enabled it keeps its check.
    if (!enabled && CBOK1->checkState() != Qt::PartiallyChecked) {
      // The grey state overwrites the user's check, so that is put aside in a property: a checked
      // box stores true and is checked again when the choice is enabled. The test for the grey
      // state above keeps a second pass from storing grey as if it were the user's choice.
      CBOK1->setProperty("kept", CBOK1->isChecked());
      CBOK1->setTristate(true);
      CBOK1->setCheckState(Qt::PartiallyChecked);
    } else if (enabled && CBOK1->checkState() == Qt::PartiallyChecked) {
      CBOK1->setCheckState(CBOK1->property("kept").toBool() ? Qt::Checked : Qt::Unchecked);
      CBOK1->setTristate(false);
    }
  }
  Edit_1->clear();
  // What another operation or target pointed or found is not Dodaj's to
  // apply: its cells are emptied and OK waits for Dodaj's own pointing.
  if (c.mode == Mode::Add) {
    BBOK1->setEnabled(false);
    clearPointedCells(*SGrid1);
    clearPointedCells(*SGrid2);
  }
  // The choice is read again because the lines above may have changed the state of CBOK1, which is
  // part of it.
  const editor::PanelLayout l = editor::LayoutOf(Choice());
  Usun1->setEnabled(l.usunEnabled);
  Usun2->setEnabled(l.usunEnabled);
  UpdateEditorPanels();
  if (mouseOverActive_ && (editor::Is(c, Operation::Adjust) || editor::Is(c, Operation::Location))) {
    // The item nearest to where the mouse was last over the view, also
    // when the last operation did not follow the mouse.
    Points().pointed = pointedAt(lastMouse_, lastPane_);
    // The search starts from Points().pointed, so the position has to be set before this call. In
    // Dodaj the call returns without searching.
    PB01DblClick();
  }
  if (editor::SearchMode(Choice()))
    hideHint();
  else
    hint(editor::text::NoSearchHint);
}

// Applies the layout that editor::LayoutOf gives for the current choice. The order counts: what is
// enabled and visible comes first, then headings, cells and value, and fitToPane near the end,
// because it measures the controls as they are shown by then.
void EditorPanel::UpdateEditorPanels() {
  const editor::EditorChoice c = Choice();
  const editor::PanelLayout l = editor::LayoutOf(c);
  SBRzedna->setEnabled(l.levelEnabled);
  SBLokalizacja->setEnabled(l.locationEnabled);
  SBDostosuj->setEnabled(l.adjustEnabled);
  RGRzedne->setEnabled(l.terrainLineEnabled);
  CBOK1->setVisible(l.searchChoiceVisible);
  CBRzedna->setVisible(l.levelFromScreenVisible);
  RGRzedne->setVisible(l.terrainLineVisible);
  PanelButton->setVisible(l.buttonsVisible);
  PanelEdit->setVisible(l.valuePanelVisible);
  PanelDodaj1->setVisible(l.addPanelVisible);
  GBTrasa->setVisible(l.routeGridVisible);
  GBUzbrojenie->setVisible(l.objectGridVisible);
  RGInne->setVisible(l.dataFieldsVisible);
  LabelAzymut->setVisible(l.azimuthVisible);
  GBZaokr->setVisible(l.roundingVisible);
  PanelPrzesun->setVisible(l.moveFollowingVisible);
  PanelB1->setVisible(l.catalogueVisible);
  if (PanelEdycja->isVisible() || On()) {
    const int t = static_cast<int>(c.target);
    // Targets 0 and 1, route and terrain, share SGrid1. Targets 2 to 4 are the object kinds; they
    // share SGrid2 and are counted from 0 as t - 2.
    if (t < 2) {
      SGrid1->setHorizontalHeaderLabels(list(editor::RouteGridHeaders(c)));
      SGrid1->viewport()->update();
    } else {
      // Each object kind keeps its own typed texts, with columns 3 to 9 stored as 0 to 6: for
      // target 3, column 4 comes from objectTexts[1][1]. The blocker keeps SGrid2SetEditText from
      // storing each text back while the row is being filled.
      const QSignalBlocker block(SGrid2);
      SGrid2->setHorizontalHeaderLabels(list(editor::ObjectGridHeaders()));
      for (int col = 0; col < 3; ++col) SGrid2->item(0, col)->setText(QString());
      for (int col = 3; col < 10; ++col)
        SGrid2->item(0, col)->setText(qs(objectTexts[static_cast<std::size_t>(t - 2)][static_cast<std::size_t>(col - 3)]));
      if (ctx_.setObjectsGroup) ctx_.setObjectsGroup(t - 2);
    }
    focusValueEdit();
    RefreshPrompt();
  }
  if (On()) {
    // Only the route and terrain targets switch these points; with an object target they stay as
    // the last of the two left them.
    if (c.target == Target::Route && ctx_.showRouteTerrainPoints) ctx_.showRouteTerrainPoints(false);
    if (c.target == Target::Terrain && ctx_.showRouteTerrainPoints) ctx_.showRouteTerrainPoints(true);
  }
  ForgetOverlay();
  ShowObjectInfo();
  fitToPane();
  repaint();
}

void EditorPanel::CBRzednaClick() {
  if (busy()) return;
  UpdateEditorPanels();
}

// Stores the choice, says in a hint how an edit is confirmed, and passes through RGTabelaClick so
// that the whole panel follows. Nothing happens while the application is busy.
void EditorPanel::CBOK1Click() {
  if (busy()) return;
  const bool checked = CBOK1->isChecked();
  storeConfig(editor::kNoSearchField, checked ? 1 : 0);
  BBOK1->setEnabled(checked);
  if (checked) {
    hint(editor::text::AutoConfirmBeforeRelease);
    const editor::EditorChoice c = Choice();
    // Without a search, a new route point still needs something to be measured from. The last node
    // read becomes both reference and handle, and addAtEnd is set in the point state and in the
    // prompt's facts together, so that the prompt refreshed below agrees with the state.
    if (c.mode == Mode::Add && c.target == Target::Route) {
      const editor::ProfileRecords r = records();
      if (!r.nodes.empty()) {
        editor::EditorPointState& s = Points();
        const editor::ViewTransform t = transform();
        s.routeNr = r.nodes.back().nr;
        s.reference = s.handle = c.plan ? t.FromWorld(r.nodes.back().x, r.nodes.back().y)
                                        : t.FromWorld(r.nodes.back().mb, r.nodes.back().rti);
        s.referenceAzimuth = r.nodes.back().az;
        s.addAtEnd = true;
        facts_.addAtEnd = true;
      }
    }
    RefreshPrompt();
  } else {
    hint(editor::text::ConfirmEnter);
  }
  RGTabelaClick();
}

// Splits a field name into its first character and the number after it: a name such as N12 becomes
// 'N' and 12. Without an open configuration or an application state nothing is written, and the
// control keeps its setting for as long as the panel lives.
void EditorPanel::storeConfig(const char* field, int value) {
  if (!ctx_.dmc || !ctx_.dmc->Config.isOpen() || !ctx_.state) return;
  database::BusyScope hold(*ctx_.state);
  const database::ConfigInt f{field[0], std::atoi(field + 1)};
  database::ConfigSettings& config = ctx_.dmc->settings();
  config.setInteger(f, value);
  config.post();
}

void EditorPanel::CBZaokrClick() {
  if (busy()) return;
  storeConfig(editor::RoundingField(w_.IsPlan()), CBZaokr->isChecked() ? 1 : 0);
  for (QWidget* wdg : std::initializer_list<QWidget*>{LabelOdl, CBox1, LabelKt, CBox2}) wdg->setEnabled(CBZaokr->isChecked());
  // The snap figure depends on the rounding, so what was drawn under the old setting is dropped
  // until the mouse moves or points again.
  ForgetOverlay();
  repaint();
}

void EditorPanel::CBox1Change() {
  if (busy()) return;
  storeConfig(editor::DistanceStepField(w_.IsPlan()), CBox1->currentIndex());
  w_.RepaintView();
}

void EditorPanel::CBox2Change() {
  if (busy()) return;
  if (w_.IsPlan()) storeConfig(editor::kAngleStepField, CBox2->currentIndex());
  w_.RepaintView();
}

void EditorPanel::SBBiblioteka1Click() {
  if (!ctx_.openCatalogue) return;
  const editor::EditorChoice c = Choice();
  std::string caller = c.plan ? "Plan" : "Profil";
  if (editor::Is(c, Operation::Data) && c.mode == Mode::Edit)
    caller = c.target == Target::Route ? "Trasa" : c.target == Target::Terrain ? "xxx" : "Obiekty";
  const EditorCatalogue catalogue = c.target == Target::Utility   ? EditorCatalogue::Utilities
                                    : c.target == Target::Element ? EditorCatalogue::Elements
                                                                  : EditorCatalogue::Nodes;
  // The catalogue opens under the button, but not higher than 100 px below the top of the window.
  // With the window's top at 120 and the button's lower edge at 180, it opens at 220.
  const QPoint at = SBBiblioteka1->mapToGlobal(QPoint(0, SBBiblioteka1->height()));
  ctx_.openCatalogue(catalogue, c.target == Target::Route, at.x(), w_.mapToGlobal(QPoint(0, 100)).y() > at.y()
                                                                       ? w_.mapToGlobal(QPoint(0, 100)).y()
                                                                       : at.y(),
                     caller);
}

// Keeps the typed text for the current object kind, so that it comes back when the user returns to
// that kind. Columns 0 to 2 hold the pointed values and are not kept. It runs for writes from code
// too, unless the grid's signals are blocked.
void EditorPanel::SGrid2SetEditText(int column) {
  const int t = RGTabela->itemIndex();
  if (t >= 2 && column >= 3 && column <= 9)
    objectTexts[static_cast<std::size_t>(t - 2)][static_cast<std::size_t>(column - 3)] = cellText(SGrid2, column);
  RefreshPrompt();
}

void EditorPanel::SGrid1SetEditText() { RefreshPrompt(); }

editor::CellStyle EditorPanel::cellStyle(bool objectGrid, int column) const {
  return editor::EntryCellStyle(Choice(), objectGrid, column);
}

// Reads the record on which the projects table stands. With the table closed or empty the text is
// empty, and an empty cell shows the hatching alone.
QString EditorPanel::routeCellDefault(int column) const {
  if (!ctx_.dm || !ctx_.dm->Projekty.isOpen() || ctx_.dm->Projekty.isEmpty()) return {};
  db::Dataset& p = ctx_.dm->Projekty;
  return qs(editor::RouteCellDefault(column, p.field("N32").asString(), p.field("N35").asString()));
}

// Returns true when the key is taken and must not reach the table. The modifiers have to be Ctrl
// alone, so Ctrl+Shift passes on. Column 6 asks for the kind and column 7 for the subtype, and
// both hand over the point type typed in column 6. A matching key counts as taken even when no
// catalogue callback is set.
bool EditorPanel::SGrid1KeyDown(QKeyEvent* event) {
  if (event->modifiers() != Qt::ControlModifier) return false;
  const char key = shortcutLetter(event);
  const int column = SGrid1->currentColumn();
  if (!key || (column != 6 && column != 7)) return false;
  if (ctx_.catalogueShortcut)
    ctx_.catalogueShortcut(EditorCatalogue::Nodes, true,
                           column == 6 ? windows::catalog_column::Kind : windows::catalog_column::Subtype,
                           computation::NormalizePointTypeKeyword(cellText(SGrid1, 6)), key,
                           w_.IsPlan() ? windows::menu_context::Plan : windows::menu_context::Profile);
  return true;
}

// Works like the key handler of SGrid1, but with three columns. In column 3 a letter is turned
// into a status word; in columns 4 and 5 it goes to the catalogue of the current object kind, with
// the keyword of column 4 normalised by that kind's own rule.
bool EditorPanel::SGrid2KeyDown(QKeyEvent* event) {
  if (event->modifiers() != Qt::ControlModifier) return false;
  const char key = shortcutLetter(event);
  const int column = SGrid2->currentColumn();
  if (!key) return false;
  if (column == 3) {
    // Written without a blocker on purpose of storage: cellChanged takes the word into objectTexts
    // through SGrid2SetEditText. A letter with no status word changes nothing, yet the key is
    // still taken.
    if (const std::optional<std::string> status = forms::StatusWordOf(key)) SGrid2->item(0, 3)->setText(qs(*status));
    return true;
  }
  if (column != 4 && column != 5) return false;
  const Target t = Choice().target;
  if (!IsObjectTarget(t)) return true;
  const std::string typed = cellText(SGrid2, 4);
  const std::string keyword = t == Target::Utility   ? computation::NormalizeUtilityKeyword(typed)
                              : t == Target::Element ? computation::NormalizeElementKeyword(typed)
                                                     : computation::NormalizePointTypeKeyword(typed);
  const EditorCatalogue catalogue = t == Target::Utility   ? EditorCatalogue::Utilities
                                    : t == Target::Element ? EditorCatalogue::Elements
                                                           : EditorCatalogue::Nodes;
  if (ctx_.catalogueShortcut)
    ctx_.catalogueShortcut(catalogue, false,
                           column == 4 ? windows::catalog_column::Kind : windows::catalog_column::Subtype, keyword,
                           key, w_.IsPlan() ? windows::menu_context::Plan : windows::menu_context::Profile);
  return true;
}

// In an entry grid the arrow keys have to move between cells, so the window's own use of them for
// panning is switched off until focusMoved gives it back.
void EditorPanel::PanelDodaj1Enter() { w_.SetPanShortcuts(false); }

void EditorPanel::focusMoved(QWidget* from, QWidget* to) {
  const auto inGrids = [this](QWidget* x) { return x && PanelDodaj1->isAncestorOf(x); };
  // isAncestorOf covers the line edit that opens inside a cell as well, so starting to type does
  // not count as leaving the grids. If the focus goes to nothing or to another window, the pan
  // shortcuts stay off, since the user may come back to the same cell.
  if (inGrids(to) && !inGrids(from)) {
    PanelDodaj1Enter();
  } else if (inGrids(from) && !inGrids(to) && to && w_.isAncestorOf(to) &&
             (PanelEdycja->isAncestorOf(to) || !w_.PanelView->isAncestorOf(to))) {
    // Back in the window outside a docked sheet: the arrows pan again.
    w_.SetPanShortcuts(true);
  }
  // A control reached by the keys or given the focus by the editor shows,
  // also where the panel scrolls.
  if (to && PanelEdycja->isAncestorOf(to)) showInPanel(to);
  // EntryCellPainter draws an empty cell differently when it has the focus, so both grids are
  // painted again as the focus enters, leaves or passes between them.
  if (inGrids(to) || inGrids(from)) {
    SGrid1->viewport()->update();
    SGrid2->viewport()->update();
  }
}

bool EditorPanel::currentElementIsPipe() const {
  if (!ctx_.dm) return false;
  db::Dataset& o = ctx_.dm->Obiekty;
  if (!o.isOpen() || o.isEmpty() || o.eof()) return false;
  return o.field("N9").asString() == "elem" && o.field("N83").asString() == "RURA";
}

// The text is trimmed, so a cell holding only spaces counts as empty wherever the editor tests for
// typed text.
std::string EditorPanel::cellText(QTableWidget* grid, int column) const {
  const QTableWidgetItem* item = grid->item(0, column);
  return item ? item->text().trimmed().toStdString() : std::string();
}

// Gathers the facts the prompt depends on from the cells, the point state and the records, then
// asks editor::Prompt for the words. facts_ also carries what searchAt and pointAt found out about
// the position, so those fields are left alone here.
void EditorPanel::RefreshPrompt() {
  const editor::EditorChoice c = Choice();
  facts_.routeGridLevelText = !cellText(SGrid1, 4).empty() || !cellText(SGrid1, 5).empty();
  facts_.objectGridLevelText = !cellText(SGrid2, 7).empty() || !cellText(SGrid2, 8).empty();
  facts_.levelKind = Points().levelKind;
  facts_.addAtEnd = Points().addAtEnd;
  // Dodaj finds no object: a new element is prompted for by the element the
  // objects table stands on, not by one found before.
  if (c.mode == Mode::Add && c.target == Target::Element) facts_.elementIsPipe = currentElementIsPipe();
  // The found node may have changed since the mouse last moved (a double
  // click, a pointing, an applied edit): its levels are read again.
  facts_.foundHasEnteredTerrain = false;
  if (c.target == Target::Route && Points().routeNr >= 0)
    for (const editor::RouteNode& n : records().nodes)
      if (n.nr == Points().routeNr) facts_.foundHasEnteredTerrain = c.terrainLine == 1 ? n.hasORTp : n.hasORTi;
  const QString prompt = qs(editor::Prompt(c, facts_));
  // Mouse moves lead here again and again; an unchanged prompt returns before the label is set and
  // the panel measured anew.
  if (prompt == LabelInfo->text()) return;
  LabelInfo->setText(prompt);
  // A prompt of more lines than the last one gets the room it needs.
  if (EdycjaScroller->isVisible()) fitToPane();
}

// --- the value panel -----------------------------------------------------------------

void EditorPanel::ShowObjectInfo() {
  const editor::EditorChoice c = Choice();
  const bool wide = editor::Is(c, Operation::Data) && c.target != Target::Terrain && c.dataField > 3;
  // Half of the panel as it stands with the narrow value panel: half of the
  // wide one would widen the panel again at every refresh.
  const int narrowPanel = wide ? contentSize().width() - PanelEdit->width() + kNarrowValueWidth : 0;
  // Taking away the value panel's present width and adding the narrow one makes the result stable.
  // Say the row sets the panel's width at 1000 with a value panel of 200: the wide one becomes 500
  // and the panel 1300. At the next refresh 1300 - 500 + 200 is 1000 again, and the width stays
  // 500.
  PanelEdit->setFixedSize(wide ? std::max(narrowPanel / 2, 300) : kNarrowValueWidth, wide ? 120 : 60);
  const EditorValues v = CurrentEditorValues(ctx_, c, Points(), [this](int col) { return cellText(SGrid1, col); },
                                             [this](int col) { return cellText(SGrid2, col); });
  Lbl1->setText(qs(editor::ValueLabel(c, Points().levelKind, v.utilityIsSewer, v.hasLeaderScale)));
  LabelEdit->setText(qs(v.current));
  // The stored value comes into the value edit when another record or
  // field is pointed; what the user types for the same one stays.
  if (editor::Is(c, Operation::Data) && c.mode == Mode::Edit) {
    const editor::EditorPointState& s = Points();
    const std::int32_t nr = c.target == Target::Route     ? s.routeNr
                            : c.target == Target::Terrain ? s.terrainNr
                                                          : s.objectNr;
    const std::array<int, 3> shown{static_cast<int>(c.target), c.dataField, nr};
    // While the edit has the focus, its text is replaced only when the target, the field or the
    // record number differs from what was loaded last. Without the focus it is loaded at each
    // refresh, so a changed stored value shows.
    if (shown != editableShown_ || !Edit_1->hasFocus()) Edit_1->setText(qs(v.editable));
    editableShown_ = shown;
  }
  if (w_.PanelAll->isVisible()) focusValueEdit();
}

// Mouse moves call this constantly, so an entry grid that has the focus is left with it. Otherwise
// the focus goes to the value edit if that is shown with the editor on, or else to the colour
// group.
void EditorPanel::focusValueEdit() {
  if (!w_.PanelAll->isVisible()) return;
  if (SGrid1->hasFocus() || SGrid2->hasFocus()) return;
  if (On() && PanelEdit->isVisible())
    Edit_1->setFocus();
  else
    focusColourGroup();
}

void EditorPanel::focusColourGroup() {
  if (w_.PanelAll->isVisible()) w_.RGPaint->setFocus();
}

void EditorPanel::ShowPanel(bool shown) {
  QScrollArea& box = *EdycjaScroller;
  if (!shown) {
    box.hide();
    return;
  }
  // The size is worked out before the panel is shown, so that it does not appear first with the
  // size of an earlier choice. Hiding leaves the controls and their values as they are.
  box.move(kPanelMargin, kPanelMargin);
  fitToPane();
  box.show();
  box.raise();
}

QSize EditorPanel::contentSize() const {
  // The layouts keep the sizes of the controls shown before until the event
  // loop gets to them; each is asked afresh, so that the panel takes the size
  // of what it shows now, not of what it showed last.
  for (QWidget* wdg : PanelEdycja->findChildren<QWidget*>()) wdg->updateGeometry();
  return PanelEdycja->sizeHint().expandedTo(PanelEdycja->minimumSizeHint());
}

void EditorPanel::PaneResized() {
  // A hidden panel is not measured; ShowPanel fits it to the pane when it comes up.
  if (built_ && EdycjaScroller->isVisible()) fitToPane();
}

// In a low window (a view in its place on a 1280 x 800 screen has a pane of
// about 220 px) the whole panel would leave the drawing a strip too thin to
// see or point at: half of the pane stays the drawing's, and the panel
// scrolls to the controls it cannot show at once.
void EditorPanel::fitToPane() {
  if (!built_) return;
  QScrollArea& box = *EdycjaScroller;
  const QWidget& pane = *w_.PanelView;
  const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
  const int frame = 2 * box.frameWidth();
  // The lower bound of three scroll bar widths keeps the panel from shrinking to nothing in a tiny
  // pane.
  const int maxWidth = std::max(pane.width() - 2 * kPanelMargin, 3 * bar);
  const int maxHeight = std::max(pane.height() / 2 - kPanelMargin, 3 * bar);
  const QSize content = contentSize();
  int width = content.width() + frame;
  int height = content.height() + frame;
  bool across = width > maxWidth;
  // A scroll bar in one direction takes room in the other. With a bar of 16 px and a pane of 1000
  // by 220, the limits are 996 by 108. Content of 900 by 150 is too high, so the width grows to
  // 916 and still fits. Content 990 wide grows to 1006, which now needs the horizontal bar as
  // well, and the panel ends at 996 by 108.
  if (across) height += bar;
  if (height > maxHeight) {
    width += bar;
    if (!across && width > maxWidth) height += bar;
  }
  const QSize fitted(std::min(width, maxWidth), std::min(height, maxHeight));
  // The comparison has to come before fittedContent_ and the size are updated. The delayed call
  // has the focused control as its context, so Qt drops it if that control is destroyed before the
  // timer runs.
  const bool moved = fitted != box.size() || content != fittedContent_;
  fittedContent_ = content;
  box.resize(fitted);
  // Where the controls moved, the one with the focus stays in sight once the
  // panel has laid them out; where they stay, what the user scrolled to stays.
  if (QWidget* focused = QApplication::focusWidget(); moved && focused && PanelEdycja->isAncestorOf(focused))
    QTimer::singleShot(0, focused, ui::Guarded([this, focused] { showInPanel(focused); }));
}

void EditorPanel::showInPanel(QWidget* control) {
  // The position is taken relative to the panel's content, not to the visible part. ensureVisible
  // gets the centre with half the size plus 4 px as margins, so the whole control comes into
  // sight: one of 100 by 20 px asks for margins of 54 and 14.
  const QRect at(control->mapTo(PanelEdycja, QPoint(0, 0)), control->size());
  EdycjaScroller->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 4, at.height() / 2 + 4);
}

// The status hint is asked for at each call instead of being kept, so a null one just means that
// nothing is shown.
void EditorPanel::hint(const std::string& text) {
  if (database::StatusHint* h = ctx_.hints ? ctx_.hints() : nullptr) h->ShowStatusHint(database::HintKind::Suggestion, text);
}

void EditorPanel::hideHint() {
  if (database::StatusHint* h = ctx_.hints ? ctx_.hints() : nullptr) h->HideStatusHint();
}

// This only queues a paint of the panes, which is enough for the marks drawn over the drawing.
// ApplyEdit and the two deletions call the window's RepaintView instead.
void EditorPanel::repaint() {
  w_.PB01->update();
  if (w_.PB02->isVisible()) w_.PB02->update();
}

// --- pointing --------------------------------------------------------------------------

editor::ViewTransform EditorPanel::transform() const {
  // Copies the placement out of the viewport at the moment of the call, so a transform kept across
  // a zoom or a pan would be out of date. Drawing factors of zero or less are replaced by 1.
  const Viewport& vp = w_.Panes().viewport();
  editor::ViewTransform t;
  t.plan = vp.isPlan();
  t.scale = vp.ScaleFactor;
  t.offsetX = vp.MapOffsetX;
  t.offsetY = vp.MapOffsetY;
  t.startX = vp.ProfileOriginX;
  t.startChainage = vp.ProfileStartChainage;
  t.endChainage = vp.ProfileEndChainage;
  t.direction = vp.ProfileDirection;
  t.fX = vp.DrawingFactorX > 0 ? vp.DrawingFactorX : 1;
  t.fY = vp.DrawingFactorY > 0 ? vp.DrawingFactorY : 1;
  t.yOrigin = vp.ComparisonLevelY;
  t.comparisonLevel = vp.ProfileComparisonLevel;
  t.routeEndX = vp.DrawingEndX;
  return t;
}

editor::ProfileRecords EditorPanel::records() const {
  // The records are read anew at each call, so edits made in between are seen. Without a data
  // module the lists are empty, and callers have to cope with a route that has no nodes.
  if (!ctx_.dp) return {};
  return editor::ReadProfileRecords(*ctx_.dp);
}

editor::PointingContext EditorPanel::pointingContext(const editor::EditorChoice& c, const editor::ProfileRecords& r,
                                                     const editor::ViewTransform& t) const {
  editor::PointingContext p{c, r, t};
  p.routeGridLevelText = !cellText(SGrid1, 4).empty() || !cellText(SGrid1, 5).empty();
  p.objectGridTypeText = !cellText(SGrid2, 4).empty();
  if (ctx_.drawingConfig) {
    const database::DrawingConfig& config = *ctx_.drawingConfig;
    const bool levelsShown = database::option::isSet(config.optionFlags, database::option::CBoxPZ2);
    // With the option set, the leader's text counts as three heights, otherwise as one: a style
    // height of 2.5 gives 7.5. Without a drawing configuration both text heights keep their
    // defaults.
    p.leaderTextHeight = (levelsShown ? 3 : 1) * config.textStyleTable[kLeaderTextStyle].height;
    const auto pipeStyle = static_cast<std::size_t>(generators::PlanTextStyleOfKind("elem", "RURA"));
    p.pipeLabelTextHeight = config.textStyleTable[pipeStyle].height;
  }
  p.detailLevel = w_.CmBoxRysunek->currentIndex();
  return p;
}

editor::EditorPos EditorPanel::pointedAt(QPoint at, Pane pane) const {
  // Goes from pane pixels to drawing units and from there to the editor's coordinates. The pane's
  // own origin is needed because the same pixel lies elsewhere in the drawing in the split pane
  // than in the main one.
  const Viewport& vp = w_.Panes().viewport();
  const WorldPoint d = vp.ScreenToWorld({static_cast<long double>(at.x()), static_cast<long double>(at.y())},
                                        vp.originOf(pane));
  return transform().FromDrawing(d.x, d.y);
}

// Writes the pointed values into the first three cells and leaves the typed ones alone. The Tag
// property records the segment the values belong to; ApplyEdit reads it back and passes it on with
// the cells, so the two have to be set together.
void EditorPanel::fillRouteRow(const std::array<std::string, 3>& cells) {
  const QSignalBlocker block(SGrid1);
  for (int col = 0; col < 3; ++col) SGrid1->item(0, col)->setText(qs(cells[static_cast<std::size_t>(col)]));
  const editor::EditorChoice c = Choice();
  if (!c.plan && c.target == Target::Route) {
    std::array<std::string, 9> h = editor::RouteGridHeaders(c);
    h[1] = editor::RouteColumn1Header(c, Points().levelKind);
    h[2] = "Rzędna";
    SGrid1->setHorizontalHeaderLabels(list(h));
  }
  SGrid1->setProperty("Tag", static_cast<qlonglong>(Points().segmentKey));
}

void EditorPanel::fillObjectRow(const std::array<std::string, 3>& cells, const std::array<std::string, 2>& headers) {
  const QSignalBlocker block(SGrid2);
  for (int col = 0; col < 3; ++col) SGrid2->item(0, col)->setText(qs(cells[static_cast<std::size_t>(col)]));
  SGrid2->horizontalHeaderItem(1)->setText(qs(headers[0]));
  SGrid2->horizontalHeaderItem(2)->setText(qs(headers[1]));
  SGrid2->setProperty("Tag", static_cast<qlonglong>(Points().segmentKey));
}

// Empties columns 0 to 2 only. The typed cells from column 3 on and the Tag property stay as they
// are.
void EditorPanel::clearPointedCells(QTableWidget& grid) {
  const QSignalBlocker block(&grid);
  for (int col = 0; col < 3; ++col) grid.item(0, col)->setText(QString());
}

// Follows the mouse: finds the nearest items, previews their values in the cells and updates the
// prompt's facts. In contrast to pointAt it neither enables OK nor shows a hint, so moving the
// mouse alone does not make an edit ready to apply.
void EditorPanel::searchAt(const editor::EditorChoice& c) {
  const editor::ProfileRecords r = records();
  const editor::ViewTransform t = transform();
  const editor::PointingContext p = pointingContext(c, r, t);
  editor::EditorPointState& s = Points();
  const bool search = editor::SearchMode(c);
  if (search || c.target != Target::Route) editor::FindNearestRoutePoint(p, s);
  if (search) {
    if (c.target == Target::Route) {
      fillRouteRow(editor::PointRoutePosition(p, s));
      // The last character is cut off before the degree sign is added, so 12.34 reads 12.3°, which
      // fits the room kept for the label in build().
      if (c.plan) LabelAzymut->setText(qs(editor::Fixed2(s.deflection).substr(0, editor::Fixed2(s.deflection).size() - 1) + "°"));
    } else {
      if (c.target == Target::Terrain) editor::FindNearestTerrainPoint(p, s);
      if (IsObjectTarget(c.target) && c.mode == Mode::Edit) editor::FindNearestObject(p, s);
      // A position that is not accepted leaves the cells with the values of the last accepted one.
      const editor::PointingCheck check = editor::ValidatePointing(p, s);
      if (check.accepted) {
        if (c.target == Target::Terrain)
          fillRouteRow(check.cells);
        else
          fillObjectRow(check.cells, check.objectHeaders);
      }
    }
  }
  // A negative number means that nothing was found; then the mark of the earlier candidate is left
  // in place. Adding selects no stored item, so this is for editing only.
  if (c.mode == Mode::Edit) {
    if (c.target == Target::Route && s.routeNr >= 0) candidate_ = s.reference, candidateDrawn_ = true;
    if (c.target == Target::Terrain && s.terrainNr >= 0) candidate_ = s.terrain, candidateDrawn_ = true;
    if (IsObjectTarget(c.target) && s.objectNr >= 0) candidate_ = s.object, candidateDrawn_ = true;
  }
  facts_.beyondRouteEnd = s.pointed.drawX > t.routeEndX;
  // A margin of 0.2 is allowed beyond the half width: with a half width of 0.5 a distance of 0.7
  // still counts as inside. pointAt uses the same test, and the two have to agree, or the prompt
  // would change on a click.
  facts_.insideSegment = s.perpendicular <= s.segmentHalfWidth + 0.2;
  const editor::RouteNode* found = nullptr;
  for (const editor::RouteNode& n : r.nodes)
    if (n.nr == s.routeNr) found = &n;
  facts_.foundHasEnteredTerrain = found && (c.terrainLine == 1 ? found->hasORTp : found->hasORTi);
  facts_.elementIsPipe = false;
  for (const editor::ObjectRecord& o : r.objects)
    if (o.nr == s.objectNr) facts_.elementIsPipe = o.typ == "RURA";
}

bool EditorPanel::pointAt(const editor::EditorChoice& c) {
  // Turns a press into values that can be applied: it fills the pointed cells, sets the state of
  // OK and refreshes the prompt. Points().pointed has to be set by the caller. The result tells
  // whether the pointing may go on to be applied.
  const editor::ProfileRecords r = records();
  const editor::ViewTransform t = transform();
  const editor::PointingContext p = pointingContext(c, r, t);
  editor::EditorPointState& s = Points();
  if (c.target == Target::Route) {
    if (editor::SearchMode(c) || c.mode == Mode::Add) editor::FindNearestRoutePoint(p, s);
    if (s.routeNr < 0 && r.nodes.empty()) return false;
    if (s.routeNr < 0 && c.mode == Mode::Edit) {
      // Nothing selected to measure from: nothing Enter could apply.
      {
        const QSignalBlocker block(SGrid1);
        for (int col = 0; col < 3; ++col) SGrid1->item(0, col)->setText(QString());
      }
      BBOK1->setEnabled(false);
      hint(editor::text::NoSearchHint);
      // Tells MousePress to stop here and MouseRelease to leave the hint just shown in place.
      nothingSelected_ = true;
      return false;
    }
    fillRouteRow(editor::PointRoutePosition(p, s));
    if (c.plan) {
      const std::string a = editor::Fixed2(s.deflection);
      LabelAzymut->setText(qs(a.substr(0, a.size() - 1) + "°"));
    }
    BBOK1->setEnabled(true);
    RefreshPrompt();
    return true;
  }
  editor::FindNearestRoutePoint(p, s);
  // Without searching, an item found earlier stays selected and only the new position is taken
  // from the press; a search is made just when no item is selected yet. That is how an item can be
  // moved to a place nearer to another one.
  if (c.target == Target::Terrain && (editor::SearchMode(c) || s.terrainNr < 0)) editor::FindNearestTerrainPoint(p, s);
  if (IsObjectTarget(c.target) && c.mode == Mode::Edit && (editor::SearchMode(c) || s.objectNr < 0))
    editor::FindNearestObject(p, s);
  const editor::PointingCheck check = editor::ValidatePointing(p, s);
  if (!check.accepted) {
    clearPointedCells(*SGrid2);
    BBOK1->setEnabled(false);
    hint(check.hint);
    RefreshPrompt();
    return false;
  }
  if (c.target == Target::Terrain)
    fillRouteRow(check.cells);
  else
    fillObjectRow(check.cells, check.objectHeaders);
  BBOK1->setEnabled(check.okEnabled);
  if (!check.hint.empty()) hint(check.hint);
  facts_.insideSegment = s.perpendicular <= s.segmentHalfWidth + 0.2;
  RefreshPrompt();
  return check.okEnabled;
}

void EditorPanel::MeasureFrom(QPoint at, Pane pane) {
  // The measuring line is for a window whose editor is off. The pressed point becomes every anchor
  // of the point state at once, so the status line, which uses the reference, and the overlay,
  // which uses the handle, measure from the same place.
  if (On() || !w_.CBPomiar->isChecked()) return;
  editor::EditorPointState& s = Points();
  s.pointed = pointedAt(at, pane);
  s.reference = s.handle = s.terrain = s.object = s.pointed;
  lastMouse_ = at;
  lastPane_ = pane;
  measuring_ = true;
  repaint();
}

bool EditorPanel::MouseMove(QMouseEvent* event, Pane pane) {
  // Returns true when the editor has dealt with the move. A move with a button held is passed
  // over, so the position taken at the press is still there when the hold timer fires.
  if (event->buttons() != Qt::NoButton) return false;
  if (!On()) {
    if (!w_.CBPomiar->isChecked()) {
      focusColourGroup();
    } else if (measuring_) {
      lastMouse_ = event->position().toPoint();
      lastPane_ = pane;
      Points().pointed = pointedAt(lastMouse_, pane);
      repaint();
    }
    return false;
  }
  if (!PanelEdycja->isVisible() && !w_.CBZoom->isChecked()) {
    // The panel made way for a zoom rectangle; the zoom is done.
    ShowPanel(true);
  }
  mouseOverActive_ = true;
  lastMouse_ = event->position().toPoint();
  lastPane_ = pane;
  const editor::EditorChoice c = Choice();
  if (w_.CBZoom->isChecked()) {
    ShowPanel(false);
    return true;
  }
  editor::EditorPointState& s = Points();
  // For a route without searching, the pointed position stays where the last press put it and the
  // mouse only moves over it. ShowCursorStatus repeats this condition and has to be kept in step.
  if (editor::SearchMode(c) || c.target != Target::Route) {
    s.pointed = pointedAt(lastMouse_, pane);
    searchAt(c);
  }
  overlayDrawn_ = true;
  focusValueEdit();
  ShowObjectInfo();
  RefreshPrompt();
  repaint();
  return true;
}

void EditorPanel::ShowCursorStatus(QPoint at, Pane pane) {
  const editor::EditorChoice c = Choice();
  // While the editor follows the mouse, the line shows the position already stored in the point
  // state, which the search may have adjusted. In the other cases it is worked out from the mouse.
  const bool searched = c.on && PanelEdycja->isVisible() && (editor::SearchMode(c) || c.target != Target::Route);
  const editor::EditorPos p = searched ? Points().pointed : pointedAt(at, pane);
  const bool geodetic = w_.Links().GeodeticXY && w_.Links().GeodeticXY();
  std::string line = editor::StatusLine(c, p, Points().reference, geodetic);
  if (!c.on && measuring_ && w_.CBPomiar->isChecked()) line += "   " + editor::MeasureText(c.plan, Points().handle, p);
  w_.SetStatusLine(line);
}

bool EditorPanel::MousePress(QMouseEvent* event, Pane pane) {
  // Takes a plain left press and returns true for it; presses with Shift or Ctrl, other buttons
  // and a pending zoom are left to the window by returning false.
  if (!On() || !PanelEdycja->isVisible()) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->button() != Qt::LeftButton || (mods & (Qt::ShiftModifier | Qt::ControlModifier))) return false;
  if (w_.CBZoom->isChecked()) return false;
  mouseOverActive_ = true;
  lastMouse_ = event->position().toPoint();
  lastPane_ = pane;
  const editor::EditorChoice c = Choice();
  // Editing data needs an item but no new position, so a press selects the nearest item as a
  // double click does, and the hold timer is not started.
  if (editor::Is(c, Operation::Data) && c.mode == Mode::Edit) {
    Points().pointed = pointedAt(lastMouse_, pane);
    PB01DblClick();
    return true;
  }
  Points().pointed = pointedAt(lastMouse_, pane);
  nothingSelected_ = false;
  const bool ok = pointAt(c);
  // A route pointing that fails while searching, with nothingSelected_ still false, means that
  // there are no nodes at all. That press goes on to the timer, and TimerEnterTimer still asks
  // whether OK is enabled before it applies anything.
  if (!ok && (!editor::SearchMode(c) || c.target != Target::Route || nothingSelected_)) {
    focusValueEdit();
    repaint();
    return true;
  }
  if (BBOK1->isEnabled()) focusValueEdit();
  // Adjusting with the search on is applied by the press itself, without waiting for the timer.
  if (editor::Is(c, Operation::Adjust) && BBOK1->isEnabled() && editor::SearchMode(c)) {
    ApplyEdit();
    return true;
  }
  if (!c.plan && editor::Is(c, Operation::Location)) Points().handle.y = Points().pointed.y;
  overlayDrawn_ = true;
  hint(editor::text::AutoConfirm);
  TimerEnter->start();
  repaint();
  return true;
}

bool EditorPanel::MouseRelease(QMouseEvent* event, Pane) {
  if (!On() || !PanelEdycja->isVisible()) return false;
  if (event->button() != Qt::LeftButton) return false;
  // This has to be read before the timer is stopped. A timer still active means the button came up
  // within the second, so nothing was applied yet, and ReleaseHint chooses its words by it.
  const bool running = TimerEnter->isActive();
  TimerEnter->stop();
  // The click's own word on a node to select stays.
  if (nothingSelected_) return true;
  const std::string text =
      editor::ReleaseHint(w_.Panes().viewport().PixelsPerUnit, running, Edit_1->hasFocus());
  if (!text.empty()) hint(text);
  return true;
}

bool EditorPanel::MouseDoubleClick(QMouseEvent* event, Pane pane) {
  // Acts on the main pane only. The search is made with the editor off as well, but the event
  // counts as handled only when the editor is on.
  if (event->button() != Qt::LeftButton || pane != Pane::Main) return false;
  Points().pointed = pointedAt(event->position().toPoint(), pane);
  PB01DblClick();
  return On();
}

void EditorPanel::RefindRoutePoint() {
  // Looks for the route point again from the position already in the point state; the mouse is not
  // consulted.
  if (!On()) return;
  const editor::EditorChoice c = Choice();
  const editor::ProfileRecords r = records();
  const editor::ViewTransform t = transform();
  editor::FindNearestRoutePoint(pointingContext(c, r, t), Points());
  RefreshPrompt();
}

void EditorPanel::PB01DblClick() {
  // Finds the item nearest to Points().pointed, which the caller has to set, moves on to its
  // records and shows its values. Besides a double click it serves a change of operation and the
  // refresh after an edit or a deletion. In Dodaj there is no stored item to pick, so it returns
  // early.
  if (ctx_.dp) {
    ctx_.dp->LocateWorkProject();
    ctx_.dp->LocateWorkProfile();
  }
  editor::EditorChoice c = Choice();
  if (On() && c.mode == Mode::Add) return;
  const editor::ProfileRecords r = records();
  const editor::ViewTransform t = transform();
  editor::EditorPointState& s = Points();
  if (!On()) {
    // With the editor off the panel's target does not count: the nearest route point and the
    // nearest terrain point are both found.
    c.target = Target::Route;
    editor::FindNearestRoutePoint(pointingContext(c, r, t), s);
    editor::FindNearestTerrainPoint(pointingContext(c, r, t), s);
  } else if (c.target == Target::Route) {
    editor::FindNearestRoutePoint(pointingContext(c, r, t), s);
    if (s.routeNr >= 0) fillRouteRow(editor::PointRoutePosition(pointingContext(c, r, t), s));
    BBOK1->setEnabled(s.routeNr >= 0);
  } else if (c.target == Target::Terrain) {
    editor::FindNearestTerrainPoint(pointingContext(c, r, t), s);
    // For terrain and for objects, finding an item is enough to enable OK only where the operation
    // works on a position; with Dane it stays disabled here.
    BBOK1->setEnabled(s.terrainNr >= 0 && c.mode == Mode::Edit && c.operation != Operation::Data);
  } else {
    editor::FindNearestObject(pointingContext(c, r, t), s);
    BBOK1->setEnabled(s.objectNr >= 0 && c.mode == Mode::Edit && c.operation != Operation::Data);
  }
  SeekFoundRecords(ctx_, c, s);
  // This clears both drawing flags, so it has to come before the candidate's flag is set again
  // below.
  ForgetOverlay();
  if (On()) {
    if (c.target == Target::Route && s.routeNr >= 0) candidate_ = s.reference, candidateDrawn_ = true;
    if (c.target == Target::Terrain && s.terrainNr >= 0) candidate_ = s.terrain, candidateDrawn_ = true;
    if (IsObjectTarget(c.target) && s.objectNr >= 0) candidate_ = s.object, candidateDrawn_ = true;
    ShowObjectInfo();
    RefreshPrompt();
  }
  repaint();
}

void EditorPanel::ForgetOverlay() {
  overlayDrawn_ = false;
  candidateDrawn_ = false;
}

void EditorPanel::TimerEnterTimer() {
  TimerEnter->stop();
  // OK may have been disabled since the press, for instance by a change of mode; then the pointing
  // is not applied.
  if (BBOK1->isEnabled()) ApplyEdit();
}

// --- the overlay --------------------------------------------------------------------------

void EditorPanel::PaintOverlay(QPainter& painter, Pane pane) {
  // Draws over the finished drawing and changes nothing in it. It has two separate uses: the
  // measuring line while the editor is off, and the editor's marks while its panel is visible. In
  // all other cases it returns before touching the painter.
  const bool measure = !On() && measuring_ && w_.CBPomiar->isChecked();
  if (!measure && (!On() || !PanelEdycja->isVisible())) return;
  const Viewport& vp = w_.Panes().viewport();
  const PaneOrigin origin = vp.originOf(pane);
  // The crosses grow with the zoom: at 2 px per unit, a half size of 6 gives arms of 12 px each
  // way. A scale not yet set counts as 1, so the marks do not vanish. The candidate's square stays
  // 10 px wide at every zoom.
  const double z = vp.PixelsPerUnit > 0 ? vp.PixelsPerUnit : 1;
  auto screen = [&](const editor::EditorPos& p) {
    const ScreenPoint s = vp.WorldToScreen({p.drawX, p.drawY}, origin);
    return QPointF(static_cast<double>(s.x), static_cast<double>(s.y));
  };
  const QColor ink = w_.RGPaint->itemIndex() == 2 ? Qt::white : Qt::black;
  auto cross = [&](QPointF at, double half) {
    painter.drawLine(at + QPointF(-half, -half), at + QPointF(half, half));
    painter.drawLine(at + QPointF(-half, half), at + QPointF(half, -half));
  };
  if (measure) {
    // The start mark, and the line measured from it to the mouse.
    const editor::EditorPointState& s = Points();
    painter.setPen(QPen(ink, 0, Qt::DotLine));
    cross(screen(s.handle), 6 * z);
    painter.drawLine(screen(s.handle), screen(s.pointed));
    return;
  }
  const editor::EditorChoice c = Choice();
  const editor::EditorPointState& s = Points();
  if (candidateDrawn_ && c.mode == Mode::Edit) {
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(screen(candidate_) - QPointF(5, 5), QSizeF(10, 10)));
  }
  if (!overlayDrawn_) return;
  // Editing data moves nothing, so only the candidate's square is drawn for it.
  if (c.mode == Mode::Edit && c.operation == Operation::Data) return;
  QPen pen(ink, 0, Qt::DotLine);
  painter.setPen(pen);
  const bool pointing = s.pointed_ || editor::SearchMode(c);
  if (!pointing) return;
  // The plan's new route point with rounding on: the snap figure about the
  // handle (not while a new route has no position yet).
  const bool snapping = c.plan && c.target == Target::Route && c.mode == Mode::Add && c.rounding && ctx_.dm &&
                        ctx_.dm->Trasa.isOpen() && ctx_.dm->Trasa.recordCount() > 1;
  const bool angleSnapping = snapping && c.angleStep > 0;
  cross(screen(s.handle), 6 * z);
  if (!angleSnapping || editor::SearchMode(c)) cross(screen(s.pointed), 3 * z);
  if (snapping) {
    const double f = vp.ScaleFactor > 0 ? static_cast<double>(vp.ScaleFactor) : 1;
    // The figure shows the snap steps around the current position. With a distance m of 10, a step
    // u of 1 and an angle step w of 15, rays 12 long run at -15, 0 and +15 degrees from the
    // direction, and arcs of radius 9, 10 and 11 span 45 degrees, drawn as 24 chords each.
    const double u = editor::SnapDistanceStep(c.distanceStep, static_cast<double>(vp.DrawingFactorX));
    const double w = editor::SnapAngleStep(c.angleStep);
    const double m = s.distance, direction = s.referenceAzimuth + s.deflection;
    // A point `metres` from the handle in the direction `degrees`, as the
    // route counts azimuths.
    auto from = [&](double metres, double degrees) {
      editor::EditorPos p = s.handle;
      const double r = degrees * std::numbers::pi / 180;
      // Metres are divided by the scale factor to get drawing units: at a factor of 0.5, 10 metres
      // are 20 units. The guard above replaces a factor of zero or less by 1, so the division is
      // defined.
      p.drawX += metres * std::cos(r) / f;
      p.drawY += metres * std::sin(r) / f;
      return screen(p);
    };
    if (angleSnapping)
      for (double k : {-1.0, 0.0, 1.0}) painter.drawLine(screen(s.handle), from(2 * u + m, direction + k * w));
    for (double radius : {m - u, m, m + u}) {
      // Close to the handle the inner arc has no size: a distance of 0.5 with a step of 1 gives
      // -0.5, and that arc is left out.
      if (radius <= 0) continue;
      QPolygonF arc;
      for (int i = 0; i <= 24; ++i) arc << from(radius, direction - 1.5 * w + 3 * w * i / 24);
      painter.drawPolyline(arc);
    }
  }
  // The line starts from what the pointing is measured from: the handle for the route and when
  // adding, the item itself when a terrain point or an object is edited.
  const editor::EditorPos& from = c.target == Target::Route ? s.handle
                                  : c.target == Target::Terrain ? (c.mode == Mode::Edit ? s.terrain : s.handle)
                                  : (c.mode == Mode::Edit ? s.object : s.handle);
  painter.drawLine(screen(from), screen(s.pointed));
  if (IsObjectTarget(c.target) && (c.mode == Mode::Add || c.operation != Operation::Adjust)) {
    const double half = std::round(12 * z);
    // In the plan the stroke stands across the route, at its azimuth plus 90 degrees; in the
    // profile it is vertical. The sine is negated below because screen y grows downward.
    const double a = c.plan ? (s.referenceAzimuth + 90) * std::numbers::pi / 180 : std::numbers::pi / 2;
    const QPointF at = screen(s.pointed);
    const QPointF d(half * std::cos(a), -half * std::sin(a));
    painter.setPen(QPen(ink, 0));
    painter.drawLine(at - d, at + d);
  }
}

// --- applying and deleting ------------------------------------------------------------------

void EditorPanel::ApplyEdit() {
  // The timer is stopped first, so that a pointing confirmed with Enter or OK while the button is
  // held is not applied a second time. The cells, their segment tags and the typed value are then
  // collected as they stand and handed to ApplyEditorEdit, which decides whether they can be
  // applied.
  TimerEnter->stop();
  const editor::EditorChoice c = Choice();
  if (!On()) return;
  EditorGridRows rows;
  for (int col = 0; col < 9; ++col) rows.route[static_cast<std::size_t>(col)] = cellText(SGrid1, col);
  for (int col = 0; col < 10; ++col) rows.objects[static_cast<std::size_t>(col)] = cellText(SGrid2, col);
  rows.routeTag = SGrid1->property("Tag").toLongLong();
  rows.objectTag = SGrid2->property("Tag").toLongLong();
  rows.typed = Edit_1->text().trimmed().toStdString();
  rows.azimuthShown = Points().deflection;
  const EditResult result = ApplyEditorEdit(ctx_, c, Points(), rows, w_.Panes().viewport().DrawingFactorX);
  if (!result.hint.empty()) hint(result.hint);
  // When the edit is refused, the cells, the typed text and the state of OK are left untouched, so
  // the user can correct the entry and confirm again.
  if (!result.applied) {
    repaint();
    return;
  }
  // OK goes off and the pointed cells are emptied, so the same pointing cannot be applied twice.
  // The typed cells stay for the next point, except that column 3 takes the next point's name if
  // one is given.
  BBOK1->setEnabled(false);
  {
    const QSignalBlocker b1(SGrid1);
    for (int col = 0; col < 3; ++col) SGrid1->item(0, col)->setText(QString());
    if (result.nextPointName) SGrid1->item(0, 3)->setText(qs(*result.nextPointName));
  }
  if (result.clearTyped) Edit_1->clear();
  ForgetOverlay();
  // Text that was not cleared is selected, so the next typing replaces it.
  if (!Edit_1->text().isEmpty()) Edit_1->selectAll();
  // The records have changed, so when editing, the item is looked up again from the same position
  // and its new values are shown.
  PB01DblClick();
  w_.RepaintView();
}

void EditorPanel::Usun1Click() {
  // Removes one value and keeps the record, so the found item remains valid and only its display
  // is refreshed. Adding and locating have no current value to remove and return at once.
  const editor::EditorChoice c = Choice();
  if (c.mode == Mode::Add || c.operation == Operation::Location) return;
  DeleteEditorValue(ctx_, c, Points());
  ForgetOverlay();
  ShowObjectInfo();
  w_.RepaintView();
}

void EditorPanel::Usun2Click() {
  const editor::EditorChoice c = Choice();
  if (c.mode == Mode::Add) return;
  DeleteEditorRecord(ctx_, c, Points());
  // The record found before is gone, so a new search from the same position selects whatever is
  // nearest now; keeping the old number would leave the panel on a deleted item.
  PB01DblClick();
  w_.RepaintView();
}

}  // namespace views
