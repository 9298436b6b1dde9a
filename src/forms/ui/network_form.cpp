/*
 * Runs a sheet of three pages over the records of the Profile table: the structure of the
 * profiles, their outlets, and the parameters they override. build() makes just the tabs and a
 * listener on the data source; the grids and buttons follow in BuildLatePages(), so code that may
 * run earlier checks for them. The attached grids share one data source and therefore one current
 * record, with read-only label grids standing beside the editable ones. Grid keys are judged by
 * DecideNetworkKey() and carried out here. SyncWorkCursors() brings the work profile into line
 * with the current one after key releases, clicks and deactivation.
 */
#include "forms/ui/network_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

#include "database/option_bits.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "forms/network_help.h"
#include "forms/sheet_copy_run.h"
#include "forms/ui/cell_look_painter.h"
#include "forms/ui/network_input_dialog.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {
namespace {

namespace pf = profile_field;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The reverse of fieldNumberOf(): 12 gives "N12".
std::string fieldName(int n) { return "N" + std::to_string(n); }

// The number of the field a grid column shows ("N12" -> 12), -1 for none.
int fieldNumberOf(const db::Field* f) {
  if (!f || f->name().size() < 2 || f->name()[0] != 'N') return -1;
  try {
    // stoi() throws when no digit follows the N or the number does not fit an int; both count as
    // no field. It stops at the first character that is not a digit, so "N12x" would also give 12.
    return std::stoi(f->name().substr(1));
  } catch (const std::exception&) {
    return -1;
  }
}

NetworkKey networkKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Down: return NetworkKey::Down;
    case Qt::Key_Up: return NetworkKey::Up;
    case Qt::Key_PageDown: return NetworkKey::PageDown;
    case Qt::Key_PageUp: return NetworkKey::PageUp;
    case Qt::Key_Return:
    case Qt::Key_Enter: return NetworkKey::Enter;
    case Qt::Key_Left: return NetworkKey::Left;
    case Qt::Key_Right: return NetworkKey::Right;
    default: return NetworkKey::Other;
  }
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

}  // namespace

TFormSiec::TFormSiec(windows::WindowContext& app, SheetHost& host, NetworkFormLinks links, QWidget* parent)
    : SheetFormBase(host, SheetKind::Network, "FormSiec", parent), app_(app), links_(std::move(links)) {
  // Makes only the tabs and the listener; the grids are not there yet when the constructor ends.
  build();
  SetSheetTable(&app_.dm->Profile);
}

TFormSiec::~TFormSiec() {
  // The grids let go of the data source before the form's parts go.
  for (ui::DataGrid* grid : grids_) grid->setDataSource(nullptr);
  // The source would otherwise go on calling a lambda that holds this destroyed form. Zero means
  // that no listener is left to remove.
  if (outletListener_) app_.dm->DSProfile.removeListener(outletListener_);
}

// --- creation ---------------------------------------------------------------------

ui::DataGrid* TFormSiec::makeGrid(const char* name, QWidget* page, bool side) {
  // A side grid only labels the rows: it is read-only, takes no focus and gets no key or click
  // handlers. Both kinds share paintCell(), and both go into grids_, which the destructor uses to
  // detach them.
  auto* grid = new ui::DataGrid(page);
  grid->setObjectName(QLatin1String(name));
  grid->setGridReadOnly(side);
  if (side) grid->setFocusPolicy(Qt::NoFocus);
  grid->onDrawColumnCell = [this, grid](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
    paintCell(*grid, p, r, column, s);
  };
  if (!side) {
    // Deleting a profile asks (and may take its connected profiles along)
    // in the table's own rules.
    grid->onConfirmDelete = [] { return true; };
    grid->onKeyDown = [this, grid](QKeyEvent& e, bool& handled) { DBGrid1KeyDown(*grid, e, handled); };
    grid->onKeyUp = [this, grid](QKeyEvent& e) { DBGrid1KeyUp(*grid, e); };
    grid->onCellClick = [this, grid](int column) { DBGrid1CellClick(*grid, column); };
  }
  grids_.push_back(grid);
  return grid;
}

