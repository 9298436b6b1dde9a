/*
 * Builds the route sheet: five pages of grids over the route table, with switches for the view,
 * the filter and the kind of new point. The constructor makes only the frame and switches;
 * BuildLatePages adds the grids later, so code that can run earlier tests their pointers or asks
 * for the build. Key and click handlers record the edited field in routeUpdate.EditCode before the
 * table reacts. Switch handlers change the view or filter and then call PrepareActiveSheet, which
 * sets side grid, focus and colours. The remaining methods answer the questions of the table's
 * events, such as the active page or selected field.
 */
#include "forms/ui/route_form.h"

#include <algorithm>
#include <utility>

#include "computation/point_types.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "computation/point_types.h"
#include "database/number_text.h"
#include "database/route_table_events.h"
#include "database/tables_display.h"
#include "database/tables_layout.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "forms/route_help.h"
#include "forms/ui/cell_look_painter.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {
namespace {

namespace rf = route_field;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

Qt::Alignment qtAlignment(ColumnAlignment a) {
  switch (a) {
    case ColumnAlignment::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// -1 stands for no field, and callers test for a negative number before using it.
int fieldIndexOf(const db::Field* f) { return f ? RouteEditCodeOf(f->name()) : -1; }

// The route field of a role the route table's events focus.
int fieldOfRole(const std::string& role) {
  // Roles outside these five give -1, on which FocusRouteField does nothing.
  if (role == "Odl") return rf::Odl;
  if (role == "Pkt") return rf::Pkt;
  if (role == "X") return rf::X;
  if (role == "Y") return rf::Y;
  if (role == "Mb") return rf::Mb;
  return -1;
}

// Decimals of a route field's display format; -1 for a field that is no
// number.
int displayDecimals(const std::string& field) {
  for (const database::FieldSpec& f : database::routeRecordFields()) {
    if (f.name != field) continue;
    if (f.kind != database::FieldKind::Float) return -1;
    const std::string format = database::fieldDisplay("Trasa", f.role, true).format;
    const std::size_t point = format.find('.');
    // Counts the characters after the point: for "0.000" the point is at 1 and the size is 5, so 5
    // - 1 - 1 = 3. A format without a point gives 0.
    return point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
  }
  return -1;
}

QLineEdit* readOnlyEdit(const char* name, QWidget* parent, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  e->setFixedWidth(width);
  return e;
}

// Starts from the edit's own palette, so the colour roles not named here stay as they were.
void colourEdit(QLineEdit* edit, CellColor background, CellColor text) {
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, ToQColor(background));
  p.setColor(QPalette::Text, ToQColor(text));
  edit->setPalette(p);
  edit->setAutoFillBackground(true);
}

}  // namespace

TFormTrasa::TFormTrasa(windows::WindowContext& app, SheetHost& host, RouteFormLinks links, QWidget* parent)
    : SheetFormBase(host, SheetKind::Route, "FormTrasa", parent), app_(app), links_(std::move(links)) {
  // build chains a handler onto DSTrasa, so app.dm must exist before the form. The form keeps
  // references to app and host, and both must outlive it.
  build();
  SetSheetTable(&app_.dm->Trasa);
}

TFormTrasa::~TFormTrasa() {
  // Runs first, while the form and its grids are still whole. The loop below does nothing if the
  // grids were never built.
  if (links_.Unplug) links_.Unplug();
  // The grids let go of the data sources before the form's parts go.
  for (auto& [name, grid] : grids_) grid->setDataSource(nullptr);
}

// --- creation ---------------------------------------------------------------------

ui::DataGrid* TFormTrasa::makeGrid(const RouteGridSpec& spec, QWidget* parent) {
  auto* grid = new ui::DataGrid(parent);
  grid->setObjectName(qs(spec.name));
  // Adds up the column widths from a base of 4. A column of zero or negative width counts as 0 and
  // is hidden but still added, so the indexes of the columns after it hold. Widths 60, 0 and 80
  // give 4 + 60 + 0 + 80 = 144, to which the row header is added below.
  int width = 4;
  for (const RouteColumnSpec& c : spec.columns) {
    const int shown = std::max(0, c.width);
    const int col = grid->addColumn(c.field, qs(c.title), shown, qtAlignment(c.alignment));
    grid->setColumnReadOnly(col, c.readOnly);
    if (c.width <= 0) grid->setColumnVisible(col, false);
    width += shown;
  }
  if (spec.role != RouteGridRole::Editable) {
    // Only side grids are locked as a whole. A grid that is neither Editable nor Side also gets a
    // fixed width but can be typed in where its columns allow it.
    grid->setGridReadOnly(spec.role == RouteGridRole::Side);
    grid->setFixedWidth(width + grid->verticalHeader()->width());
  }
  // The destructor, Grid, applyDisplayFormats and RepaintRouteForm work from this list, so a grid
  // made without makeGrid would be passed over by them.
  grids_.emplace_back(spec.name, grid);
  return grid;
}

// Gives a grid its cell painting, and an editable grid also the delete question and the shared key
// and click handlers. The lambdas capture this and the grid, so both must live as long as the grid
// can call them.
void TFormTrasa::wireGrid(ui::DataGrid* grid, bool editable, bool side) {
  grid->onDrawColumnCell = [this, grid, side](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
    paintCell(*grid, p, r, column, s, side);
  };
  if (!editable) return;
  // A node's deletion asks, and the first point and a connection are
  // refused, by the table's own rules; a terrain point is asked for here.
  grid->onConfirmDelete = [this] {
    return app_.dm->Trasa.field("N9").asString() != "punkt" || Host().ConfirmRowDelete();
  };
  grid->onKeyDown = [this, grid](QKeyEvent& e, bool& handled) { DBGrid1KeyDown(*grid, e, handled); };
  grid->onKeyUp = [this, grid](QKeyEvent& e) { DBGrid1KeyUp(*grid, e); };
  grid->onCellClick = [this, grid](int column) { DBGrid1CellClick(*grid, column); };
}

void TFormTrasa::build() {
  const ui::DataGridLayoutBatch gridLayout;
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);

