/*
 * Runs the geology sheet: a tab for boreholes and a tab for layers, each with a grid, a panel of
 * line edits and display options. The constructor makes just the tabs, menu, shortcuts and record
 * handlers; BuildLatePages makes the rest. When the current record changes, the Split methods
 * unpack its text fields into the panel edits. Typing goes the other way, through storePanel,
 * which packs a group of edits into one field and redraws the profile view. The busy flag in the
 * shared state separates the two directions, so filling the edits does not store them again.
 */
#include "forms/ui/geology_form.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/tables_main_module.h"
#include "forms/geology_cells.h"
#include "forms/geology_help.h"
#include "forms/object_record.h"
#include "forms/ui/cell_look_painter.h"
#include "platform/db/silent_abort.h"
#include "platform/db/value_compare.h"
#include "platform/text/typed_characters.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {
namespace {

// Both overloads decode UTF-8, which the Polish captions in this source need; a Latin-1 conversion
// would garble them.
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// Return and the keypad's Enter count as one key. Keys without a case become Other, still with
// their modifiers.
GeologyKeyPress keyPressOf(const QKeyEvent& e) {
  GeologyKeyPress k;
  switch (e.key()) {
    case Qt::Key_Down: k.key = GeologyKey::Down; break;
    case Qt::Key_Up: k.key = GeologyKey::Up; break;
    case Qt::Key_PageDown: k.key = GeologyKey::PageDown; break;
    case Qt::Key_PageUp: k.key = GeologyKey::PageUp; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.key = GeologyKey::Enter; break;
    default: k.key = GeologyKey::Other; break;
  }
  const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
  k.ctrl = m.testFlag(Qt::ControlModifier);
  k.alt = m.testFlag(Qt::AltModifier);
  k.shift = m.testFlag(Qt::ShiftModifier);
  return k;
}

std::optional<PanelArrow> arrowOf(int key) {
  switch (key) {
    case Qt::Key_Up: return PanelArrow::Up;
    case Qt::Key_Down: return PanelArrow::Down;
    case Qt::Key_Left: return PanelArrow::Left;
    case Qt::Key_Right: return PanelArrow::Right;
    default: return std::nullopt;
  }
}

QLabel* label(const char* text, QWidget* parent, int width = 0) {
  auto* l = new QLabel(qs(text), parent);
  if (width > 0) l->setFixedWidth(width);
  return l;
}

QLineEdit* panelEdit(const std::string& name, QWidget* parent, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(qs(name));
  e->setFixedWidth(width);
  return e;
}

// The headings over a grid's columns, each as wide as the columns it names.
QWidget* headings(QWidget* parent, std::initializer_list<std::pair<const char*, int>> titles) {
  auto* row = new QWidget(parent);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  for (const auto& [text, width] : titles) {
    QLabel* h = label(text, row, width);
    h->setAlignment(Qt::AlignCenter);
    // The columns under the titles keep their widths: a title that our font
    // makes wider breaks into two lines instead of being cut.
    h->setWordWrap(true);
    l->addWidget(h);
  }
  l->addStretch(1);
  return row;
}

}  // namespace

TFormGeologia::TFormGeologia(windows::WindowContext& app, SheetHost& host, GeologyFormLinks links, QWidget* parent)
    : SheetFormBase(host, SheetKind::Geology, "FormGeologia", parent), app_(app), links_(std::move(links)) {
  // The geology sheet never gets lower than 250 pixels.
  setMinimumHeight(kExpandedMinimumHeight);
  build();
}

TFormGeologia::~TFormGeologia() {
  // The handlers capture this and are chained into data sources of app_.dm, which may outlive the
  // form, so they come off before anything else is torn down.
  sourceHandlers_.restore();
  if (!PagesBuilt()) return;
  DBGrid1->setDataSource(nullptr);
  DBGrid2->setDataSource(nullptr);
}

// --- creation ---------------------------------------------------------------------

