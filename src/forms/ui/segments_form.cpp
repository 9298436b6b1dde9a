/*
 * Runs a three-page sheet (SPADEK, MATERIAŁ, WYKOPY) over the Wykopy table, with an editable grid
 * on each page, read-only grids beside it and an option column on the right. The constructor makes
 * the tab pages and a data listener; BuildLatePages adds the grids and option controls later, so
 * code that the listener can reach checks PagesBuilt() first. Keys and clicks in an editable grid
 * go to the segment key functions together with the shared memory_, and those functions come back
 * through this form for focus, page and confirmation. Painting reads the current Wykopy record
 * plus a freshly built CellContext and leaves the look to the cell rules. A change of an option is
 * stored, in some cases recomputed, and then the profile view is drawn again. Loading the options
 * runs under a busy scope so that filling the controls does not store them back.
 */
#include "forms/ui/segments_form.h"
#include "forms/ui/grid_key_press.h"

#include <QAction>
#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <string>
#include <utility>

#include "database/main_header.h"
#include "database/work_cursors.h"
#include "forms/segment_fields.h"
#include "forms/ui/cell_look_painter.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {
namespace {

namespace sf = segment_field;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The field number of a grid column bound to "N<n>"; 0 for another field.
int fieldNumber(const std::string& name) {
  // Columns such as "__Mbo" or "__LB1" are bound to no numbered field and end here with 0, while
  // "N34" goes on and gives 34.
  if (name.size() < 2 || name[0] != 'N') return 0;
  // std::stoi throws when no digit follows the N or the number does not fit an int; both cases
  // count as no field number.
  try {
    return std::stoi(name.substr(1));
  } catch (...) {
    return 0;
  }
}

// The side-grid column names the cell rules know.
std::string sideColumnName(const std::string& field) {
  // A field without a case here keeps its own name, so the special columns reach SegmentSideCell
  // under the names given in buildSheets.
  switch (fieldNumber(field)) {
    case sf::OID: return "OID";
    case sf::Odl: return "Odl";
    case sf::OOdl: return "OOdl";
    case sf::Pkt: return "Pkt";
    case sf::RTp: return "RTp";
    default: return field;
  }
}

// QColor::name() gives the #rrggbb form a style sheet accepts. showDescriptions sets the style
// again with each record it shows, because the colours depend on the record.
QString editStyle(const EditColours& c) {
  return QStringLiteral("QLineEdit { background: %1; color: %2; }")
      .arg(ToQColor(c.background).name(), ToQColor(c.font).name());
}

constexpr const char* kPrecisionHint =
    "Zmiana precyzji wartości rzędnych sieci odbywa się wyłącznie na ekranie (nie zmienia profilu).";

// Heights of the band above the grids of a sheet: SPADEK has one row of
// labels, the other sheets two.
// Every sheet has two rows of captions over its grids.
constexpr int kCaptionBand = 36;
// The second row of captions starts at 1 + 17 = 18 and ends at 35, which keeps both rows inside
// the band of 36.
constexpr int kCaptionLine = 17;
// The description fields are 22 high and start at 2, so they end at 24 and leave 4 pixels above
// the tab control.
constexpr int kTopArea = 28;

}  // namespace

// The line edit handles the press first and the callback runs last, so the focus that jumpToField
// gives to a grid is not touched again by this handler. A field without a callback acts as a plain
// line edit.
void DescriptionEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (onClick) ui::RunGuarded(onClick);
}

TFormOdcinki::TFormOdcinki(SheetHost& host, windows::WindowContext& app, SegmentsFormLinks links, QWidget* parent)
    : SheetFormBase(host, SheetKind::Segments, "FormOdcinki", parent), app_(app), links_(std::move(links)) {
  SetSheetTable(&app_.dm->Wykopy);

  // Alt+E switches the hidden "&Edycja rzędnej wylotu".
  auto* edycja1 = new QAction(this);
  edycja1->setObjectName("Edycja1");
  edycja1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
  edycja1->setShortcutContext(Qt::WindowShortcut);
  // A shortcut works only through a widget that holds its action, and the action is put in no menu
  // here, so the form itself has to carry it.
  addAction(edycja1);
  connect(edycja1, &QAction::triggered, this, ui::Guarded([this](auto&&...) { Edycja1Click(); }));

  // The pages themselves are there from the start: the main window finds a
  // sheet's pages by name.
  PageControl1 = new QTabWidget(this);
  // The pages are added in the order of SegmentSheet, because the tab index is cast to that enum
  // and back in ActivePageNumber, SelectSheet, SetTrenchPageVisible and jumpToField. Moving a page
  // means changing the enum with it.
  PageControl1->setObjectName("PageControl1");
  TabSpadek = new QWidget;
  PageControl1->addTab(TabSpadek, QStringLiteral("SPADEK"));
  TabMaterial = new QWidget;
  PageControl1->addTab(TabMaterial, QString::fromUtf8("MATERIAŁ"));
  TabWykopy = new QWidget;
  PageControl1->addTab(TabWykopy, QStringLiteral("WYKOPY"));
  // Connected after the pages are added, since the first addTab makes its page current and would
  // already signal a change. SelectSheet raises selectingSheet_ to change the page without running
  // PageControl1Change.
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](auto&&...) {
            if (!selectingSheet_) PageControl1Change();
          }));

  // The descriptions follow the current segment once the controls are
  // built; controls not built yet show it when they are (every open of a
  // topic moves the cursor, and building the sheet for it would cost every
  // start the whole sheet).
  db::DataSource::Listener listener;
  listener.dataChange = [this](db::Field*) { ui::RunGuarded([this] { showDescriptions(); }); };
  // When the data source goes before the form, the zero tells the destructor that there is nothing
  // left to remove.
  listener.gone = [this] { listener_ = 0; };
  listener_ = app_.dm->DSWykopy.addListener(std::move(listener));
  // The data modules ask the form for its switches from now on.
  if (links_.Plug) links_.Plug(this);
}