// Columns are bound by the field's number in the profile record.
void TFormSiec::addColumn(ui::DataGrid* grid, int field, const char* title, int width, Qt::Alignment alignment,
                          bool readOnly) {
  const int col = grid->addColumn(fieldName(field), qs(title), width, alignment);
  // The column is found again by the index addColumn() returned, so a column can be read-only
  // within an editable grid.
  grid->setColumnReadOnly(col, readOnly);
}

void TFormSiec::build() {
  const ui::DataGridLayoutBatch gridLayout;
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 120px; height: 20px; }"));
  root->addWidget(PageControl1, 1);
  TabStruktura = new QWidget;
  TabWyloty = new QWidget;
  TabParametry = new QWidget;
  TabStruktura->setObjectName(QStringLiteral("STRUKTURA"));
  TabWyloty->setObjectName(QStringLiteral("WYLOTY"));
  TabParametry->setObjectName(QStringLiteral("PARAMETRY"));
  PageControl1->addTab(TabStruktura, qs("STRUKTURA"));
  PageControl1->addTab(TabWyloty, qs("WYLOTY"));
  PageControl1->addTab(TabParametry, qs("PARAMETRY"));

  // Connected only after the tabs are added: the first addTab() already makes page 0 current and
  // signals it, which would build the grids during construction. BuildPages() goes first so that
  // the page's controls exist when the change is handled. The setCurrentIndex(0) below changes
  // nothing and so sends no signal.
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int) {
            BuildPages();
            PageControl1Change();
          }));
  PageControl1->setCurrentIndex(0);

  // The outlet edit follows the current profile.
  outletListener_ = app_.dm->DSProfile.addListener(
      {[this](db::Field*) { ui::RunGuarded([this] { refreshOutletEdit(); }); }, {}, [this] { outletListener_ = 0; }});
}

void TFormSiec::fixSideGridWidth(ui::DataGrid* side) {
  // Sums the row header and the columns, so it must run after the last column is added. DBGrid11,
  // at the widths given to it, has 30 + 110 + 170 + 80 + 30 = 420, plus 4 and the header. The
  // editable grid beside it takes the rest of the page.
  int width = 4 + side->verticalHeader()->width();
  for (int c = 0; c < side->columnCount(); ++c) width += side->columnWidth(c);
  side->setFixedWidth(width);
}

