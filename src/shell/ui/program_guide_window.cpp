/*
 * Builds the guide window entirely in code: a top bar, three columns of quick-access buttons, and
 * a tabbed keyboard page that lies over them. Live buttons are entered in buttons_ under their
 * GuideButton and report through the clicked callback; the window itself decides nothing about
 * what a click does. The callbacks are read at the moment of the event, so the owner can set them
 * after construction. Other key pictures and hidden buttons have no entry and no action. Object
 * names matter, since some widgets are found again by name after they are made.
 */
#include "shell/ui/program_guide_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/ui/event_guard.h"
#include "platform/ui/widget_names.h"

namespace shell {

namespace {

using ui::u8;

// Money green, the guide's own background.
const QColor kGuideBackground(0xC0, 0xDC, 0xC0);

// Plain text keeps Qt from reading a caption as markup; line breaks in it still count. Without a
// name the label has no object name and cannot be found by one.
QLabel* text(QWidget* parent, const char* caption, const char* name = nullptr) {
  auto* l = new QLabel(u8(caption), parent);
  l->setTextFormat(Qt::PlainText);
  if (name) l->setObjectName(QLatin1String(name));
  return l;
}

// Starts from the label's own font, so family and size stay and the weight alone changes.
QLabel* boldText(QWidget* parent, const char* caption, const char* name = nullptr) {
  QLabel* l = text(parent, caption, name);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

// The title also serves as the object name, so changing a title changes the name the box is found
// by.
QGroupBox* group(QWidget* parent, const char* title) {
  auto* g = new QGroupBox(u8(title), parent);
  g->setObjectName(u8(title));
  return g;
}

// A child widget does not fill its background by itself; without autoFillBackground the palette
// colour would not be painted.
void paintGreen(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kGuideBackground);
  w->setPalette(p);
}

// A keyboard page whose green panel holds a table of texts.
struct TablePage {
  // Made without a parent; the tab widget takes ownership when the page is added to it.
  QWidget* page;
  QFrame* panel;
  // Belongs to the panel, so labels put into it should have the panel as parent.
  QGridLayout* grid;
};
// The outer layout has no margins, so the green panel covers the whole page; the space around the
// texts comes from the inner grid. Rows and headings are left to the caller.
TablePage tablePage(const char* pageName, const char* panelName, int rowSpacing) {
  TablePage t;
  t.page = new QWidget;
  t.page->setObjectName(QLatin1String(pageName));
  t.panel = new QFrame(t.page);
  t.panel->setObjectName(QLatin1String(panelName));
  paintGreen(t.panel);
  auto* outer = new QVBoxLayout(t.page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(t.panel);
  t.grid = new QGridLayout(t.panel);
  t.grid->setContentsMargins(8, 6, 8, 6);
  t.grid->setHorizontalSpacing(12);
  t.grid->setVerticalSpacing(rowSpacing);
  return t;
}

}  // namespace

// PanelAll comes first because the other parts are its children. The quick-access area is built
// before the keyboard page, so the page is stacked above it. A closed window is deleted, so an
// owner must not keep a plain pointer to it.
TFormHelp::TFormHelp(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormHelp"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The fixed size is what allows the panels below to be placed by plain coordinates, without a
  // layout for the whole window.
  setFixedSize(kClientWidth, kClientHeight);
  PanelAll = new QFrame(this);
  PanelAll->setObjectName(QStringLiteral("PanelAll"));
  PanelAll->setFrameShape(QFrame::Box);
  PanelAll->setGeometry(0, 0, kClientWidth, kClientHeight);
  paintGreen(PanelAll);

  PanelTop = new QFrame(PanelAll);
  PanelTop->setObjectName(QStringLiteral("PanelTop"));
  // One pixel is left at the top and on both sides so that the box frame of PanelAll stays
  // visible.
  PanelTop->setGeometry(1, 1, kClientWidth - 2, 36);
  auto* top = new QHBoxLayout(PanelTop);
  top->setContentsMargins(8, 2, 8, 2);
  QLabel* heading = boldText(PanelTop, guide_text::Heading, "LabelPrzewodnik");
  LabelProgram = text(PanelTop, "", "LabelProgram");
  SBKey = new QToolButton(PanelTop);
  SBKey->setObjectName(QStringLiteral("SBKey"));
  SBKey->setText(u8("Wykorzystanie klawiatury"));
  SBKey->setToolTip(u8(guide_text::KeyHint));
  SBKey->setCheckable(true);
  buttons_[GuideButton::SBKey] = SBKey;
  // Qt flips a checkable button before it sends clicked, so the handler flips it back and leaves
  // the state to ShowKeyboardPage. From unchecked, a click makes it checked, the handler
  // unchecked, and it becomes checked again when the page is really shown. setChecked sends no
  // clicked, so the handler does not call itself.
  connect(SBKey, &QToolButton::clicked, this, ui::Guarded([this](bool) {
            // The decision sets the button's state.
            SBKey->setChecked(!SBKey->isChecked());
            if (clicked) clicked(GuideButton::SBKey);
          }));
  top->addWidget(heading);
  // The stretch gives the program's name all spare width and so keeps SBKey at the right edge.
  top->addWidget(LabelProgram, 1);
  top->addWidget(SBKey);

  buildQuickAccess();
  buildKeyboardPage();
}

// Gives null for a button that was never entered in buttons_, so callers must test the result.
QToolButton* TFormHelp::button(GuideButton which) const {
  const auto found = buttons_.find(which);
  return found == buttons_.end() ? nullptr : found->second;
}

// Makes a live button: it is entered under its GuideButton and a click passes that value to the
// listener, if one is set. Each value should be used for one button, as a second would replace the
// first in the map. A null hint leaves the button without a tooltip.
QToolButton* TFormHelp::quickButton(QWidget* parent, GuideButton which, const char* name, const char* caption,
                                    const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(u8(caption));
  if (hint) b->setToolTip(u8(hint));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Takes the full width of its column, so the buttons of a box line up whatever their captions.
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  buttons_[which] = b;
  connect(b, &QToolButton::clicked, this, ui::Guarded([this, which](bool) {
            if (clicked) clicked(which);
          }));
  return b;
}

// Makes the picture of a key. With a null which it is a picture only: it can be pressed but
// nothing is connected, and button() does not find it.
QToolButton* TFormHelp::keyButton(QWidget* parent, const char* name, const char* key, const GuideButton* which) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(u8(key));
  b->setMinimumWidth(44);
  // A click on a picture leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  if (which) {
    buttons_[*which] = b;
    // The value is copied into the handler because which points into a local of the page builder,
    // gone long before the first click.
    connect(b, &QToolButton::clicked, this, ui::Guarded([this, w = *which](bool) {
              if (clicked) clicked(w);
            }));
  }
  return b;
}