ui::DataGrid* TFormGeologia::makeGrid(GeologyGrid which, QWidget* parent) {
  auto* grid = new ui::DataGrid(parent);
  grid->setObjectName(which == GeologyGrid::Boreholes ? QStringLiteral("DBGrid1") : QStringLiteral("DBGrid2"));
  // Columns are added in the order of GeologyColumns; paintCell uses the grid's column number as
  // an index into the same list, so the two must match.
  for (const GeologyColumnSpec& c : GeologyColumns(which)) {
    const int col = grid->addColumn(GeologyFieldName(c.field), qs(c.title), c.width,
                                    c.centred ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnReadOnly(col, c.readOnly);
    if (c.number) {
      // The field number is copied into the lambda, which outlives the loop variable c; a captured
      // reference could dangle.
      grid->setColumnDisplayText(col, [field = c.field, component = GeologyDisplayComponent(which)](db::Field& f) {
        return qs(ObjectNumberText(f.dataset(), field, component));
      });
    }
    if (c.readOnly) grid->setColumnColors(col, ToQColor(CellColor::Yellow));
  }
  grid->onDrawColumnCell = [this, which, grid](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
    paintCell(which, *grid, p, r, column, s);
  };
  grid->onKeyDown = [this, which, grid](QKeyEvent& e, bool& handled) { gridKeyDown(which, *grid, e, handled); };
  grid->onConfirmDelete = [this] { return Host().ConfirmRowDelete(); };
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, hence the mapping through viewport(). The
  // clipboard hint is shown before the menu opens.
  connect(grid, &QWidget::customContextMenuRequested, this, ui::Guarded([this, grid](const QPoint& at) {
            SchowekRekorduPopup();
            SchowekRekordu->popup(grid->viewport()->mapToGlobal(at));
          }));
  RegisterEditableGrid(grid);
  return grid;
}

void TFormGeologia::buildBoreholePage(QWidget* page) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(2, 2, 2, 2);

  auto* left = new QVBoxLayout;
  DBGrid1 = makeGrid(GeologyGrid::Boreholes, page);
  // Made apart from headings() because SetBoreholeCaption later rewrites its text for the current
  // borehole.
  LabelOzn = label("Ozn", page, 90);
  LabelOzn->setObjectName(QStringLiteral("LabelOzn"));
  LabelOzn->setAlignment(Qt::AlignCenter);
  auto* head = new QHBoxLayout;
  head->setSpacing(0);
  head->addWidget(headings(page, {{"Lokalizacja odwiertu", 175}, {"Rz. t. istn.", 60}}));
  head->addWidget(LabelOzn);
  head->addWidget(label("Rz. odn.", page, 60));
  head->addStretch(1);
  left->addLayout(head);
  left->addWidget(DBGrid1, 1);
  row->addLayout(left, 1);

  PanelOdwiert = new QWidget(page);
  PanelOdwiert->setObjectName(QStringLiteral("PanelOdwiert"));
  auto* panel = new QGridLayout(PanelOdwiert);
  panel->setContentsMargins(2, 0, 2, 0);
  panel->setVerticalSpacing(1);
  panel->addWidget(label("Gł.", PanelOdwiert), 0, 0);
  panel->addWidget(label("Warstwa", PanelOdwiert), 0, 1);
  // Row 0 holds the headings, so slot i sits in row i + 1. Object names count from 1 as well: slot
  // 0 is ZO1 and OO1.
  for (int i = 0; i < kPackedSlotCount; ++i) {
    ZO.slot(i) = panelEdit("ZO" + std::to_string(i + 1), PanelOdwiert, 50);
    OO.slot(i) = panelEdit("OO" + std::to_string(i + 1), PanelOdwiert, 120);
    panel->addWidget(ZO[i], i + 1, 0);
    panel->addWidget(OO[i], i + 1, 1);
    // textChanged also fires for setText, not just for typing, so code that fills these edits has
    // to hold a BusyScope.
    connect(ZO[i], &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) { ZO1Change(); }));
    connect(OO[i], &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) { OO1Change(); }));
    ZO[i]->installEventFilter(this);
    OO[i]->installEventFilter(this);
  }
  // The seven slots take rows 1 to 7, which makes 8 and 9 the first free ones.
  panel->addWidget(label("zw. wody - w, W", PanelOdwiert), 8, 0, 1, 2);
  panel->addWidget(label("sączenie wody - s", PanelOdwiert), 9, 0, 1, 2);
  row->addWidget(PanelOdwiert);

  auto* options = new QVBoxLayout;
  CB1705 = new QCheckBox(qs("Otwór odwiertu"), page);
  CB1706 = new QCheckBox(qs("Warstwy odwiertu"), page);
  CB1707 = new QCheckBox(qs("Zwierciadło odwiertu"), page);
  RG3 = new QGroupBox(qs("Odnośnik rzędnej:"), page);
  auto* rg = new QVBoxLayout(RG3);
  // The slot number carries the meaning: DisplayOptions takes item 1 being checked as
  // boreholeDepths. Both buttons have RG3 as parent, so Qt keeps them exclusive of each other but
  // independent of those in RG2.
  RG3Items.slot(0) = new QRadioButton(qs("Rzędna"), RG3);
  RG3Items.slot(1) = new QRadioButton(qs("Zagłębienie"), RG3);
  ComboBox3 = new QComboBox(RG3);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  rg->addWidget(RG3Items[0]);
  rg->addWidget(RG3Items[1]);
  rg->addWidget(ComboBox3);
  for (QWidget* w : {static_cast<QWidget*>(CB1705), static_cast<QWidget*>(CB1706), static_cast<QWidget*>(CB1707),
                     static_cast<QWidget*>(RG3)})
    options->addWidget(w);
  options->addStretch(1);
  row->addLayout(options);
}

