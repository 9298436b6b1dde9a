/*
 * Builds a fixed-size, frameless window with four tabs of numbered instructions and, laid over
 * them, a hidden panel of buttons that start demonstration steps. The constructor makes the
 * widgets; the step buttons and the run-all button stay disabled until ConnectDemo hands over the
 * callbacks they run. The toggle button and the speed slider act on the application's settings,
 * while SetListVisible, SetListButton and SetSpeedSlider set the same controls from outside.
 * Showing the form, or naming a sheet to stand clear of while it is shown, runs place(), which
 * leaves the choice among positions to PlaceClearOf.
 */
#include "shell/ui/instruction_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <algorithm>
#include <string_view>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "database/tables_config_module.h"
#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/help/demo_script.h"

namespace shell {
namespace {

constexpr const char* kMoneyGreen = "#C0DCC0";
constexpr const char* kInfoYellow = "#FFFFE1";

QString utf8(const char* s) { return QString::fromUtf8(s); }

// The colour rule has no selector, so it reaches the labels inside the panel too. Points are
// numbered from 1 in the order given, and the number is formatted before the text is joined on, so
// a percent sign in a point is not taken for a placeholder.
QWidget* infoPanel(QWidget* parent, const char* heading, std::initializer_list<const char*> points) {
  auto* panel = new QWidget(parent);
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(kInfoYellow)));
  auto* layout = new QVBoxLayout(panel);
  auto* title = new QLabel(utf8(heading), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  int n = 0;
  for (const char* point : points) {
    auto* label = new QLabel(QStringLiteral("%1. ").arg(++n) + utf8(point), panel);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  // Takes up the spare height, so that a short list of points stays together at the top.
  layout->addStretch();
  return panel;
}

// Pixels the two rectangles share, 0 when they only touch or one is empty. Two squares of side 100
// at 0,0 and 60,80 share 40 by 20, so 800. One side is widened to 64 bits before the
// multiplication, so the product of two int sides cannot overflow.
std::int64_t overlapArea(const QRect& a, const QRect& b) {
  const QRect i = a.intersected(b);
  return i.isEmpty() ? 0 : static_cast<std::int64_t>(i.width()) * i.height();
}

}  // namespace

// Lists the candidates in order of preference, the preferred place and then up to four around the
// sheet and four around the typed cells, and goes through them first for the sheet, then for the
// cells. The order of the list decides between equally good places, so it must not be rearranged.
// An empty sheet counts as clear at once, which returns the preferred place after inside() has
// adjusted it.
QPoint PlaceClearOf(const QRect& preferred, const QRect& sheet, const QRect& typed, const QRect& screen,
                    const QRect& bar) {
  const QSize size = preferred.size();
  // QRect::right() is the last pixel inside, hence the + 1: on a screen 1920 wide that starts at
  // 0, right() is 1919 and a list 792 wide may start at 1128 at most. The outer max lets the left
  // and top edges win when the list is larger than the screen. An empty screen sets no limits.
  auto inside = [&](QPoint p) {
    if (!screen.isEmpty()) {
      p.setX(std::max(screen.left(), std::min(p.x(), screen.right() + 1 - size.width())));
      p.setY(std::max(screen.top(), std::min(p.y(), screen.bottom() + 1 - size.height())));
    }
    // The main bar stays free whatever the room below it: only Esc would
    // reach it while the list covers it.
    if (!bar.isEmpty() && QRect(p, size).intersects(bar)) p.setY(bar.bottom() + 1);
    // The push below the bar comes after the screen limits and is not limited again, so on a low
    // screen the list may reach past the bottom edge.
    return p;
  };
  std::vector<QPoint> candidates{inside(preferred.topLeft())};
  for (const QRect& around : {sheet, typed}) {
    if (around.isEmpty()) continue;
    // Below and above keep the preferred column, right and left keep the preferred row. bottom() +
    // 1 is the first free row under the rectangle; top() minus the height makes the list end on
    // the row just above it.
    candidates.push_back(inside({preferred.left(), around.bottom() + 1}));
    candidates.push_back(inside({preferred.left(), around.top() - size.height()}));
    candidates.push_back(inside({around.right() + 1, preferred.top()}));
    candidates.push_back(inside({around.left() - size.width(), preferred.top()}));
  }
  // inside() may have pushed a candidate back over the sheet, so each one is measured here and not
  // assumed to be clear.
  for (const QPoint& c : candidates)
    if (overlapArea(QRect(c, size), sheet) == 0) return c;
  // Without typed cells, the sheet itself is what must be covered least.
  const QRect& keep = typed.isEmpty() ? sheet : typed;
  QPoint best = candidates.front();
  // -1 marks that nothing has been measured yet, as an area cannot be negative. The strict < keeps
  // the earlier place on a tie: of covered areas 900, 400 and 400, the second wins.
  std::int64_t least = -1;
  for (const QPoint& c : candidates) {
    const std::int64_t covered = overlapArea(QRect(c, size), keep);
    if (least < 0 || covered < least) {
      least = covered;
      best = c;
    }
    if (covered == 0) break;
  }
  return best;
}

// As a tool window with the main window as parent, the form stays above that window and is
// destroyed with it. buildList() comes after the tabs are made, which stacks the list over them.
TFormEdytor::TFormEdytor(Application& app, QWidget& mainWindow) : QWidget(&mainWindow, Qt::Tool | Qt::FramelessWindowHint), app_(app), main_(mainWindow) {
  setObjectName(QStringLiteral("FormEdytor"));
  setFixedSize(792, 498);
  PanelAll = new QWidget(this);
  PanelAll->setObjectName(QStringLiteral("PanelAll"));
  PanelAll->setGeometry(0, 0, 792, 498);
  PanelAll->setAutoFillBackground(true);
  // The #PanelAll selector keeps the colour on this one panel; without it the rule would pass down
  // to the widgets inside. It matches by object name, so the name and the selector must change
  // together.
  PanelAll->setStyleSheet(QStringLiteral("#PanelAll { background: %1; }").arg(QLatin1String(kMoneyGreen)));

  SBAutoEdytor = new QToolButton(PanelAll);
  SBAutoEdytor->setObjectName(QStringLiteral("SBAutoEdytor"));
  SBAutoEdytor->setText(utf8("Ilustracja wprowadzania danych"));
  SBAutoEdytor->setCheckable(true);
  SBAutoEdytor->setToolTip(QString::fromUtf8(instruction_text::ListHint.data(), instruction_text::ListHint.size()));
  SBAutoEdytor->setGeometry(792 - 236, 4, 230, 24);
  // setChecked does not emit clicked, so SetListButton can set the button without starting the
  // toggle again.
  connect(SBAutoEdytor, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) {
            if (app_.dmc) ToggleDemoList(*this, app_.dmc->settings());
          }));

  PageControlInstr = new QTabWidget(PanelAll);
  PageControlInstr->setObjectName(QStringLiteral("PageControlInstr"));
  PageControlInstr->setGeometry(4, 30, 784, 464);
  addPage("Rozpoczęcie pracy", "   Utworzenie nowego opracowania:",
          {"Polecenie \"Nowy temat\" przygotowuje bazę danych.",
           "Polecenie \"Dodaj projekt\" uruchamia się samo.",
           "Wybierz konfigurację sieci.",
           "Każdy nowy projekt otrzymuje automatycznie pierwszy profil i pierwszy węzeł trasy; konfigurację i "
           "parametry bierze z zestawów konfiguracyjnych, można je też ustawić indywidualnie.",
           "Zestawy zmieniają się po zapisaniu bieżących ustawień jako domyślnych."},
          {"Ustawienia, parametry i konfigurację można zmienić w dowolnej chwili.",
           "Parametry projektu i profilu pochodzą z pierwszego wiersza arkuszy \"SIEĆ >> PARAMETRY (spadek, "
           "zagłębienie, strefa)\" oraz \"ODCINKI >> PRZEBIEG (wymiar sieci)  i WYKOPY (podsypka, obsypka, "
           "nachylenie ścian, drenaż, przykrycie)\".",
           "Parametry projektu są domyślnymi parametrami każdego profilu.",
           "Każdy profil może mieć własne parametry w \"SIEĆ >> PARAMETRY\"."});
  addPage("Określenie trasy profilu", "   Trasa profilu:",
          {"Zacznij od kolektora lub profilu głównego; pierwszy profil istnieje od utworzenia projektu.",
           "Punkty trasy określa się w \"TRASA >> PRZEBIEG\" odległościami lub współrzędnymi X,Y.",
           "Punkty pośrednie dodają punkty terenu bez podziału sieci.",
           "Arkusze WĘZŁY i WYMIARY są dalszym ciągiem PRZEBIEGU; WŁĄCZENIA pokazuje włączenia boczne.",
           "Strzałka w dół dodaje punkt (tylko w PRZEBIEGU), Insert wstawia nad kursorem, Ctrl+Del usuwa."},
          {"Odległości należą do modelu liniowego, współrzędne do modelu przestrzennego.",
           "Opcja \"St. wsp. PZ\" przełącza model na chwilę.",
           "Alt+Enter przełącza przesuw kursora w bok.",
           "Pól \"Rz. górna\" i \"Rz. dolna\" arkusza WYMIARY nie wypełnia się przed ustaleniem rzędnych w "
           "\"ODCINKI >> PRZEBIEG\"."});
  addPage("Obiekty profilu", "   Uzbrojenie, Armatura, Elementy, Odwierty, Warstwy geologiczne:",
          {"Obiekty wprowadza się w dowolnej kolejności, najpierw jednak trasę.",
           "Wszystkie obiekty położone są względem punktów trasy (PZ), dodatnio lub ujemnie, albo pikietażem.",
           "Położenie liczy się zawsze liniowo wzdłuż trasy, bez względu na model trasy.",
           "Strzałka w dół dodaje wiersz, Insert wstawia, Ctrl+Del usuwa."},
          {"Obiekty są uporządkowane według pikietażu.",
           "Rzędne można podać jako wysokość nad terenem (do 10 m) lub głębokość (do -10 m).",
           "Pola zakreskowane pokazują wartości automatyczne (Ctrl+? je przełącza).",
           "Ctrl+Enter kopiuje lub przywraca wartość automatyczną.",
           "Początkujący powinien sprawdzić wartości automatyczne, zanim je zastąpi."});
  addPage("Rozszerzenie projektu", "   Kolejne profile:",
          {"Kolejne profile są wierszami arkusza \"SIEĆ >> STRUKTURA\".",
           "Pole \"Wylot\" przyjmuje nazwę punktu innego profilu lub zostaje puste.",
           "Każdy nowy profil otrzymuje pierwszy węzeł trasy.",
           "\"SIEĆ >> WYLOT\" zmienia automatyczny opis wylotu.",
           "\"SIEĆ >> PARAMETRY\" sterują rysunkiem i obliczeniami każdego profilu; pola zakreskowane pokazują "
           "wartości domyślne projektu.",
           "Strzałka w dół dodaje wiersz (tylko w STRUKTURZE), Insert wstawia, Ctrl+Del usuwa."},
          {"Profile są uporządkowane według kolejności włączeń.",
           "Oznaczenie profilu bierze udział w automatycznych opisach włączeń, opis jest tylko komentarzem.",
           "Punkt włączenia zmienia nowa nazwa punktu w polu \"Wylot\"; skutek zależy od modelu trasy.",
           "Punktów włączeń nie należy zmieniać przed zrozumieniem modeli liniowego i przestrzennego."});
  PageControlInstr->setCurrentIndex(0);
  buildList();
}