void TFormHelp::buildQuickAccess() {
  auto* area = new QWidget(PanelAll);
  area->setObjectName(QStringLiteral("PanelSzybki"));
  // The top bar ends at 1 + 36 = 37, so the area starts just below it at 38. Its height of
  // kClientHeight - 39 ends it one pixel above the window's edge, where the frame is drawn.
  area->setGeometry(1, 38, kClientWidth - 2, kClientHeight - 39);
  auto* columns = new QHBoxLayout(area);
  columns->setContentsMargins(6, 2, 6, 6);
  columns->setSpacing(8);
  QVBoxLayout* column[3];
  // The equal stretch of 1 gives the three columns the same share of the width.
  for (auto*& c : column) {
    c = new QVBoxLayout;
    c->setSpacing(4);
    columns->addLayout(c, 1);
  }
  using B = GuideButton;
  // Stacks ready widgets in a box and puts the box at the end of a column; col must be 0 to 2. The
  // widgets are already children of the box, and their order in the list is the order on screen,
  // as is the order of the calls for boxes in one column.
  auto box = [&](int col, const char* title, std::initializer_list<QWidget*> inside, QGroupBox* g) {
    auto* layout = new QVBoxLayout(g);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (QWidget* w : inside) layout->addWidget(w);
    column[col]->addWidget(g);
    (void)title;
    return g;
  };

  QGroupBox* g = group(area, "SZYBKI  DOSTĘP");
  box(0, "", {quickButton(g, B::SBStart, "SBStart", "Ustawienia startowe", "Ścieżki dostępu, konfiguracja programu"),
              quickButton(g, B::SBCfgTab, "SBCfgTab", "Panel konfiguracyjny",
                          "Lokalizacja przycisków konfiguracji projektu")},
      g);
  g = group(area, "Parametry globalne");
  box(0, "",
      {quickButton(g, B::SBParametryProjektu, "SBParametryProjektu", "Parametry projektu",
                   "Lokalizacja panelu parametrów projektu"),
       quickButton(g, B::SBParametryProfilu, "SBParametryProfilu", "Parametry profilu",
                   "Lokalizacja tabeli parametrów profilu")},
      g);
  g = group(area, "Rozszerzenie projektu i tematu");
  box(0, "",
      {quickButton(g, B::SBZakres1, "SBZakres1", "Wprowadzenie kolejnego profilu", "Dostawienie kolejnego profilu"),
       quickButton(g, B::SBZakres2, "SBZakres2", "Wprowadzenie kolejnego projektu", "Dostawienie kolejnego projektu")},
      g);
  g = group(area, "Podgląd");
  box(0, "",
      {quickButton(g, B::SBViewPlan, "SBViewPlan", "Podgląd planu", "Podgląd planu sytuacyjnego (wszystkie projekty)"),
       quickButton(g, B::SBViewProfil, "SBViewProfil", "Podgląd profilu", "Podgląd rysunku bieżącego profilu")},
      g);
  // Takes the spare height at the bottom, so the boxes keep their own height and stay at the top.
  column[0]->addStretch();

  g = group(area, "Konfiguracja rysunku");
  box(1, "",
      {text(g, "RYSUNEK", "LabelDWG"),
       quickButton(g, B::SBDWG1, "SBDWG1", "Warstwy", "Konfiguracja warstw rysunkowych, rodzaj, kolor i grubość linii"),
       quickButton(g, B::SBDWG2, "SBDWG2", "Style tekstu",
                   "Konfiguracja tekstów DWG, rodzaj, wysokość i szerokość fontów"),
       quickButton(g, B::SBDWG3, "SBDWG3", "Kreskowanie", "Konfiguracja kreskowania DWG, rodzaj, skala i kąt wzorca"),
       text(g, "OPCJE", "LabelOpcje"),
       quickButton(g, B::SBOpcje1, "SBOpcje1", "Rysunek", "Konfiguracja szczegółowa rysunku"),
       quickButton(g, B::SBOpcje2, "SBOpcje2", "Opisy", "Konfiguracja położenia opisów")},
      g);
  g = group(area, "Konfiguracja projektu");
  // The user's values ("WARTOŚCI") have no form: their label and buttons
  // stay hidden.
  QLabel* wart = text(g, "WARTOŚCI", "LabelWart");
  // Made directly and not by quickButton, so these buttons get no entry in buttons_ and no click
  // handler.
  QToolButton* wart1 = new QToolButton(g);
  wart1->setObjectName(QStringLiteral("SBWart1"));
  wart1->setText(u8("Słownik"));
  wart1->setToolTip(u8("Konfiguracja słownika i wartości skrótowych"));
  QToolButton* wart2 = new QToolButton(g);
  wart2->setObjectName(QStringLiteral("SBWart2"));
  wart2->setText(u8("Uzbrojenie"));
  wart2->setToolTip(u8("Konfiguracja wartości domyślnych uzbrojenia"));
  QToolButton* wart3 = new QToolButton(g);
  wart3->setObjectName(QStringLiteral("SBWart3"));
  wart3->setText(u8("Armatura"));
  wart3->setToolTip(u8("Konfiguracja wartości domyslnych armatury i węzłów"));
  QToolButton* wart4 = new QToolButton(g);
  wart4->setObjectName(QStringLiteral("SBWart4"));
  wart4->setText(u8("Odcinki"));
  box(1, "",
      {text(g, "TABELA", "LabelTabela"),
       quickButton(g, B::SBTabela1, "SBTabela1", "Tabela projektu", "Konfiguracja tabeli projektowej"),
       quickButton(g, B::SBTabela2, "SBTabela2", "Zawartość", "Konfiguracja dodatkowej zawartości tabeli"), wart,
       wart1, wart2, wart3, wart4},
      g);
  // They are hidden one by one: a widget hidden explicitly stays hidden when its parent is shown,
  // and the layout keeps no room for it.
  for (QWidget* w : std::initializer_list<QWidget*>{wart, wart1, wart2, wart3, wart4}) w->hide();
  column[1]->addStretch();

  g = group(area, "Profil sieci");
  box(2, "",
      {quickButton(g, B::SBTrasa1, "SBTrasa1", "Określenie trasy profilu", "Lokalizacja tabeli PLAN SYTUACYJNY"),
       quickButton(g, B::SBTrasa2, "SBTrasa2", "Charakterystyka punktów węzłowych", "Lokalizacja tabeli WĘZŁY"),
       quickButton(g, B::SBTrasa3, "SBTrasa3", "Przebieg profilu", "Lokalizacja tabeli PROFIL PODŁUŻNY"),
       quickButton(g, B::SBTrasa4, "SBTrasa4", "Opis odcinków sieci", "Lokalizacja tabeli MATERIAŁ"),
       quickButton(g, B::SBTrasa5, "SBTrasa5", "Podsypka, obsypka", nullptr)},
      g);
  g = group(area, "Uzbrojenie terenu");
  // Like the hidden buttons of the project configuration, these two are made without an entry or a
  // handler and are hidden once the box holds them.
  QToolButton* uzbr3 = new QToolButton(g);
  uzbr3->setObjectName(QStringLiteral("SBUzbrojenie3"));
  uzbr3->setText(u8("Rury ochronne przy uzbrojeniu"));
  uzbr3->setToolTip(u8("Lokalizacja tabeli elementów dodatkowych przy uzbrojeniu"));
  QToolButton* uzbr4 = new QToolButton(g);
  uzbr4->setObjectName(QStringLiteral("SBUzbrojenie4"));
  uzbr4->setText(u8("Odnośniki przy uzbrojeniu"));
  uzbr4->setToolTip(u8("Lokalizacja tabeli elementów dodatkowych przy uzbrojeniu"));
  box(2, "",
      {quickButton(g, B::SBUzbrojenie1, "SBUzbrojenie1", "Lokalizacja uzbrojenia",
                   "Lokalizacja tabeli uzbrojenia terenu"),
       quickButton(g, B::SBUzbrojenie2, "SBUzbrojenie2", "Opis uzbrojenia",
                   "Lokalizacja tabeli opisów uzbrojenia terenu"),
       uzbr3, uzbr4},
      g);
  uzbr3->hide();
  uzbr4->hide();
  g = group(area, "Wyposażenie dodatkowe");
  box(2, "",
      {quickButton(g, B::SBObiekty1, "SBObiekty1", "Dodatkowa armatura sieci", "Lokalizacja tabeli ARMATURA SIECI"),
       quickButton(g, B::SBObiekty2, "SBObiekty2", "Rury ochronne", "Lokalizacja tabeli ELEMENTY"),
       quickButton(g, B::SBObiekty3, "SBObiekty3", "Teksty, opisy", "Lokalizacja tabeli ELEMENTY")},
      g);
  column[2]->addStretch();
}