void TFormGeologia::buildLayerPage(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  DBGrid2 = makeGrid(GeologyGrid::Layers, page);
  // The empty title keeps the 90-pixel column's place, so the two titles after it stand over their
  // own columns.
  left->addWidget(headings(page, {{"Lokalizacja warstwy", 175}, {"Rz. t. istn.", 60}, {"", 90},
                                  {"Rz. warstwy", 60}, {"Rz. odn.", 60}}));
  left->addWidget(DBGrid2, 1);
  top->addLayout(left, 1);

  auto* options = new QVBoxLayout;
  CB1703 = new QCheckBox(qs("Warstwy geologiczne"), page);
  CB1704 = new QCheckBox(qs("Zwierciadło wody"), page);
  RG2 = new QGroupBox(qs("Odnośnik rzędnej:"), page);
  auto* rg = new QVBoxLayout(RG2);
  RG2Items.slot(0) = new QRadioButton(qs("Rzędna"), RG2);
  RG2Items.slot(1) = new QRadioButton(qs("Zagłębienie"), RG2);
  ComboBox2 = new QComboBox(RG2);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  rg->addWidget(RG2Items[0]);
  rg->addWidget(RG2Items[1]);
  rg->addWidget(ComboBox2);
  options->addWidget(CB1703);
  options->addWidget(CB1704);
  options->addWidget(RG2);
  options->addStretch(1);
  top->addLayout(options);
  column->addLayout(top, 1);

  PanelPunkty = new QWidget(page);
  PanelPunkty->setObjectName(QStringLiteral("PanelPunkty"));
  auto* panel = new QGridLayout(PanelPunkty);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setHorizontalSpacing(1);
  panel->addWidget(label("Kolejne punkty warstwy:", PanelPunkty), 0, 0, 1, 4);
  panel->addWidget(label("zw. wody - w, W", PanelPunkty), 0, 4, 1, 2);
  panel->addWidget(label("sączenie wody - s", PanelPunkty), 0, 6, 1, 2);
  const char* rowTitles[] = {"Lokalizacja:", "rzędna/zagł.", "ozn. punktu"};
  LateControlArray<QLineEdit, kPackedSlotCount>* rows[] = {&OP, &RP, &LP};
  const char* prefixes[] = {"OP", "RP", "LP"};
  for (int r = 0; r < 3; ++r) {
    panel->addWidget(label(rowTitles[r], PanelPunkty), r + 1, 0);
    for (int i = 0; i < kPackedSlotCount; ++i) {
      QLineEdit* e = panelEdit(prefixes[r] + std::to_string(i + 1), PanelPunkty, 70);
      rows[r]->slot(i) = e;
      panel->addWidget(e, r + 1, i + 1);
      e->installEventFilter(this);
    }
  }
  // Each row has a handler of its own because each is packed into a different field: OP into Ozn2,
  // RP into Opis1, LP into Opis2.
  for (int i = 0; i < kPackedSlotCount; ++i) {
    connect(OP[i], &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) { OP1Change(); }));
    connect(RP[i], &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) { RP1Change(); }));
    connect(LP[i], &QLineEdit::textChanged, this, ui::Guarded([this](const QString&) { LP1Change(); }));
  }
  column->addWidget(PanelPunkty);
}

void TFormGeologia::build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabOdwierty = new QWidget(PageControl1);
  TabOdwierty->setObjectName(QStringLiteral("TabOdwierty"));
  TabWarstwy = new QWidget(PageControl1);
  TabWarstwy->setObjectName(QStringLiteral("TabWarstwy"));
  // Index 0 is the borehole page and 1 the layer page; ActivePage() is compared with 1 elsewhere,
  // so the order of the tabs matters. QTabWidget emits currentChanged on getting its first tab,
  // and with the signal connected further down SetSheetNumber is not called for it during
  // construction.
  PageControl1->addTab(TabOdwierty, qs("ODWIERTY"));
  PageControl1->addTab(TabWarstwy, qs("WARSTWY"));
  root->addWidget(PageControl1);
  // Only the page number follows a page change; the geology form counts no
  // page changes.
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int) { SetSheetNumber(); }));

  SchowekRekordu = new QMenu(this);
  SchowekRekordu->setObjectName(QStringLiteral("SchowekRekordu"));
  Kopiuj1 = SchowekRekordu->addAction(qs(kCopyRowCaption));
  Wklej1 = SchowekRekordu->addAction(qs(kPasteRowCaption));
  Wklej1->setEnabled(false);
  connect(Kopiuj1, &QAction::triggered, this, ui::Guarded([this](bool) { Kopiuj1Click(); }));
  connect(Wklej1, &QAction::triggered, this, ui::Guarded([this](bool) { Wklej1Click(); }));

  CtrlTab1 = new QAction(this);
  CtrlTab1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  CtrlTab1->setShortcutContext(Qt::WindowShortcut);
  addAction(CtrlTab1);
  connect(CtrlTab1, &QAction::triggered, this, ui::Guarded([this](bool) { CtrlTab1Click(); }));
  ShiftCtrlTab1 = new QAction(this);
  // With Shift held, Qt may report the Tab key as Backtab, so both forms are listed.
  ShiftCtrlTab1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
  ShiftCtrlTab1->setShortcutContext(Qt::WindowShortcut);
  addAction(ShiftCtrlTab1);
  connect(ShiftCtrlTab1, &QAction::triggered, this, ui::Guarded([this](bool) { ShiftCtrlTab1Click(); }));

  // The panels follow the current record of each table; panels not yet made
  // are filled from the current records when they are.
  database::TDM& dm = *app_.dm;
  // Only a notification without a field refills the panel; one naming a field is ignored. The busy
  // test stops storePanel's own write from resetting the edit the user is typing in.
  sourceHandlers_.chain(dm.DSOdwierty.onDataChange, [this](db::Field* f) {
    if (!f && !app_.state.BusyFlag && PagesBuilt()) ui::RunGuarded([this] { SplitBoreholeLabels(); });
  });
  sourceHandlers_.chain(dm.DSWarstwy.onDataChange, [this](db::Field* f) {
    if (!f && !app_.state.BusyFlag && PagesBuilt()) ui::RunGuarded([this] { SplitLayerLabels(); });
  });
}