void TFormSiec::buildStructure() {
  // STRUKTURA: what each profile is and where it joins; its mark and comment.
  DBGrid11 = makeGrid("DBGrid11", TabStruktura, true);
  addColumn(DBGrid11, pf::Wersja, "Lp", 30, kRight);
  addColumn(DBGrid11, pf::Kolektor, "Status profilu", 110, kCentre);
  addColumn(DBGrid11, pf::PZ, "Lokalizacja profilu", 170, kCentre);
  addColumn(DBGrid11, pf::Stat, "kolejność", 80, kCentre);
  addColumn(DBGrid11, pf::Obiekt, "---", 30, kCentre);
  DBGrid1A = makeGrid("DBGrid1A", TabStruktura, false);
  addColumn(DBGrid1A, pf::ID, "Ozn", 90, kLeft);
  addColumn(DBGrid1A, pf::Opis1, "Zawartość profilu (komentarz)", 240, kLeft);
  DBGrid1 = makeGrid("DBGrid1", TabStruktura, false);
  addColumn(DBGrid1, pf::Pkt, "Wylot", 60, kCentre);
  addColumn(DBGrid1, pf::ID, "Ozn", 90, kLeft);
  addColumn(DBGrid1, pf::Opis1, "Zawartość profilu (komentarz)", 240, kLeft);
  BDodaj = new QPushButton(qs("Dodaj"), TabStruktura);
  BUsun = new QPushButton(qs("Usuń"), TabStruktura);
  BKopiuj = new QPushButton(qs("Kopiuj"), TabStruktura);
  BObroc = new QPushButton(qs("Obróć"), TabStruktura);
  BSzukaj = new QPushButton(qs("Szukaj"), TabStruktura);
  SBImport = new QToolButton(TabStruktura);
  SBImport->setText(qs("&Import/Export trasy profilu"));
  for (auto [w, name] : {std::pair<QWidget*, const char*>{BDodaj, "BDodaj"}, {BUsun, "BUsun"}, {BKopiuj, "BKopiuj"},
                         {BObroc, "BObroc"}, {BSzukaj, "BSzukaj"}, {SBImport, "SBImport"}})
    w->setObjectName(QLatin1String(name));
  auto* structure = new QHBoxLayout(TabStruktura);
  structure->setContentsMargins(2, 2, 2, 2);
  structure->addWidget(DBGrid11);
  structure->addWidget(DBGrid1A, 1);
  structure->addWidget(DBGrid1, 1);
  auto* buttons = new QVBoxLayout;
  for (QWidget* b : std::initializer_list<QWidget*>{BDodaj, BUsun, BKopiuj, BObroc, BSzukaj, SBImport})
    buttons->addWidget(b);
  buttons->addStretch(1);
  structure->addLayout(buttons);

  fixSideGridWidth(DBGrid11);

  // Every grid follows the form's height; the refresh re-reads the
  // editable ones so they repaint with their automatic values.
  for (ui::DataGrid* g : {DBGrid11, DBGrid1}) RegisterGrid(g);
  RegisterEditableGrid(DBGrid1A);

  connect(BDodaj, &QPushButton::clicked, this, ui::Guarded([this](bool) { BDodajClick(); }));
  connect(BUsun, &QPushButton::clicked, this, ui::Guarded([this](bool) { BUsunClick(); }));
  connect(BKopiuj, &QPushButton::clicked, this, ui::Guarded([this](bool) { BKopiujClick(); }));

  // What the system does not offer stays hidden, the old grid detached;
  // the structure grid takes the top of the grid area.
  for (QWidget* w : std::initializer_list<QWidget*>{BObroc, BSzukaj, SBImport, DBGrid1}) w->setVisible(false);
  // DBGrid1 stays without data from here on: the loop below does not attach it and RebindGrids()
  // leaves it out too.
  DBGrid1->setDataSource(nullptr);
  for (ui::DataGrid* g : {DBGrid11, DBGrid1A}) attach(g);
}