// The sheet is closed at start-up: its controls, grids among them, are
// built when it first shows or when one of them is first reached.
void TFormOdcinki::BuildLatePages() {
  // These labels and description fields belong to the form and not to a page, so they stay visible
  // whichever tab is chosen. They must exist before placeGrids, which positions them together with
  // the grids.
  LabelProfil1 = new QLabel(this);
  LabelProfilNr = new QLabel(this);
  DBEditODn = new DescriptionEdit(this);
  DBEditODn->setObjectName("DBEditODn");
  DBEditOzn2 = new DescriptionEdit(this);
  DBEditOzn2->setObjectName("DBEditOzn2");
  DBEditODn->onClick = [this] { jumpToField(SegmentDescriptionEdit::PipeSize); };
  DBEditOzn2->onClick = [this] { jumpToField(SegmentDescriptionEdit::Line2); };

  {
    // The batch lasts to the end of this block: it spans the making of the grids and options and
    // is over before placeGrids measures the columns.
    const ui::DataGridLayoutBatch gridLayout;
    buildSheets();
    buildOptions();
  }
  // Below the descriptions, as when it was made with the form.
  PageControl1->raise();
  placeGrids();
  // What the header refresh and the cursor would have shown here.
  if (app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty()) LoadSegmentOptionControls();
  showDescriptions();
}

// Undoes the constructor's registrations, the Plug link first and then the listener, whose
// callback holds this form's address and must not outlive it.
TFormOdcinki::~TFormOdcinki() {
  if (links_.Unplug) links_.Unplug(this);
  if (listener_) app_.dm->DSWykopy.removeListener(listener_);
}

// --- creation ---------------------------------------------------------------------

void TFormOdcinki::bindGrid(ui::DataGrid& grid, bool editable) {
  // The grid's own header is hidden because the captions are separate labels over it, which can
  // span several columns and stand in two rows.
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.setGridReadOnly(!editable);
  grid.setDataSource(&app_.dm->DSWykopy);
  if (editable) {
    // The table refuses a segment's deletion here with its own hint.
    grid.onConfirmDelete = [] { return true; };
    ui::DataGrid* g = &grid;
    // Key down, key up and cell click share memory_, so what one event leaves there is seen by the
    // next, also across the three editable grids. The result of the key function decides whether
    // the grid treats the key as handled. keyContext() is built anew for the event.
    grid.onKeyDown = [this](QKeyEvent& e, bool& handled) {
      NoteGridKey(e.key());
      handled = SegmentGridKeyDown(keyContext(), memory_, GridKeyPressOf(e));
    };
    grid.onKeyUp = [this](QKeyEvent&) { SegmentGridKeyUp(keyContext(), memory_); };
    grid.onCellClick = [this](int) { SegmentGridCellClick(keyContext(), memory_); };
    grid.onDrawColumnCell = [this, g](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
      drawEditableCell(*g, p, r, column, s);
    };
  } else {
    // The side grids take no focus, so a click beside the editable grid does not take the keyboard
    // away from it. They get no draw callback here; buildSheets sets one for each of them.
    grid.setFocusPolicy(Qt::NoFocus);
  }
}

