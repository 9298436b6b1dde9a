// The preview window's components and their adaptation to the kind.

#include "views/ui/view_window.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "database/services/view_regeneration.h"
#include "forms/sheet_host.h"
#include "output/ui/generator_form.h"
#include "views/ui/editor_panel.h"
#include "windows/window_context.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/view_settings.h"
#include "platform/ui/widget_names.h"

namespace views {

namespace {

using ui::u8;

using ui::named;

// Creates the preview window's widgets and layouts, and fits one common set of controls to either
// a plan or a profile. The constructor runs build(), which calls the builders for the top strip,
// left column and status strip, then makes the panes, print panel and editor on top of the
// finished widgets, and connects menus and handlers. adaptToKind() comes last and hides, renames
// or presets controls, so both kinds own the same widgets and handlers can use them without
// testing for null. The plan's options panel is the exception: it is made on first use. Services
// and links are tested when a callback runs, since they may be unset.
QLabel* label(QWidget* parent, const char* name, const char* text) {
  auto* l = named(new QLabel(u8(text), parent), name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text) {
  return named(new QCheckBox(u8(text), parent), name);
}

// Reads exactly `n` entries, so the array must hold at least that many; the radio groups below
// pass 3.
QStringList items(const char* const* texts, std::size_t n) {
  QStringList list;
  for (std::size_t i = 0; i < n; ++i) list << u8(texts[i]);
  return list;
}

// The money green of the left column's panels.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// A child widget does not paint its palette's Window colour by itself, so autoFillBackground has
// to be switched on with it.
void colour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// The order of the steps matters: widgets first, then the objects that work on them, then the
// connections, then the changes for the kind.
TFormView::TFormView(std::uint8_t kind, windows::WindowContext& app, forms::SheetHost& host, ViewWindowLinks links)
    : viewKind_(kind), app_(app), host_(host), links_(std::move(links)), store_(nullptr) {
  setObjectName(IsPlan() ? QStringLiteral("FormViewPlan") : QStringLiteral("FormViewProfil"));
  setWindowFlags(Qt::Window);
  setWindowTitle(u8(IsPlan() ? view_text::PlanCaption : view_text::ProfileCaption));
  build();
  // The panes, the print panel and the editor receive this window, so build() must have created
  // its widgets before they are made.
  panes_ = std::make_unique<ViewPanes>(*this, app_);
  print_ = std::make_unique<PrintPanel>(*this, app_);
  editor_ = std::make_unique<EditorPanel>(*this);
  buildMenus();
  connectHandlers();
  adaptToKind();
  // Placed at the left edge under the main window's bar, the screen wide.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a width of 1024 is used.
  const int screenWidth = screen ? screen->geometry().width() : 1024;
  move(0, host_.SheetTop());
  resize(screenWidth, host_.SheetHeight());
  // The contents start hidden, so PaneShown() stays false until PanelAll is shown, even if the
  // window itself is visible.
  PanelAll->hide();
}

// Defined here because deleting the objects behind the unique_ptr members needs their complete
// types, whose headers are included above.
TFormView::~TFormView() = default;

// Returns null for a profile window, so callers must test the result. On a plan window the first
// call creates the panel and wires its callbacks, and later calls return the same object.
PlanOptionsPanel* TFormView::PlanOptions() {
  if (!IsPlan() || options_) return options_.get();
  // The plan's options panel is closed at start-up: it is made when the
  // button or the program first reaches it. Every way that shows it or
  // switches an option loads the drawing options first, as before.
  options_ = std::make_unique<PlanOptionsPanel>(PanelView, app_);
  // The callback looks at regeneration_ when it runs, not when it is made, so the service may be
  // set or cleared after the panel exists.
  options_->regeneratePlan = [this] {
    if (regeneration_) regeneration_->RegeneratePlanView(std::nullopt, false);
  };
  options_->precisionChosen = [this](int item) {
    if (links_.SetOptionsFormPrecision) links_.SetOptionsFormPrecision(item);
  };
  // Options chosen on the plan can also affect the profile drawing, so this plan window asks for a
  // profile regeneration too, with both extent arguments 0.
  options_->regenerateProfile = [this] {
    if (regeneration_) regeneration_->RegenerateProfileView(0, 0, 0);
  };
  // Closing the panel from within must also release its button, or the strip would show it as
  // still open.
  options_->closed = [this] { SBOpcje->setChecked(false); };
  // With no confirmation link set the answer is yes, so the action goes ahead without a question.
  options_->confirmDefaults = [this](bool take, const std::string& section) {
    return !links_.ConfirmConfigDefaults || links_.ConfirmConfigDefaults(take, section);
  };
  options_->reportDefaults = [this](bool taken, const std::string& section) {
    if (links_.ReportConfigDefaults) links_.ReportConfigDefaults(taken, section);
  };
  // Network kind 1 is the fallback when no link supplies one.
  options_->networkKind = [this] { return links_.NetworkKind ? links_.NetworkKind() : 1; };
  return options_.get();
}

void TFormView::SetEditorContext(EditorContext ctx) { editor_->SetContext(std::move(ctx)); }

// Both tests are needed, since the window can be visible while PanelAll is still hidden.
bool TFormView::PaneShown() const { return isVisible() && PanelAll->isVisible(); }

void TFormView::RefreshSheetCaptions() { host_.RefreshSheetCaptions(); }

// May be called on either window: a plan passes the request to other_, a profile uses itself. The
// focus moves just when the profile is visible and the main window is the active one, so a third
// window that is active keeps its focus.
void TFormView::ProfileTakesFocusFromMainWindow() {
  TFormView* profile = IsPlan() ? other_ : this;
  if (!profile || !profile->isVisible()) return;
  const QWidget* main = links_.MainWindow ? links_.MainWindow() : nullptr;
  if (!main || !main->isActiveWindow()) return;
  profile->activateWindow();
}

// The button stretches in width and keeps its height, which suits a column; callers that place it
// in a strip set another size policy afterwards.
QToolButton* TFormView::leftButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = named(new QToolButton(parent), name);
  b->setText(u8(caption));
  b->setToolTip(u8(hint));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

// PanelAll comes first because the three builders use it as parent. Each builder has to run before
// its panel is added to a layout, since it is what sets PanelTop, PanelMenu or PanelST.
void TFormView::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  PanelAll = named(new QFrame(this), "PanelAll");
  outer->addWidget(PanelAll);
  auto* all = ui::layoutOf<QVBoxLayout>(PanelAll, 0, 0);
  buildTopStrip();
  all->addWidget(PanelTop);

  auto* lower = new QHBoxLayout;
  lower->setContentsMargins(0, 0, 0, 0);
  lower->setSpacing(2);
  buildLeftColumn();
  lower->addWidget(PanelMenu);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  buildStatusStrip();
  right->addWidget(PanelST);

  PanelView = named(new QFrame(PanelAll), "PanelView");
  auto* view = new QVBoxLayout(PanelView);
  view->setContentsMargins(0, 0, 0, 0);
  Splitter1 = named(new QSplitter(Qt::Vertical, PanelView), "Splitter1");
  // Together with the minimum height of 100 on PanelView2 this stops the user from dragging a pane
  // down to nothing.
  Splitter1->setChildrenCollapsible(false);
  PanelView1 = named(new QWidget(Splitter1), "PanelView1");
  PanelView2 = named(new QWidget(Splitter1), "PanelView2");
  PanelView2->setMinimumHeight(100);
  // Both panes get their layout here because the lines that add the paint boxes use layout()
  // without a null test.
  for (QWidget* pane : {PanelView1, PanelView2}) {
    auto* l = new QVBoxLayout(pane);
    l->setContentsMargins(0, 0, 0, 0);
  }
  PB01 = new PaintBox("PB01", PanelView1);
  PB02 = new PaintBox("PB02", PanelView2);
  PanelView1->layout()->addWidget(PB01);
  PanelView2->layout()->addWidget(PB02);
  Splitter1->addWidget(PanelView1);
  Splitter1->addWidget(PanelView2);
  // The window starts with one pane; the second exists already and just needs showing.
  PanelView2->hide();
  view->addWidget(Splitter1);
  right->addWidget(PanelView, 1);
  lower->addLayout(right, 1);
  all->addLayout(lower, 1);

  TimerRefresh = named(new QTimer(this), "TimerRefresh");
  // A single-shot timer that is started again while pending begins anew, so several starts in a
  // row end in one tick.
  TimerRefresh->setSingleShot(true);
  TimerRefresh->setInterval(1);
}

void TFormView::buildTopStrip() {
  PanelTop = named(new QFrame(PanelAll), "PanelTop");
  PanelTop->setFixedHeight(100);
  auto* top = new QHBoxLayout(PanelTop);
  top->setContentsMargins(0, 0, 0, 0);
  PageScroller1 = named(new QScrollArea(PanelTop), "PageScroller1");
  PageScroller1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PageScroller1->setFrameShape(QFrame::NoFrame);
  // Lets the scroll area widen PanelGroup to the space available, and scroll sideways when the
  // groups need more.
  PageScroller1->setWidgetResizable(true);
  top->addWidget(PageScroller1);
  // Made without a parent because setWidget() below hands ownership to the scroll area.
  PanelGroup = named(new QFrame, "PanelGroup");
  PageScroller1->setWidget(PanelGroup);
  auto* groups = new QHBoxLayout(PanelGroup);
  groups->setContentsMargins(2, 0, 2, 0);
  groups->setSpacing(3);

  GBEdycja = named(new QGroupBox(PanelGroup), "GBEdycja");
  auto* edit = ui::layoutOf<QGridLayout>(GBEdycja, 3, 2);
  SBEdytor = leftButton(GBEdycja, "SBEdytor", "Edytor");
  SBEdytor->setCheckable(true);
  SBPunktPrzywr = leftButton(GBEdycja, "SBPunktPrzywr", "P", "Zapisz punkt przywracania < Ctrl+Tab >");
  SBCofnij = leftButton(GBEdycja, "SBCofnij", "<", "Cofnij < Alt+Bksp >");
  SBDalej = leftButton(GBEdycja, "SBDalej", ">", "Dalej < Shift+Alt+Bksp >");
  // Undo and redo start disabled, as a new window has no step to go to.
  SBCofnij->setEnabled(false);
  SBDalej->setEnabled(false);
  LabelHistoria = label(GBEdycja, "LabelHistoria", "historia:");
  LabelCofnij = label(GBEdycja, "LabelCofnij", "dostępny");
  CBSplitter = check(GBEdycja, "CBSplitter", "Podziel");
  edit->addWidget(SBEdytor, 0, 0, 1, 3);
  edit->addWidget(SBPunktPrzywr, 1, 0);
  edit->addWidget(SBCofnij, 1, 1);
  edit->addWidget(SBDalej, 1, 2);
  edit->addWidget(LabelHistoria, 2, 0, 1, 2);
  edit->addWidget(LabelCofnij, 2, 2);
  edit->addWidget(CBSplitter, 3, 0, 1, 3);
  groups->addWidget(GBEdycja);

  RGPaint = new ui::RadioGroup("RGPaint", u8("     okno"), {u8("białe"), u8("szare"), u8("czarne")}, PanelGroup);
  RGPaint->setItemIndex(0);
  // The scale and detail handlers move the keyboard focus here after a change; StrongFocus also
  // lets Tab and a click reach the group.
  RGPaint->setFocusPolicy(Qt::StrongFocus);
  groups->addWidget(RGPaint);

  GBGenerator = named(new QGroupBox(PanelGroup), "GBGenerator");
  auto* gen = new QGridLayout(GBGenerator);
  gen->setContentsMargins(3, 1, 3, 1);
  gen->setHorizontalSpacing(4);
  gen->setVerticalSpacing(0);
  LabelRysunek = label(GBGenerator, "LabelRysunek", "Rysunek");
  CmBoxRysunek = named(new QComboBox(GBGenerator), "CmBoxRysunek");
  // The item index is what gets stored in N12 and passed on as the detail level, so the order of
  // these texts must not change.
  for (const char* t : DetailLevelTexts()) CmBoxRysunek->addItem(u8(t));
  // These are the profile's scope names; adaptToKind() replaces them on a plan, keeping the same
  // three indexes.
  RGTrasa = new ui::RadioGroup("RGTrasa", QString(), items(ProfileScopeTexts().data(), 3), GBGenerator);
  RGTrasa->setItemIndex(0);
  RGGranica = new ui::RadioGroup("RGGranica", QString(), items(BoundaryTexts().data(), 3), GBGenerator);
  RGGranica->setItemIndex(0);
  CBTrasa = check(GBGenerator, "CBTrasa", "Trasa:");
  CBBiezacy = check(GBGenerator, "CBBiezacy", "Rysuj od bieżącego");
  CBPZ = check(GBGenerator, "CBPZ", "Dokładnie");
  LabelPZ1 = label(GBGenerator, "LabelPZ1", "Od PZ:");
  LabelPZ2 = label(GBGenerator, "LabelPZ2", "Do PZ:");
  CmBoxPZ1 = named(new DropDownList(GBGenerator), "CmBoxPZ1");
  CmBoxPZ2 = named(new DropDownList(GBGenerator), "CmBoxPZ2");
  // The range lists and their labels stay disabled until CBPZClick finds the box checked.
  for (QComboBox* c : {CmBoxPZ1, CmBoxPZ2}) {
    c->setMinimumWidth(70);
    c->setEnabled(false);
  }
  LabelPZ1->setEnabled(false);
  LabelPZ2->setEnabled(false);
  LabelKol = label(GBGenerator, "LabelKol", "Kolumny");
  LabelRow = label(GBGenerator, "LabelRow", "Wiersze");
  SNrKol = named(new QSpinBox(GBGenerator), "SNrKol");
  SNrRow = named(new QSpinBox(GBGenerator), "SNrRow");
  // The lower limit is -1 and not 0 so that a step below zero still fires a change; SNrChange then
  // puts 0 back. The same holds for the rows.
  SNrKol->setRange(-1, 99);
  SNrRow->setRange(-1, 3);
  SNrRow->setValue(1);
  // Disabled to begin with; RGTrasaClick enables them by scope, the row count also by the number
  // of columns.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelKol, SNrKol, LabelRow, SNrRow}) w->setEnabled(false);
  CBKolizje = check(GBGenerator, "CBKolizje", "Skrzyżowania zewnętrzne");
  CBKolizjeWewn = check(GBGenerator, "CBKolizjeWewn", "Skrzyżowania wewnętrzne");
  CBInfo = check(GBGenerator, "CBInfo", "Długość ramki");
  CBSiatka = check(GBGenerator, "CBSiatka", "Siatka 10cm");
  CBPomiar = check(GBGenerator, "CBPomiar", "Pomiar");
  SBTop = leftButton(GBGenerator, "SBTop", "R", "Rozwiń");
  // Overrides the stretching policy from leftButton so the button stays small in its corner.
  SBTop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SBAlert = named(new QToolButton(GBGenerator), "SBAlert");
  SBAlert->setText(u8("Raport DXF"));
  SBAlert->setEnabled(false);
  gen->addWidget(LabelRysunek, 0, 0);
  gen->addWidget(CmBoxRysunek, 1, 0);
  gen->addWidget(CBTrasa, 2, 0);
  gen->addWidget(CBBiezacy, 3, 0);
  gen->addWidget(RGTrasa, 0, 1, 4, 1);
  gen->addWidget(RGGranica, 0, 2, 4, 1);
  gen->addWidget(CBPZ, 0, 3, 1, 2);
  gen->addWidget(LabelPZ1, 1, 3);
  gen->addWidget(CmBoxPZ1, 1, 4);
  gen->addWidget(LabelPZ2, 2, 3);
  gen->addWidget(CmBoxPZ2, 2, 4);
  gen->addWidget(LabelKol, 0, 5);
  gen->addWidget(SNrKol, 0, 6);
  gen->addWidget(LabelRow, 1, 5);
  gen->addWidget(SNrRow, 1, 6);
  gen->addWidget(CBKolizjeWewn, 2, 5, 1, 2);
  gen->addWidget(CBKolizje, 3, 5, 1, 2);
  gen->addWidget(CBInfo, 0, 7);
  gen->addWidget(CBSiatka, 1, 7);
  gen->addWidget(CBPomiar, 2, 7);
  gen->addWidget(SBAlert, 3, 3, 1, 2);
  gen->addWidget(SBTop, 3, 7, Qt::AlignRight);
  groups->addWidget(GBGenerator);

  GBPoziom = named(new QGroupBox(PanelGroup), "GBPoziom");
  auto* level = new QGridLayout(GBPoziom);
  level->setContentsMargins(3, 1, 3, 1);
  level->setVerticalSpacing(0);
  LabelSkalaY = label(GBPoziom, "LabelSkalaY", "Skala pionowa 1 :");
  // Starts with the same 100 that LoadProjectSettings shows when no usable scale is stored.
  SkalaY = named(new QLineEdit(QStringLiteral("100"), GBPoziom), "SkalaY");
  SkalaY->setMaximumWidth(60);
  CB1101 = check(GBPoziom, "CB1101", "Stały poziom porównawczy");
  // One row of two cells: column 0 shows N8 and column 1 shows N17 of the current profile.
  // FillProfileValues and ProfileValueEdited rely on this column order.
  DBGrid3 = named(new QTableWidget(1, 2, GBPoziom), "DBGrid3");
  DBGrid3->setHorizontalHeaderLabels({QStringLiteral("[m]"), QString::fromUtf8("[m n.p.m.]")});
  DBGrid3->verticalHeader()->hide();
  DBGrid3->setFixedHeight(46);
  DBGrid3->setFixedWidth(170);
  level->addWidget(LabelSkalaY, 0, 0);
  level->addWidget(SkalaY, 0, 1);
  level->addWidget(CB1101, 1, 0, 1, 2);
  level->addWidget(DBGrid3, 2, 0, 1, 2);
  groups->addWidget(GBPoziom);

  GBMapa = named(new QGroupBox(u8("Mapa"), PanelGroup), "GBMapa");
  auto* map = new QGridLayout(GBMapa);
  LabelX = label(GBMapa, "LabelX", "X =");
  LabelY = label(GBMapa, "LabelY", "Y =");
  map->addWidget(LabelX, 0, 0);
  map->addWidget(LabelY, 1, 0);
  groups->addWidget(GBMapa);

  auto* scale = new QVBoxLayout;
  LabelSkalaX = label(PanelGroup, "LabelSkalaX", "Skala");
  CmBoxSkalaX = named(new QComboBox(PanelGroup), "CmBoxSkalaX");
  // The position in this list is translated to a scale denominator and back, so the texts must
  // stay in step with that mapping.
  for (const char* t : ScaleItemTexts()) CmBoxSkalaX->addItem(u8(t));
  CmBoxSkalaX->setCurrentIndex(kDefaultScaleItem);
  SBOpcje = leftButton(PanelGroup, "SBOpcje", "Opcje");
  SBOpcje->setCheckable(true);
  scale->addWidget(LabelSkalaX);
  scale->addWidget(CmBoxSkalaX);
  scale->addWidget(SBOpcje);
  scale->addStretch();
  groups->addLayout(scale);
  groups->addStretch(1);
  // The strip's controls keep their own widths; the stretch takes the rest.
  for (QWidget* w : std::initializer_list<QWidget*>{SBEdytor, SBPunktPrzywr, SBCofnij, SBDalej, SBOpcje, CmBoxSkalaX})
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  for (QWidget* w : std::initializer_list<QWidget*>{GBEdycja, RGPaint, GBGenerator, GBPoziom})
    w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

// Stacks the three section buttons and their panels in one narrow column; the closing stretch
// keeps them at the top when some panels are hidden.
void TFormView::buildLeftColumn() {
  PanelMenu = named(new QFrame(PanelAll), "PanelMenu");
  PanelMenu->setFixedWidth(160);
  auto* column = ui::layoutOf<QVBoxLayout>(PanelMenu, 1, 1);
  SBDane = leftButton(PanelMenu, "SBDane", "Dane");
  SBKonfiguracja = leftButton(PanelMenu, "SBKonfiguracja", "Konfiguracja");
  SBSterowanie = leftButton(PanelMenu, "SBSterowanie", "Sterowanie");
  for (QToolButton* b : {SBDane, SBKonfiguracja, SBSterowanie}) {
    b->setCheckable(true);
    column->addWidget(b);
  }
  // The view controls section starts as the chosen one.
  SBSterowanie->setChecked(true);

  PanelDane = named(new QFrame(PanelMenu), "PanelDane");
  auto* data = ui::layoutOf<QVBoxLayout>(PanelDane, 2, 1);
  SpeedButton5 = leftButton(PanelDane, "SpeedButton5", "Projekt");
  SpeedButton6 = leftButton(PanelDane, "SpeedButton6", "Sieć");
  SpeedButton7 = leftButton(PanelDane, "SpeedButton7", "Trasa");
  SpeedButton8 = leftButton(PanelDane, "SpeedButton8", "Odcinki");
  SpeedButton9 = leftButton(PanelDane, "SpeedButton9", "Obiekty");
  SpeedButton10 = leftButton(PanelDane, "SpeedButton10", "Geologia");
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10})
    data->addWidget(b);
  column->addWidget(PanelDane);