// The sheet is closed at start-up: the grids, panels and display options of
// both pages are built when it first shows or when one of them is first
// reached, showing the current records and the project's display options.
void TFormGeologia::BuildLatePages() {
  {
    // Lives until the closing brace, so the batch covers the building of both pages and ends
    // before the controls are loaded.
    const ui::DataGridLayoutBatch gridLayout;
    buildBoreholePage(TabOdwierty);
    buildLayerPage(TabWarstwy);
    connectDisplayOptions();
    database::TDM& dm = *app_.dm;
    DBGrid1->setDataSource(&dm.DSOdwierty);
    DBGrid2->setDataSource(&dm.DSWarstwy);
  }
  // Returns without loading unless PagesBuilt() already holds here, so that condition has to be
  // true once the controls exist.
  LoadGeologyOptionControls();
  SplitLayerLabels();
  SplitBoreholeLabels();
}

// --- pages and lifecycle ------------------------------------------------------------

int TFormGeologia::ActivePage() const { return PageControl1->currentIndex(); }

// Any index but 1, including the -1 of an empty tab widget, falls to the borehole grid.
// activeTable() uses the same test and must agree with it, as pasting writes to the one and moves
// the cursor in the other.
ui::DataGrid* TFormGeologia::ActiveGrid() const { return ActivePage() == 1 ? DBGrid2 : DBGrid1; }

int TFormGeologia::SelectedFieldIndex(GeologyGrid grid) {
  if (!PagesBuilt()) return 0;
  const db::Field* f = (grid == GeologyGrid::Boreholes ? DBGrid1 : DBGrid2)->selectedField();
  // Drops the first character of the field name and reads the number after it: N12 gives 12. No
  // selection, or a name without digits there, gives 0.
  return f ? std::max(0, std::atoi(f->name().c_str() + 1)) : 0;
}

void TFormGeologia::FocusField(GeologyGrid grid, int fieldNumber) {
  // A sheet never shown has no cursor to move.
  if (!PagesBuilt()) return;
  ui::DataGrid* g = grid == GeologyGrid::Boreholes ? DBGrid1 : DBGrid2;
  // The cursor moves even on a hidden sheet, but focus is taken only if the field was found and
  // the form is visible.
  if (g->setSelectedField(GeologyFieldName(fieldNumber)) && isVisible()) g->setFocus();
}

db::Dataset& TFormGeologia::activeTable() { return ActivePage() == 1 ? app_.dm->Warstwy : app_.dm->Odwierty; }

int TFormGeologia::ActivePageNumber() const { return ActivePage() == 1 ? kLayersHelpPage : kBoreholesHelpPage; }

void TFormGeologia::FocusSheetGrid() {
  // Activation leaves the focus where the user put it (a panel edit).
  if (activating_) return;
  ActiveGrid()->setFocus();
}

void TFormGeologia::PrepareSheet() {
  LoadGeologyOptionControls();
  SplitLayerLabels();
  SplitBoreholeLabels();
  FocusSheetGrid();
  boreholeClicks_.Reset();
  layerClicks_.Reset();
}

// An edit still open in either table is cancelled, not posted, whichever page is on view.
void TFormGeologia::AfterDeactivate() {
  for (db::Dataset* t : {&app_.dm->Warstwy, &app_.dm->Odwierty})
    if (t->isEditing()) t->cancel();
}

void TFormGeologia::changeEvent(QEvent* event) {
  // FocusSheetGrid returns early while this flag is up, so a call made during the base class's
  // handling leaves the focus alone. The flag is raised for other change events too, and has to be
  // lowered after the base call or FocusSheetGrid would stay disabled.
  activating_ = true;
  SheetFormBase::changeEvent(event);
  activating_ = false;
}