// The first panel gets three parts of the height and the second two. Tabs stand in the order of
// the calls, so the page added first is index 0, the one the constructor selects.
void TFormEdytor::addPage(const char* title, const char* heading, std::initializer_list<const char*> points,
                          std::initializer_list<const char*> more) {
  auto* page = new QWidget(PageControlInstr);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(infoPanel(page, heading, points), 3);
  layout->addWidget(infoPanel(page, "   Chcesz wiedzieć więcej?   Przeczytaj...", more), 2);
  PageControlInstr->addTab(page, utf8(title));
}

// The list of the demonstration's steps; the buttons wait for the
// demonstration to be connected.
void TFormEdytor::buildList() {
  PanelAutoEdytor = new QWidget(PanelAll);
  PanelAutoEdytor->setObjectName(QStringLiteral("PanelAutoEdytor"));
  PanelAutoEdytor->setAutoFillBackground(true);
  PanelAutoEdytor->setStyleSheet(QStringLiteral("#PanelAutoEdytor { background: %1; }").arg(QLatin1String(kMoneyGreen)));
  // Same corner and width as the tab widget and one pixel taller, so the list covers the tabs
  // completely while it is shown.
  PanelAutoEdytor->setGeometry(4, 30, 784, 465);
  auto* layout = new QGridLayout(PanelAutoEdytor);
  auto* title = new QLabel(utf8("Ilustracja wprowadzania danych"), PanelAutoEdytor);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title, 0, 0, 1, 2);
  SBInsertObiektyAll = new QToolButton(PanelAutoEdytor);
  SBInsertObiektyAll->setObjectName(QStringLiteral("SBInsertObiektyAll"));
  SBInsertObiektyAll->setText(utf8("Wprowadzenie wszystkich obiektów profilu"));
  SBInsertObiektyAll->setEnabled(false);
  connect(SBInsertObiektyAll, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) {
            // Calling an empty std::function throws, so the callback is tested here as well,
            // although the button is disabled until there is one.
            if (runAll_) runAll_();
          }));
  layout->addWidget(SBInsertObiektyAll, 1, 0, 1, 2);

  auto* speed = new QWidget(PanelAutoEdytor);
  auto* speedRow = new QHBoxLayout(speed);
  speedRow->addWidget(new QLabel(utf8("Szybkość wprowadzania danych"), speed));
  speedRow->addWidget(new QLabel(utf8("Wolno"), speed));
  TrackBar1 = new QSlider(Qt::Horizontal, speed);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  // The range is set before the handler is connected: setRange can move the value and emit
  // valueChanged, which would then be stored like a speed the user chose.
  TrackBar1->setRange(kSlowestSpeed, kFastestSpeed);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  speedRow->addWidget(TrackBar1, 1);
  speedRow->addWidget(new QLabel(utf8("Szybko"), speed));
  layout->addWidget(speed, 2, 0, 1, 2);
  // valueChanged also fires for setValue, so settingSlider_ tells a position set by SetSpeedSlider
  // from one the user chose; only the latter is stored.
  connect(TrackBar1, &QSlider::valueChanged, this, ui::Guarded([this](int position) {
            if (!settingSlider_ && app_.dmc) StoreDemoSpeed(app_.dmc->settings(), position);
          }));

  struct Step {
    const char* name;
    const char* caption;
  };
  // Row and column are cells of the panel's grid, whose rows 0 to 2 hold the title, the run-all
  // button and the speed slider. The group in column 0 spans three rows, so it stands beside the
  // three groups of column 1 in rows 3, 4 and 5.
  const struct {
    const char* caption;
    std::initializer_list<Step> steps;
    int row, column;
  } groups[] = {
      {"Obiekty typowe",
       {{"SBInsertTrasa", "Trasa profilu"}, {"SBInsertTI", "Teren istniejący"}, {"SBInsertTP", "Teren projektowany"},
        {"SBInsertPZ", "Węzły"}, {"SBInsertODC", "Przebieg profilu"}, {"SBInsertOpisODC", "Opis odcinków"},
        {"SBInsertUT", "Uzbrojenie terenu"}, {"SBInsertOpisUT", "Opis uzbrojenia"},
        {"SBInsertArmatura", "Armatura sieci"}, {"SBInsertRO", "Rury ochronne"}},
       3, 0},
      {"Obiekty opcjonalne",
       {{"SBInsertPO", "Podsypka, obsypka"}, {"SBInsertOG", "Odwierty geologiczne"},
        {"SBInsertWG", "Warstwy geologiczne"}},
       3, 1},
      {"Obiekty nietypowe",
       {{"SBInsertODN", "Odnośniki"}, {"SBInsertTeksty", "Teksty"}, {"SBInsertWymiary", "Wymiary"},
        {"SBInsertWektory", "Wektory"}},
       4, 1},
      {"Opis profilu", {{"SBInsertTabela", "Tabela opisowa"}, {"SBInsertTabFirm", "Tabelka firmowa"}}, 5, 1},
  };
  for (const auto& g : groups) {
    auto* box = new QGroupBox(utf8(g.caption), PanelAutoEdytor);
    auto* col = new QVBoxLayout(box);
    for (const Step& s : g.steps) {
      auto* b = new QToolButton(box);
      b->setObjectName(QLatin1String(s.name));
      b->setText(utf8(s.caption));
      b->setEnabled(false);
      // A button finds its step by its object name, compared as text through string_view, since ==
      // on two char pointers would compare addresses. A name that DemoSteps() does not hold gets
      // no handler and no entry in stepButtons_, so ConnectDemo leaves that button disabled.
      if (const auto step = std::find_if(demo::DemoSteps().begin(), demo::DemoSteps().end(),
                                         [&](const demo::DemoStepInfo& d) { return std::string_view(d.button) == s.name; });
          step != demo::DemoSteps().end()) {
        stepButtons_.push_back({step->step, b});
        // The step number is copied into the handler, because the iterator is gone by the time of
        // a click. runStep_ is read at the click, so a later ConnectDemo takes effect without
        // connecting the button again.
        connect(b, &QToolButton::clicked, this, ui::Guarded([this, n = step->step](auto&&...) {
                  if (runStep_) runStep_(n);
                }));
      }
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      col->addWidget(b);
    }
    layout->addWidget(box, g.row, g.column, g.column == 0 ? 3 : 1, 1);
  }
  layout->setRowStretch(6, 1);
  // hide() sets the flag that ListVisible() reads through isHidden(), so the answer does not
  // depend on whether the form itself is on the screen.
  PanelAutoEdytor->hide();
}

