/*
 * Shows the object table under two tabs and turns keys, buttons, catalogue calls and pasted points
 * into edits of the current record. The four grids hang on one data source and so share one
 * cursor; a listener on that source keeps the information strip in step. The constructor makes the
 * plain controls, while the grids follow in BuildLatePages(). The object group and the tab index
 * are the state most methods read: a new group goes through ApplyObjectFilter() and RGViewClick(),
 * a new tab through ArrangeTab(). The app's data module must outlive the form, whose destructor
 * takes the listener off it.
 */
#include "forms/ui/objects_form.h"

#include <optional>

#include "generators/profile_choice.h"

#include "forms/ui/grid_key_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include "computation/object_placement.h"
#include "computation/record_fields.h"
#include "database/data_modules.h"
#include "database/number_text.h"
#include "forms/object_copy.h"
#include "forms/object_keys.h"
#include "forms/object_record.h"
#include "forms/ui/cell_look_painter.h"
#include "forms/ui/text_fit.h"
#include "platform/text/typed_characters.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The grids stand at 65 pixels from the form's top.
constexpr int kGridTop = 65;
constexpr int kCaptionLine = 18;

// Gives the number behind the letter: "N15" gives 15, while "N" and "Typ" give -1. stoi throws
// when no digit follows or the number is too big, and that ends in -1 as well, which the callers
// treat as no field.
int FieldNumberOf(const std::string& name) {
  if (name.size() < 2 || (name[0] != 'N' && name[0] != 'n')) return -1;
  try {
    return std::stoi(name.substr(1));
  } catch (const std::exception&) {
    return -1;
  }
}

std::string F(int number) { return objfield::Name(number); }

// Sets both pairs of roles because a label draws with Window and WindowText, a line edit with Base
// and Text. Without the automatic fill a label would not show its background.
void Paint(QWidget* w, CellColor background, CellColor text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(background));
  p.setColor(QPalette::Base, ToQColor(background));
  p.setColor(QPalette::WindowText, ToQColor(text));
  p.setColor(QPalette::Text, ToQColor(text));
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// Clicks on the description edits open sheet OPIS on their line.
class ClickFilter : public QObject {
 public:
  // The parent owns the filter, so it is deleted together with the edit it watches.
  ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The press is passed on afterwards, so the edit still handles the click itself.
    if (event->type() == QEvent::MouseButtonPress) ui::RunGuarded([&] { onClick_(); });
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

TFormObiekty::TFormObiekty(windows::WindowContext& app, SheetHost& host, QWidget* parent)
    : SheetFormBase(host, SheetKind::Objects, "FormObiekty", parent), app_(app) {
  // The controls come first, since ArrangeTab() switches their visibility and fills the strip.
  buildControls();
  SetSheetTable(&app_.dm->Obiekty);
  ArrangeTab();
  // The information strip follows the current object, whoever moves or
  // changes it.
  db::DataSource::Listener strip;
  // A change made under the busy flag (a recomputation started in another
  // sheet) is shown once the work is over, so the strip never keeps values
  // the record no longer has.
  strip.dataChange = [this](db::Field*) {
    // A hidden sheet does no work here; PrepareSheet() fills the strip again through
    // ApplyObjectFilter() and ArrangeTab().
    if (!isVisible()) return;
    if (!app_.state.BusyFlag) {
      ui::RunGuarded([&] { MarkAutoValues(); });
      return;
    }
    // However many changes arrive while the flag is set, one pending timer stands for them all.
    if (stripRefreshPending_) return;
    stripRefreshPending_ = true;
    // A zero timer fires once control is back in the event loop. Bound to the form, it is dropped
    // if the form is deleted first.
    QTimer::singleShot(0, this, [this] {
      stripRefreshPending_ = false;
      // Both conditions are tested again, as the sheet may have been hidden meanwhile, or an event
      // loop run inside the work may have fired the timer early.
      if (isVisible() && !app_.state.BusyFlag) ui::RunGuarded([&] { MarkAutoValues(); });
    });
  };
  // Once the data source is gone there is nothing left to unregister from; 0 tells the destructor
  // so.
  strip.gone = [this] { stripListener_ = 0; };
  stripListener_ = app_.dm->DSObiekty.addListener(std::move(strip));
}

TFormObiekty::~TFormObiekty() {
  // The listener's callbacks hold this form's pointer, so it must be taken off before the form is
  // gone.
  if (stripListener_) app_.dm->DSObiekty.removeListener(stripListener_);
}

db::Dataset& TFormObiekty::objects() { return app_.dm->Obiekty; }

// The buttons take the width their captions need in the font in use; the
// two switches end where the sheet's expand button begins.
void TFormObiekty::placeCommandRow() {
  int x = TabControl1->geometry().right() + 6;
  for (QToolButton* b : {SBUzbrojenie, SBArmatura, SBElementy, SBBiblioteka}) {
    const int w = b->sizeHint().width();
    b->setGeometry(x, 2, w, 22);
    x += w + 3;
  }
  const int boxes = std::max(CBObiektyAll->sizeHint().width(), CBTrasa->sizeHint().width());
  const int expand = SBTop->sizeHint().width() + 8;
  // The switches keep to the right but never overlap the buttons. With a form 800 wide, expand 40
  // and boxes 150 they start at 800 - 40 - 150 - 4 = 606; if the buttons bring x to 620, they
  // start at 624.
  const int boxX = std::max(x + 4, width() - expand - boxes - 4);
  CBObiektyAll->setGeometry(boxX, 2, boxes, 20);
  CBTrasa->setGeometry(boxX, 22, boxes, 20);
}

void TFormObiekty::buildControls() {
  resize(kSheetWidth, 332);

  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName("TabControl1");
  TabControl1->addTab("OBIEKT");
  TabControl1->addTab("OPIS");
  TabControl1->setGeometry(5, 2, 160, 22);

  auto groupButton = [&](const char* name, const char* caption, int x) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setGeometry(x, 2, 90, 22);
    return b;
  };
  SBUzbrojenie = groupButton("SBUzbrojenie", "&Uzbrojenie", 175);
  SBArmatura = groupButton("SBArmatura", "&Armatura", 268);
  SBElementy = groupButton("SBElementy", "&Elementy", 361);
  SBUzbrojenie->setChecked(true);
  SBBiblioteka = new QToolButton(this);
  SBBiblioteka->setObjectName("SBBiblioteka");
  SBBiblioteka->setGeometry(460, 2, 150, 22);