bool TFormGeologia::FillHelpPage(int pageNumber, HelpPage& page) {
  db::Dataset& table = pageNumber == kLayersHelpPage ? app_.dm->Warstwy : app_.dm->Odwierty;
  const ui::DataGrid* grid = pageNumber == kLayersHelpPage ? DBGrid2 : DBGrid1;
  const int records = table.isOpen() ? table.recordCount() : 0;
  // The grid lies inside a tab page, so its top is mapped into the form's coordinates, the system
  // in which height() is measured. A closed table counts as 0 records.
  const int gridTop = grid->mapTo(this, QPoint(0, 0)).y();
  return GeologyHelpCallouts(pageNumber, HelpRowsBottom(records, 0, gridTop, height()), page);
}

// --- display options ------------------------------------------------------------------

void TFormGeologia::connectDisplayOptions() {
  const std::pair<QCheckBox*, const char*> checks[] = {
      {CB1703, "CB1703"}, {CB1704, "CB1704"}, {CB1705, "CB1705"}, {CB1706, "CB1706"}, {CB1707, "CB1707"}};
  // One handler serves the five boxes because storeDisplayOption reads the state of the whole set
  // again. clicked, unlike toggled, is not emitted by setChecked, so loading the options stores
  // nothing.
  for (auto [box, name] : checks) {
    box->setObjectName(QLatin1String(name));
    connect(box, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CB1703Click(); }));
  }
  RG2->setObjectName(QStringLiteral("RG2"));
  RG3->setObjectName(QStringLiteral("RG3"));
  for (QRadioButton* item : {RG2Items[0], RG2Items[1], RG3Items[0], RG3Items[1]})
    connect(item, &QRadioButton::clicked, this, ui::Guarded([this](bool) { RG2Click(); }));
  for (QComboBox* corners : {ComboBox2, ComboBox3}) {
    // The item order matters, because the index itself is kept as the corner in the options.
    for (const char* corner : kCalloutCorners) corners->addItem(qs(corner));
    // The corner is chosen from the list: typed keys are dropped.
    corners->installEventFilter(this);
  }
  // activated fires on the user's choice, not on setCurrentIndex.
  connect(ComboBox2, &QComboBox::activated, this, ui::Guarded([this](int) { ComboBox2Change(); }));
  connect(ComboBox3, &QComboBox::activated, this, ui::Guarded([this](int) { ComboBox3Change(); }));
}

// The inverse of LoadGeologyOptionControls; an option added to one has to be added to the other.
// It reads the controls directly, so the pages must be built.
GeologyDisplayOptions TFormGeologia::DisplayOptions() const {
  GeologyDisplayOptions o;
  o.layerDepths = RG2Items[1]->isChecked();
  o.boreholeDepths = RG3Items[1]->isChecked();
  o.layerCallouts = CB1703->isChecked();
  o.layerWater = CB1704->isChecked();
  o.boreholeTop = CB1705->isChecked();
  o.boreholeLayers = CB1706->isChecked();
  o.boreholeWater = CB1707->isChecked();
  o.layerCorner = ComboBox2->currentIndex();
  o.boreholeCorner = ComboBox3->currentIndex();
  return o;
}

void TFormGeologia::LoadGeologyOptionControls() {
  // Controls not yet made load the options when they are.
  if (!PagesBuilt()) return;
  database::BusyScope busy(app_.state);
  const GeologyDisplayOptions o = GeologyDisplayOptionsOf(app_.drawingConfig);
  RG2Items[o.layerDepths ? 1 : 0]->setChecked(true);
  RG3Items[o.boreholeDepths ? 1 : 0]->setChecked(true);
  CB1703->setChecked(o.layerCallouts);
  CB1704->setChecked(o.layerWater);
  CB1705->setChecked(o.boreholeTop);
  CB1706->setChecked(o.boreholeLayers);
  CB1707->setChecked(o.boreholeWater);
  ComboBox2->setCurrentIndex(o.layerCorner);
  ComboBox3->setCurrentIndex(o.boreholeCorner);
}

void TFormGeologia::storeDisplayOption(GeologyOptionStore what) {
  if (app_.state.BusyFlag || !app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  {
    // The inner block ends this busy scope before the view is regenerated below.
    database::BusyScope busy(app_.state);
    StoreGeologyDisplayOption(app_.dm->CfgDwgAll, app_.drawingConfig,
                              static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger()), what,
                              DisplayOptions());
  }
  app_.views.RegenerateProfileView(0, 0, 0);
}