// May be called again to replace the callbacks. An empty callback disables its buttons, the step
// buttons and the run-all button each by their own.
void TFormEdytor::ConnectDemo(std::function<void(std::int32_t)> runStep, std::function<void()> runAll) {
  runStep_ = std::move(runStep);
  runAll_ = std::move(runAll);
  for (const StepButton& b : stepButtons_) b.button->setEnabled(static_cast<bool>(runStep_));
  SBInsertObiektyAll->setEnabled(static_cast<bool>(runAll_));
}

void TFormEdytor::ShowForm() {
  show();
  raise();
}

// Goes through closeEvent, which forgets the sheet and brings the main window forward.
void TFormEdytor::CloseForm() { close(); }

// The list and the tabs are siblings on the same spot, so the list is raised when shown; hiding it
// uncovers the tabs with their current page unchanged.
void TFormEdytor::SetListVisible(bool visible) {
  PanelAutoEdytor->setVisible(visible);
  if (visible) PanelAutoEdytor->raise();
}

void TFormEdytor::SetListButton(bool down, std::string_view hint) {
  SBAutoEdytor->setChecked(down);
  SBAutoEdytor->setToolTip(QString::fromUtf8(hint.data(), static_cast<int>(hint.size())));
}

// setValue emits valueChanged before it returns, so the flag has to be up only around this one
// call.
void TFormEdytor::SetSpeedSlider(int position) {
  settingSlider_ = true;
  TrackBar1->setValue(position);
  settingSlider_ = false;
}