  CBObiektyAll = new QCheckBox("&Filtrowanie obiektów", this);
  CBObiektyAll->setObjectName("CBObiektyAll");
  CBObiektyAll->setChecked(true);
  CBObiektyAll->setGeometry(620, 2, 170, 20);
  CBTrasa = new QCheckBox("Synchronizacja z trasą", this);
  CBTrasa->setObjectName("CBTrasa");
  CBTrasa->setEnabled(false);
  CBTrasa->setGeometry(620, 22, 170, 20);
  // Replaces the positions given to the row's buttons and switches above. UpdateLibraryButton()
  // calls it again after each new library caption, because that caption's width moves what stands
  // to its right.
  placeCommandRow();

  LabelLokalizacja = new QLabel("Lokalizacja", this);
  LabelLokalizacja->setGeometry(5, 46, 70, 16);
  CBKontynuacja = new QCheckBox("&Powtórzenie poprzedniego węzła", this);
  CBKontynuacja->setObjectName("CBKontynuacja");
  CBKontynuacja->setGeometry(80, 44, 230, 20);
  LabelRC1 = new QLabel(this);
  LabelRC1->setGeometry(440, 46, 55, 16);
  LabelRC2 = new QLabel(this);
  LabelRC2->setGeometry(495, 46, 55, 16);
  LabelDn = new QLabel(this);
  LabelDn->setGeometry(550, 46, 60, 16);

  RBPlan = new QRadioButton("Plan", this);
  RBPlan->setObjectName("RBPlan");
  RBProfil = new QRadioButton("Profil", this);
  RBProfil->setObjectName("RBProfil");
  RBProfil->setChecked(true);
  // A group of their own: as siblings of the group buttons, which are
  // exclusive too, the group button pressed took the view's check away.
  auto* view = new QButtonGroup(this);
  view->addButton(RBPlan);
  view->addButton(RBProfil);
  RBPlan->setGeometry(175, 44, 60, 18);
  RBProfil->setGeometry(235, 44, 60, 18);
  LabelPolozenie = new QLabel("Położenie tekstu:", this);
  LabelPolozenie->setGeometry(420, 28, 120, 16);
  const char* units[] = {"[m]", "[cm]", "[cm]"};
  for (int i = 0; i < 3; ++i) {
    LabelUnits[static_cast<std::size_t>(i)] = new QLabel(units[i], this);
    LabelUnits[static_cast<std::size_t>(i)]->setGeometry(420 + 55 * i, 46, 50, 16);
  }

  // The information strip, read-only over the current object.
  auto info = [&](const char* name, int x, int w, int y = 24) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 18);
    return l;
  };
  InfoMb = info("InfoMb", 5, 70);
  InfoStat = info("InfoStat", 78, 45);
  InfoTyp = info("InfoTyp", 125, 70);
  InfoRodz = info("InfoRodz", 197, 60);
  InfoMat = info("InfoMat", 259, 50);
  InfoDn = info("InfoDn", 311, 45);
  InfoDw = info("InfoDw", 358, 45);
  LabelRN1 = info("LabelRN1", 405, 35);
  InfoRN1 = info("InfoRN1", 440, 45);
  InfoK3 = info("InfoK3", 487, 60);
  InfoRC3 = info("InfoRC3", 549, 65, 308);
  InfoRC1 = info("InfoRC1", 616, 65, 308);
  InfoRC2 = info("InfoRC2", 683, 65, 308);
  DBOpis1 = new QLineEdit(this);
  DBOpis1->setObjectName("DBOpis1");
  DBOpis1->setReadOnly(true);
  DBOpis1->setGeometry(5, 308, 265, 20);
  DBOpis2 = new QLineEdit(this);
  DBOpis2->setObjectName("DBOpis2");
  DBOpis2->setReadOnly(true);
  DBOpis2->setGeometry(275, 308, 265, 20);
  // The tab is changed first: DBGrid2 is hidden under the other tab, and FocusVisibleGrid() gives
  // the focus to a grid that can be seen.
  DBOpis1->installEventFilter(new ClickFilter(DBOpis1, [this] {
    ResetSheetChangeCount();
    SelectSheet(ObjectSheet::Description);
    FocusVisibleGrid();
    DBGrid2->setSelectedField(F(objfield::Ozn1));
  }));
  DBOpis2->installEventFilter(new ClickFilter(DBOpis2, [this] {
    ResetSheetChangeCount();
    SelectSheet(ObjectSheet::Description);
    FocusVisibleGrid();
    DBGrid2->setSelectedField(F(objfield::Ozn2));
  }));

  EditXY = new QLineEdit(this);
  EditXY->setObjectName("EditXY");
  EditXY->setGeometry(5, 44, 400, 20);
  EditXY->hide();

  // The hidden menu of the form's shortcuts holds the Alt+letters of the
  // group buttons and the check boxes: their captions' own mnemonics would
  // make each key ambiguous.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{SBUzbrojenie, SBArmatura, SBElementy,
                                                                     CBObiektyAll, CBKontynuacja})
    b->setShortcut(QKeySequence());
  auto shortcut = [&](const char* name, const QKeySequence& keys, std::function<void()> run) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(keys);
    // The keys work while the focus is in this form or one of its children, so other sheets can
    // use the same letters.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { ui::RunGuarded(run); });
    return a;
  };
  Uzbr1 = shortcut("Uzbr1", QKeySequence(Qt::ALT | Qt::Key_U), [this] { SelectGroup(ObjectGroup::Utilities); });
  Armatura1 = shortcut("Armatura1", QKeySequence(Qt::ALT | Qt::Key_A), [this] { SelectGroup(ObjectGroup::Fittings); });
  Elementy1 = shortcut("Elementy1", QKeySequence(Qt::ALT | Qt::Key_E), [this] { SelectGroup(ObjectGroup::Elements); });
  Bloki1 = shortcut("Bloki1", QKeySequence(Qt::ALT | Qt::Key_L), [] {});
  Bloki1->setEnabled(false);
  PowtPZ1 = shortcut("PowtPZ1", QKeySequence(Qt::ALT | Qt::Key_P), [this] { CBKontynuacja->toggle(); });
  // click() and not toggle(): the filter is applied from the clicked signal, which toggle() and
  // setChecked() do not send.
  Filtr1 = shortcut("Filtr1", QKeySequence(Qt::ALT | Qt::Key_F), [this] { CBObiektyAll->click(); });
  MenuXY1 = shortcut("MenuXY1", QKeySequence(Qt::ALT | Qt::Key_X), [this] { MenuXY1Click(); });

  connect(TabControl1, &QTabBar::currentChanged, this, [this](int) { ui::RunGuarded([&] { TabControl1Change(); }); });
  connect(SBUzbrojenie, &QToolButton::clicked, this,
          [this] { ui::RunGuarded([&] { SelectGroup(ObjectGroup::Utilities); }); });
  connect(SBArmatura, &QToolButton::clicked, this, [this] { ui::RunGuarded([&] { SelectGroup(ObjectGroup::Fittings); }); });
  connect(SBElementy, &QToolButton::clicked, this, [this] { ui::RunGuarded([&] { SelectGroup(ObjectGroup::Elements); }); });
  connect(SBBiblioteka, &QToolButton::clicked, this, [this] { ui::RunGuarded([&] { SBBibliotekaClick(); }); });
  connect(CBObiektyAll, &QCheckBox::clicked, this, [this] {
    ui::RunGuarded([&] {
      ApplyObjectFilter();
      Host().RefreshSheetCaptions();
    });
  });
  // One connection serves both buttons. They exclude each other, so RBPlan toggles whichever of
  // the two is chosen.
  connect(RBPlan, &QRadioButton::toggled, this, [this](bool) { ui::RunGuarded([&] { RGViewClick(); }); });
  connect(EditXY, &QLineEdit::textChanged, this, [this](const QString&) { ui::RunGuarded([&] { EditXYChange(); }); });
  // Sent on Enter and when the edit loses the focus, so leaving the edit puts it away. The flag
  // skips this while pastePlacedPoint() is itself hiding and clearing the edit.
  connect(EditXY, &QLineEdit::editingFinished, this, [this] {
    if (!editXYBusy_) EditXY->hide();
  });
}