  // Top right: the current node's width and description, the precision.
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  PanelOpis = new QWidget(this);
  PanelOpis->setObjectName(QStringLiteral("PanelOpis"));
  auto* opis = new QHBoxLayout(PanelOpis);
  opis->setContentsMargins(0, 0, 0, 0);
  DBEditDn = readOnlyEdit("DBEditDn", PanelOpis, 60);
  DBEditOzn1 = readOnlyEdit("DBEditOzn1", PanelOpis, 220);
  opis->addWidget(DBEditDn);
  opis->addWidget(DBEditOzn1);
  top->addWidget(PanelOpis);
  top->addWidget(new QLabel(qs("Precycja"), this));
  RGDec = new QGroupBox(this);
  RGDec->setObjectName(QStringLiteral("RGDec"));
  auto* dec = new QHBoxLayout(RGDec);
  dec->setContentsMargins(2, 0, 2, 0);
  RGDecItems[0] = new QRadioButton(qs("2"), RGDec);
  RGDecItems[1] = new QRadioButton(qs("3"), RGDec);
  RGDecItems[0]->setChecked(true);
  for (QRadioButton* b : RGDecItems) {
    dec->addWidget(b);
    // clicked comes from the user and not from setChecked. That is why code in this class that
    // sets a switch calls its handler by hand, and why the initial setChecked calls in build have
    // no side effects.
    connect(b, &QRadioButton::clicked, this, ui::Guarded([this](bool) { RGDecClick(); }));
  }
  top->addWidget(RGDec);
  top->addSpacing(64);  // SBTop
  root->addLayout(top);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 95px; height: 20px; }"));
  root->addWidget(PageControl1, 1);
  TabPrzebieg = new QWidget;
  TabWezly = new QWidget;
  TabWymiary = new QWidget;
  TabWlaczenia = new QWidget;
  TabUwagi = new QWidget;
  QWidget* tabs[] = {TabPrzebieg, TabWezly, TabWymiary, TabWlaczenia, TabUwagi};
  const std::vector<RoutePageSpec>& pages = RoutePages();
  // The order of tabs must match RoutePages, and ActivePage turns the same indexes into pages. A
  // page whose tab is hidden keeps its index, so the numbers after it do not shift. RoutePages may
  // not have more entries than tabs.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    tabs[i]->setObjectName(qs(pages[i].title));
    PageControl1->addTab(tabs[i], qs(pages[i].title));
    PageControl1->setTabVisible(static_cast<int>(i), pages[i].tabVisible);
  }

  // PRZEBIEG: the point kind and view switches, the grids.
  auto* course = new QVBoxLayout(TabPrzebieg);
  course->setContentsMargins(2, 2, 2, 2);
  auto* switches = new QHBoxLayout;
  switches->addWidget(new QLabel(qs("Nowy punkt:"), TabPrzebieg));
  RGPunkt = new QGroupBox(TabPrzebieg);
  RGPunkt->setObjectName(QStringLiteral("RGPunkt"));
  auto* kinds = new QHBoxLayout(RGPunkt);
  kinds->setContentsMargins(2, 0, 2, 0);
  const char* kindTexts[] = {"---", "&węzłowy", "t&erenu"};
  for (int i = 0; i < 3; ++i) {
    RGPunktItems[i] = new QRadioButton(qs(kindTexts[i]), RGPunkt);
    kinds->addWidget(RGPunktItems[i]);
    connect(RGPunktItems[i], &QRadioButton::clicked, this, ui::Guarded([this](bool) { RGPunktClick(); }));
  }
  RGPunktItems[1]->setChecked(true);
  switches->addWidget(RGPunkt);
  CBTeren = new QCheckBox(qs("Podgląd pun&któw terenu"), TabPrzebieg);
  CBTeren->setObjectName(QStringLiteral("CBTeren"));
  connect(CBTeren, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBTerenClick(); }));
  switches->addWidget(CBTeren);
  CBProjektPZ = new QCheckBox(qs("Stałe wsp. PZ"), TabPrzebieg);
  CBProjektPZ->setObjectName(QStringLiteral("CBProjektPZ"));
  CBProjektPZ->setChecked(true);
  connect(CBProjektPZ, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBProjektPZClick(); }));
  switches->addWidget(CBProjektPZ);
  PanelXY = new QWidget(TabPrzebieg);
  PanelXY->setObjectName(QStringLiteral("PanelXY"));
  auto* xy = new QHBoxLayout(PanelXY);
  xy->setContentsMargins(0, 0, 0, 0);
  CBPlanXY = new QCheckBox(qs("&Przestrzeń"), PanelXY);
  CBPlanXY->setObjectName(QStringLiteral("CBPlanXY"));
  connect(CBPlanXY, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBPlanXYClick(); }));
  CBEditXY = new QCheckBox(qs("Pole importu &X,Y"), PanelXY);
  CBEditXY->setObjectName(QStringLiteral("CBEditXY"));
  CBEditXY->setEnabled(false);
  xy->addWidget(CBPlanXY);
  xy->addWidget(CBEditXY);
  switches->addWidget(PanelXY);
  // Hidden with its two boxes, but CBPlanXY can still be switched by the TabXY action.
  PanelXY->setVisible(false);
  switches->addStretch(1);
  course->addLayout(switches);

  // The filter turns a mouse press on either edit into a jump to the matching column of the nodes
  // grid.
  DBEditDn->installEventFilter(this);
  DBEditOzn1->installEventFilter(this);
  // The top edits and the node's system follow the current record.
  sourceHandlers_.chain(app_.dm->DSTrasa.onDataChange, [this](db::Field* f) {
    if (!f) ui::RunGuarded([this] { refreshTopEdits(); });
  });
  // Belongs to no layout: ShowCoordinateImport places it by hand over the active grid.
  EditXY = new QLineEdit(TabPrzebieg);
  EditXY->setObjectName(QStringLiteral("EditXY"));
  EditXY->setVisible(false);

  // Connected only after the pages were added, because adding the first tab already changes the
  // current one and would build the grids during construction. BuildPages comes first so that the
  // page change finds its grids.
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int) {
            BuildPages();
            PageControl1Change();
          }));

  // The hidden menu.
  auto action = [this](const char* name, const QKeySequence& key, auto handler) {
    // The action is added to the form itself, so its shortcut works although no menu shows it. An
    // empty key leaves it without a shortcut, as with PZ1.
    auto* a = new QAction(this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, ui::Guarded([handler](bool) { handler(); }));
    addAction(a);
    return a;
  };
  TabXY = action("TabXY", QKeySequence(Qt::ALT | Qt::Key_P), [this] {
    CBPlanXY->setChecked(!CBPlanXY->isChecked());
    CBPlanXYClick();
  });
  Punkt = action("Punkt", QKeySequence(Qt::ALT | Qt::Key_K), [this] {
    CBTeren->setChecked(!CBTeren->isChecked());
    CBTerenClick();
  });
  Wezel1 = action("Wezel1", QKeySequence(Qt::ALT | Qt::Key_W), [this] {
    // Tested here as well as in RGPunktClick: that test comes after the button has been switched,
    // so without this one a busy moment would change the kind without its effects.
    if (!app_.state.BusyFlag) SetNewPointKind(1);
  });
  Teren1 = action("Teren1", QKeySequence(Qt::ALT | Qt::Key_E), [this] {
    if (!app_.state.BusyFlag) SetNewPointKind(2);
  });
  PZ1 = action("PZ1", QKeySequence(), [this] {
    CBProjektPZ->setChecked(!CBProjektPZ->isChecked());
    CBProjektPZClick();
  });
  // The coordinate paste field; its operation belongs to the form's keys.
  MenuXY1 = action("MenuXY1", QKeySequence(Qt::ALT | Qt::Key_X), [] {});

  // The hidden menu's shortcuts act, not the accelerators of the controls
  // that carry the same letters.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RGPunktItems[1], RGPunktItems[2], CBTeren,
                                                                     CBPlanXY, CBEditXY})
    b->setShortcut(QKeySequence());

}