// The sheet is closed at start-up: the grids and buttons of its pages are
// built when the form first shows, or earlier when a page or one of them is
// asked for, STRUKTURA first.
void TFormSiec::BuildLatePages() {
  const ui::DataGridLayoutBatch gridLayout;
  buildStructure();
  // WYLOTY: the outlet of each profile and its descriptions.
  auto* outlets = new QVBoxLayout(TabWyloty);
  outlets->setContentsMargins(2, 2, 2, 2);
  DBEditWylot = new QLineEdit(TabWyloty);
  DBEditWylot->setObjectName(QStringLiteral("DBEditWylot"));
  DBEditWylot->setReadOnly(true);
  QPalette yellow = DBEditWylot->palette();
  yellow.setColor(QPalette::Base, ToQColor(CellColor::Yellow));
  DBEditWylot->setPalette(yellow);
  outlets->addWidget(DBEditWylot);
  DBGrid12 = makeGrid("DBGrid12", TabWyloty, true);
  addColumn(DBGrid12, pf::Wersja, "Lp", 30, kRight);
  addColumn(DBGrid12, pf::Profil, "Nr", 50, kCentre);
  addColumn(DBGrid12, pf::Pkt, "Wylot", 60, kCentre);
  addColumn(DBGrid12, pf::ID, "Ozn", 70, kCentre);
  addColumn(DBGrid12, pf::RW2, "[m]", 55, kRight);
  addColumn(DBGrid12, pf::Rodz2, "[mm]", 55, kRight);
  addColumn(DBGrid12, pf::Ozn2, "Włączony do:", 140, kLeft);
  DBGrid2 = makeGrid("DBGrid2", TabWyloty, false);
  addColumn(DBGrid2, pf::Ozn1, "Opis wylotu na początku profilu", 180, kLeft);
  addColumn(DBGrid2, pf::Opis2, "Opis włączenia (w poprzednim profilu)", 180, kLeft);
  auto* outletGrids = new QHBoxLayout;
  outletGrids->addWidget(DBGrid12);
  outletGrids->addWidget(DBGrid2, 1);
  outlets->addLayout(outletGrids, 1);

  // PARAMETRY: what a profile overrides of its project.
  DBGrid13 = makeGrid("DBGrid13", TabParametry, true);
  addColumn(DBGrid13, pf::Profil, "Nr", 50, kCentre);
  addColumn(DBGrid13, pf::Pkt, "Wylot", 60, kCentre);
  addColumn(DBGrid13, pf::ID, "Ozn", 70, kCentre);
  DBGrid3 = makeGrid("DBGrid3", TabParametry, false);
  addColumn(DBGrid3, pf::Mb, "Metraż\n[m]", 50, kRight);
  addColumn(DBGrid3, pf::Odl, "Odstęp\n[cm]", 45, kRight);
  addColumn(DBGrid3, pf::RTi, "PP\n[m n.p.m.]", 60, kRight);
  addColumn(DBGrid3, pf::RN3, "Skala\nX", 45, kRight);
  addColumn(DBGrid3, pf::Rodz, "Rysunek\npocz./kon.", 60, kCentre);
  addColumn(DBGrid3, pf::Typ, "Obliczenia\npocz./kon.", 60, kCentre);
  // The columns are looked up by field name rather than by position, so columns can be added or
  // moved without the pick list landing on the wrong one.
  for (int field : {pf::Rodz, pf::Typ})
    DBGrid3->setColumnPickList(DBGrid3->columnOfField(fieldName(field)), StartEndPickList());
  addColumn(DBGrid3, pf::RC1, "I min.\n[%]", 50, kRight);
  addColumn(DBGrid3, pf::RC2, "I max.\n[%]", 50, kRight);
  addColumn(DBGrid3, pf::RC3, "Z min.\n[m]", 45, kRight);
  addColumn(DBGrid3, pf::RC4, "Z max.\n[m]", 45, kRight);
  addColumn(DBGrid3, pf::RN4, "Strefa\n[mm]", 45, kRight);
  addColumn(DBGrid3, pf::Dw, "Plan\n[mm]", 45, kRight);
  auto* parameters = new QHBoxLayout(TabParametry);
  parameters->setContentsMargins(2, 2, 2, 2);
  parameters->addWidget(DBGrid13);
  parameters->addWidget(DBGrid3, 1);

  for (ui::DataGrid* side : {DBGrid12, DBGrid13}) fixSideGridWidth(side);
  RegisterGrid(DBGrid12);
  RegisterGrid(DBGrid13);
  RegisterEditableGrid(DBGrid2);
  RegisterEditableGrid(DBGrid3);
  for (ui::DataGrid* g : {DBGrid12, DBGrid2, DBGrid13, DBGrid3}) attach(g);
  // refreshOutletEdit() may have run before this edit existed; it kept the text in outletText_,
  // which is shown now.
  DBEditWylot->setText(outletText_);
}

// Every grid attached here hangs on the same source, so moving the record in an editable grid
// moves the label grid beside it as well.
void TFormSiec::attach(ui::DataGrid* grid) { grid->setDataSource(&app_.dm->DSProfile); }

void TFormSiec::RebindGrids() {
  for (ui::DataGrid* g : std::initializer_list<ui::DataGrid*>{DBGrid11, DBGrid1A, DBGrid12, DBGrid2}) {
    // The pages are built late, so the sheet may be prepared before a grid exists.
    if (!g) continue;
    // Detached and attached again although the source is the same, which gives the grid a fresh
    // binding. Code that sets the source of these grids elsewhere is overruled here.
    g->setDataSource(nullptr);
    attach(g);
  }
  refreshOutletEdit();
}

// --- painting -----------------------------------------------------------------------