// The sheet is closed at start-up: its grids and their popup menu are
// built when it first shows or when one of them is first reached, in the
// arrangement of the sheet chosen meanwhile.
void TFormObiekty::BuildLatePages() {
  {
    const ui::DataGridLayoutBatch gridLayout;
    auto grid = [&](const char* name, int x, int w) {
      auto* g = new ui::DataGrid(this);
      g->setObjectName(name);
      // The height is 332 - 65 - 30 = 237, so the grids end at 302, just above the description
      // edits at 308.
      g->setGeometry(x, kGridTop, w, 332 - kGridTop - 30);
      return g;
    };
    DBGrid1 = grid("DBGrid1", 5, 590);
    DBGrid12 = grid("DBGrid12", 597, 168);
    DBGrid11 = grid("DBGrid11", 767, 28);
    DBGrid2 = grid("DBGrid2", 5, 790);

    SchowekRekordu = new QMenu(this);
    SchowekRekordu->setObjectName("SchowekRekordu");
    Kopiuj1 = SchowekRekordu->addAction("Kopiuj wiersz");
    Wklej1 = SchowekRekordu->addAction("Wklej wiersz");
    Wklej1->setEnabled(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      // Run before exec(), which blocks until the menu closes, so the hint about the copied record
      // shows while the user chooses.
      ui::RunGuarded([&] { SchowekRekorduPopup(); });
      // Qt gives the position in viewport coordinates for scroll areas, hence the mapping from the
      // viewport and not from the grid.
      SchowekRekordu->exec(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(Kopiuj1, &QAction::triggered, this, [this] { ui::RunGuarded([&] { Kopiuj1Click(); }); });
    connect(Wklej1, &QAction::triggered, this, [this] { ui::RunGuarded([&] { Wklej1Click(); }); });
    bindGrids();
  }
  // bindGrids() leaves the three position columns untitled and all on one field; this call gives
  // them their real fields. PagesBuilt() has to answer true by now, since RGViewClick() returns
  // early otherwise.
  RGViewClick();
  arrangeGrids(Sheet() == ObjectSheet::Object);
}

// Gives the grids their columns, then the shared data source, then their handlers. The two side
// grids are read-only and get no key or click handlers.
void TFormObiekty::bindGrids() {
  // Editable location and data columns.
  DBGrid1->addColumn(F(objfield::Mb), "[mb]", 55, Qt::AlignRight);
  DBGrid1->addColumn(F(objfield::Pkt), "PZ", 50);
  DBGrid1->addColumn(F(objfield::Odl), "Odl.", 40, Qt::AlignRight);
  const int status = DBGrid1->addColumn(F(objfield::Stat), "Status", 50);
  DBGrid1->setColumnPickList(status, StatusPickList(), StatusWords());
  DBGrid1->addColumn(F(objfield::Typ), "Typ", 80);
  DBGrid1->addColumn(F(objfield::Rodz), "Rodz.", 70);
  DBGrid1->addColumn(F(objfield::Mat), "Ozn", 55);
  DBGrid1->addColumn(F(objfield::RC1), "[m]", 55, Qt::AlignRight);
  DBGrid1->addColumn(F(objfield::RC2), "[m]", 55, Qt::AlignRight);
  DBGrid1->addColumn(F(objfield::Dn), "[mm,m]", 45, Qt::AlignRight);

  DBGrid12->addColumn(F(objfield::ID), "-", 18);
  DBGrid12->addColumn(F(objfield::RTp), "Rz. t.", 45);
  DBGrid12->addColumn(F(objfield::RN4), "Rz. s.", 45);
  DBGrid12->addColumn(F(objfield::RN1), "Zagł.", 40);
  DBGrid12->addColumn(F(objfield::RN2), "Dn", 35);
  DBGrid12->addColumn(F(objfield::K3), "Ods.", 40);
  DBGrid12->setGridReadOnly(true);
  DBGrid11->addColumn(F(objfield::OID), "...", 26);
  DBGrid11->setGridReadOnly(true);

  DBGrid2->setColumnPickList(DBGrid2->addColumn(F(objfield::Dw), "Tabela", 50), TablePickList());
  DBGrid2->addColumn(F(objfield::Ozn1), "Opis 1", 250);
  DBGrid2->addColumn(F(objfield::Ozn2), "Opis 2", 250);
  // These are columns 3 to 5, after Dw, Ozn1 and Ozn2. The unit labels below and RGViewClick()
  // address them by those numbers, so a column added before them must shift both.
  for (int i = 0; i < 3; ++i) DBGrid2->addColumn(F(objfield::OMb), "", 55, Qt::AlignRight);
  // The units stand over the position columns they measure, their caption
  // before them on the same line (the switches of the command row are above).
  for (int i = 0; i < 3; ++i)
    PlaceColumnCaption({LabelUnits[static_cast<std::size_t>(i)], DBGrid2, 3 + i, 3 + i}, kCaptionLine);
  // The label is fitted to its text first, because its width decides where it must start to end 2
  // pixels before the first unit.
  LabelPolozenie->adjustSize();
  LabelPolozenie->move(LabelUnits[0]->x() - LabelPolozenie->width() - 2, LabelUnits[0]->y());

  for (int n : {objfield::Mb, objfield::Odl}) DBGrid1->setColumnDisplayText(DBGrid1->columnOfField(F(n)), numberText(n));
  for (ui::DataGrid* g : {DBGrid1, DBGrid12, DBGrid11, DBGrid2}) g->setDataSource(&app_.dm->DSObiekty);

  for (ui::DataGrid* g : {DBGrid1, DBGrid2}) {
    g->onDrawColumnCell = [this, g](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
      drawObjectCell(*g, p, r, column, s);
    };
    g->onKeyDown = [this, g](QKeyEvent& e, bool& handled) { gridKeyDown(*g, e, handled); };
    g->onConfirmDelete = [this] { return Host().ConfirmRowDelete(); };
    g->onKeyUp = [this](QKeyEvent&) { gridKeyUp(); };
    g->onCellClick = [this](int) {
      MarkAutoValues();
      rememberCurrent();
    };
    RegisterEditableGrid(g, [this, g] {
      // Set to null first, so the grid is attached anew and not merely handed the source it
      // already has.
      g->setDataSource(nullptr);
      g->setDataSource(&app_.dm->DSObiekty);
    });
  }
  for (ui::DataGrid* g : {DBGrid12, DBGrid11}) {
    g->onDrawColumnCell = [this, g](QPainter& p, const QRect& r, int column, const ui::DrawCellState&) {
      drawSideCell(*g, p, r, column);
    };
    RegisterEditableGrid(g, [this, g] {
      g->setDataSource(nullptr);
      g->setDataSource(&app_.dm->DSObiekty);
    });
  }
}

// The returned function outlives this call, so the field number is copied into it. It formats from
// the whole record of the field's dataset, not from the field alone.
ui::DataGrid::DisplayText TFormObiekty::numberText(int field) {
  return [field](db::Field& f) { return qs(ObjectNumberText(f.dataset(), field)); };
}

// Gathers what the cell drawing and the automatic values need from the project, the profile and
// the form. A closed or empty project or profile table leaves the matching members at their
// defaults.
ObjectCellContext TFormObiekty::CellContext(bool formActive) const {
  ObjectCellContext c;
  // The cast is there because this method is const and the call goes through the form's non-const
  // Host().
  c.showAutoValues = const_cast<TFormObiekty*>(this)->Host().ShowAutoValues();
  c.formActive = formActive;
  c.group = group_;
  c.config = &app_.drawingConfig;
  db::Dataset& projekty = app_.dm->Projekty;
  if (projekty.isOpen() && !projekty.isEmpty()) {
    c.projectWersja = static_cast<std::int32_t>(projekty.field("N4").asInteger());
    c.levelsAtPipeAxis = projekty.field("N13").asFloat() >= 1;
    c.projectClearance = projekty.field("N22").asFloat();
  }
  db::Dataset& profile = app_.dm->Profile;
  // Metres of chainage per millimetre of the profile drawing: the profile's
  // own horizontal scale where it has one, else the project's.
  if (projekty.isOpen() && !projekty.isEmpty()) {
    const double x = projekty.field("N15").asFloat();
    const bool own = profile.isOpen() && !profile.isEmpty() && !profile.field("N21").isNull();
    // The project's scale is divided by 1000, so 500 gives 0.5. A value below 1, such as an unset
    // 0, falls back to 0.1, the same as a scale of 100.
    c.profileDrawingFactorX = generators::ProfileDrawingFactorX(
        own ? std::optional<double>(profile.field("N21").asFloat()) : std::nullopt, x < 1 ? 0.1 : x / 1000);
  }
  // A null N22 is told apart from a clearance of 0: null leaves the profile's clearance unset.
  if (profile.isOpen() && !profile.isEmpty() && !profile.field("N22").isNull())
    c.profileClearance = profile.field("N22").asFloat();
  return c;
}

// The record is read from the grid's dataset, which is taken to stand on the row being painted. A
// column without a numbered field is left undrawn.
void TFormObiekty::drawObjectCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                                  const ui::DrawCellState& state) {
  const int field = FieldNumberOf(grid.columnField(column));
  db::Dataset* ds = grid.dataset();
  if (field < 0 || !ds) return;
  const ObjectRecord record = ReadObjectRecord(*ds);
  // A selected cell counts as selected only while its grid has the focus.
  DrawCellLook(painter, rect, DrawObjectCell(record, field, state.selected && state.focused,
                                             CellContext(state.formActive)));
}

void TFormObiekty::drawSideCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column) {
  const int field = FieldNumberOf(grid.columnField(column));
  db::Dataset* ds = grid.dataset();
  if (field < 0 || !ds) return;
  // The side grid's draw state is not passed in, so the row is found from the middle of the cell
  // and compared with the current one. The marking therefore does not depend on the focus.
  const bool currentRow = grid.rowAt(rect.center().y()) == grid.currentRowIndex();
  DrawCellLook(painter, rect, DrawObjectSideCell(ReadObjectRecord(*ds), field, currentRow));
}