// Makes the four grids of the first page in a fixed order: create, wire, register, format, attach,
// lay out, and at last choose the view. BuildLatePages runs it before it makes the other grids.
void TFormTrasa::buildCourseGrids() {
  auto grid = [this](const char* name, QWidget* page) { return makeGrid(RouteGridNamed(name), page); };
  DBGrid11 = grid("DBGrid11", TabPrzebieg);
  DBGrid21 = grid("DBGrid21", TabPrzebieg);
  DBGrid31 = grid("DBGrid31", TabPrzebieg);
  DBGrid1 = grid("DBGrid1", TabPrzebieg);

  database::TDM& dm = *app_.dm;
  for (ui::DataGrid* g : {DBGrid11, DBGrid31}) {
    wireGrid(g, false, true);
    RegisterGrid(g);
  }
  for (ui::DataGrid* g : {DBGrid21, DBGrid1}) {
    wireGrid(g, true, false);
    RegisterGrid(g);
  }
  applyDisplayFormats();

  // Only these two are attached here. DBGrid11 gets its source from attachSideGrid and DBGrid1
  // from showLevelView, each only while it is to be seen.
  for (ui::DataGrid* g : {DBGrid31, DBGrid21}) g->setDataSource(&dm.DSTrasa);
  for (ui::DataGrid* g : {DBGrid11, DBGrid31}) {
    // Side grids follow the current row but take no focus.
    g->setFocusPolicy(Qt::NoFocus);
  }

  auto* courseGrids = new QHBoxLayout;
  courseGrids->addWidget(DBGrid11);
  PanelLevel = new QWidget(TabPrzebieg);
  PanelLevel->setObjectName(QStringLiteral("PanelLevel"));
  auto* level = new QHBoxLayout(PanelLevel);
  level->setContentsMargins(0, 0, 0, 0);
  level->addWidget(DBGrid21, 1);
  level->addWidget(DBGrid31);
  courseGrids->addWidget(PanelLevel, 1);
  RegisterGrid(PanelLevel);
  courseGrids->addWidget(DBGrid1, 1);
  // Below the switches of PRZEBIEG, the rest of the page.
  static_cast<QBoxLayout*>(TabPrzebieg->layout())->addLayout(courseGrids, 1);

  // The level view is the one shown at first: its grid at the top of the
  // grid area, the coordinates view hidden and detached.
  showLevelView(true);
}

// The sheet is closed at start-up: the fifteen grids of its pages, those
// of PRZEBIEG among them, are built when the form first shows, or earlier
// when a page or grid is asked for, with the looks and state the form gave
// them meanwhile.
void TFormTrasa::BuildLatePages() {
  const ui::DataGridLayoutBatch gridLayout;
  // Comes first so that the applyDisplayFormats call below covers the course grids and the later
  // ones in one pass over grids_.
  buildCourseGrids();
  auto grid = [this](const char* name, QWidget* page) { return makeGrid(RouteGridNamed(name), page); };
  DBGrid12 = grid("DBGrid12", TabWezly);
  DBGrid2 = grid("DBGrid2", TabWezly);
  DBGrid22 = grid("DBGrid22", TabWezly);
  DBGridTyp = grid("DBGridTyp", TabWezly);
  DBGrid13 = grid("DBGrid13", TabWymiary);
  DBGrid3 = grid("DBGrid3", TabWymiary);
  DBGrid23 = grid("DBGrid23", TabWymiary);
  DBGrid14 = grid("DBGrid14", TabWlaczenia);
  DBGrid4 = grid("DBGrid4", TabWlaczenia);
  DBGrid15 = grid("DBGrid15", TabUwagi);
  DBGrid5 = grid("DBGrid5", TabUwagi);
  DBGridTyp->setFixedHeight(44);

  database::TDM& dm = *app_.dm;
  for (ui::DataGrid* g : {DBGrid12, DBGrid22, DBGrid13, DBGrid23, DBGrid14, DBGrid15}) {
    wireGrid(g, false, true);
    RegisterGrid(g);
  }
  for (ui::DataGrid* g : {DBGrid4, DBGrid5}) {
    wireGrid(g, true, false);
    RegisterGrid(g);
  }
  // The refresh re-reads the node grids so they repaint with their
  // automatic values.
  for (ui::DataGrid* g : {DBGrid2, DBGrid3}) {
    wireGrid(g, true, false);
    RegisterEditableGrid(g);
  }
  // This grid shows the project and not the route, so it is not passed to wireGrid: the route cell
  // painting and the shared key handling would read the wrong table. It has a key handler of its
  // own and its own source, DSProjekty.
  DBGridTyp->onKeyDown = [this](QKeyEvent& e, bool& handled) { DBGridTypKeyDown(e, handled); };
  applyDisplayFormats();

  for (ui::DataGrid* g : {DBGrid12, DBGrid22, DBGrid13, DBGrid23, DBGrid14, DBGrid15, DBGrid2, DBGrid3, DBGrid4, DBGrid5})
    g->setDataSource(&dm.DSTrasa);
  DBGridTyp->setDataSource(&dm.DSProjekty);
  for (ui::DataGrid* g : {DBGrid12, DBGrid22, DBGrid13, DBGrid23, DBGrid14, DBGrid15}) g->setFocusPolicy(Qt::NoFocus);

  // WĘZŁY
  auto* nodes = new QHBoxLayout(TabWezly);
  nodes->setContentsMargins(2, 2, 2, 2);
  auto* library = new QVBoxLayout;
  SBBiblioteka = new QToolButton(TabWezly);
  SBBiblioteka->setObjectName(QStringLiteral("SBBiblioteka"));
  SBBiblioteka->setText(qs("&Biblioteka"));
  connect(SBBiblioteka, &QToolButton::clicked, this, ui::Guarded([this](bool) { SBBibliotekaClick(); }));
  library->addWidget(SBBiblioteka);
  library->addWidget(new QLabel(qs("System"), TabWezly));
  LabelSystem = new QLabel(TabWezly);
  LabelSystem->setObjectName(QStringLiteral("LabelSystem"));
  library->addWidget(LabelSystem);
  library->addStretch(1);
  nodes->addLayout(library);
  nodes->addWidget(DBGrid12);
  auto* nodeColumn = new QVBoxLayout;
  nodeColumn->addWidget(DBGrid2, 1);
  auto* projectRow = new QHBoxLayout;
  projectRow->addWidget(DBGridTyp);
  projectRow->addWidget(new QLabel(qs("- domyślna wartość Typ i Szer. dla całego projektu"), TabWezly));
  projectRow->addStretch(1);
  nodeColumn->addLayout(projectRow);
  nodes->addLayout(nodeColumn, 1);
  nodes->addWidget(DBGrid22);

  // WYMIARY (hidden tab)
  auto* dims = new QVBoxLayout(TabWymiary);
  auto* dimsTop = new QHBoxLayout;
  dimsTop->addWidget(new QLabel(qs("Opcjonalne szczegółowe wysokości elementów węzła"), TabWymiary));
  SBKomentarz1 = new QToolButton(TabWymiary);
  SBKomentarz1->setObjectName(QStringLiteral("SBKomentarz1"));
  SBKomentarz1->setText(qs("Komentarz do oznaczeń"));
  SBKomentarz1->setCheckable(true);
  connect(SBKomentarz1, &QToolButton::clicked, this, ui::Guarded([this](bool) { SBKomentarz1Click(); }));
  dimsTop->addWidget(SBKomentarz1);
  dimsTop->addStretch(1);
  dims->addLayout(dimsTop);
  auto* dimsGrids = new QHBoxLayout;
  dimsGrids->addWidget(DBGrid13);
  dimsGrids->addWidget(DBGrid3, 1);
  dimsGrids->addWidget(DBGrid23);
  dims->addLayout(dimsGrids, 1);
  PanelKomentarz = new QLabel(
      qs("Właz - grubość płyty stropowej; PP - płyta pośrednia; P. odc. - płyta odciążająca; Kr.- komin - "
         "kręgi kominowe; Kr.- komora - kręgi komory; F1, F2 - fundamenty; pods - podsypka"),
      TabWymiary);
  PanelKomentarz->setObjectName(QStringLiteral("PanelKomentarz"));
  PanelKomentarz->setVisible(false);
  dims->addWidget(PanelKomentarz);

  // WŁĄCZENIA (hidden tab)
  auto* joins = new QVBoxLayout(TabWlaczenia);
  joins->addWidget(new QLabel(qs("W tym miejscu można odczytać włączenia na trasie bieżącego profilu"), TabWlaczenia));
  auto* joinGrids = new QHBoxLayout;
  joinGrids->addWidget(DBGrid14);
  joinGrids->addWidget(DBGrid4, 1);
  joins->addLayout(joinGrids, 1);

  // UWAGI
  auto* notes = new QVBoxLayout(TabUwagi);
  notes->addWidget(new QLabel(qs("W tym miejscu można wprowadzić np. dane o numerze działki (niewidoczne na profilu - "
                                 "dostępne w zestawieniach)"),
                              TabUwagi));
  auto* noteGrids = new QHBoxLayout;
  noteGrids->addWidget(DBGrid15);
  noteGrids->addWidget(DBGrid5, 1);
  notes->addLayout(noteGrids, 1);


  // PrepareActiveSheet and MarkAutoValues may have run before this button and label existed. They
  // kept their results in these two members, and here the new controls catch up.
  SBBiblioteka->setVisible(libraryShown_);
  LabelSystem->setText(systemText_);
}