void TFormGeologia::CB1703Click() { storeDisplayOption(GeologyOptionStore::Callouts); }
void TFormGeologia::RG2Click() { storeDisplayOption(GeologyOptionStore::LevelKinds); }
void TFormGeologia::ComboBox2Change() { storeDisplayOption(GeologyOptionStore::LayerCorner); }
void TFormGeologia::ComboBox3Change() { storeDisplayOption(GeologyOptionStore::BoreholeCorner); }

// --- panels ---------------------------------------------------------------------------

void TFormGeologia::setEditTexts(const std::array<QLineEdit*, kPackedSlotCount>& edits, const std::string* texts) {
  // texts must point at seven strings or more, one for each slot; no length is passed along.
  for (int i = 0; i < kPackedSlotCount; ++i) edits[i]->setText(qs(text::withShownDiameterSign(texts[i])));
}

void TFormGeologia::SetBoreholeCaption(const std::string& caption) {
  LabelOzn->setText(qs(BoreholePanelTitle(caption)));
}

// The first seven captions go to ZO and the last seven to OO: index 9 lands in OO[2]. The busy
// state keeps the textChanged handlers from storing what was just read.
void TFormGeologia::SetBoreholeLabels(const std::array<std::string, 14>& captions) {
  database::BusyScope busy(app_.state);
  setEditTexts(ZO, captions.data());
  setEditTexts(OO, captions.data() + kPackedSlotCount);
}

// Three runs of seven: indices 0 to 6 fill OP, 7 to 13 RP, 14 to 20 LP.
void TFormGeologia::SetLayerLabels(const std::array<std::string, 21>& captions) {
  database::BusyScope busy(app_.state);
  setEditTexts(OP, captions.data());
  setEditTexts(RP, captions.data() + kPackedSlotCount);
  setEditTexts(LP, captions.data() + 2 * kPackedSlotCount);
}

void TFormGeologia::SplitBoreholeLabels() {
  db::Dataset& t = app_.dm->Odwierty;
  const bool has = t.isOpen() && !t.isEmpty();
  SetBoreholeCaption(has ? t.field(geofield::Mat).asString() : std::string());
  SetBoreholeLabels(has ? BoreholePanelOf(t.field(geofield::Opis1).asString(), t.field(geofield::Opis2).asString())
                        : BoreholePanelTexts{});
}

// The field order Ozn2, Opis1, Opis2 has to match the OP, RP, LP order in SetLayerLabels and the
// fields the change handlers store to.
void TFormGeologia::SplitLayerLabels() {
  db::Dataset& t = app_.dm->Warstwy;
  const bool has = t.isOpen() && !t.isEmpty();
  SetLayerLabels(has ? LayerPanelOf(t.field(geofield::Ozn2).asString(), t.field(geofield::Opis1).asString(),
                                    t.field(geofield::Opis2).asString())
                     : LayerPanelTexts{});
}

// Packs a complete group of seven edits into one field, even when a single edit changed, because
// the field holds the texts together. Returns at once while busy, which is the case when the edits
// are being filled from a record.
void TFormGeologia::storePanel(db::Dataset& table, int fieldNumber,
                               const std::array<QLineEdit*, kPackedSlotCount>& edits, bool namesHint) {
  if (app_.state.BusyFlag) return;
  PackedSlots texts;
  for (int i = 0; i < kPackedSlotCount; ++i) texts[i] = edits[i]->text().toStdString();
  try {
    database::BusyScope busy(app_.state);
    StorePackedField(table, fieldNumber, texts);
  } catch (const db::ConversionError&) {
    // The refused character leaves the panel as the record holds it.
    if (&table == &app_.dm->Odwierty)
      SplitBoreholeLabels();
    else
      SplitLayerLabels();
    // Passed on so that the caller stops too: ZO1Change then skips its check of the bottoms, and
    // the view is not redrawn.
    throw;
  }
  // The hint does not hold anything back; the text has already been stored at this point.
  if (namesHint && LayerNamesTooLong(texts)) Host().ShowStatusHint(kLayerNamesHintKind, kLayerNamesHint);
  // The texts are drawn beside the borehole or the layer line.
  app_.views.RegenerateProfileView(0, 0, 0);
}

void TFormGeologia::ZO1Change() {
  // storePanel makes the same test but returns only from itself; without this one the check below
  // would run on half-filled edits.
  if (app_.state.BusyFlag) return;
  storePanel(app_.dm->Odwierty, geofield::Opis1, ZO, false);
  db::Dataset& t = app_.dm->Odwierty;
  if (t.isEmpty()) return;
  const database::LevelEntryMode mode = database::LevelEntryModeOf(app_.drawingConfig.optionFlags);
  const double terrain = t.field(geofield::RTi).asFloat();
  // The terrain level stands in when RC1 cannot be parsed, so the comparison still has a
  // reference.
  double reference = terrain;
  try {
    reference = database::ParseLevelEntry(t.field(geofield::RC1).asString(), terrain, mode);
  } catch (const database::ConversionError&) {
  }
  PackedSlots bottoms;
  for (int i = 0; i < kPackedSlotCount; ++i) bottoms[i] = ZO[i]->text().toStdString();
  if (BottomAboveReference(bottoms, reference, mode))
    Host().ShowStatusHint(kBottomAboveReferenceHintKind, kBottomAboveReferenceHint);
}
void TFormGeologia::OO1Change() { storePanel(app_.dm->Odwierty, geofield::Opis2, OO, true); }
void TFormGeologia::OP1Change() { storePanel(app_.dm->Warstwy, geofield::Ozn2, OP, false); }
void TFormGeologia::RP1Change() { storePanel(app_.dm->Warstwy, geofield::Opis1, RP, false); }
void TFormGeologia::LP1Change() { storePanel(app_.dm->Warstwy, geofield::Opis2, LP, false); }