// Goes by the chosen tab and not by visibility, so it gives the right grid while the form is
// hidden too.
ui::DataGrid& TFormObiekty::visibleGrid() { return Sheet() == ObjectSheet::Object ? *DBGrid1 : *DBGrid2; }

// Gives -1 when the grids are not built, no field is selected or the field has no number.
int TFormObiekty::selectedFieldNumber() {
  if (!PagesBuilt()) return -1;
  db::Field* f = visibleGrid().selectedField();
  return f ? FieldNumberOf(f->name()) : -1;
}

void TFormObiekty::FocusField(int fieldNumber) {
  // A sheet never shown has no cursor to move.
  if (!PagesBuilt()) return;
  ui::DataGrid& grid = visibleGrid();
  // The column is selected even in a hidden form; the focus is taken only when the selection
  // succeeded and the form can be seen.
  if (grid.setSelectedField(F(fieldNumber)) && isVisible()) grid.setFocus();
}

// Collects the state into ObjectKeyState, lets DecideObjectKey() choose and carries the decision
// out: strip, tab, arrangement, then the action. The field is read before a possible change of
// tab, so an action concerns the column the key was pressed in.
void TFormObiekty::gridKeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  NoteGridKey(event.key());
  db::Dataset& ds = objects();
  if (!ds.isOpen()) return;
  ObjectKeyState s;
  s.sheet = Sheet();
  s.field = selectedFieldNumber();
  s.editing = ds.isEditing();
  s.hasRecords = !ds.isEmpty();
  // Rows count from 0: in a grid of 5 rows the current row 3 has a next one (4 < 5), row 4 has
  // none.
  s.hasNextRecord = grid.currentRowIndex() + 1 < grid.rowCount();
  const ObjectKeyDecision d = DecideObjectKey(GridKeyPressOf(event), s);
  if (d.refreshStrip) {
    MarkAutoValues();
    UpdateObjectColumnCaptions();
  }
  if (d.selectSheet) {
    // Without the blocker the tab change would run all of TabControl1Change(); here the decision
    // says which of its steps are wanted.
    const QSignalBlocker quiet(TabControl1);
    TabControl1->setCurrentIndex(static_cast<int>(*d.selectSheet));
    SetSheetNumber();
  }
  if (d.rearrange) {
    UpdateLibraryButton();
    ArrangeTab();
    FocusVisibleGrid();
  }
  // A key that changed the tab counts as used up even when the decision does not mark it consumed.
  handled = d.consumed || d.selectSheet.has_value();
  if (d.action == ObjectKeyAction::None) return;
  // An open editor may hold text the record does not have yet. It is committed before the action
  // reads or replaces the value, so it cannot overwrite the result later.
  if (grid.isEditorOpen()) grid.commitEditor();
  switch (d.action) {
    case ObjectKeyAction::ToggleAutoValue:
      ToggleObjectAutoValue(ds, s.field, CellContext(FormIsActive()));
      break;
    case ObjectKeyAction::SetStatus:
      SetObjectStatus({ds, app_.state, *this, views_}, d.word);
      break;
    case ObjectKeyAction::SetLevelReference:
      SetLevelReference(ds, s.field, d.word, group_);
      break;
    case ObjectKeyAction::CopyValue:
      // The two questions go in as callbacks, which leaves it to the copying to ask them.
      CopyObjectValue({ds, app_.state, [this] { return Host().ConfirmCopyDown(); },
                       [this] { return Host().ConfirmCopyUp(); }},
                      s.field, d.copy);
      break;
    case ObjectKeyAction::CatalogueShortcut:
      CatalogueShortcut(s.field, GridKeyPressOf(event));
      break;
    case ObjectKeyAction::ToggleAutoAdvance:
      Host().ToggleAutoAdvance(SheetKind::Objects);
      break;
    case ObjectKeyAction::None:
      break;
  }
  grid.repaintGrid();
}