void TFormOdcinki::buildSheets() {
  auto label = [](QWidget* parent, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->move(x, y);
    return l;
  };
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  const auto centre = Qt::AlignHCenter | Qt::AlignVCenter;

  // SPADEK
  LabelKierunek = label(TabSpadek, "Kierunek obliczeń:", 4, 1);
  LabelPrzebieg = label(TabSpadek, "od początku profilu", 4, 1 + kCaptionLine);
  DBGrid11 = new ui::DataGrid(TabSpadek);
  DBGrid11->setObjectName("DBGrid11");
  DBGrid11->addColumn("__Mbo", {}, 50, right);
  DBGrid11->addColumn(sf::Name(sf::OID), {}, 80, centre);
  DBGrid11->addColumn(sf::Name(sf::OOdl), {}, 42);
  DBGrid11->addColumn("__LB3", {}, 24);
  DBGrid1 = new ui::DataGrid(TabSpadek);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->addColumn(sf::Name(sf::ODn), QString::fromUtf8("Dn/Dz [m, mm]"), 56);
  DBGrid1->addColumn(sf::Name(sf::ORC1), QString::fromUtf8("Próg"), 46);
  DBGrid1->addColumn(sf::Name(sf::ORC2), QString::fromUtf8("Rz. pocz."), 62, right);
  DBGrid1->addColumn(sf::Name(sf::ORC3), QString::fromUtf8("Spadek [%]"), 84);
  DBGrid1->addColumn(sf::Name(sf::ORC4), QString::fromUtf8("Rz. końc."), 62, right);
  // The two numbers are the first and last column that the caption covers. The label is made at 0,
  // 0 because placeGrids moves it once the column widths are settled. Inserting a column shifts
  // these numbers and those used in placeGrids.
  captions_.push_back({label(TabSpadek, "Dn/Dz [m, mm]", 0, 0), DBGrid1, 0, 0});
  captions_.push_back({label(TabSpadek, "Próg", 0, 0), DBGrid1, 1, 1});
  // This label and LabelORC4 are kept as members because ShowConnection replaces their texts with
  // the captions for the current profile.
  LabelORC2 = label(TabSpadek, "Rz. pocz.", 0, 0);
  captions_.push_back({LabelORC2, DBGrid1, 2, 2});
  captions_.push_back({label(TabSpadek, "Spadek [%]", 0, 0), DBGrid1, 3, 3});
  LabelORC4 = label(TabSpadek, "Rz. końc.", 0, 0);
  captions_.push_back({LabelORC4, DBGrid1, 4, 4});
  DBGrid21 = new ui::DataGrid(TabSpadek);
  DBGrid21->setObjectName("DBGrid21");
  DBGrid21->addColumn(sf::Name(sf::Pkt), {}, 42, centre);
  DBGrid21->addColumn("__LB1", {}, 38, right);
  DBGrid21->addColumn(sf::Name(sf::RTp), {}, 52, right);
  DBGrid21->addColumn("__LB2", {}, 30);
  DBGrid21->addColumn("__Zgo", {}, 40);
  for (ui::DataGrid* g : {DBGrid11, DBGrid21}) {
    bindGrid(*g, false);
    // The grid is captured as a pointer by value: the loop variable is gone by the time a cell is
    // painted.
    g->onDrawColumnCell = [this, g](QPainter& p, const QRect& r, int column, const ui::DrawCellState&) {
      drawSideCell(*g, SegmentSheet::Slope, p, r, column);
    };
  }
  bindGrid(*DBGrid1, true);

  // MATERIAŁ
  LabelShift = label(TabMaterial, "Przesunięcie opisu na planie [mm]", 0, 1);
  DBGrid12 = new ui::DataGrid(TabMaterial);
  DBGrid12->setObjectName("DBGrid12");
  DBGrid12->addColumn("__Mbo", {}, 50, right);
  DBGrid12->addColumn(sf::Name(sf::OID), {}, 80, centre);
  DBGrid12->addColumn("__LB3", {}, 24);
  DBGrid12->addColumn(sf::Name(sf::Odl), {}, 42);
  bindGrid(*DBGrid12, false);
  DBGrid12->onDrawColumnCell = [this](QPainter& p, const QRect& r, int column, const ui::DrawCellState&) {
    drawSideCell(*DBGrid12, SegmentSheet::Material, p, r, column);
  };
  DBGrid2 = new ui::DataGrid(TabMaterial);
  DBGrid2->setObjectName("DBGrid2");
  DBGrid2->addColumn(sf::Name(sf::RC3), QStringLiteral("dx"), 44, right);
  DBGrid2->addColumn(sf::Name(sf::RC4), QStringLiteral("dy"), 44, right);
  DBGrid2->addColumn(sf::Name(sf::Ozn2), QString::fromUtf8("Opis materiału w tabeli profilu"), 420);
  captions_.push_back({label(TabMaterial, "dx", 0, 0), DBGrid2, 0, 0});
  captions_.push_back({label(TabMaterial, "dy", 0, 0), DBGrid2, 1, 1});
  captions_.push_back({label(TabMaterial, "Opis materiału w tabeli profilu", 0, 0), DBGrid2, 2, 2});
  bindGrid(*DBGrid2, true);

  // WYKOPY
  label(TabWykopy, "Odcinki terenu", 4, 1 + kCaptionLine);
  DBGrid13 = new ui::DataGrid(TabWykopy);
  DBGrid13->setObjectName("DBGrid13");
  DBGrid13->addColumn(sf::Name(sf::OID), {}, 80, centre);
  DBGrid13->addColumn(sf::Name(sf::Odl), {}, 42);
  bindGrid(*DBGrid13, false);
  DBGrid13->onDrawColumnCell = [this](QPainter& p, const QRect& r, int column, const ui::DrawCellState&) {
    drawSideCell(*DBGrid13, SegmentSheet::Trench, p, r, column);
  };
  DBGrid3 = new ui::DataGrid(TabWykopy);
  DBGrid3->setObjectName("DBGrid3");
  DBGrid3->addColumn(sf::Name(sf::ODw), QString::fromUtf8("Szer. dna"), 44, right);
  // These six fields take columns 1 to 6, after the bottom width in column 0, and the two
  // descriptions then become columns 7 and 8. The caption tables below and the width sharing in
  // placeGrids count on these positions.
  for (int n : {sf::K1, sf::K2, sf::K3, sf::K4, sf::OK1, sf::OK2}) DBGrid3->addColumn(sf::Name(n), {}, 42, right);
  DBGrid3->addColumn(sf::Name(sf::OOzn1), QString::fromUtf8("Opis wykopu"), 100);
  DBGrid3->addColumn(sf::Name(sf::OOzn2), QString::fromUtf8("Opis wykopu"), 100);
  // Names over the units; "Nach. ścian" names the angle and the tangent.
  const char* trenchNames[] = {"Szer. dna", "Pods.", "Obs.", "Nach. ścian", "Dren.", "Przykr."};
  // Entry 3 runs from column 3 to column 4, so "Nach. ścian" stands over K3 and K4, while the
  // other names cover one column. The extra 1 in their captions marks the names that stand above
  // the units.
  const int nameFirst[] = {0, 1, 2, 3, 5, 6};
  const int nameLast[] = {0, 1, 2, 4, 5, 6};
  for (int i = 0; i < 6; ++i)
    captions_.push_back({label(TabWykopy, trenchNames[i], 0, 0), DBGrid3, nameFirst[i], nameLast[i], 1});
  const char* units[] = {"[m]", "[m]", "[m]", "[ ° ]", "[tan]", "[m]", "[m]", "Opis wykopu"};
  for (int i = 0; i < 8; ++i) captions_.push_back({label(TabWykopy, units[i], 0, 0), DBGrid3, i, i});
  bindGrid(*DBGrid3, true);
  DBEditOOzn1 = new DescriptionEdit(TabWykopy);
  DBEditOOzn1->setObjectName("DBEditOOzn1");
  DBEditOOzn2 = new DescriptionEdit(TabWykopy);
  DBEditOOzn2->setObjectName("DBEditOOzn2");
  DBEditOOzn1->onClick = [this] { jumpToField(SegmentDescriptionEdit::Trench1); };
  DBEditOOzn2->onClick = [this] { jumpToField(SegmentDescriptionEdit::Trench2); };
}