// Starts hidden; the SBKey button leads to showing it through ProgramGuideHost::ShowKeyboardPage,
// which also sets the height again.
void TFormHelp::buildKeyboardPage() {
  PageControlKey = new QTabWidget(PanelAll);
  PageControlKey->setObjectName(QStringLiteral("PageControlKey"));
  // Starts below the top bar, at the same 38 as the quick-access area, so SBKey stays in reach to
  // put the page away.
  PageControlKey->setGeometry(0, 38, kClientWidth, guide_text::KeyboardPageHeight);
  // It lies over the quick-access buttons: nothing of them shows beside
  // its tabs.
  paintGreen(PageControlKey);
  // addTab takes ownership of each page, which is made without a parent. The order of the calls is
  // the order of the tabs.
  PageControlKey->addTab(programPage(), u8("Obsługa programu"));
  PageControlKey->addTab(editingPage(), u8("Edycja projektu"));
  PageControlKey->addTab(charactersPage(), u8("Szczególne znaki"));
  PageControlKey->addTab(commandsPage(), u8("Szczególne polecenia"));
  PageControlKey->setCurrentIndex(0);
  PageControlKey->hide();
}

namespace {

// Rows of key pictures with their meanings: [key][meaning][Ctrl key][meaning].
struct KeyRow {
  // Object name of the key picture and also the key looked up in the table of live buttons; the
  // label beside it is named "Label" plus this.
  const char* name;
  const char* key;
  const char* meaning;
  const char* ctrlName;
  // When null the row has no right half, and the other two ctrl fields are not read.
  const char* ctrlKey;
  const char* ctrlMeaning;
};

}  // namespace