void TFormObiekty::gridKeyUp() {
  // While a record is being edited the strip, the remembered number and the captions stay as they
  // are.
  if (!objects().isOpen() || objects().isEditing()) return;
  MarkAutoValues();
  rememberCurrent();
  UpdateObjectColumnCaptions();
}

// Keeps the number of the current object for AfterRefresh(). With no record the number remembered
// before stays.
void TFormObiekty::rememberCurrent() {
  db::Dataset& ds = objects();
  if (ds.isOpen() && !ds.isEmpty()) rememberedNr_ = static_cast<std::int32_t>(ds.field(F(objfield::Nr)).asInteger());
}

// Recomputes the current object through the work cursors. The work table is refreshed before it is
// moved to the user's record, so it reads what was last written, and the route table is refreshed
// before the computation. Without work cursors, or when the work table has no record to stand on,
// nothing happens.
void TFormObiekty::UpdateCurrentObject() {
  if (!app_.dp) return;
  database::TDP& dp = *app_.dp;
  dp.ObiektyPom.refresh();
  dp.SyncWorkCursor(dp.ObiektyPom, objects());
  if (dp.ObiektyPom.eof() || dp.ObiektyPom.isEmpty()) return;
  computation::ObjectComputationContext ctx{dp, app_.descriptionVocabulary, app_.drawingConfig,
                                            app_.profileComputation};
  dp.TrasaSpr.refresh();
  computation::UpdateObjectRecord(ctx, dp.TerenSpr.recordCount());
}