void TFormOdcinki::buildOptions() {
  // SPADEK: joining of sewer segments, precision, the project's default Dn.
  // Its caption is a text of its own above it, which wraps where a group
  // title could not.
  RG15 = new QGroupBox(TabSpadek);
  RG15Dno = new QRadioButton(QStringLiteral("dno"), RG15);
  RG15Os = new QRadioButton(QString::fromUtf8("oś"), RG15);
  RG15Strop = new QRadioButton(QStringLiteral("strop"), RG15);
  auto* joining = new QButtonGroup(RG15);
  int item = 0;
  for (QRadioButton* b : {RG15Dno, RG15Os, RG15Strop}) {
    // The button's id is the value stored for the joining option: 0 dno, 1 oś, 2 strop.
    // LoadSegmentOptionControls reads the same numbers back, so the order in this list must stay.
    joining->addButton(b, item);
    b->adjustSize();
    // The item number is raised here, after it has served as the id. With buttons 20 high the
    // three stand at 4, 24 and 44.
    b->move(6, 4 + b->height() * item++);
  }
  // idClicked comes from a click and not from setChecked, so loading the options does not reach
  // this handler. The choice is stored before the recomputation, which is followed by the redraw,
  // so that both work with the new value.
  connect(joining, &QButtonGroup::idClicked, this, ui::Guarded([this](int id) {
            if (busy()) return;
            StoreOptionFlags(app_.dm->CfgDwgAll, app_.drawingConfig,
                             static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger()), kSegmentJoiningRow,
                             id);
            if (links_.RecomputeAfterSettingChange) links_.RecomputeAfterSettingChange();
            regenerateProfile();
          }));

  RGDec = new QGroupBox(QStringLiteral("Precycja"), TabSpadek);
  RGDec2 = new QRadioButton(QStringLiteral("2"), RGDec);
  RGDec3 = new QRadioButton(QStringLiteral("3"), RGDec);
  RGDec2->move(6, 16);
  RGDec3->move(46, 16);
  (app_.ElevationDecimals == 3 ? RGDec3 : RGDec2)->setChecked(true);
  for (QRadioButton* b : {RGDec2, RGDec3}) {
    connect(b, &QRadioButton::clicked, this, ui::Guarded([this](auto&&...) {
              if (busy()) return;
              app_.statusHint->ShowStatusHint(database::HintKind::Notice, kPrecisionHint);
              // Both buttons share this handler, so the state of RGDec3 decides and not the button
              // that was clicked. The decimals and the scale have to change together: 3 goes with
              // 100000 and 2 with 10000.
              const bool three = RGDec3->isChecked();
              app_.ElevationDecimals = three ? 3 : 2;
              app_.ElevationScale = three ? 100000 : 10000;
              // Without an open configuration the new precision still takes effect in app_ and on
              // the grids, but this handler writes nothing to the settings.
              if (app_.dmc && app_.dmc->Config.isOpen()) {
                app_.dmc->settings().setInteger({'P', 8}, three ? 1 : 0);
                app_.dmc->settings().post();
              }
              FocusSheetGrid();
              RepaintSheetGrids();
            }));
  }

  DBGridODn = new ui::DataGrid(TabSpadek);
  DBGridODn->setObjectName("DBGridODn");
  DBGridODn->horizontalHeader()->hide();
  DBGridODn->verticalHeader()->hide();
  DBGridODn->addColumn("N34", {}, 44);
  DBGridODn->setDataSource(&app_.dm->DSProjekty);
  // This grid shows the project record and not a segment. Up and Down are reported as handled so
  // that they do not move the cursor of Projekty to another record.
  DBGridODn->onKeyDown = [](QKeyEvent& e, bool& handled) {
    handled = e.key() == Qt::Key_Up || e.key() == Qt::Key_Down;
  };
  LabelODn = new QLabel(QString::fromUtf8("- domyślny wymiar Dn projektu"), TabSpadek);
  LabelRG15 = new QLabel(QString::fromUtf8("Łączenie odcinków kanalizacji"), TabSpadek);

  CBEdycja = new QCheckBox(QString::fromUtf8("&Edycja rzędnej wylotu"), TabSpadek);
  CBEdycja->setObjectName("CBEdycja");
  CBEdycja->hide();
  // toggled is used because Edycja1Click changes the hidden box with setChecked, which emits no
  // clicked. On the other pages the state changes as well, and DBGrid1 picks it up from
  // CellContext when it is next painted.
  connect(CBEdycja, &QCheckBox::toggled, this, ui::Guarded([this](auto&&...) {
            if (ActiveSheet() != SegmentSheet::Slope) return;
            DBGrid1->setFocus();
            DBGrid1->repaintGrid();
          }));

  // MATERIAŁ and WYKOPY: the description switches and base-line levels.
  CB2101 = new QCheckBox(QString::fromUtf8("Opis materiału na linii bazowej:"), TabMaterial);
  Edit21 = new QLineEdit(TabMaterial);
  auto* legend = new QLabel(QString::fromUtf8("[cm]\n( -  ) pod ramką\n( + ) nad tabelą\n( 0 ) środek rysunku\n"
                                              "( > PP ) nad tabelą w m n.p.m."),
                            TabMaterial);
  // placeGrids finds the legend by this name and skips the placing of the MATERIAŁ grids and
  // options when it is not found. "Units22" plays the same part for WYKOPY.
  legend->setObjectName("Legend21");
  CB2102 = new QCheckBox(QString::fromUtf8("Opis wykopu na linii bazowej:"), TabWykopy);
  Edit22 = new QLineEdit(TabWykopy);
  auto* units22 = new QLabel(QString::fromUtf8("[cm], [m n.p.m.]"), TabWykopy);
  units22->setObjectName("Units22");
  CB2103 = new QCheckBox(QString::fromUtf8("Grubość ścianki przewodu (5%)"), TabWykopy);
  CB2103->setToolTip(QString::fromUtf8("przy braku średicy zewnętrznej"));
  CB2104 = new QCheckBox(QString::fromUtf8("Opis2 + długość wykopu"), TabWykopy);
  // These three boxes change what is written on the drawing and need a redraw alone. The wall
  // thickness box is connected separately below because it also asks for a recomputation.
  for (QCheckBox* b : {CB2101, CB2102, CB2104})
    connect(b, &QCheckBox::clicked, this, ui::Guarded([this](auto&&...) { storeDescriptionBits(false); }));
  connect(CB2103, &QCheckBox::clicked, this, ui::Guarded([this](auto&&...) { storeDescriptionBits(true); }));
  // textChanged comes with every change of the text, so typing -50 hands over "-", "-5" and "-50"
  // in turn. It also comes from setText, which is why storeOptionValue has to check busy().
  connect(Edit21, &QLineEdit::textChanged, this,
          ui::Guarded([this](auto&&...) { storeOptionValue(kSegmentDescriptionRow, *Edit21); }));
  connect(Edit22, &QLineEdit::textChanged, this,
          ui::Guarded([this](auto&&...) { storeOptionValue(kTrenchDescriptionRow, *Edit22); }));
}

// --- geometry -------------------------------------------------------------------

void TFormOdcinki::resizeEvent(QResizeEvent* event) {
  SheetFormBase::resizeEvent(event);
  placeGrids();
}