NetworkCellSettings TFormSiec::CellSettings() const {
  // Called again for every cell painted in DBGrid2 and DBGrid3, so a changed project value shows
  // at the next repaint without being passed on. Keep it cheap for the same reason. With no
  // project record the project values keep the defaults of NetworkCellSettings.
  NetworkCellSettings s;
  s.showAutoValues = app_.ShowAutoValues != 0;
  db::Dataset& project = app_.dm->Projekty;
  if (project.isOpen() && !project.isEmpty()) {
    s.projectWersja = project.field("N4").asInteger();
    s.projectX = project.field("N15").asFloat();
    s.projectRN4 = project.field("N22").asFloat();
    s.projectRC1 = project.field("N27").asString();
    s.projectRC2 = project.field("N28").asString();
    s.projectRC3 = project.field("N29").asString();
    s.projectRC4 = project.field("N30").asString();
    s.projectODC = project.field("N7").asFloat();
  }
  s.computeFromEnd = database::IsOptionSet(app_.drawingConfig.optionFlags, database::option::RG1401);
  // Calling an empty std::function throws, so a link that was not given is replaced by a default,
  // here 0.
  s.planDetailLevel = links_.PlanDetailLevel ? links_.PlanDetailLevel() : 0;
  return s;
}

void TFormSiec::paintCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                          const ui::DrawCellState& state) {
  db::Dataset* ds = grid.dataset();
  // Without a record there are no field values to read, so nothing is drawn.
  if (!ds || ds->isEmpty()) return;
  // The look is chosen by field number, not by column position, so the columns of a grid can be
  // rearranged without touching the painting rules.
  const int field = fieldNumberOf(ds->findField(grid.columnField(column)));
  NetworkCellState st;
  st.focused = state.selected && state.focused;
  st.formActive = state.formActive;
  CellLook look;
  if (&grid == DBGrid11 || &grid == DBGrid12 || &grid == DBGrid13) {
    // A side grid takes no focus, so its highlighted row is found by comparison: the row under the
    // cell's centre against the current one. With the third row current, both are 2 for its cells
    // and their selectedRow is true.
    st.selectedRow = grid.indexAt(rect.center()).row() == grid.currentRowIndex();
    StructureLabels labels;
    // The values come from the dataset's own fields, so the cell shows the record the dataset
    // stands on at the moment of the call.
    labels.kolektor = static_cast<std::int32_t>(ds->field("N1").asInteger());
    labels.profil = static_cast<std::int32_t>(ds->field("N2").asInteger());
    labels.label = database::ProfileLabelOf(*ds);
    labels.structural = database::StructuralProfileLabelOf(*ds);
    labels.ozn2 = ds->field("N38").asString();
    labels.id = ds->field("N9").asString();
    labels.pkt = ds->field("N11").asString();
    const int kind = links_.NetworkKind ? links_.NetworkKind() : 1;
    look = PaintNetworkLabelCell(field, labels, NetworkWordOf(kind), st);
  } else if (&grid == DBGrid2) {
    look = PaintOutletCell(DatasetProfileRecord(*ds), field, st, CellSettings());
  } else if (&grid == DBGrid3) {
    look = PaintProfileParamCell(DatasetProfileRecord(*ds), field, st, CellSettings());
  } else {
    // DBGrid1A and DBGrid1 get no look of their own here; their cells are left to the grid.
    return;
  }
  DrawCellLook(painter, rect, look);
}

void TFormSiec::refreshOutletEdit() {
  db::Dataset& p = app_.dm->Profile;
  // A closed or empty table gives an empty text, since there is no record to describe. The text is
  // kept in the form as well, for the case that the edit is not built yet.
  outletText_ = !p.isOpen() || p.isEmpty()
                    ? QString()
                    : qs(AutomaticOutletDescription(DatasetProfileRecord(p), CellSettings().projectWersja));
  if (DBEditWylot) DBEditWylot->setText(outletText_);
}

// --- pages ----------------------------------------------------------------------------

NetworkPage TFormSiec::ActivePage() const {
  // The cases follow the order of the addTab() calls in build(); a tab put in between would shift
  // them. Index 0, and -1 for no page, both give Structure.
  switch (PageControl1->currentIndex()) {
    case 1: return NetworkPage::Outlets;
    case 2: return NetworkPage::Parameters;
    default: return NetworkPage::Structure;
  }
}