void TFormObiekty::PrepareSheet() {
  ApplyObjectFilter();
  // The caption the showing gave counted the records under the filter the
  // table had before: it counts the rows the grid shows now.
  setWindowTitle(qs(Host().BuildSheetCaption(TraitsOf(SheetKind::Objects).groupName)));
  Host().BindDescriptionFields();
}

int TFormObiekty::ActivePageNumber() const {
  // The cast relies on the tabs being added in the order of ObjectSheet; SelectSheet() and
  // gridKeyDown() rely on it in the other direction.
  return ObjectSheetNumber(static_cast<ObjectSheet>(TabControl1->currentIndex()));
}

void TFormObiekty::AfterRefresh() {
  db::Dataset& ds = objects();
  // Looking for the remembered object moves the cursor, so this is left out while a record is
  // being edited.
  if (ds.isOpen() && !ds.isEditing()) SeekRememberedObject(ds, rememberedNr_);
  MarkAutoValues();
}

// Answers false for a page number that belongs to neither tab, leaving the page untouched.
bool TFormObiekty::FillHelpPage(int pageNumber, HelpPage& page) {
  if (pageNumber != ObjectSheetNumber(ObjectSheet::Object) && pageNumber != ObjectSheetNumber(ObjectSheet::Description))
    return false;
  const ObjectSheet sheet = pageNumber == ObjectSheetNumber(ObjectSheet::Object) ? ObjectSheet::Object
                                                                                  : ObjectSheet::Description;
  const ObjectHelpTexts help = ObjectHelp(sheet);
  db::Dataset& ds = objects();
  const int records = ds.isOpen() ? ds.recordCount() : 0;
  const int a = ObjectHelpTargetY(kGridTop, records, height());
  // Targets under the columns they explain; labels alternate below and
  // above the rows.
  static const std::array<int, 7> objectX = {30, 100, 220, 470, 560, 200, 500};
  static const std::array<int, 7> descriptionX = {30, 150, 400, 650, 0, 0, 0};
  const auto& xs = sheet == ObjectSheet::Object ? objectX : descriptionX;
  static const std::array<int, 7> labelOffset = {20, -50, 50, -20, 20, -50, 50};
  page.title = help.title;
  // The tables above have seven entries and are read by the callout's index, so a page with more
  // callouts needs longer tables.
  for (std::size_t i = 0; i < page.callouts.size(); ++i) {
    HelpCallout& c = page.callouts[i];
    c.text = help.texts[i];
    c.x = xs[i];
    c.targetY = i == 5 || i == 6 ? 12 : a;  // the group buttons and the library stand at the top
    // With a = 150 the first five labels stand at 170, 100, 200, 130 and 170. The last two point
    // to the top row and stand at 30, whatever a is.
    c.labelY = i == 5 || i == 6 ? 30 : a + labelOffset[i];
  }
  return true;
}

// In a hidden form neither grid is visible, so the focus stays where it is.
void TFormObiekty::FocusVisibleGrid() {
  if (DBGrid1->isVisible()) DBGrid1->setFocus();
  else if (DBGrid2->isVisible()) DBGrid2->setFocus();
}

void TFormObiekty::ArrangeTab() {
  const bool objectSheet = Sheet() == ObjectSheet::Object;
  // Asking first keeps the constructor's call from building the grids early; BuildLatePages()
  // arranges them itself.
  if (PagesBuilt()) arrangeGrids(objectSheet);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLokalizacja, CBKontynuacja, LabelRC1, LabelRC2, LabelDn})
    w->setVisible(objectSheet);
  for (QWidget* w : std::initializer_list<QWidget*>{RBPlan, RBProfil, LabelPolozenie, LabelUnits[0], LabelUnits[1],
                                                    LabelUnits[2]})
    w->setVisible(!objectSheet);
  MarkAutoValues();
}

void TFormObiekty::arrangeGrids(bool objectSheet) {
  for (ui::DataGrid* g : std::initializer_list<ui::DataGrid*>{DBGrid1, DBGrid12, DBGrid11}) g->setVisible(objectSheet);
  DBGrid2->setVisible(!objectSheet);
}