void TFormOdcinki::placeGrids() {
  const int w = width();
  const int h = height();
  LabelProfil1->setGeometry(4, 2, 190, 22);
  LabelProfilNr->setGeometry(196, 2, 60, 22);
  DBEditODn->setGeometry(260, 2, 120, 22);
  DBEditOzn2->setGeometry(384, 2, 330, 22);
  PageControl1->setGeometry(0, kTopArea, w, std::max(0, h - kTopArea));
  // The grids reach the form's bottom under the two caption rows; the
  // option column on the right takes what the grids leave of the sheet.
  const int gridHeight = std::max(21, h - kTopArea - PageControl1->tabBar()->height() - kCaptionBand - 6);
  // The page inside the tab frame.
  const int pageWidth = std::max(0, w - 8);
  // Puts the grids side by side at their column widths and returns the first free x. Grids 196 and
  // 290 wide start at 2 and 200, and the result is 492. It has to be called again after any column
  // width changes.
  auto placeRow = [gridHeight](std::initializer_list<ui::DataGrid*> grids) {
    int x = 2;
    for (ui::DataGrid* g : grids) {
      g->setGeometry(x, kCaptionBand, GridWidthForColumns(*g), gridHeight);
      x += g->width() + 2;
    }
    return x;
  };
  // The description columns give way to the option column, never below
  // their caption.
  auto shareRest = [](ui::DataGrid& grid, std::initializer_list<int> columns, int rest) {
    // The rest is negative when the page is too narrow, and the columns then shrink. Two columns
    // of 100 with a rest of 81 become 140 each, the odd pixel being dropped; with a rest of -150
    // they would become 25 and are held at 40.
    const int each = rest / static_cast<int>(columns.size());
    for (int c : columns) grid.setColumnWidth(c, std::max(grid.columnWidth(c) + each, 40));
  };
  auto fitCaptions = [this] {
    for (const ColumnCaption& c : captions_) FitColumnsToCaption(c);
  };
  const QFontMetrics fm = fontMetrics();

  // The captions may widen columns, so they are fitted before placeRow takes the grid widths from
  // those columns.
  fitCaptions();

  // SPADEK
  LabelKierunek->adjustSize();
  LabelPrzebieg->adjustSize();
  int x = placeRow({DBGrid11, DBGrid1, DBGrid21});
  // The option column needs its widest word and both precision items; the
  // name column of the left grid gives up what it lacks.
  const int sideNeed = std::max({WidestWord(fm, LabelRG15->text()) + 4, WidestWord(fm, LabelODn->text()) + 4,
                                 RG15Strop->sizeHint().width() + 12,
                                 RGDec2->sizeHint().width() + RGDec3->sizeHint().width() + 16});
  // With 150 needed, a page of 700 and the grids ending at x 580, the room is 118 and the lack 32.
  // A name column of 80 would go to 48 but stops at 50, so 30 pixels are gained and the option
  // column gets 148.
  if (const int lack = sideNeed - (pageWidth - x - 2); lack > 0) {
    DBGrid11->setColumnWidth(1, std::max(50, DBGrid11->columnWidth(1) - lack));
    x = placeRow({DBGrid11, DBGrid1, DBGrid21});
  }
  // The minimum of 60 holds even when the grids leave less, in which case the option column runs
  // past the page width.
  int side = std::max(60, pageWidth - x - 2);
  // The returned height is the caption's height after wrapping, so the group box starts right
  // under it however many lines the text needs.
  const int titleHeight = PlaceWrappedLabel(*LabelRG15, x, 0, side);
  RG15->setGeometry(x, titleHeight, side, 3 * RG15Dno->height() + 8);
  RGDec->setGeometry(x, RG15->geometry().bottom() + 2, side, 40);
  RGDec2->adjustSize();
  RGDec3->adjustSize();
  RGDec3->move(RGDec2->geometry().right() + 4, RGDec2->y());
  DBGridODn->setGeometry(x, RGDec->geometry().bottom() + 4, 50, 24);
  PlaceWrappedLabel(*LabelODn, x, DBGridODn->geometry().bottom() + 2, side);

  // MATERIAŁ: the legend decides the option column's width.
  if (auto* legend = TabMaterial->findChild<QLabel*>("Legend21")) {
    int legendWidth = 0;
    for (const QString& line : legend->text().split(QLatin1Char('\n'))) legendWidth = std::max(legendWidth, fm.horizontalAdvance(line));
    side = legendWidth + 8;
    x = placeRow({DBGrid12, DBGrid2});
    // The space left by the grids and the option column goes to the description column. With a
    // page of 900, x at 710 and 130 for the options, the rest is 60 and a column of 420 becomes
    // 480. Fitting the captions again may widen columns, so the row is placed once more
    // afterwards.
    shareRest(*DBGrid2, {2}, pageWidth - x - side);
    fitCaptions();
    x = placeRow({DBGrid12, DBGrid2});
    // An earlier pass may have left line breaks in the caption. They are turned back into spaces
    // so that the text wraps afresh for the present width.
    const int boxHeight = WrapButton(*CB2101, CB2101->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), side);
    CB2101->move(x, 0);
    Edit21->setGeometry(x, boxHeight + 2, 60, 22);
    legend->setGeometry(x, Edit21->geometry().bottom() + 2, side, 5 * fm.height() + 4);
  }
  LabelShift->adjustSize();
  LabelShift->move(DBGrid2->x(), 1);

  // WYKOPY: the level field and its units decide the option column.
  if (auto* units = TabWykopy->findChild<QLabel*>("Units22")) {
    units->adjustSize();
    // The level field is 60 wide and its units start 64 to its right, so the column needs 64 plus
    // the width of the units and a margin of 4.
    side = 64 + units->width() + 4;
    x = placeRow({DBGrid13, DBGrid3});
    shareRest(*DBGrid3, {7, 8}, pageWidth - x - side);
    fitCaptions();
    x = placeRow({DBGrid13, DBGrid3});
    int y = 0;
    // Stacks the boxes from the top: each call moves y on by the wrapped height plus 2, so the
    // order of the calls is the order on the page. The level field between them adds its own 24.
    auto box = [&](QCheckBox* b) {
      const int height = WrapButton(*b, b->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), side);
      b->move(x, y);
      y += height + 2;
    };
    box(CB2102);
    Edit22->setGeometry(x, y, 60, 22);
    units->setGeometry(x + 64, y, units->width(), 22);
    y += 24;
    box(CB2103);
    box(CB2104);
    DBEditOOzn1->setGeometry(x, y, side, 22);
    DBEditOOzn2->setGeometry(x, y + 24, side, 22);
  }
  // The captions come last because they follow the final positions of the grids and columns.
  for (const ColumnCaption& c : captions_) PlaceColumnCaption(c, kCaptionLine);
}