// Fills a two by two arrangement of boxes through keyGroup, then adjusts single widgets found by
// their object names. A change of a name in the rows must be repeated in those searches.
QWidget* TFormHelp::programPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabObsluga"));
  paintGreen(page);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setSpacing(8);
  using B = GuideButton;
  // Names listed here become live buttons; others, among them the Ctrl pictures, are made without
  // a command.
  const std::map<std::string, GuideButton> live = {{"SBF1", B::SBF1},   {"SBF2", B::SBF2},   {"SBF3", B::SBF3},
                                                   {"SBF4", B::SBF4},   {"SBF5", B::SBF5},   {"SBF6", B::SBF6},
                                                   {"SBF7", B::SBF7},   {"SBF8", B::SBF8},   {"SBF9", B::SBF9},
                                                   {"SBF10", B::SBF10}, {"SBF11", B::SBF11}, {"SBF12", B::SBF12},
                                                   {"SBESC1", B::SBESC1}};
  // Columns 0 and 1 hold the key and its meaning, columns 2 and 3 the same for Ctrl. A header
  // takes row 0 and moves the keys down to start at row 1; without headers they start at row 0.
  auto keyGroup = [&](const char* title, const char* leftHeader, const char* rightHeader,
                      std::initializer_list<KeyRow> rows) {
    QGroupBox* g = group(page, title);
    auto* layout = new QGridLayout(g);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    int r = 0;
    if (leftHeader || rightHeader) {
      if (leftHeader) layout->addWidget(text(g, leftHeader), r, 0, 1, 2);
      if (rightHeader) layout->addWidget(text(g, rightHeader), r, 2, 1, 2);
      ++r;
    }
    for (const KeyRow& row : rows) {
      const auto found = live.find(row.name);
      // The pointer goes into the map entry and is needed just for the call, as keyButton copies
      // the value.
      layout->addWidget(keyButton(g, row.name, row.key, found == live.end() ? nullptr : &found->second), r, 0);
      QLabel* meaning = text(g, row.meaning);
      meaning->setObjectName(QLatin1String("Label") + QLatin1String(row.name));
      layout->addWidget(meaning, r, 1);
      if (row.ctrlKey) {
        layout->addWidget(keyButton(g, row.ctrlName, row.ctrlKey), r, 2);
        QLabel* ctrlMeaning = text(g, row.ctrlMeaning);
        ctrlMeaning->setObjectName(QLatin1String("Label") + QLatin1String(row.ctrlName));
        layout->addWidget(ctrlMeaning, r, 3);
      }
      ++r;
    }
    // Spare width goes to the meanings, so the key pictures stay narrow.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return g;
  };
  grid->addWidget(keyGroup("Zmiana profilu / projektu", "PROFILE", "PROJEKTY",
                           {{"SBF5", "F5", "Pierwszy", "SBCF5", "Ctrl+F5", "Pierwszy"},
                            {"SBF6", "F6", "Poprzedni", "SBCF6", "Ctrl+F6", "Poprzedni"},
                            {"SBF7", "F7", "Następny", "SBCF7", "Ctrl+F7", "Następny"},
                            {"SBF8", "F8", "Ostatni", "SBCF8", "Ctrl+F8", "Ostatni"}}),
                  0, 0);
  // With no left header, row 0 holds a heading over the Ctrl half alone, and the F keys still
  // begin one row lower, level with their Ctrl partners.
  QGroupBox* view = keyGroup("Podgląd / Konfiguracja", nullptr, "KONFIGURACJA",
                             {{"SBF9", "F9", "Plan", "SBCF9", "Ctrl+F9", "DWG"},
                              {"SBF10", "F10", "Profil", "SBCF10", "Ctrl+F10", "Opcje"},
                              {"SBF11", "F11", "Zwiń/rozwiń", "SBCF11", "Ctrl+F11", "Tabela"},
                              {"SBF12", "F12", "Pulpit", "SBCF12", "Ctrl+F12", "Wartości"}});
  // The user's values have no form: the Ctrl+F12 picture and its label
  // are hidden.
  for (QWidget* w : view->findChildren<QWidget*>())
    if (w->objectName() == QLatin1String("SBCF12") || w->objectName() == QLatin1String("LabelSBCF12")) w->hide();
  grid->addWidget(view, 0, 1);
  QGroupBox* environment = keyGroup("Obsługa środowiska", nullptr, nullptr,
                                    {{"SBESC1", "Esc", "Rezygnacja:", nullptr, nullptr, nullptr},
                                     {"SBCF1", "Ctrl+F1", "Szybki dostęp", nullptr, nullptr, nullptr},
                                     {"SBAlt", "Alt", "Skróty systemowe", nullptr, nullptr, nullptr},
                                     {"SBF1", "F1", "Od czego zacząć ...", nullptr, nullptr, nullptr}});
  // Hides the words alone; the F1 button stays visible and live.
  if (auto* start = environment->findChild<QLabel*>(QStringLiteral("LabelSBF1"))) start->hide();
  grid->addWidget(environment, 1, 0);
  QGroupBox* data = keyGroup("Obsługa danych", nullptr, nullptr,
                             {{"SBF2", "F2", "Zapis", "SBCF2", "Ctrl+F2", "Zapis w Archiwum"},
                              {"SBF3", "F3", "Otwórz plik", "SBCF3", "Ctrl+F3", "Nowy plik"},
                              {"SBF4", "F4", "Generator", "SBCF4", "Ctrl+F4", "---"}});
  // The cast holds because keyGroup gives each box a grid layout.
  auto* dataLayout = static_cast<QGridLayout*>(data->layout());
  // "Zadanie zewnętrzne" stands above the F4 picture.
  dataLayout->addWidget(text(data, "Zadanie zewnętrzne", "LabelZadanie"), 3, 0, 1, 2);
  // The box has no headers, so F2, F3 and F4 stand in rows 0, 1 and 2. The F4 row moves to row 4
  // to make room for the heading in row 3; row 2 is left empty.
  QWidget* f4 = data->findChild<QWidget*>(QStringLiteral("SBF4"));
  QWidget* f4Label = data->findChild<QWidget*>(QStringLiteral("LabelSBF4"));
  QWidget* cf4 = data->findChild<QWidget*>(QStringLiteral("SBCF4"));
  QWidget* cf4Label = data->findChild<QWidget*>(QStringLiteral("LabelSBCF4"));
  // This takes the widgets out of the grid without deleting them; they remain children of the box,
  // so the pointers can be used again below.
  for (QWidget* w : {f4, f4Label, cf4, cf4Label}) dataLayout->removeWidget(w);
  dataLayout->addWidget(f4, 4, 0);
  dataLayout->addWidget(f4Label, 4, 1);
  dataLayout->addWidget(cf4, 4, 2);
  dataLayout->addWidget(cf4Label, 4, 3);
  grid->addWidget(data, 1, 1);
  // Row 2 is empty and takes the spare height, which keeps the boxes together at the top.
  grid->setRowStretch(2, 1);
  return page;
}