// --- painting -----------------------------------------------------------------------

RouteCellSettings TFormTrasa::CellSettings() const {
  // Collected afresh for each painted cell, so a changed switch or project shows at the next
  // repaint with no cache to clear.
  RouteCellSettings s;
  s.page = ActivePage();
  database::TDM& dm = *app_.dm;
  // With the project table closed or empty the three project values keep the defaults of
  // RouteCellSettings.
  if (dm.Projekty.isOpen() && !dm.Projekty.isEmpty()) {
    s.projectTyp = dm.Projekty.field("N32").asString();
    s.projectWersja = dm.Projekty.field("N4").asInteger();
    s.projectKt = dm.Projekty.field("N13").asFloat();
  }
  s.showAutoValues = app_.ShowAutoValues != 0;
  s.newPointKind = NewPointKind();
  s.decimals = Decimals();
  const database::TextStyleTable& styles = app_.drawingConfig.textStyleTable;
  // Plan styles stand in the same table behind the profile's, so plan style 8 is found at 8 +
  // kProfileTextStyles.
  s.planTextHeight8 = styles[8 + database::kProfileTextStyles].height;
  s.planTextHeight15 = styles[15 + database::kProfileTextStyles].height;
  // A link that is not set gives neutral values: detail level 0 and scale factor 1.
  s.planDetailLevel = links_.PlanDetailLevel ? links_.PlanDetailLevel() : 0;
  s.planScaleFactor = links_.PlanScaleFactor ? links_.PlanScaleFactor() : 1;
  return s;
}

void TFormTrasa::paintCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                           const ui::DrawCellState& state, bool side) {
  // A detached grid has no dataset, so there is no record to take the look from and nothing is
  // drawn.
  db::Dataset* ds = grid.dataset();
  if (!ds) return;
  const DatasetRouteRecord record(*ds);
  CellDrawState st;
  // The focused look needs both: the cell is the selected one and the grid has the keyboard. A
  // selected cell in a grid without focus does not get it.
  st.focused = state.selected && state.focused;
  st.formActive = state.formActive;
  const std::string& field = grid.columnField(column);
  CellLook look;
  if (side) {
    // The row of the current record is marked in every column.
    st.selectedRow = grid.indexAt(rect.center()).row() == grid.currentRowIndex();
    look = PaintRouteSideCell(record, field, st, CellSettings());
  } else {
    look = PaintRouteCell(record, field, st, CellSettings());
  }
  DrawCellLook(painter, rect, look);
}

// --- views --------------------------------------------------------------------------

void TFormTrasa::showLevelView(bool levelView) {
  // Of DBGrid1 and DBGrid21 exactly one is visible, enabled and attached to DSTrasa; the other
  // gets a null source and does not follow the route while hidden. DBGrid31 sits in PanelLevel and
  // comes and goes with it.
  database::TDM& dm = *app_.dm;
  DBGrid1->setVisible(!levelView);
  DBGrid1->setEnabled(!levelView);
  DBGrid1->setDataSource(levelView ? nullptr : &dm.DSTrasa);
  DBGrid21->setVisible(levelView);
  DBGrid21->setEnabled(levelView);
  DBGrid21->setDataSource(levelView ? &dm.DSTrasa : nullptr);
  PanelLevel->setVisible(levelView);
  // The grid coming into sight was attached while hidden, at a size no
  // layout had given it, and scrolled to its current cell there: it shows
  // from its first columns, Mb and PZ.
  (levelView ? DBGrid21 : DBGrid1)->horizontalScrollBar()->setValue(0);
}