// --- lifecycle hooks -------------------------------------------------------------

void TFormOdcinki::ShowDescriptionVariant() {
  showDescriptions();
  MarkAutoValues();
}

void TFormOdcinki::PrepareSheet() {
  app_.state.ViewRegenerationHeld = 0;
  // The precision in force (the start-up reads the last run's choice).
  (app_.ElevationDecimals == 3 ? RGDec3 : RGDec2)->setChecked(true);
  // The filter depends on the active page and on rememberedMb, which the key functions also reach
  // through memory_. It is applied before the focus is set, since FocusSheetGrid ends by reading
  // the current record and field.
  ApplySegmentSheetFilter(app_.dm->Wykopy, *app_.dp, ActiveSheet(), memory_.rememberedMb);
  FocusSheetGrid();
  Host().BindDescriptionFields();
  LoadSegmentOptionControls();
  ShowConnection();
  showDescriptions();
}

void TFormOdcinki::PreparePage() {
  // A change of page needs the filter and focus of the new page; the options and connection
  // captions are common to the sheet and are not loaded again here.
  ApplySegmentSheetFilter(app_.dm->Wykopy, *app_.dp, ActiveSheet(), memory_.rememberedMb);
  FocusSheetGrid();
}

int TFormOdcinki::ActivePageNumber() const {
  return SegmentSheetNumber(static_cast<SegmentSheet>(PageControl1->currentIndex()));
}

void TFormOdcinki::AfterRefresh() {
  // The editable grids are detached and bound again so that they start anew on the refreshed
  // table. The side grids keep their binding.
  for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3}) {
    g->setDataSource(nullptr);
    g->setDataSource(&app_.dm->DSWykopy);
  }
  ShowConnection();
  showDescriptions();
  MarkAutoValues();
}

bool TFormOdcinki::FillHelpPage(int pageNumber, HelpPage& page) {
  // Help pages 12, 13 and 14 stand for the three sheets in tab order. For another number the page
  // is left untouched and the caller gets false.
  if (pageNumber < 12 || pageNumber > 14) return false;
  const auto sheet = static_cast<SegmentSheet>(pageNumber - 12);
  const SegmentHelpTexts help = SegmentHelp(sheet, CellContext().joinedProfile);
  page.title = help.title;
  const int pageTop = kTopArea + PageControl1->tabBar()->height();
  const int records = app_.dm->Wykopy.isOpen() ? app_.dm->Wykopy.recordCount() : 0;
  const int a = SegmentHelpTargetY(records, pageTop + kCaptionBand + kGridRowHeight, height());
  // Labels for targets in the grid go under the row while it lies at 200 or higher up, and above
  // it otherwise. With a = 150 a label at distance 20 stands at 170, with a = 260 at 240.
  const bool below = a <= 200;
  // The same index picks the help text and the callout, so the calls below must follow the order
  // of the texts in SegmentHelp.
  auto at = [&](int i, int x, int targetY, int labelY) {
    page.callouts[static_cast<std::size_t>(i)] = {help.texts[static_cast<std::size_t>(i)], x, targetY, labelY};
  };
  switch (sheet) {
    case SegmentSheet::Slope: {
      const int grid = DBGrid1->x();
      at(0, LabelPrzebieg->x() + 40, pageTop + 8, pageTop + 60);
      at(1, grid + 28, pageTop + kCaptionBand + 10, below ? a + 20 : a - 20);
      at(2, grid + 28, a, below ? a + 50 : a - 50);
      at(3, grid + 80, a, below ? a + 20 : a - 20);
      at(4, grid + 130, a, below ? a + 80 : a - 80);
      at(5, -(grid + 200), a, below ? a + 50 : a - 50);
      at(6, -(grid + 270), a, below ? a + 20 : a - 20);
      break;
    }
    case SegmentSheet::Material:
      for (int i = 0; i < 4; ++i) at(i, -(DBGrid2->x() + 300), pageTop + 60 + 24 * i, pageTop + 60 + 24 * i);
      break;
    case SegmentSheet::Trench: {
      const int grid = DBGrid3->x();
      at(0, DBGrid13->x() + 40, pageTop + 50, pageTop + 110);
      at(1, grid + 22, pageTop + 50, pageTop + 140);
      at(2, -(CB2102->x()), pageTop + 10, pageTop + 10);
      at(3, -(Edit22->x()), pageTop + 33, pageTop + 40);
      at(4, -(DBEditOOzn1->x()), pageTop + 103, pageTop + 120);
      at(5, grid + 160, pageTop + 50, pageTop + 170);
      break;
    }
  }
  return true;
}

// --- what the main window asks -----------------------------------------------------

void TFormOdcinki::SelectPage(int page) {
  if (page < 0 || page >= PageControl1->count()) return;
  // setCurrentIndex emits nothing when the page is already current, so the page's preparation is
  // then started directly. An index out of range is ignored.
  if (page == PageControl1->currentIndex()) PageControl1Change();
  else PageControl1->setCurrentIndex(page);
}

void TFormOdcinki::RepaintSheetGrids() {
  for (ui::DataGrid* g : {DBGrid11, DBGrid1, DBGrid21, DBGrid12, DBGrid2, DBGrid13, DBGrid3}) g->repaintGrid();
}

ui::DataGrid* TFormOdcinki::EditableGrid(SegmentSheet sheet) const {
  switch (sheet) {
    case SegmentSheet::Slope: return DBGrid1;
    case SegmentSheet::Material: return DBGrid2;
    case SegmentSheet::Trench: return DBGrid3;
  }
  return DBGrid1;
}

void TFormOdcinki::FocusSheetGrid() {
  const SegmentSheet sheet = ActiveSheet();
  // WYKOPY keeps the focus where it is on its page.
  if (sheet != SegmentSheet::Trench || !TabWykopy->isAncestorOf(QApplication::focusWidget()))
    EditableGrid(sheet)->setFocus();
  // Runs after the focus has moved, so that the edit code is taken with the right grid in place.
  MarkAutoValues();
}