// Two boxes of equal width, each a list of keys with meanings. Of all these pictures one is live,
// the Esc that cancels editing.
QWidget* TFormHelp::editingPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabEdycja"));
  paintGreen(page);
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(8, 6, 8, 6);
  columns->setSpacing(8);
  struct Row {
    const char* name;
    const char* key;  // null: no key picture
    const char* meaning;
  };
  auto rows = [&](const char* title, std::initializer_list<Row> list) {
    QGroupBox* g = group(page, title);
    auto* layout = new QGridLayout(g);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    int r = 0;
    for (const Row& row : list) {
      // A row without a key leaves column 0 empty, so its meaning still lines up with the others
      // in column 1.
      if (row.key) {
        // This Esc has its own value, apart from SBESC1 on the first page, because buttons_ holds
        // one button for each value.
        const GuideButton esc = GuideButton::SBESC2;
        // The conversion to std::string makes this compare the text; two char pointers would be
        // compared by address.
        const bool live = std::string(row.name) == "SBESC2";
        layout->addWidget(keyButton(g, row.name, row.key, live ? &esc : nullptr), r, 0);
      }
      QLabel* meaning = text(g, row.meaning);
      meaning->setWordWrap(true);
      layout->addWidget(meaning, r, 1);
      ++r;
    }
    layout->setColumnStretch(1, 1);
    // Here r is one past the last row, so the stretch falls below the list and pushes the rows to
    // the top.
    layout->setRowStretch(r, 1);
    columns->addWidget(g, 1);
  };
  rows("Podgląd danych i rysunku",
       {{"SBAltTab", "Alt+Tab", "Zmiana programu"},
        {"SBTab", "Tab", "Zmiana okna"},
        {"SBPgUp", "Pg Up", "Powiększenie"},
        {"SBPgDown", "Pg Down", "Pomniejszenie"},
        {"SBArrows", "← ↑ → ↓", "Przewijanie rysunku"},
        {"SBCtrlPg", "Ctrl+Pg Up/Pg Down", "Zwolnione powiększenie/ pomniejszenie "},
        {"SBCtrlArrows", "Ctrl+← ↑ → ↓", "Zwolnione przewijanie rysunku"}});
  rows("Edycja danych w tabelach",
       {{"SBInsert", "Insert", "Wstawienie nowego wiersza "},
        {"SBDelete", "Delete", "Usunięcie wiersza "},
        {"CopyEnd", nullptr, "Kopiowanie pola do końca tabeli "},
        {"CopyUp", nullptr, "Kopiowanie pola w górę "},
        {"CopyDown", nullptr, "Kopiowanie pola w dół"},
        {"EdgeFields", nullptr, "W skrajnych polach tabeli przejście do sąsiedniej strony"},
        {"SBEnter", "Enter", "Edycja/ zatwierdzenie wartości pola"},
        {"SBESC2", "Esc", "Anulowanie edycji"},
        {"Direction", nullptr, "Ustawienie kierunku przesuwania kursora"},
        {"DirectionChange", nullptr, "Zmiana kierunku kursora"},
        {"SBLetter", "litera", "Skrót do wartości pola"}});
  return page;
}