// Brings the page in line with CBPlanXY, whether the user, the TabXY action, SetSwitch or
// AfterRefresh calls it. The grids are swapped before PrepareActiveSheet, which gives the focus to
// the grid ActiveGrid picks from the same box. Leaving the coordinates view also clears CBEditXY,
// which can be used only there.
void TFormTrasa::CBPlanXYClick() {
  const bool coordinates = CBPlanXY->isChecked();
  showLevelView(!coordinates);
  if (!coordinates) CBEditXY->setChecked(false);
  CBEditXY->setEnabled(CBPlanXY->isChecked());
  PrepareActiveSheet();
  SetupRouteHelp();
}

// Terrain points are found by comparing counts: 12 records in TrasaAll against 9 in TrasaPom means
// there are some, equal counts mean none. A closed table counts as none.
bool TFormTrasa::hasTerrainPoints() {
  database::TDP& dp = *app_.dp;
  return dp.TrasaAll.isOpen() && dp.TrasaPom.isOpen() && dp.TrasaAll.recordCount() > dp.TrasaPom.recordCount();
}

void TFormTrasa::CBTerenClick() {
  database::TDM& dm = *app_.dm;
  database::TDP& dp = *app_.dp;
  db::Dataset& t = dm.Trasa;
  dp.LocateWorkProfile();
  if (!hasTerrainPoints()) {
    // The box goes back to unchecked and the method ends before setFiltered, so the filter and the
    // current record stay as they were.
    CBTeren->setChecked(false);
    Host().ShowStatusHint(database::HintKind::Notice, "W tym profilu nie ma dodatkowych punktów terenu");
    return;
  }
  const bool hadRecords = t.isOpen() && !t.isEmpty();
  // Changing the filter can move the table to another record, so the position N8 is kept to find
  // the place again.
  const double mb = hadRecords ? t.field("N8").asFloat() : 0;
  // The filter is what hides the terrain points: a checked box switches it off.
  t.setFiltered(!CBTeren->isChecked());
  PrepareActiveSheet();
  SetupRouteHelp();
  if (t.isOpen() && !t.isEmpty() && hadRecords) {
    // Moving the cursor back is the program's doing, so it runs under the busy flag, which
    // RGPunktClick and the point kind shortcuts respect. The TrasaPom cursor is brought to the
    // same place last.
    database::BusyScope busy(app_.state);
    dp.LocateRouteNodeByMb(mb);
    dp.SyncWorkCursor(t, dp.TrasaPom);
  }
}

void TFormTrasa::RGPunktClick() {
  // A form not on screen or a program at work must not switch views or move the focus.
  if (!isVisible() || app_.state.BusyFlag) return;
  // With coordinate import on, the terrain points have to be in sight before a point is added.
  // CBTerenClick may clear the box again when the profile has none.
  if (CBEditXY->isChecked() && !CBTeren->isChecked()) {
    CBTeren->setChecked(true);
    CBTerenClick();
  }
  PrepareActiveSheet();
  // The kind of the new point is one of the cell settings, so the cells of both main grids may
  // look different now.
  DBGrid1->repaintGrid();
  DBGrid21->repaintGrid();
}

void TFormTrasa::CBProjektPZClick() {
  // The box only hands its state to the route update; no record is changed here.
  app_.routeUpdate.FixedNodePositions = CBProjektPZ->isChecked();
  PrepareActiveSheet();
}

void TFormTrasa::RGDecClick() {
  // The separator is set before the formats and the repaint, so the numbers drawn by them already
  // use it.
  database::SetDecimalSeparatorChar('.');
  applyDisplayFormats();
  RepaintRouteForm();
}

// Numbers show with their display format; Mb and Odl with the decimals of
// RGDec.
void TFormTrasa::applyDisplayFormats() {
  const int chosen = Decimals();
  for (auto& [name, grid] : grids_) {
    // The project grid keeps its own display; its columns are not route fields.
    if (grid == DBGridTyp) continue;
    for (int col = 0; col < grid->columnCount(); ++col) {
      const std::string& field = grid->columnField(col);
      int decimals = displayDecimals(field);
      // Columns without a decimal count, text among them, keep their normal display.
      if (decimals < 0) continue;
      if (field == RouteFieldName(rf::Mb) || field == RouteFieldName(rf::Odl)) decimals = chosen;
      // decimals is captured by value, so a later change in RGDec has no effect until this method
      // runs again, as RGDecClick sees to. A null field shows blank and not as zero.
      grid->setColumnDisplayText(col, [decimals](db::Field& f) {
        return f.isNull() ? QString()
                          : QString::fromStdString(database::FloatToFixed12(f.asFloat(), database::Decimals(decimals)));
      });
    }
  }
}

void TFormTrasa::ApplyGeodeticXY() {
  // Binds the ninth and tenth columns, indexes 8 and 9, to the coordinate pair in use while their
  // titles stay X and Y. A grid in sight is detached during the change and attached again at the
  // end. The formats are set anew because they are chosen by a column's field, which has just
  // changed.
  database::BusyScope busy(app_.state);
  const bool shown = DBGrid1->isVisible();
  if (shown) DBGrid1->setDataSource(nullptr);
  // A link that is not set counts as coordinates that are not geodetic.
  const auto [ninth, tenth] = CoordinateColumnFields(links_.GeodeticXY && links_.GeodeticXY());
  DBGrid1->bindColumn(8, RouteFieldName(ninth));
  DBGrid1->bindColumn(9, RouteFieldName(tenth));
  DBGrid1->setColumnTitle(8, qs("X"));
  DBGrid1->setColumnTitle(9, qs("Y"));
  applyDisplayFormats();
  if (shown) DBGrid1->setDataSource(&app_.dm->DSTrasa);
}

// --- pages ----------------------------------------------------------------------------

RouteTab TFormTrasa::ActivePage() const {
  switch (PageControl1->currentIndex()) {
    case 1: return RouteTab::Nodes;
    case 2: return RouteTab::Dimensions;
    case 3: return RouteTab::Connections;
    case 4: return RouteTab::Remarks;
    // Index 0 falls here, and so does -1, which a tab widget reports when it has no page.
    default: return RouteTab::Course;
  }
}

ui::DataGrid* TFormTrasa::ActiveGrid() const {
  // The grids of the other pages are made late, so they are asked for before a pointer to one is
  // returned. The const_cast is there because this const question may have to build them.
  if (ActivePage() != RouteTab::Course) const_cast<TFormTrasa*>(this)->BuildPages();
  switch (ActivePage()) {
    case RouteTab::Course: return CBPlanXY->isChecked() ? DBGrid1 : DBGrid21;
    case RouteTab::Nodes: return DBGrid2;
    case RouteTab::Dimensions: return DBGrid3;
    case RouteTab::Connections: return DBGrid4;
    case RouteTab::Remarks: return DBGrid5;
  }
  return DBGrid21;
}