// Waits in a nested event loop, so painting, clicks and timers go on during the pause. A caller
// must expect that the form was closed or another button pressed before this returns. The timer is
// started before exec(), as nothing else here ends the loop.
void TFormEdytor::Pause(int milliseconds) {
  QEventLoop wait;
  QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
  wait.exec();
}

// Before the form is shown this only notes the sheet and the grid, and showEvent places the form
// later. A null sheet brings back the usual place.
void TFormEdytor::StandClearOf(QWidget* sheet, ui::DataGrid* typedGrid) {
  clearOf_ = sheet;
  typedGrid_ = typedGrid;
  if (isVisible()) place();
}

// The rows of the grid's records across its view, on the screen: what a step
// typed.
static QRect typedCells(const ui::DataGrid* grid) {
  if (!grid || !grid->isVisible() || grid->rowCount() == 0) return {};
  const int last = grid->rowCount() - 1;
  // The first row's position is negative once the grid is scrolled down, and the intersection cuts
  // that part off. Ten rows of 20 pixels scrolled by 60 run from -60 to 140; in a view 100 high,
  // pixels 0 to 99 remain.
  const int top = grid->rowViewportPosition(0);
  const int bottom = grid->rowViewportPosition(last) + grid->rowHeight(last);
  const QRect cells = QRect(0, top, grid->viewport()->width(), bottom - top).intersected(grid->viewport()->rect());
  if (cells.isEmpty()) return {};
  return QRect(grid->viewport()->mapToGlobal(cells.topLeft()), cells.size());
}