ui::DataGrid* TFormSiec::ActiveGrid() const {
  // The caller is about to use a grid of a page that may not be built, so it is built now. The
  // cast is needed because building changes the form while this method is const.
  if (ActivePage() != NetworkPage::Structure) const_cast<TFormSiec*>(this)->BuildPages();
  switch (ActivePage()) {
    case NetworkPage::Outlets: return DBGrid2;
    case NetworkPage::Parameters: return DBGrid3;
    default: return DBGrid1A;
  }
}

int TFormSiec::ActivePageNumber() const { return NetworkPageNumber(ActivePage()); }

void TFormSiec::FocusSheetGrid() {
  // The test comes first, so that asking for the focus on a closed sheet does not build its pages.
  if (isVisible()) ActiveGrid()->setFocus();
}

void TFormSiec::ShowDescriptionVariant() {
  // The outlet text is made with the project's N4, and the cells of DBGrid2 are painted with the
  // same settings, so both are renewed together.
  refreshOutletEdit();
  if (DBGrid2) DBGrid2->refreshRows();
}

void TFormSiec::PrepareSheet() {
  RebindGrids();
  Host().BindDescriptionFields();
}

void TFormSiec::PreparePage() {
  Host().RefreshSheetCaptions();
  FocusSheetGrid();
}

void TFormSiec::AfterRefresh() { refreshOutletEdit(); }

void TFormSiec::changeEvent(QEvent* event) {
  SheetFormBase::changeEvent(event);
  // Qt sends ActivationChange when a window loses the activation too; isActiveWindow() lets only
  // the gain through.
  if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
    ui::RunGuarded([this] { afterActivate(); });
}

// The rest of the activation: the plan's editor gives way to the grids, and
// a profile whose computation is not done is recomputed.
void TFormSiec::afterActivate() {
  if (links_.SwitchPlanEditorOff) links_.SwitchPlanEditorOff();
  // Nothing is started while BusyFlag is up. As with the other links, one that was not given is
  // skipped.
  if (!app_.state.BusyFlag && links_.ComputationStatusClick) links_.ComputationStatusClick();
}

void TFormSiec::AfterDeactivate() { SyncWorkCursors(); }

// --- cursor synchronisation --------------------------------------------------------------

void TFormSiec::SyncWorkCursors() {
  db::Dataset& p = app_.dm->Profile;
  // Only in Browse state: a record being edited or inserted is not posted yet, so the work profile
  // waits until the next key release, click or deactivation.
  if (!p.isOpen() || p.state() != db::DatasetState::Browse) return;
  database::TDP& dp = *app_.dp;
  // Every released key and every click ends up here, most without a change of profile. Equal
  // labels end the call before anything is moved or refreshed.
  if (dp.CurrentProfileLabel() == dp.WorkProfileLabel()) return;
  dp.LocateWorkProfile(0, 0, 0);
  // Comes after the move, so that the refresh finds the work profile already located.
  if (links_.RefreshAfterProfileChange) links_.RefreshAfterProfileChange();
}

// Done on release because the key press has been handled by then; on key down the grid's record
// would still be the old one.
void TFormSiec::DBGrid1KeyUp(ui::DataGrid& /*grid*/, QKeyEvent& /*event*/) { SyncWorkCursors(); }

void TFormSiec::DBGrid1CellClick(ui::DataGrid& /*grid*/, int /*column*/) { SyncWorkCursors(); }

// --- keys -------------------------------------------------------------------------------------