ui::DataGrid* TFormTrasa::Grid(const std::string& name) const {
  // Builds the grids first, so a name can be found before the form was ever shown. An unknown name
  // gives nullptr.
  const_cast<TFormTrasa*>(this)->BuildPages();
  for (const auto& [n, g] : grids_)
    if (n == name) return g;
  return nullptr;
}

int TFormTrasa::ActivePageNumber() const {
  // The page's own number from its description, which need not equal the tab index.
  return RoutePages()[static_cast<std::size_t>(PageControl1->currentIndex())].number;
}

// DBGrid11 follows the route only while the course page is active; on the others it is detached
// and hidden.
void TFormTrasa::attachSideGrid(bool attach) {
  DBGrid11->setVisible(attach);
  DBGrid11->setEnabled(attach);
  DBGrid11->setDataSource(attach ? &app_.dm->DSTrasa : nullptr);
}

// The common last step of the switch and page handlers. It reads the active page and the boxes, so
// these must be set before the call.
void TFormTrasa::PrepareActiveSheet() {
  const RouteTab page = ActivePage();
  attachSideGrid(page == RouteTab::Course);
  libraryShown_ = page == RouteTab::Course || page == RouteTab::Nodes;
  // The button is made with the late pages; until then only libraryShown_ records the choice.
  if (SBBiblioteka) SBBiblioteka->setVisible(libraryShown_);
  // The focus is moved only on a visible form, and the dimensions page is left without it.
  if (isVisible() && page != RouteTab::Dimensions) ActiveGrid()->setFocus();
  MarkAutoValues();
}

void TFormTrasa::MarkAutoValues() {
  database::TDM& dm = *app_.dm;
  // With the route closed the last colours and system text stay.
  if (!dm.Trasa.isOpen()) return;
  const RouteAutoMarks m = MarkRouteAutoValues(DatasetRouteRecord(dm.Trasa), CellSettings().projectWersja);
  colourEdit(DBEditOzn1, m.descriptionBackground, m.descriptionText);
  colourEdit(DBEditDn, m.widthBackground, m.widthText);
  systemText_ = qs(m.system);
  if (LabelSystem) LabelSystem->setText(systemText_);
}

void TFormTrasa::refreshTopEdits() {
  database::TDM& dm = *app_.dm;
  // An empty route clears both edits and returns before MarkAutoValues, so there is no marking
  // from a record that does not exist.
  if (!dm.Trasa.isOpen() || dm.Trasa.isEmpty()) {
    DBEditDn->clear();
    DBEditOzn1->clear();
    return;
  }
  const DatasetRouteRecord r(dm.Trasa);
  // An empty width shows blank; otherwise it has three decimals, whatever RGDec says.
  DBEditDn->setText(r.empty(rf::DnAuto) ? QString()
                                        : qs(database::FloatToFixed12(r.number(rf::DnAuto), database::Decimals(3))));
  // Which field holds the description depends on the project's version, so it is looked up at each
  // refresh.
  DBEditOzn1->setText(qs(r.text(NodeDescriptionField(CellSettings().projectWersja))));
  MarkAutoValues();
}

void TFormTrasa::bindConnectionColumns() {
  // The grid belongs to the late pages and is null until they are built.
  if (!DBGrid4) return;
  const std::vector<RouteColumnSpec> cols = RouteConnectionColumns(CellSettings().projectWersja);
  // Only the first two columns depend on the project's version; the others keep their binding.
  for (int i = 0; i < 2; ++i) DBGrid4->bindColumn(i, cols[static_cast<std::size_t>(i)].field);
}

void TFormTrasa::cancelPendingInsert() {
  db::Dataset& t = app_.dm->Trasa;
  // Only a record being inserted is dropped. An edit of an existing record is left alone.
  if (t.isOpen() && t.state() == db::DatasetState::Insert) t.cancel();
}

// The connection columns follow the variant only while their page is shown.
void TFormTrasa::ShowDescriptionVariant() {
  if (ActivePage() == RouteTab::Connections) bindConnectionColumns();
  refreshTopEdits();
}

// Readies the sheet's bindings before use: coordinate columns, object synchronisation, description
// fields, then the edits that show them. refreshTopEdits comes after the binding calls, so it
// reads what they have set up.
void TFormTrasa::PrepareSheet() {
  app_.state.ViewRegenerationHeld = 0;
  ApplyGeodeticXY();
  if (links_.ObjectsRouteSync) links_.ObjectsRouteSync(true);
  database::BusyScope busy(app_.state);
  Host().BindDescriptionFields();
  bindConnectionColumns();
  refreshTopEdits();
  db::Dataset& t = app_.dm->Trasa;
  // setChecked does not run CBTerenClick, so the box is cleared without touching the filter.
  if (t.isOpen() && t.recordCount() == 1) CBTeren->setChecked(false);
}

void TFormTrasa::PreparePage() {
  setWindowTitle(qs(Host().BuildSheetCaption("TRASA")));
  // An unfinished new record is dropped before PrepareActiveSheet moves the focus and marks the
  // current record.
  cancelPendingInsert();
  PrepareActiveSheet();
}

// Runs the view switch again with the box as it stands, which attaches the right grid, scrolls it
// back to its first columns and restores the focus.
void TFormTrasa::AfterRefresh() { CBPlanXYClick(); }

void TFormTrasa::AfterClose() {
  // PrepareSheet turned the synchronisation on. It stays on while the segments are still shown,
  // since they go on using it.
  const bool segmentsShown = links_.SegmentsVisible && links_.SegmentsVisible();
  if (!segmentsShown && links_.ObjectsRouteSync) links_.ObjectsRouteSync(false);
}

// --- cursor and segment synchronisation -------------------------------------------------

bool TFormTrasa::insertGuard(ui::DataGrid& /*grid*/, int fieldNumber) {
  // Drops a new record when the cursor goes to a field where an insert may not stay, and returns
  // true only if it did so. Other pages and other table states are left alone.
  if (ActivePage() != RouteTab::Course) return false;
  db::Dataset& t = app_.dm->Trasa;
  if (t.state() != db::DatasetState::Insert) return false;
  if (InsertMayStayOnField(fieldNumber, app_.routeUpdate.AppendMode)) return false;
  t.cancel();
  return true;
}

void TFormTrasa::seekSegmentOfCurrentPoint() {
  database::TDM& dm = *app_.dm;
  if (!dm.Wykopy.isOpen() || !dm.Trasa.isOpen() || dm.Trasa.isEmpty()) return;
  // Field N6 of the route record is the key by which its segment is found in Wykopy.
  database::SeekSegmentByKey(dm.Wykopy, dm.Trasa.field("N6").asInteger());
}