// With the main window at 100,0 and 1000 wide, and a BarHeight of 100, the usual place is x = 100
// + (1000 - 792) / 2 = 204 and y = 99. The bar rectangle then covers rows 0 to 98, so the usual
// place touches it without overlapping and is not pushed down.
void TFormEdytor::place() {
  const QRect m = main_.frameGeometry();
  const QPoint preferred(m.left() + (m.width() - width()) / 2, m.top() + app_.form.BarHeight - 1);
  // The QPointer turns null when the sheet is destroyed, so a sheet that is gone is treated like a
  // hidden one.
  if (!clearOf_ || !clearOf_->isVisible()) {
    move(preferred);
    return;
  }
  QScreen* screen = clearOf_->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // The bar: the main window from its frame's top to the row above the
  // list's usual place.
  const QRect bar(m.left(), m.top(), m.width(), app_.form.BarHeight - 1);
  move(PlaceClearOf(QRect(preferred, frameGeometry().size()), clearOf_->frameGeometry(), typedCells(typedGrid_),
                    area, bar));
}

// Placed anew on each show, since the main window or the sheet may have moved while the form was
// hidden.
void TFormEdytor::showEvent(QShowEvent* e) {
  ui::RunGuarded([this] { place(); });
  QWidget::showEvent(e);
}

void TFormEdytor::closeEvent(QCloseEvent* e) {
  ui::RunGuarded([this] {
    // typedGrid_ can stay set: place() reads it only after it has found a sheet, and StandClearOf
    // sets the two together.
    clearOf_.clear();
    main_.raise();
    main_.activateWindow();
  });
  QWidget::closeEvent(e);
}

}  // namespace shell