void TFormOdcinki::MarkAutoValues() {
  showDescriptions();
  // EditCode follows the selected field on SPADEK alone and becomes 0 there when no numbered field
  // is selected. On the other pages this method leaves the last value.
  if (ActiveSheet() == SegmentSheet::Slope) app_.routeUpdate.EditCode = FocusedField();
}

void TFormOdcinki::LoadSegmentOptionControls() {
  // Controls not yet made load the options when they are.
  if (!PagesBuilt()) return;
  // Must stay alive until the last setText below: Edit21 and Edit22 react to textChanged, and
  // without the busy state loading would store both levels and redraw the profile.
  database::BusyScope busyScope(app_.state);
  // The member has the same name as the free function and hides it, so the full qualification is
  // needed to avoid calling itself.
  const SegmentOptionControls c =
      ::forms::LoadSegmentOptionControls(app_.drawingConfig, app_.dm->Projekty.field("N8").asFloat());
  // Without a joining item the buttons stay as they were. 0 selects dno, 1 oś and any other value
  // strop.
  if (c.joiningItem) (*c.joiningItem == 0 ? RG15Dno : *c.joiningItem == 1 ? RG15Os : RG15Strop)->setChecked(true);
  RG15->setEnabled(c.joiningEnabled);
  CB2101->setChecked(c.descriptionBits & segment_option_bits::MaterialOnBaseLine);
  CB2102->setChecked(c.descriptionBits & segment_option_bits::TrenchOnBaseLine);
  CB2103->setChecked(c.descriptionBits & segment_option_bits::WallThickness);
  CB2104->setChecked(c.descriptionBits & segment_option_bits::Line2PlusLength);
  Edit21->setText(qs(c.materialLevel));
  Edit22->setText(qs(c.trenchLevel));
}

void TFormOdcinki::SetTrenchPageVisible(bool visible) {
  PageControl1->setTabVisible(static_cast<int>(SegmentSheet::Trench), visible);
}

// --- SegmentsFormHost ------------------------------------------------------------------

void TFormOdcinki::SelectSheet(SegmentSheet sheet) {
  // The tab control signals the change within setCurrentIndex, so the flag is needed just around
  // that call. Unlike SelectPage, this skips PageControl1Change, and the sheet number and focus
  // are therefore set here.
  selectingSheet_ = true;
  PageControl1->setCurrentIndex(static_cast<int>(sheet));
  selectingSheet_ = false;
  SetSheetNumber();
  EditableGrid(sheet)->setFocus();
}

void TFormOdcinki::FocusField(int fieldNumber) {
  // A sheet never shown has no cursor to move.
  if (!PagesBuilt()) return;
  ui::DataGrid* grid = EditableGrid(ActiveSheet());
  // The column is selected even while the form is hidden, but the focus moves only when the field
  // exists in the grid and the form is visible.
  if (grid->setSelectedField(sf::Name(fieldNumber)) && isVisible()) grid->setFocus();
}

int TFormOdcinki::FocusedField() {
  const db::Field* f = EditableGrid(ActiveSheet())->selectedField();
  return f ? fieldNumber(f->name()) : 0;
}

void TFormOdcinki::RepaintSideGrids() {
  DBGrid11->repaintGrid();
  DBGrid21->repaintGrid();
}

void TFormOdcinki::ToggleAutoAdvance() { Host().ToggleAutoAdvance(SheetKind::Segments); }

bool TFormOdcinki::RouteFormVisible() {
  // A missing link or a null result counts as the route form not being visible.
  database::SheetForms* sheets = links_.Sheets ? links_.Sheets() : nullptr;
  return sheets && sheets->SheetVisible(database::SheetForm::Route);
}

SegmentSheetContext TFormOdcinki::CellContext() {
  // The context is put together again at each call, so a switch such as the precision or outlet
  // editing shows at the next repaint without being passed on. The type letter "K" means the
  // profile is taken as running from its end.
  db::Dataset& profile = app_.dm->Profile;
  const bool fromEnd = database::TypeLetterOf(profile, app_.drawingConfig.optionFlags) == "K";
  SegmentSheetContext c = ReadSegmentSheetContext(profile, app_.dm->Projekty, fromEnd);
  c.decimals = RGDec3->isChecked() ? 3 : 2;
  c.outletEditing = CBEdycja->isChecked();
  c.showAutoValues = Host().ShowAutoValues();
  c.formActive = FormIsActive();
  return c;
}

bool TFormOdcinki::ConfirmCopyDown() { return Host().ConfirmCopyDown(); }
bool TFormOdcinki::ConfirmCopyUp() { return Host().ConfirmCopyUp(); }

void TFormOdcinki::SelectAllProfilesRange() {
  app_.computationStatus.SelectComputationRange(false);
  if (links_.RangeAllClick) links_.RangeAllClick();
}

void TFormOdcinki::RecomputeProfileAfterCopy() {
  if (links_.RecomputeProfileAfterCopy) links_.RecomputeProfileAfterCopy();
}

void TFormOdcinki::Edycja1Click() { CBEdycja->setChecked(!CBEdycja->isChecked()); }

// --- painting ----------------------------------------------------------------------------

void TFormOdcinki::drawEditableCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                                    const ui::DrawCellState& state) {
  const int field = fieldNumber(grid.columnField(column));
  SegmentSheetContext c = CellContext();
  // The grid's own state replaces the form's answer from CellContext, so the activity used for the
  // look is the one the grid is painting with.
  c.formActive = state.formActive;
  const bool current = state.selected && state.focused;
  // No row is passed on: the record is read from Wykopy where it stands, so the grid must have the
  // row being painted there during this callback. drawSideCell relies on the same.
  const SegmentRecord r = ReadSegmentRecord(app_.dm->Wykopy);
  if (&grid == DBGrid3) {
    DrawCellLook(painter, rect, TrenchCell(r, c, field, current));
    return;
  }
  const SegmentCellLook look = SegmentCell(r, c, field, current);
  DrawCellLook(painter, rect, look.look);
  if (look.rightPart) {
    // The second part is painted over the right side of the cell. In a cell 84 wide it starts at
    // 42 plus the offset, and its right edge stays that of the cell.
    QRect part = rect;
    part.setLeft(rect.left() + rect.width() / 2 + kSlopeRightPartOffset);
    DrawCellLook(painter, part, *look.rightPart);
  }
}