// A table of characters with a special meaning in data fields. Column 0 holds the character itself
// and has no heading, so the headings begin at column 1.
QWidget* TFormHelp::charactersPage() {
  auto [page, panel, grid] = tablePage("TabZnaki", "PanelZnak", 4);
  grid->addWidget(text(panel, "Przykład:"), 0, 1);
  grid->addWidget(text(panel, "Miejsce:"), 0, 2);
  grid->addWidget(text(panel, "Znaczenie:"), 0, 3);
  struct Row {
    const char* character;
    const char* example;
    const char* place;
    const char* meaning;
    // The labels of such a row are still made and placed, then hidden, so the row takes a number
    // in the grid but is not seen.
    bool hidden;
  };
  const Row rows[] = {
      {" + ", "+wA110;   +do likwidacji;", "Pole typu \"opis\"", "dołączenie do opisu automatycznego", false},
      {" | ", "|S12/234;   |S1istn.;", "\"oznaczenie\" PZ", "pionowe oznaczenie węzła pod tabelą", false},
      {" ^ ", "^S12/234;   ^S1istn.;", "\"oznaczenie\" PZ", "dodatkowe oznaczenie węzła nad terenem", false},
      {" . ", ".;   .S12/234;   .S1istn.;", "\"oznaczenie\" PZ", "pominięcie oznaczenia węzła", false},
      {" M ", "M1.2;   M2.5;", "\"wymiar\" węzła", "rzędne w ścianach zbiornika ze spadkiem", false},
      {" B ", "B1.2;   B2.5;", "\"wymiar\" węzła", "rzędne w ścianach zbiornika bez spadku", false},
      {" ! ", "!KD1; (nazwa projektu)", "Typ uzbrojenia", "półautomatyczna lokalizacja skrzyżowań", true},
      {" x ", "x5;   x12;   x25;   (1-99)", "Pole \"Rodz\" typ: Kabel", "wielokrotne rysowanie obiektu", false},
      {" ~ ", "~124,75;   ~-1.72;   @~-1.5;", "Pole \"rzędna\" - uzbrojenie", "przybliżona wartość rzędnej w opisie",
       false},
      {" @ ", "@-1.5;   @-2.83;", "Pole \"rzędna\"", "niezależna wartość względna", false},
      {" $ ", "$-0.5;   $6.32;", "Pole \"rzędna\"", "niezależna wartość bezwzględna", false},
      {" # ", "#124.12;   #@-2.83;", "Pole \"rzędna\" - uzbrojenie", "pominięcie rzędnej w opisie", false},
      {" Z ", "Z400;   Z2000;", "Pole \"wymiar\" - uzbrojenie", "pominięcie grubości ścian", false},
      {" L, l, P, p ", "124.12L;   L@-2.83;", "Pole \"rzędna\" - węzły, uzbrojenie",
       "dodatkowy odnośnik rzędnej przy obiekcie", false},
  };
  // Row 0 holds the headings. The 14 rows then fill 1 to 14, and r ends at 15, the empty row that
  // gets the stretch.
  int r = 1;
  for (const Row& row : rows) {
    QLabel* labels[] = {boldText(panel, row.character), text(panel, row.example), text(panel, row.place),
                        text(panel, row.meaning)};
    for (int c = 0; c < 4; ++c) {
      grid->addWidget(labels[c], r, c);
      if (row.hidden) labels[c]->hide();
    }
    ++r;
  }
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(r, 1);
  return page;
}