  PanelKonfig = named(new QFrame(PanelMenu), "PanelKonfig");
  auto* config = ui::layoutOf<QVBoxLayout>(PanelKonfig, 2, 1);
  SBRysunek = leftButton(PanelKonfig, "SBRysunek", "Rysunek");
  SBTabela = leftButton(PanelKonfig, "SBTabela", "Tabela profilu");
  for (QToolButton* b : {SBRysunek, SBTabela}) {
    b->setCheckable(true);
    config->addWidget(b);
  }
  config->addWidget(label(PanelKonfig, "LabelFont", "Czcionka podglądu:"));
  CmBoxFont = named(new QComboBox(PanelKonfig), "CmBoxFont");
  CmBoxFont->addItems(QFontDatabase::families());
  // On a list that is not editable this selects a matching entry; if the font is not installed,
  // the selection stays as it was.
  CmBoxFont->setCurrentText(QStringLiteral("Arial"));
  config->addWidget(CmBoxFont);
  column->addWidget(PanelKonfig);

  PanelZoom = named(new QFrame(PanelMenu), "PanelZoom");
  auto* zoom = ui::layoutOf<QGridLayout>(PanelZoom, 2, 1);
  SpeedButton1 = leftButton(PanelZoom, "SpeedButton1", "^");
  SpeedButton2 = leftButton(PanelZoom, "SpeedButton2", "v");
  SpeedButton3 = leftButton(PanelZoom, "SpeedButton3", "<");
  SpeedButton4 = leftButton(PanelZoom, "SpeedButton4", ">");
  BPageUp = leftButton(PanelZoom, "BPageUp", "Powiększenie <Pg Up>");
  BPageDn = leftButton(PanelZoom, "BPageDn", "Pomniejszenie <Pg Dn>");
  BBProfilAll = leftButton(PanelZoom, "BBProfilAll", "Całość");
  CBZoom = check(PanelZoom, "CBZoom", "zaznaczenie obszaru");
  SBRedraw = leftButton(PanelZoom, "SBRedraw", "Odśwież", "Przycisk serwisowy");
  // The four arrows form a cross in a grid of three columns, and the wider buttons below span all
  // three.
  zoom->addWidget(SpeedButton1, 0, 1);
  zoom->addWidget(SpeedButton3, 1, 0);
  zoom->addWidget(SpeedButton4, 1, 2);
  zoom->addWidget(SpeedButton2, 2, 1);
  zoom->addWidget(BPageUp, 3, 0, 1, 3);
  zoom->addWidget(BPageDn, 4, 0, 1, 3);
  zoom->addWidget(BBProfilAll, 5, 0, 1, 3);
  zoom->addWidget(CBZoom, 6, 0, 1, 3);
  zoom->addWidget(SBRedraw, 7, 0, 1, 3);
  column->addWidget(PanelZoom);
  column->addStretch();
  for (QWidget* w : {PanelDane, PanelKonfig, PanelZoom}) colour(w, kMoneyGreen);
}

void TFormView::buildStatusStrip() {
  PanelST = named(new QFrame(PanelAll), "PanelST");
  PanelST->setFixedHeight(29);
  PanelST->setFrameShape(QFrame::Panel);
  PanelST->setFrameShadow(QFrame::Sunken);
  auto* strip = new QHBoxLayout(PanelST);
  strip->setContentsMargins(3, 1, 3, 1);
  auto* texts = new QWidget(PanelST);
  auto* stack = new QGridLayout(texts);
  stack->setContentsMargins(0, 0, 0, 0);
  STView1 = label(texts, "STView1", "");
  STView2 = label(texts, "STView2", "");
  STView2->setStyleSheet(QStringLiteral("color: yellow"));
  // Both labels share one cell, so their texts lie over each other, with STView2, created later,
  // on top in yellow.
  stack->addWidget(STView1, 0, 0);
  stack->addWidget(STView2, 0, 0);
  strip->addWidget(texts, 1);
  SBGenerator = leftButton(PanelST, "SBGenerator", "Generator");
  SBDrukuj = leftButton(PanelST, "SBDrukuj", "Drukuj", "<Shift + Ctrl + P>");
  for (QToolButton* b : {SBGenerator, SBDrukuj}) {
    // Checkable because the click handler reads the state: SBDrukujClick opens the print panel
    // when the button is down and hides the panels when it is up.
    b->setCheckable(true);
    // Keeps both buttons at their own width so that the texts, with stretch 1, take the rest of
    // the strip.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    strip->addWidget(b);
  }
}

// Runs after the widgets exist and are connected, so the values set here can already reach the
// handlers.
void TFormView::adaptToKind() {
  if (IsPlan()) {
    // Replaces the default scale chosen in buildTopStrip.
    CmBoxSkalaX->setCurrentIndex(3);
    RGTrasa->setItemIndex(0);
    for (int i = 0; i < 3; ++i) RGTrasa->setItemText(i, u8(PlanScopeTexts()[static_cast<std::size_t>(i)]));
    RGTrasa->hide();
    // Set although the box is hidden, because ApplyDrawingSettings still reads it: a plan is drawn
    // with wholeRoute true.
    CBTrasa->setChecked(true);
    CBTrasa->hide();
    CBBiezacy->setText(u8("Zaznacz bieżący"));
    CBBiezacy->hide();
    GBPoziom->hide();
    CBInfo->hide();
    CBPZ->setText(u8("Z przyłączami"));
    // Hidden for now, but RGTrasaClick shows it again on a plan while scope item 0 is selected,
    // which is why it gets a plan text.
    CBPZ->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelPZ1, CmBoxPZ1, LabelPZ2, CmBoxPZ2, LabelKol, SNrKol,
                                                      LabelRow, SNrRow, CBKolizje, CBKolizjeWewn, SBAlert})
      w->hide();
    CBSiatka->setText(u8("Siatka 10cm"));
  } else {
    RGTrasa->setItemIndex(0);
    CBBiezacy->setChecked(false);
    CBTrasa->setChecked(false);
    // Both variant switches wait for a scope that allows them; RGTrasaClick enables them through
    // VariantSwitchesEnabled.
    CBBiezacy->setEnabled(false);
    CBTrasa->setEnabled(false);
    CBTrasa->setText(u8("Wariantowo"));
    CBSiatka->setText(u8("Siatka co 1m"));
    CBKolizje->hide();
  }
  GBMapa->hide();
  // In a QSplitter handle 1 lies between the first and second widget. It is hidden together with
  // PanelView2, so there is no bar to drag while one pane is shown.
  Splitter1->handle(1)->setVisible(false);
}

}  // namespace views