// Refills and recolours the strip from the current record; with a closed or empty table it just
// clears the texts. The colours come from the function of the same name in the namespace, hence
// the qualified call below.
void TFormObiekty::MarkAutoValues() {
  db::Dataset& ds = objects();
  if (!ds.isOpen() || ds.isEmpty()) {
    for (QLabel* l : {InfoMb, InfoStat, InfoTyp, InfoRodz, InfoMat, InfoDn, InfoDw, InfoRN1, InfoK3, InfoRC3, InfoRC1,
                      InfoRC2})
      l->clear();
    DBOpis1->clear();
    DBOpis2->clear();
    return;
  }
  const ObjectRecord r = ReadObjectRecord(ds);
  const std::int32_t wersja = CellContext(true).projectWersja;
  const ObjectInfoStrip strip = forms::MarkAutoValues(r, wersja);
  // Needs an open table with a record, which the test above ensures.
  updateInfoStrip();
  for (QLabel* l : {InfoRC3, InfoRC1, InfoRC2, InfoRN1}) Paint(l, strip.levels.background, strip.levels.text);
  for (QLabel* l : {InfoDn, InfoDw}) Paint(l, strip.sizes.background, strip.sizes.text);
  Paint(DBOpis1, strip.opis1.background, strip.opis1.text);
  Paint(DBOpis2, strip.opis2.background, strip.opis2.text);
  QFont k3 = InfoK3->font();
  k3.setBold(strip.clearanceNegative);
  InfoK3->setFont(k3);
  QPalette p = InfoK3->palette();
  // The form's own colour is put back for other records, or the red of an earlier negative
  // clearance would stay.
  p.setColor(QPalette::WindowText, strip.clearanceNegative ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  InfoK3->setPalette(p);
  LabelRN1->setText(qs(strip.rn1Label));
  // Placed a second time because the bold font and the new label text, both set after
  // updateInfoStrip(), change the widths needed.
  placeInfoStrip();
  DBOpis1->setText(qs(r.DescriptionLine(1, wersja)));
  DBOpis2->setText(qs(r.DescriptionLine(2, wersja)));
}

void TFormObiekty::updateInfoStrip() {
  db::Dataset& ds = objects();
  // The diameter sign as the grid shows it.
  auto text = [&](int n) { return qs(::text::withShownDiameterSign(ds.field(F(n)).asString())); };
  auto num = [&](int n) { return qs(database::FloatToFixed12(ds.field(F(n)).asFloat(), database::Decimals(2))); };
  InfoMb->setText("mb: " + num(objfield::Mb));
  InfoStat->setText(text(objfield::Stat));
  InfoTyp->setText(text(objfield::Typ));
  InfoRodz->setText(text(objfield::Rodz));
  InfoMat->setText(text(objfield::Mat));
  InfoDn->setText("Szer./wys. " + num(objfield::Dn_));
  InfoDw->setText("/ " + num(objfield::Dw_));
  InfoRN1->setText(num(objfield::RN1));
  InfoK3->setText("Odstęp: " + num(objfield::K3));
  InfoRC3->setText("Rz. str.: " + num(objfield::RC3_));
  InfoRC1->setText("Rz. osi: " + num(objfield::RC1_));
  InfoRC2->setText("Rz. dna: " + num(objfield::RC2_));
  placeInfoStrip();
}

// The strip's values take the width their texts need, in the strip's order,
// up to the switches of the command row; the levels of the bottom line end
// at the sheet's right edge and the second description gives way to them.
void TFormObiekty::placeInfoStrip() {
  auto need = [](QLabel* l) {
    return l->text().isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(l->text()) + 4;
  };
  const int limit = CBTrasa->x() - 4;
  int x = 5;
  for (QLabel* l : {InfoMb, InfoStat, InfoTyp, InfoRodz, InfoMat, InfoDn, InfoDw, LabelRN1, InfoRN1, InfoK3}) {
    // With 30 pixels left a value needing 50 gets 30. x then moves on by 34, past the limit, so
    // the next difference is negative and the remaining values get width 0.
    const int w = std::max(0, std::min(need(l), limit - x));
    l->setGeometry(x, l->y(), w, l->height());
    if (w > 0) x += w + 4;
  }
  // Worked from right to left: in a form 800 wide with three values of 70 they start at 725, 649
  // and 573, which leaves right at 567. The second description, starting at 275, then becomes 292
  // wide.
  int right = width() - 5;
  for (QLabel* l : {InfoRC2, InfoRC1, InfoRC3}) {
    const int w = need(l);
    right -= w;
    l->setGeometry(right, l->y(), w, l->height());
    if (w > 0) right -= 6;
  }
  DBOpis2->resize(std::max(60, right - DBOpis2->x()), DBOpis2->height());
}

// Puts the filter for the switch and the group on the table and brings the controls into line. The
// captions come last, as they may depend on the kind of the record the cursor stands on after
// filtering.
void TFormObiekty::ApplyObjectFilter() {
  UpdateLibraryButton();
  db::Dataset& ds = objects();
  ds.setFilter(ObjectFilterText(CBObiektyAll->isChecked(), group_));
  ds.setFiltered(true);
  ArrangeTab();
  FocusVisibleGrid();
  Host().HideStatusHint();
  UpdateObjectColumnCaptions();
}

void TFormObiekty::UpdateLibraryButton() {
  SBBiblioteka->setText(qs(LibraryCaption(group_)));
  // Must follow the new caption, whose width decides the layout of the row.
  placeCommandRow();
  // setChecked() does not send clicked, so marking the buttons does not start SelectGroup() again.
  SBUzbrojenie->setChecked(group_ == ObjectGroup::Utilities);
  SBArmatura->setChecked(group_ == ObjectGroup::Fittings);
  SBElementy->setChecked(group_ == ObjectGroup::Elements);
  SBBiblioteka->setVisible(Sheet() != ObjectSheet::Description);
}

void TFormObiekty::UpdateObjectColumnCaptions() {
  db::Dataset& ds = objects();
  // With no current record an empty kind is passed on.
  const std::string kind = ds.isOpen() && !ds.isEmpty() ? ds.field(F(objfield::ID)).asString() : std::string();
  const std::optional<ObjectColumnCaptions> c = ColumnCaptionsFor(CBObiektyAll->isChecked(), group_, kind);
  // No answer means the present captions stay.
  if (!c) return;
  LabelRC1->setText(qs(c->labelRC1));
  LabelRC2->setText(qs(c->labelRC2));
  LabelDn->setText(qs(c->labelDn));
  DBGrid1->setColumnTitle(DBGrid1->columnOfField(F(objfield::RC2)), qs(c->titleRC2));
  DBGrid1->setColumnTitle(DBGrid1->columnOfField(F(objfield::Dn)), qs(c->titleDn));
}

void TFormObiekty::SelectGroup(ObjectGroup group) {
  // Blocks have no button of their own in the row, and the request is dropped before any state
  // changes.
  if (group == ObjectGroup::Blocks) return;
  group_ = group;
  ApplyObjectFilter();
  // The position columns depend on the group as well as on the view, so they are bound again once
  // the group is set.
  RGViewClick();
  Host().RefreshSheetCaptions();
  // A record copied in one group is not pasted into another.
  Wklej1->setEnabled(false);
}

void TFormObiekty::RGViewClick() {
  // Grids still to be built take the columns of the switch when they are.
  if (!PagesBuilt()) return;
  const PlacementColumns p = PlacementColumnsFor(View(), group_);
  for (int i = 0; i < 3; ++i) {
    DBGrid2->bindColumn(3 + i, F(p.fields[static_cast<std::size_t>(i)]));
    DBGrid2->setColumnTitle(3 + i, qs(p.titles[static_cast<std::size_t>(i)]));
    const int field = p.fields[static_cast<std::size_t>(i)];
    // Set at each rebinding, since a column may still carry the format of its previous field. RC3
    // and RC4 get an empty function, which removes that format.
    DBGrid2->setColumnDisplayText(3 + i, field == objfield::RC3 || field == objfield::RC4 ? ui::DataGrid::DisplayText()
                                                                                         : numberText(field));
  }
  DBGrid2->repaintGrid();
}

// Runs whenever the tab index changes, by a click or from SelectSheet(); gridKeyDown() blocks the
// signal and does its own steps.
void TFormObiekty::TabControl1Change() {
  UpdateLibraryButton();
  UpdateObjectColumnCaptions();
  ArrangeTab();
  FocusVisibleGrid();
  PageControl1Change();
}

void TFormObiekty::ResetPages() {
  SelectSheet(ObjectSheet::Object);
  // A visible sheet is filtered and redrawn at once. A hidden one just notes the group, and
  // PrepareSheet() applies the filter later.
  if (isVisible()) {
    SelectGroup(ObjectGroup::Utilities);
    return;
  }
  group_ = ObjectGroup::Utilities;
  UpdateLibraryButton();
}

void TFormObiekty::SelectSheet(ObjectSheet sheet) {
  if (TabControl1->currentIndex() == static_cast<int>(sheet)) return;
  // The signal is not blocked, so TabControl1Change() rearranges the sheet before this returns.
  TabControl1->setCurrentIndex(static_cast<int>(sheet));
}

void TFormObiekty::SBBibliotekaClick() {
  db::Dataset& ds = objects();
  if (!ds.isOpen()) return;
  // An unfinished edit is posted first, so the location check below sees the record as stored.
  if (ds.isEditing()) ds.post();
  FocusVisibleGrid();
  // A record that fails the location check gets no catalogue menu.
  if (!CheckObjectLocation(ds, *app_.statusHint)) return;
  DBGrid1->setSelectedField(F(objfield::Typ));
  windows::CatalogueMenu menu;
  switch (group_) {
    case ObjectGroup::Utilities: menu = windows::CatalogueMenu::Uzbrojenie; break;
    case ObjectGroup::Fittings: menu = windows::CatalogueMenu::Wezly; break;
    case ObjectGroup::Elements: menu = windows::CatalogueMenu::Elementy; break;
    default: return;
  }
  windows::CataloguePicks& picks = app_.cataloguePicks;
  if (!picks.MenusAvailable()) return;
  picks.SetMenuContext(windows::menu_context::Objects);
  // Node kinds are route points, never objects.
  picks.OpenCatalogueMenu(menu, false, Host().MainWindowLeft() + 450, Host().SheetTop());
}

// Reached from gridKeyDown(), which has already committed an open editor, so the keyword read here
// is the current one. The strip is redone at the end because a pick may have changed the record.
void TFormObiekty::CatalogueShortcut(int field, const KeyPress& key) {
  db::Dataset& ds = objects();
  windows::CataloguePicks& picks = app_.cataloguePicks;
  picks.SetMenuContext(windows::menu_context::Objects);
  const std::string keyword = ds.field(F(objfield::Typ_)).asString();
  const windows::CatalogKey k{key.letter, key.CtrlAlone()};
  switch (group_) {
    case ObjectGroup::Utilities: picks.UzbrojenieShortcut(field, keyword, k); break;
    case ObjectGroup::Fittings: picks.ArmaturaShortcut(field, false, keyword, k); break;
    case ObjectGroup::Elements: picks.ElementyShortcut(field, keyword, k); break;
    default: break;
  }
  MarkAutoValues();
}

void TFormObiekty::MenuXY1Click() {
  db::Dataset& ds = objects();
  if (!ds.isOpen() || ds.isEmpty()) return;
  Host().HideStatusHint();
  // The reference node of the record, as it stands before the edit.
  referenceNode_ = ReferenceNodeOf(ds);
  EditXY->show();
  // Outside an edit the user pastes the point into the field shown. During an edit the clipboard
  // is taken directly: setting the text raises textChanged, which leads through EditXYChange() to
  // pastePlacedPoint().
  if (!ds.isEditing()) {
    EditXY->setFocus();
  } else {
    DBGrid1->setSelectedField(F(objfield::Odl));
    EditXY->setText(QApplication::clipboard()->text());
  }
}

void TFormObiekty::EditXYChange() {
  // The first change of the text is handled as a complete point. The flag keeps the clearing at
  // the end of pastePlacedPoint() from being taken for another one.
  if (editXYBusy_ || app_.state.BusyFlag) return;
  pastePlacedPoint(EditXY->text().toStdString());
}

// Writes the distance from the noted reference node into Odl and leaves the record in edit state,
// unposted. Text that yields no distance changes nothing, but the edit is closed all the same.
void TFormObiekty::pastePlacedPoint(const std::string& text) {
  db::Dataset& ds = objects();
  const std::optional<double> d = DistanceFromReferenceNode(ParsePastedPoint(text), referenceNode_.x, referenceNode_.y);
  if (d && ds.isOpen() && !ds.isEmpty()) {
    computation::ensureEditing(ds);
    ds.field(F(objfield::Odl)).setAsFloat(*d);
  }
  FocusVisibleGrid();
  // The flag must be set before hiding and clearing, as both can send signals that lead back to
  // the handlers of this edit.
  editXYBusy_ = true;
  EditXY->hide();
  EditXY->clear();
  editXYBusy_ = false;
}

void TFormObiekty::Kopiuj1Click() {
  db::Dataset& ds = objects();
  if (!ds.isOpen() || ds.isEmpty()) return;
  clipboard_ = CopyObjectRecord(ds);
  // Pasting becomes possible when the copy says so, and stays so until the group is chosen again.
  Wklej1->setEnabled(clipboard_.PasteEnabled());
}

void TFormObiekty::Wklej1Click() {
  db::Dataset& ds = objects();
  // The menu entry's state is the permission to paste, so a call that does not come from the menu
  // is held to it as well.
  if (!ds.isOpen() || !Wklej1->isEnabled()) return;
  DBGrid1->setSelectedField(F(objfield::Mb));
  PasteObjectRecord(clipboard_, ds, app_.state);
}

void TFormObiekty::SchowekRekorduPopup() {
  // The hint describes the copied record, so it is shown only while that record can be pasted.
  if (Wklej1->isEnabled()) Host().ShowStatusHint(database::HintKind::Notice, clipboard_.HintText());
}

}  // namespace forms