void TFormTrasa::DBGrid1CellClick(ui::DataGrid& grid, int column) {
  // A click ends the wait for the Enter that DBGrid1KeyDown would swallow after a paste.
  pasteConfirmPending_ = false;
  // A column outside the grid counts as no field and leaves EditCode as it was.
  const int n = column >= 0 && column < grid.columnCount() ? RouteEditCodeOf(grid.columnField(column)) : -1;
  if (ActivePage() == RouteTab::Course) {
    // The insert is already cancelled at this point; the exception stops the rest of the click
    // without a message, so EditCode is not set for a record that is gone.
    if (insertGuard(grid, n)) throw db::SilentAbort();
  } else {
    database::BusyScope busy(app_.state);
    seekSegmentOfCurrentPoint();
    MarkAutoValues();
  }
  if (n >= 0) app_.routeUpdate.EditCode = n;
}

void TFormTrasa::DBGrid1KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  NoteGridKey(event.key());
  // exchange clears the flag at whatever key comes next, so only the key straight after a paste
  // can be taken for its confirmation. A plain Return is then swallowed and does not act on the
  // grid a second time.
  if (std::exchange(pasteConfirmPending_, false) && event.modifiers() == Qt::NoModifier &&
      (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
    handled = true;
    return;
  }
  // Every key first names the edited field, so the route update started by
  // the following field change knows what was typed.
  const int n = fieldIndexOf(grid.selectedField());
  if (n >= 0) app_.routeUpdate.EditCode = n;
  // The form's key operations come last, when EditCode already names the field they may change.
  if (RouteKeys) RouteKeys(grid, event, handled);
}

void TFormTrasa::DBGrid1KeyUp(ui::DataGrid& grid, QKeyEvent& /*event*/) {
  // By the time the key is released the cursor has moved, so its new field is the one to test.
  // Unlike in DBGrid1CellClick the result is not needed: after a cancel the side grids should be
  // brought up to date as well.
  insertGuard(grid, fieldIndexOf(grid.selectedField()));
  db::Dataset& t = app_.dm->Trasa;
  // While a record is being edited the segment and the side grids wait; they follow once the table
  // is back to browsing.
  if (!t.isOpen() || t.isEditing()) return;
  database::BusyScope busy(app_.state);
  seekSegmentOfCurrentPoint();
  for (ui::DataGrid* g : std::initializer_list<ui::DataGrid*>{DBGrid11, DBGrid31, DBGrid12, DBGrid22, DBGrid13,
                                                              DBGrid23, DBGrid14, DBGrid15})
    if (g) g->repaintGrid();
  MarkAutoValues();
}

// --- node library and shortcuts into WĘZŁY -------------------------------------------------

void TFormTrasa::SBBibliotekaClick() {
  // Typ is named as the edited field before the menu opens, so a pick from it is treated like
  // typing in that column.
  app_.routeUpdate.EditCode = rf::Typ;
  PrepareActiveSheet();
  windows::CataloguePicks& picks = app_.cataloguePicks;
  if (!picks.MenusAvailable()) return;
  picks.SetMenuContext(windows::menu_context::Route);
  // The menu opens 10 right of and 45 below the form's corner, converted to screen coordinates.
  const QPoint at = mapToGlobal(QPoint(10, 45));
  picks.OpenCatalogueMenu(windows::CatalogueMenu::Wezly, true, at.x(), at.y());
}

// Leads from the width shown at the top to the cell where it is entered. BuildPages must come
// first because DBGrid2 is one of the late grids. The page is changed before the field is
// selected, since the page change moves the focus itself.
void TFormTrasa::DBEditDnClick() {
  BuildPages();
  if (PageControl1->currentIndex() != 1) PageControl1->setCurrentIndex(1);
  ResetSheetChangeCount();
  DBGrid2->setSelectedField(RouteFieldName(rf::Dn));
  DBGrid2->setFocus();
}

// The same path as DBEditDnClick, ending in the description column.
void TFormTrasa::DBEditOzn1Click() {
  BuildPages();
  if (PageControl1->currentIndex() != 1) PageControl1->setCurrentIndex(1);
  ResetSheetChangeCount();
  DBGrid2->setSelectedField(RouteFieldName(rf::Ozn1));
  DBGrid2->setFocus();
}

void TFormTrasa::DBGridTypKeyDown(QKeyEvent& event, bool& handled) {
  // The arrow keys are swallowed so that they do not move the grid to another project record.
  if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down) handled = true;
  // Ctrl+letter picks the project's kind from the node catalogue; the key
  // never reaches the grid.
  if (event.modifiers() == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
    // Set before the project is checked, so the letter is swallowed even when there is no project
    // to change.
    handled = true;
    db::Dataset& p = app_.dm->Projekty;
    if (!p.isOpen() || p.isEmpty()) return;
    windows::CataloguePicks& picks = app_.cataloguePicks;
    picks.SetMenuContext(windows::menu_context::Project);
    const std::string keyword = computation::NormalizePointTypeKeyword(p.field("N32").asString());
    // The letter keys have consecutive codes, so Ctrl+C gives 'A' + 2 = 'C'.
    picks.ArmaturaShortcut(windows::catalog_column::Kind, true, keyword,
                           {static_cast<char>('A' + (event.key() - Qt::Key_A)), true});
  }
}

bool TFormTrasa::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == DBEditDn || watched == DBEditOzn1)) {
    ui::RunGuarded([&] {
      if (watched == DBEditDn) DBEditDnClick();
      else DBEditOzn1Click();
    });
    // The press is consumed, so the edit cannot take the focus that has just gone to DBGrid2.
    return true;
  }
  return SheetFormBase::eventFilter(watched, event);
}

void TFormTrasa::SBKomentarz1Click() { PanelKomentarz->setVisible(SBKomentarz1->isChecked()); }

// --- help -------------------------------------------------------------------------------------

bool TFormTrasa::FillHelpPage(int /*pageNumber*/, HelpPage& page) {
  // A closed route counts as no rows, so the callouts are placed as for an empty grid.
  const int records = app_.dm->Trasa.isOpen() ? app_.dm->Trasa.recordCount() : 0;
  QWidget* grid = ActiveGrid();
  // The page begins below the tab bar: tabs at y 30 with a bar 20 high give 50. The grid's top is
  // measured inside the page, so the two are separate parts of one height.
  const int pageTop = PageControl1->mapTo(this, QPoint(0, 0)).y() + PageControl1->tabBar()->height();
  const int gridTop = grid->mapTo(PageControl1->currentWidget(), QPoint(0, 0)).y();
  const int a = HelpRowsBottom(records, pageTop, gridTop, height());
  page = RouteHelpCallouts(ActivePage(), CBPlanXY->isChecked(), CBTeren->isChecked(), a);
  return true;
}

void TFormTrasa::SetupRouteHelp() {
  // Only an overlay that already exists is set up again; changing a switch never opens the help.
  if (Host().HelpOverlayExists()) SetupHelpOverlay();
}