void TFormOdcinki::drawSideCell(ui::DataGrid& grid, SegmentSheet sheet, QPainter& painter, const QRect& rect,
                                int column) {
  // A side grid never has the focus, so the current row is found by comparing the row under the
  // cell's centre with the grid's current row.
  const bool currentRow = grid.rowAt(rect.center().y()) == grid.currentRowIndex();
  const SegmentRecord r = ReadSegmentRecord(app_.dm->Wykopy);
  DrawCellLook(painter, rect, SegmentSideCell(r, CellContext(), sheet, sideColumnName(grid.columnField(column)), currentRow));
}

// --- helpers ---------------------------------------------------------------------------------

SegmentKeyContext TFormOdcinki::keyContext() {
  // The values are matched by position, so their order must follow the members of
  // SegmentKeyContext. The last one hands over this form as the host that the key functions call
  // back.
  return {app_.dm->Wykopy, app_.dm->Profile, app_.dm->Trasa, *app_.dp, app_.state, app_.routeUpdate,
          app_.computationStatus, *this};
}

void TFormOdcinki::jumpToField(SegmentDescriptionEdit edit) {
  const SheetField target = DescriptionEditTarget(edit);
  ResetSheetChangeCount();
  // The page comes first, because its change handler runs even when the page is already current
  // and may set the focus itself. The wanted column is selected after that, so it is what remains.
  SelectPage(static_cast<int>(target.sheet));
  ui::DataGrid* grid = EditableGrid(target.sheet);
  grid->setSelectedField(sf::Name(target.field));
  grid->setFocus();
}

void TFormOdcinki::showDescriptions() {
  if (!PagesBuilt()) return;
  db::Dataset& w = app_.dm->Wykopy;
  // With no segment to show, the texts are cleared so that the last one does not remain; the
  // colours stay until the next record is shown.
  if (!w.isOpen() || w.isEmpty()) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(DBEditODn), static_cast<QLineEdit*>(DBEditOzn2),
                         static_cast<QLineEdit*>(DBEditOOzn1), static_cast<QLineEdit*>(DBEditOOzn2)})
      e->clear();
    return;
  }
  const auto wersja = static_cast<std::int32_t>(app_.dm->Projekty.field("N4").asInteger());
  // The texts of a variant lie two field numbers after those of the variant before. With v = 1 the
  // fields read are Text2 + 2, OText1 + 2 and OText1 + 3; the pipe size has one field for all
  // variants.
  const int v = DescriptionVariant(wersja);
  DBEditODn->setText(qs(w.field(sf::Name(sf::ODnAuto)).asString()));
  DBEditOzn2->setText(qs(ScreenText(w.field(sf::Name(sf::Text2 + 2 * v)).asString())));
  DBEditOOzn1->setText(qs(ScreenText(w.field(sf::Name(sf::OText1 + 2 * v)).asString())));
  DBEditOOzn2->setText(qs(ScreenText(w.field(sf::Name(sf::OText1 + 1 + 2 * v)).asString())));
  const SegmentRecord r = ReadSegmentRecord(w);
  DBEditODn->setStyleSheet(editStyle(PipeSizeEditColours(r)));
  DBEditOzn2->setStyleSheet(editStyle(Line2EditColours(r, wersja)));
}

void TFormOdcinki::ShowConnection() {
  db::Dataset& profile = app_.dm->Profile;
  // Without a profile the labels keep what they last showed.
  if (!profile.isOpen() || profile.isEmpty()) return;
  const database::ProfileConnectionSummary s =
      database::BuildProfileConnection(*app_.dp, profile, app_.drawingConfig.optionFlags);
  LabelProfil1->setText(qs(s.connectionCaption));
  // The two flags add their parts independently. With N1 = 3, N6 = 2 and N7 = 1 the label reads
  // 3.2.1 when both are set, 3.2 with the first alone and 3.1 with the second alone.
  std::string number = profile.field("N1").asString();
  if (s.dataLabelsVisible && (*s.dataLabelsVisible)[0]) number += "." + profile.field("N6").asString();
  if (s.dataLabelsVisible && (*s.dataLabelsVisible)[1]) number += "." + profile.field("N7").asString();
  LabelProfilNr->setText(qs(number));
  LabelPrzebieg->setText(qs(s.runCaption));
  LabelORC2->setText(qs(s.startLevelCaption));
  LabelORC4->setText(qs(s.endLevelCaption));
}

void TFormOdcinki::storeDescriptionBits(bool recompute) {
  if (busy()) return;
  // The four switches share one stored word, so it is built from all the boxes and not just from
  // the one clicked; a bit left out here would be stored as switched off.
  std::int32_t word = 0;
  if (CB2101->isChecked()) word |= segment_option_bits::MaterialOnBaseLine;
  if (CB2102->isChecked()) word |= segment_option_bits::TrenchOnBaseLine;
  if (CB2103->isChecked()) word |= segment_option_bits::WallThickness;
  if (CB2104->isChecked()) word |= segment_option_bits::Line2PlusLength;
  StoreOptionFlags(app_.dm->CfgDwgAll, app_.drawingConfig,
                   static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger()), kSegmentDescriptionRow,
                   word);
  if (recompute)
    if (links_.RecomputeAfterSettingChange) links_.RecomputeAfterSettingChange();
  regenerateProfile();
}

void TFormOdcinki::storeOptionValue(int row, const QLineEdit& edit) {
  if (busy()) return;
  StoreOptionValue(app_.dm->CfgDwgAll, app_.drawingConfig,
                   static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger()), row,
                   edit.text().toStdString());
  // The level affects the drawing only, so the view is redrawn without a recomputation. The text
  // goes to the store as typed, with no check of its form here.
  regenerateProfile();
}

// The descriptions' options show on the profile: the preview draws again
// where it stands.
void TFormOdcinki::regenerateProfile() { app_.views.RegenerateProfileView(0, 0, 0); }

bool TFormOdcinki::busy() const { return app_.state.BusyFlag != 0; }

}  // namespace forms