void TFormSiec::DBGrid1KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  NoteGridKey(event.key());
  database::TDM& dm = *app_.dm;
  db::Dataset& p = dm.Profile;
  // Keys of the number pad carry KeypadModifier, which would spoil the exact comparisons below:
  // Ctrl with the pad's Enter is to count as Ctrl. Being exact, they leave both flags false for
  // Ctrl+Shift or Ctrl+Alt.
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  NetworkKeyInput in;
  in.key = networkKeyOf(event.key());
  in.ctrl = mods == Qt::ControlModifier;
  in.alt = mods == Qt::AltModifier;
  in.page = ActivePage();
  in.field = fieldNumberOf(grid.selectedField());
  in.tableEditing = p.isEditing();
  in.hasProfiles = p.isOpen() && !p.isEmpty();
  // The order matters: N1 is read only when there is a record to read it from.
  in.kolektorEmpty = !in.hasProfiles || p.field("N1").isNull();
  const NetworkKeyDecision d = DecideNetworkKey(in);

  // Looks one profile ahead with the work table ProfileSpr, so that the table shown in the grids
  // does not move. Standing on the last of three profiles, next() reaches the end and the key is
  // swallowed; on the second it does not, and the key goes on to the actions below. BusyScope
  // covers just the look-ahead.
  if (d.swallowWithoutNextProfile) {
    database::TDP& dp = *app_.dp;
    bool last = false;
    {
      database::BusyScope busy(app_.state);
      dp.SetProfileScope(0, 0, false);
      dp.SyncWorkCursor(dp.ProfileSpr, p);
      dp.ProfileSpr.next();
      last = dp.ProfileSpr.eof();
    }
    if (last) {
      handled = true;
      return;
    }
  }
  switch (d.action) {
    // Leaves `handled` as it was, so the grid does its own work with the key. Each other action
    // ends at the bottom, where the key is marked as taken.
    case NetworkKeyAction::None: return;
    case NetworkKeyAction::ToggleAutoAdvance: Host().ToggleAutoAdvance(SheetKind::Network); break;
    case NetworkKeyAction::GoToPage:
      // The page's value is used directly as the tab index, so the order of NetworkPage must match
      // the order of the tabs.
      PageControl1->setCurrentIndex(static_cast<int>(d.page));
      FocusSheetGrid();
      break;
    case NetworkKeyAction::ToggleAutoValue: ToggleProfileAutoValue(in.field); break;
    case NetworkKeyAction::CopyValue: CopyProfileValue(in.field, d.copy); break;
  }
  handled = true;
}

void TFormSiec::ToggleProfileAutoValue(int field) {
  db::Dataset& p = app_.dm->Profile;
  const std::optional<std::string> automatic = ProfileAutoDefault(DatasetProfileRecord(p), field, CellSettings());
  if (!automatic) {
    // The field has no automatic value, so no value is changed and the record is only posted. A
    // record that is not being edited is put into edit state first, so that post() has an edit to
    // finish.
    if (!p.isEditing()) p.edit();
    p.post();
    return;
  }
  ToggleFieldAutoValue(p, field, *automatic);
}

void TFormSiec::CopyProfileValue(int field, NetworkCopy copy) {
  db::Dataset& p = app_.dm->Profile;
  // An entry still being typed is posted first, so that the value read next is the new one and the
  // copy can leave the record.
  if (p.isEditing()) p.post();
  const std::string value = CopySourceText(p, field);
  switch (copy) {
    case NetworkCopy::Next: CopyValueToNeighbour(p, field, value, CopyDirection::Next); break;
    case NetworkCopy::Previous: CopyValueToNeighbour(p, field, value, CopyDirection::Previous); break;
    case NetworkCopy::RunDown:
      // A run may overwrite many records, so it is confirmed first, unlike the copy to one
      // neighbour. A refusal skips the copy and still reaches the refresh.
      if (Host().ConfirmCopyDown()) CopyValueOverRun(p, field, value, CopyDirection::Next);
      break;
    case NetworkCopy::RunUp:
      if (Host().ConfirmCopyUp()) CopyValueOverRun(p, field, value, CopyDirection::Previous);
      break;
  }
  // The copy wrote to records other than the one it started from, so the rows are read again.
  p.refresh();
}

// --- adding, deleting, copying ----------------------------------------------------------------

void TFormSiec::BDodajClick() {
  database::TDM& dm = *app_.dm;
  if (!dm.Profile.isEmpty()) {
    // Page and focus are set before append(), so that the new record opens in DBGrid1A ready for
    // typing.
    PageControl1->setCurrentIndex(0);
    DBGrid1A->setFocus();
    dm.Profile.append();
    return;
  }
  // With no profile yet there is nothing to append after; the link makes the first one from the
  // number of the current project, N0.
  if (links_.AddFirstProfile) links_.AddFirstProfile(static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()));
}

void TFormSiec::BUsunClick() {
  db::Dataset& p = app_.dm->Profile;
  if (!p.isEmpty()) p.deleteRecord();
}