// Counts presses in the borehole panel; the hint comes up when the counter's Click() returns true,
// and the count starts over in PanelOdwiertExit and PrepareSheet.
void TFormGeologia::ZO1Click() {
  Host().HideStatusHint();
  if (!boreholeClicks_.Click()) return;
  Host().ShowStatusHint(kPanelClickHintKind, kPanelClickHint);
  raise();
}

void TFormGeologia::OP1Click() {
  Host().HideStatusHint();
  if (!layerClicks_.Click()) return;
  Host().ShowStatusHint(kPanelClickHintKind, kPanelClickHint);
  activateWindow();
}

void TFormGeologia::PanelOdwiertExit() {
  boreholeClicks_.Reset();
  Host().HideStatusHint();
}

void TFormGeologia::PanelPunktyExit() {
  layerClicks_.Reset();
  Host().HideStatusHint();
}

bool TFormGeologia::panelKey(QLineEdit* edit, QKeyEvent& event) {
  // The keypad flag is removed because the next test compares for equality: Ctrl with a keypad
  // arrow would otherwise not match.
  const Qt::KeyboardModifiers m = event.modifiers() & ~Qt::KeypadModifier;
  const std::optional<PanelArrow> arrow = arrowOf(event.key());
  if (m != Qt::ControlModifier || !arrow) return false;
  // Where the edit sits: the borehole panel's columns are the depths and the
  // names, the layer panel's rows the locations, levels and designations.
  const std::array<QLineEdit*, kPackedSlotCount>* borehole[] = {&ZO.all(), &OO.all()};
  // Here the first index is the row, whereas in borehole it is the column: OO[2] is found as
  // column 1, row 2, and RP[2] as row 1, column 2.
  const std::array<QLineEdit*, kPackedSlotCount>* layer[] = {&OP.all(), &RP.all(), &LP.all()};
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < kPackedSlotCount; ++r)
      if ((*borehole[c])[r] == edit) {
        // When the move has no target the focus stays, but the key still counts as taken, so the
        // edit does not use it to move its text cursor.
        if (const auto to = BoreholePanelMove({r, c}, *arrow)) (*borehole[to->column])[to->row]->setFocus();
        return true;
      }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kPackedSlotCount; ++c)
      if ((*layer[r])[c] == edit) {
        if (const auto to = LayerPanelMove({r, c}, *arrow)) (*layer[to->row])[to->column]->setFocus();
        return true;
      }
  return false;
}

bool TFormGeologia::eventFilter(QObject* watched, QEvent* event) {
  // Only the late controls are watched.
  if (!PagesBuilt()) return SheetFormBase::eventFilter(watched, event);
  if ((watched == ComboBox2 || watched == ComboBox3) && event->type() == QEvent::KeyPress) return true;
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return SheetFormBase::eventFilter(watched, event);
  const bool inBorehole = PanelOdwiert->isAncestorOf(edit);
  switch (event->type()) {
    case QEvent::KeyPress: {
      bool taken = false;
      ui::RunGuarded([&] { taken = panelKey(edit, *static_cast<QKeyEvent*>(event)); });
      if (taken) return true;
      break;
    }
    case QEvent::MouseButtonPress:
      ui::RunGuarded([&] {
        if (inBorehole) ZO1Click();
        else OP1Click();
      });
      break;
    case QEvent::FocusOut: {
      // By the time FocusOut arrives, Qt already reports the new focus widget. Moving between
      // edits of one panel is no exit; having no focus widget at all, as when another application
      // takes over, is.
      QWidget* next = QApplication::focusWidget();
      QWidget* panel = inBorehole ? PanelOdwiert : PanelPunkty;
      if (!next || !panel->isAncestorOf(next))
        ui::RunGuarded([&] {
          if (inBorehole) PanelOdwiertExit();
          else PanelPunktyExit();
        });
      break;
    }
    default: break;
  }
  return SheetFormBase::eventFilter(watched, event);
}

// --- grids ----------------------------------------------------------------------------