// Works like charactersPage with three columns, but each column has a heading. An empty keys text
// means that the row goes on with the key combination above it.
QWidget* TFormHelp::commandsPage() {
  auto [page, panel, grid] = tablePage("TabPolecenia", "PanelSpecjalny", 6);
  grid->addWidget(text(panel, "Kombinacja klawiszy:"), 0, 0);
  grid->addWidget(text(panel, "Miejsce:"), 0, 1);
  grid->addWidget(text(panel, "Znaczenie:"), 0, 2);
  struct Row {
    const char* keys;
    const char* place;
    const char* meaning;
  };
  const Row rows[] = {
      {" Ctrl+Enter ", "Pole typu \"Auto\"", "przepisanie/przywrócenie wartości pola \"Auto\""},
      {"", "Pole wartości konfiguracyjnych", "przepisanie wartości konfiguracyjnej do tabeli"},
      {" Ctrl+S ", "Spadek odcinka", "stały spadek na wybranych odcinkach\nwyznaczony przez rzędne określone punktowo"},
      {" Ctrl+? ", "Wszystkie tabele",
       "włączenie/wyłączenie wyświetlania wartości\ndobieranych automatycznie dla pól zakreskowanych"},
      {" Shift + Ctrl + P ", "Wszystkie tabele",
       "wysłanie danych aktualnej tabeli do drukarki\nwedług ustawień karty: Zestawienia"},
      {" Shift + Ctrl + T ", "Wszystkie tabele",
       "wysłanie danych aktualnej tabeli do pliku tekstowego\nwedług ustawień karty: Zestawienia"},
  };
  int r = 1;
  for (const Row& row : rows) {
    // Some meanings run over two lines; aligning at the top keeps the key and the place level with
    // the first of them.
    grid->addWidget(boldText(panel, row.keys), r, 0, Qt::AlignTop);
    grid->addWidget(text(panel, row.place), r, 1, Qt::AlignTop);
    grid->addWidget(text(panel, row.meaning), r, 2, Qt::AlignTop);
    ++r;
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(r, 1);
  return page;
}

// The listener runs first, while the window is still whole; deletion through WA_DeleteOnClose
// comes after the event. When the host's Close() started this, its own pointer is already null.
// The base class then handles the event as usual, with or without a listener.
void TFormHelp::closeEvent(QCloseEvent* event) {
  if (closed) ui::RunGuarded([this] { closed(); });
  QWidget::closeEvent(event);
}

}  // namespace shell