// --- the route table events' questions --------------------------------------------------------------

int TFormTrasa::NewPointKind() const {
  // The index follows the buttons: 0 for "---", 1 for a node, 2 for a terrain point. With none
  // checked it is 0.
  for (int i = 0; i < 3; ++i)
    if (RGPunktItems[i]->isChecked()) return i;
  return 0;
}

void TFormTrasa::SetNewPointKind(int item) {
  if (item < 0 || item > 2) return;
  // The button changes even on a hidden form or while the program is busy; RGPunktClick then
  // returns without touching the view.
  RGPunktItems[item]->setChecked(true);
  RGPunktClick();
}

int TFormTrasa::Decimals() const { return RGDecItems[1]->isChecked() ? 3 : 2; }

database::RoutePage TFormTrasa::RouteFormPage() {
  switch (ActivePage()) {
    case RouteTab::Course: return database::RoutePage::Course;
    case RouteTab::Nodes: return database::RoutePage::Nodes;
    case RouteTab::Dimensions: return database::RoutePage::Dimensions;
    // Connections and remarks have no page of their own for the table's events and share Other.
    default: return database::RoutePage::Other;
  }
}

// Counts from one: index 0 becomes 1, and no route field, index -1, becomes 0.
int TFormTrasa::RouteSelectedFieldNumber() { return SelectedFieldIndex() + 1; }

int TFormTrasa::SelectedFieldIndex() const { return fieldIndexOf(ActiveGrid()->selectedField()); }

void TFormTrasa::FocusRouteField(const std::string& role) {
  // The field is selected even while the form is hidden, so it is in place when the form appears;
  // only the focus waits for a visible form.
  const int n = fieldOfRole(role);
  if (n < 0) return;
  ui::DataGrid* g = ActiveGrid();
  g->setSelectedField(RouteFieldName(n));
  if (isVisible()) g->setFocus();
}

void TFormTrasa::FocusField(int fieldNumber) {
  ui::DataGrid* g = ActiveGrid();
  // Takes a field index as RouteFieldName does, counted from zero, unlike the number
  // RouteSelectedFieldNumber returns. If the active grid cannot select the field, the focus stays
  // where it is.
  if (g->setSelectedField(RouteFieldName(fieldNumber)) && isVisible()) g->setFocus();
}

bool TFormTrasa::EntryFlagSet() const {
  const db::Dataset& t = app_.dm->Trasa;
  // A record counts as being entered when the last key was Down or while an insert is open.
  return LastKeyWasDown() || t.state() == db::DatasetState::Insert;
}

void TFormTrasa::ShowCoordinateImport(bool show) {
  if (show) {
    ui::DataGrid* g = ActiveGrid();
    QWidget* host = EditXY->parentWidget();
    int height = EditXY->sizeHint().height();
    // The field stands on the row of the point the pasted coordinates go
    // to (the new point while one is being added), not over the first
    // row, whose cells it would hide; it stays inside the grid.
    const QRect grid(host->mapFromGlobal(g->mapToGlobal(QPoint(0, 0))), g->size());
    // The fallback, 24 below the grid's top, used when there is no current row or it is scrolled
    // out of sight.
    int top = grid.top() + 24;
    const int row = g->currentRowIndex();
    const QRect cell = row >= 0 ? g->visualRect(g->model()->index(row, 0)) : QRect();
    if (cell.isValid() && g->viewport()->rect().intersects(cell)) {
      // The cell lies in the viewport of a grid that may sit in a panel of its own, so its place
      // is carried over by screen coordinates to the parent of EditXY.
      top = host->mapFromGlobal(g->viewport()->mapToGlobal(cell.topLeft())).y();
      height = cell.height();
    }
    // Keeps the field within the grid: with top 100, bottom 300 and height 20, a row at 290 puts
    // it at 280. std::max keeps the upper limit from falling below the lower one when the grid is
    // lower than the field, which std::clamp does not allow.
    top = std::clamp(top, grid.top(), std::max(grid.top(), grid.bottom() - height));
    EditXY->setGeometry(grid.left() + 40, top, 360, height);
    EditXY->setVisible(true);
    EditXY->raise();
    EditXY->repaint();
    EditXY->setFocus();
  } else {
    EditXY->setVisible(false);
  }
}

void TFormTrasa::RepaintRouteForm() {
  for (auto& [name, grid] : grids_) grid->repaintGrid();
  update();
}

int TFormTrasa::RouteModelItem() {
  db::Dataset& p = app_.dm->Projekty;
  // Without a project the answer is 0.
  if (!p.isOpen() || p.isEmpty()) return 0;
  return static_cast<int>(p.field("N6").asInteger());
}

bool TFormTrasa::SwitchChecked(database::RouteSwitch which) {
  switch (which) {
    case database::RouteSwitch::Terrain: return CBTeren->isChecked();
    case database::RouteSwitch::PlanXY: return CBPlanXY->isChecked();
    case database::RouteSwitch::EditXY: return CBEditXY->isChecked();
    case database::RouteSwitch::ProjectPoints: return CBProjektPZ->isChecked();
  }
  return false;
}

void TFormTrasa::SetSwitch(database::RouteSwitch which, bool enabled, bool checked) {
  QCheckBox* box = CBTeren;
  // Stays null for EditXY, which has no handler: the box is only read by others.
  void (TFormTrasa::*click)() = nullptr;
  switch (which) {
    case database::RouteSwitch::Terrain: box = CBTeren, click = &TFormTrasa::CBTerenClick; break;
    case database::RouteSwitch::PlanXY: box = CBPlanXY, click = &TFormTrasa::CBPlanXYClick; break;
    case database::RouteSwitch::EditXY: box = CBEditXY; break;
    case database::RouteSwitch::ProjectPoints: box = CBProjektPZ, click = &TFormTrasa::CBProjektPZClick; break;
  }
  // The enabled state is set even when the check mark is already right and the method returns
  // below.
  box->setEnabled(enabled);
  // A switch set by the program acts as if it had been clicked: checking
  // "Podgląd punktów terenu" shows the terrain points.
  if (box->isChecked() == checked) return;
  box->setChecked(checked);
  // Runs after the box has changed because the handlers read it. The state asked for is not
  // certain to last: CBTerenClick clears its box again in a profile without terrain points.
  if (click) (this->*click)();
}

bool TFormTrasa::TakeDemoInsertMarker() {
  // The before-insert handler recognises an append at the route's end by
  // the Down key that caused it, and takes the flag.
  const bool down = LastKeyWasDown();
  // The answer is read before the flag is cleared, so one Down key marks one append; a second call
  // gives false until Down is pressed again.
  ClearLastKeyWasDown();
  return down;
}

void TFormTrasa::HideEntryHelpers() { EditXY->setVisible(false); }

}  // namespace forms