void TFormGeologia::paintCell(GeologyGrid which, ui::DataGrid& grid, QPainter& painter, const QRect& rect,
                              int column, const ui::DrawCellState& state) {
  db::Dataset* ds = grid.dataset();
  if (!ds) return;
  const int field = GeologyColumns(which)[static_cast<std::size_t>(column)].field;
  GeologyCellState st;
  st.focused = state.selected && state.focused;
  st.formActive = state.formActive;
  st.showAutoValues = Host().ShowAutoValues();
  const CellLook look =
      GeologyCellLook(which, field, ds->field(field).asString(), ds->field(geofield::RTi).asFloat(), st);
  DrawCellLook(painter, rect, look);
}

void TFormGeologia::gridKeyDown(GeologyGrid which, ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  if (which == GeologyGrid::Boreholes) NoteGridKey(event.key());
  const db::Field* selected = grid.selectedField();
  const int field = selected ? std::atoi(selected->name().c_str() + 1) : -1;
  const GeologyKeyAction action = GeologyGridKeyAction(which, field, keyPressOf(event));
  if (action == GeologyKeyAction::None) return;
  // Set before the table is looked at, so a key that has an action is reported as handled even
  // when the table is closed.
  handled = true;
  db::Dataset* table = grid.dataset();
  if (!table || !table->isOpen()) return;
  // An open cell editor may hold a value the table does not have yet; committing it first lets the
  // action work on what the user typed.
  if (grid.isEditorOpen()) grid.commitEditor();
  switch (action) {
    case GeologyKeyAction::ToggleAutoAdvance: Host().ToggleAutoAdvance(SheetKind::Geology); break;
    case GeologyKeyAction::ToggleAutoLevel:
      if (!table->isEmpty() || table->isEditing()) ToggleAutoLevel(*table, field);
      break;
    default: {
      if (table->isEmpty()) break;
      const bool down = action == GeologyKeyAction::CopyRunDown;
      // The question is passed as a callback, so CopyGeologyValue decides whether to ask. An
      // action other than CopyRunDown gets the question for copying up.
      CopyGeologyValue(*table, field, action,
                       [this, down] { return down ? Host().ConfirmCopyDown() : Host().ConfirmCopyUp(); });
      grid.refreshRows();
      break;
    }
  }
}

void TFormGeologia::DBGrid1KeyDown(QKeyEvent& event, bool& handled) {
  gridKeyDown(GeologyGrid::Boreholes, *DBGrid1, event, handled);
}

void TFormGeologia::DBGrid2KeyDown(QKeyEvent& event, bool& handled) {
  gridKeyDown(GeologyGrid::Layers, *DBGrid2, event, handled);
}

// --- record clipboard -----------------------------------------------------------------

void TFormGeologia::Kopiuj1Click() {
  // The record is taken from the page active now, while pasting goes to the page active then;
  // GeologyPasteEnabled decides whether the copy can be used.
  clipboard_ = CopyGeologyRecord(activeTable());
  Wklej1->setEnabled(GeologyPasteEnabled(clipboard_));
}

void TFormGeologia::Wklej1Click() {
  // Guards calls that do not come from the menu, where the disabled item could not be chosen.
  if (!Wklej1->isEnabled()) return;
  db::Dataset& table = activeTable();
  if (!table.isOpen()) return;
  // The paste has two steps: the texts first, then, with cursor and focus on the Mb column, the
  // chainage.
  PasteGeologyTexts(table, clipboard_, app_.state);
  ActiveGrid()->setSelectedField(GeologyFieldName(geofield::Mb));
  ActiveGrid()->setFocus();
  PasteGeologyChainage(table, clipboard_);
}

void TFormGeologia::SchowekRekorduPopup() {
  if (Wklej1->isEnabled()) Host().ShowStatusHint(database::HintKind::Notice, GeologyClipboardHint(clipboard_));
}

// --- Ctrl+Tab -------------------------------------------------------------------------

void TFormGeologia::CtrlTab1Click() {
  // An unset link counts as not visible; calling an empty std::function would throw.
  const auto target = GeologyTabTarget(false, [this](GeologyNeighbour w) {
    return links_.NeighbourVisible && links_.NeighbourVisible(w);
  });
  if (target) {
    // A visible neighbour ends the method, so the sheet is closed only when there is none to go
    // to.
    if (links_.FocusNeighbour) links_.FocusNeighbour(*target);
    return;
  }
  close();
}

void TFormGeologia::ShiftCtrlTab1Click() {
  const auto target = GeologyTabTarget(true, [this](GeologyNeighbour w) {
    return links_.NeighbourVisible && links_.NeighbourVisible(w);
  });
  if (target) {
    if (links_.FocusNeighbour) links_.FocusNeighbour(*target);
    return;
  }
  // The link is read after close(), so the form must still exist when that call returns. Unlike
  // plain Ctrl+Tab, going backwards without a neighbour ends with the request to open the objects
  // form.
  close();
  if (links_.OpenObjectsForm) links_.OpenObjectsForm();
}

}  // namespace forms