void TFormSiec::BKopiujClick() {
  database::TDM& dm = *app_.dm;
  database::TDP& dp = *app_.dp;
  if (dm.Profile.isEmpty()) return;
  std::int32_t highestCollector = 0;
  {
    database::BusyScope busy(app_.state);
    dp.LocateWorkProject(0);
    // Taken before the dialog opens and handed to CopyChosenProfile() afterwards. The scope ends
    // here, so BusyFlag is not held by it while the user types.
    highestCollector = HighestCollectorNumber(dp);
  }
  {
    // The dialog lives in its own block and is gone before the copying starts; its answer outlasts
    // it in InputResult.
    TFormEdit dialog(this, InputResult, dp, app_.state);
    dialog.PanelText->setVisible(false);
    dialog.LabelInfo->setText(qs(input_text::NewOutlet));
    dialog.LabelText->setText(qs(input_text::SourceProfile));
    dialog.PanelNumbers->setVisible(true);
    dialog.B3->setVisible(true);
    db::Dataset& p = dm.Profile;
    // The dialog starts from the current profile, named by its four numbers N0 to N3.
    dialog.PresetNumbers(static_cast<std::int32_t>(p.field("N0").asInteger()),
                         static_cast<std::int32_t>(p.field("N1").asInteger()),
                         static_cast<std::int32_t>(p.field("N2").asInteger()),
                         static_cast<std::int32_t>(p.field("N3").asInteger()));
    // When RunInputDialog is set it stands in for the modal exec(). It must not return before
    // InputResult is settled, as the copy follows at once.
    if (RunInputDialog) {
      RunInputDialog(dialog);
    } else {
      dialog.exec();
    }
  }
  ProfileCopyContext ctx{dm,
                         dp,
                         app_.state,
                         app_.routeUpdate,
                         app_.messages,
                         *app_.waitNotice,
                         app_.topicChanges,
                         links_.ApplyRouteModel,
                         links_.RegeneratePlanView};
  // On false the work project is located again, as it was before the dialog, so that later work
  // does not start from wherever the attempt left it.
  if (!CopyChosenProfile(ctx, InputResult, highestCollector)) {
    database::BusyScope busy(app_.state);
    dp.LocateWorkProject(0);
  }
}

// --- the profile table's auto-advance ------------------------------------------------------------

int TFormSiec::SelectedFieldIndex() const {
  const int n = fieldNumberOf(ActiveGrid()->selectedField());
  // Callers get 0 for no field, where fieldNumberOf() gives -1. Field N0 therefore also reads as
  // none.
  return n > 0 ? n : 0;
}

void TFormSiec::FocusField(int fieldNumber) {
  for (ui::DataGrid* g : std::initializer_list<ui::DataGrid*>{DBGrid1A, DBGrid2, DBGrid3}) {
    // isVisible() holds only for grids on the page in front, so a field present on several pages
    // is selected on the current one. setSelectedField() fails for a grid without that column and
    // the next is tried; if none has it, the focus stays where it is.
    if (g && g->isVisible() && g->setSelectedField(fieldName(fieldNumber))) {
      g->setFocus();
      return;
    }
  }
}

// --- help -------------------------------------------------------------------------------------

bool TFormSiec::FillHelpPage(int /*pageNumber*/, HelpPage& page) {
  db::Dataset& p = app_.dm->Profile;
  const int records = p.isOpen() ? p.recordCount() : 0;
  QWidget* grid = ActiveGrid();
  // The top of the page's contents in the form's coordinates: with PageControl1 at y 2 and a tab
  // bar 20 high it is 22. The grid's top is measured within its page, since on the outlets page
  // the outlet edit stands above it.
  const int pageTop = PageControl1->mapTo(this, QPoint(0, 0)).y() + PageControl1->tabBar()->height();
  const int gridTop = grid->mapTo(PageControl1->currentWidget(), QPoint(0, 0)).y();
  // The page in front decides which help is shown; the number passed in is not used.
  page = NetworkHelpPage(ActivePage(), HelpRowsBottom(records, pageTop, gridTop, height()));
  return true;
}

}  // namespace forms
