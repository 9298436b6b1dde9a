/*
 * Builds a two-page options dialog, then moves values between its widgets, a
 * DrawingOptionsControls record and the drawing configuration. The build methods register widgets
 * by name in maps, and later code reaches them through those names. Loading unpacks the
 * configuration into loaded_ and the widgets; a change by the user goes the other way, with
 * Controls() gathering the state and changed() passing it on with the name of the control. The
 * build has to finish before connectControls, which connects what the maps hold at that moment. On
 * show and reload, a short single-shot timer starts LoadControls, which sets the widgets inside a
 * BusyScope.
 */
#include "settings/ui/drawing_options_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/option_bits.h"
#include "forms/sheet_host.h"
#include "platform/ui/event_guard.h"
#include "settings/help_pages.h"
#include "settings/ui/option_change_host.h"
#include "windows/window_context.h"
#include "platform/ui/widget_names.h"

namespace settings {

namespace {

using ui::u8;

// The order counts: the combo boxes exchange plain indexes with the options record, so moving an
// entry would change what a stored index means.
const char* const kCorners[] = {"Prawy górny", "prawy dolny", "Lewy górny", "lewy dolny"};

// Swallows every key: the corner is chosen from the list only, the title
// block grid stays on the current project.
class KeyEater : public QObject {
 public:
  // With `onlyUpDown` true just the Up and Down presses are dropped and typing still works; with
  // false each key press is dropped. The parent, which is the watched widget in both uses, deletes
  // the filter with itself.
  KeyEater(QObject* parent, bool onlyUpDown) : QObject(parent), onlyUpDown_(onlyUpDown) {}

 protected:
  // Returning true ends the event's way to the widget. Key releases, mouse and wheel events fall
  // through to the base class, so a list can still be opened with the mouse.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (!onlyUpDown_ || key == Qt::Key_Up || key == Qt::Key_Down) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool onlyUpDown_;
};

QGroupBox* box(QWidget* parent, const char* title, const char* name = nullptr) {
  auto* g = new QGroupBox(u8(title), parent);
  if (name) g->setObjectName(QLatin1String(name));
  return g;
}

}  // namespace

// The order matters: widgets are built and given their first values while nothing is connected, so
// that work triggers no change handling. `page` is kept by reference and must outlive the form,
// because FormClose writes the last page into it.
TFormOpcje::TFormOpcje(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& page)
    : SettingsSheetForm(database::SettingsSheet::DrawingOptions, settings_sheet_type::DrawingOptions, "FormOpcje",
                        app, host, std::move(links)),
      page_(page) {
  const TwoPages pages = MakeTwoPages(opcje_text::DrawingPage, opcje_text::DescriptionsPage);
  PageControl1 = pages.control;
  TabSheet1 = pages.first;
  TabSheet2 = pages.second;
  buildDrawingPage();
  buildDescriptionsPage();
  SetContent(PageControl1);
  TimerOpcjeRefresh = new QTimer(this);
  TimerOpcjeRefresh->setObjectName(QStringLiteral("TimerOpcjeRefresh"));
  // Starting the timer again while it runs restarts its 10 ms wait, so a burst of requests ends in
  // one LoadControls call.
  TimerOpcjeRefresh->setSingleShot(true);
  TimerOpcjeRefresh->setInterval(10);
  connect(TimerOpcjeRefresh, &QTimer::timeout, this, ui::Guarded([this](auto&&...) { LoadControls(); }));
  connectControls();
  // FormCreate: page "RYSUNEK", the controls kept for their bits hidden.
  PageControl1->setCurrentIndex(0);
  // Hidden widgets stay in the maps, so loading and reading them by name still work. The names
  // must be registered ones, as check() returns null for an unknown name and the call would go
  // through it.
  for (const char* name : {"CB1204", "CB1208", "CB1214", "CB1215", "CB1216", "CB1303", "CB2407", "CB2807"})
    check(name)->hide();
  for (const char* name : {"RG1205", "RG1209", "RG1211", "RG1212", "RG1213"}) group(name)->hide();
  notes_["NoteCB1303"]->hide();
}

TFormOpcje::~TFormOpcje() = default;

// Creates a check box and registers it under `name`, the key used by check(), connectControls and
// changed(). With a null `layout` the caller has to place the returned widget.
QCheckBox* TFormOpcje::addCheck(QWidget* parent, QLayout* layout, const char* name, const char* text) {
  auto* c = new QCheckBox(u8(text), parent);
  c->setObjectName(QLatin1String(name));
  checks_[name] = c;
  if (layout) layout->addWidget(c);
  return c;
}

ui::RadioGroup* TFormOpcje::addGroup(QWidget* parent, QLayout* layout, const char* name, const char* title,
                                     const QStringList& items, bool horizontal) {
  auto* g = new ui::RadioGroup(name, u8(title), items, parent, horizontal);
  // The first item is chosen so that the group has a valid index before the first load; no handler
  // is attached yet.
  g->setItemIndex(0);
  groups_[name] = g;
  if (layout) layout->addWidget(g);
  return g;
}

// Lays out three columns, for network, objects and frame, over a row of buttons. The local helpers
// register the edits, combo boxes and named labels they create, and leave placing them to the
// caller.
void TFormOpcje::buildDrawingPage() {
  auto addEdit = [this](QWidget* parent, const char* name, int width = 50) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    edits_[name] = e;
    return e;
  };
  auto addCorners = [this](QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const char* corner : kCorners) c->addItem(u8(corner));
    combos_[name] = c;
    return c;
  };
  auto note = [this](QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(u8(text), parent);
    if (name) {
      l->setObjectName(QLatin1String(name));
      notes_[name] = l;
    }
    return l;
  };

  auto* page = new QVBoxLayout(TabSheet1);
  page->setContentsMargins(4, 4, 4, 4);
  auto* columns = new QHBoxLayout;
  page->addLayout(columns);

  // "Sieć".
  QGroupBox* net = box(TabSheet1, "Sieć", "GroupBoxSiec");
  auto* n = new QVBoxLayout(net);
  n->setSpacing(2);
  addCheck(net, n, "CB1201", "Oś kanału / rurociągu");
  auto* scheme = new QHBoxLayout;
  addCheck(net, nullptr, "CB1206", "Schemat sieci:");
  scheme->addWidget(check("CB1206"));
  addGroup(net, scheme, "RG1207", "", {u8("pod profilem"), u8("nad profilem")});
  n->addLayout(scheme);
  auto* chain = new QGridLayout;
  chain->addWidget(addCheck(net, nullptr, "CB1308", "Łańcuch wymiarowy"), 0, 0);
  chain->addWidget(addCheck(net, nullptr, "CB1309", "Załom"), 0, 1);
  chain->addWidget(addEdit(net, "Edit18"), 1, 0, Qt::AlignRight);
  chain->addWidget(note(net, "Edit18Unit", "[cm]"), 1, 1);
  chain->addWidget(note(net, "Edit18Below", "( -  ) pod ramką"), 1, 2);
  chain->addWidget(note(net, "Edit18Above", "( + ) nad tabelą"), 2, 2);
  n->addLayout(chain);
  addCheck(net, n, "CB1210", "Oś studni i zbiorników");
  auto* xy = new QHBoxLayout;
  xy->addWidget(addCheck(net, nullptr, "CB1212", "Współrzędne X,Y"));
  addGroup(net, xy, "RGDec", "Precyzja", {"2", "3", "4"});
  n->addLayout(xy);
  QGroupBox* nodes = box(net, "", "GroupBoxWezly");
  auto* w = new QGridLayout(nodes);
  w->addWidget(addCheck(nodes, nullptr, "CB1202", "Oznaczenie węzłów:"), 0, 0, 1, 2);
  w->addWidget(addGroup(nodes, nullptr, "RG1203", "", {u8("nad węzłem"), u8("w odnośniku")}), 1, 0, 1, 3);
  w->addWidget(addEdit(nodes, "Edit12"), 2, 0, Qt::AlignRight);
  w->addWidget(note(nodes, "Edit12Unit", "[cm]"), 2, 1);
  w->addWidget(note(nodes, "Edit12Below", "( -  ) pod ramką"), 2, 2);
  w->addWidget(note(nodes, "Edit12Above", "( + ) nad tabelą"), 3, 2);
  n->addWidget(nodes);
  addCheck(net, n, "CB1306", "Studnie bez fundamentów");
  addCheck(net, n, "CB1905", "Odnośnik przy fundamencie studni");
  auto* corner5 = new QHBoxLayout;
  corner5->addSpacing(20);
  corner5->addWidget(addCorners(net, "ComboBox5"));
  addGroup(net, corner5, "RG5no", "", {u8("Rzędna"), u8("Zagłębienie")})->hide();
  corner5->addStretch();
  n->addLayout(corner5);
  n->addStretch();
  columns->addWidget(net);

  // "Obiekty".
  QGroupBox* objects = box(TabSheet1, "Obiekty", "GroupBoxObiekty");
  auto* o = new QVBoxLayout(objects);
  o->setSpacing(2);
  QGroupBox* terrain = box(objects, "Odnośnik dodatkowych punktów terenu", "GroupBoxTeren");
  auto* t = new QVBoxLayout(terrain);
  addCheck(terrain, t, "CB1701", "Teren projektowany");
  addCheck(terrain, t, "CB1702", "Teren istniejący");
  t->addWidget(addCorners(terrain, "ComboBox1"));
  o->addWidget(terrain);
  addCheck(objects, o, "CB1304", "Poziomowanie dróg i chodników");
  Memo1 = new QPlainTextEdit(objects);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setPlainText(u8("Modyfikacja ukształtowania terenu \njest działaniem wyłącznie \nrysunkowym.\n"
                         "Wszystkie rzędne i zagłębienia w \ntabeli dotyczą wartości określonych \nw trasie."));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  {
    // The text has six fixed lines with wrapping and scroll bars off, so the box must be sized
    // from the font: six line heights plus 12, and the width of the fifth line plus 16.
    const QFontMetrics fm(Memo1->font());
    Memo1->setFixedHeight(fm.lineSpacing() * 6 + 12);
    Memo1->setMinimumWidth(fm.horizontalAdvance(u8("tabeli dotyczą wartości określonych ")) + 16);
  }
  o->addWidget(Memo1);
  addCheck(objects, o, "CB1305", "Zaznaczenie osi uzbrojenia");
  addCheck(objects, o, "CB1303", "Skrzyżowania półautomatyczne")->hide();
  o->addWidget(note(objects, "NoteCB1303", "(procedura z wersji 2.0 i 3.0)"));
  addCheck(objects, o, "CB1307", "Zmiana symbolu hydrantu");
  addCheck(objects, o, "CB1301", "Graficzne oznaczenie TP")->hide();
  addCheck(objects, o, "CB1302", "Graficzne oznaczenie TI")->hide();
  check("CB1301")->setEnabled(false);
  check("CB1302")->setEnabled(false);
  o->addStretch();
  columns->addWidget(objects);

  // "Ramka rysunkowa".
  QGroupBox* frame = box(TabSheet1, "Ramka rysunkowa", "GroupBoxRamka");
  auto* f = new QGridLayout(frame);
  f->setVerticalSpacing(2);
  const char* distances[][2] = {{"EditR1", "Wysokość"},
                                {"EditR2", "Wewnętrzny margines"},
                                {"EditR3", "Dodatkowy lewy margines"},
                                {"EditR4", "Odległość rysunku (od lewej)"},
                                {"EditR5", "Odległość rysunku (od dołu)"},
                                {"EditR6", "Miejsce na tabelkę"},
                                {"EditR7", "Szerokość arkusza"}};
  // `r` is the next free grid row. The seven distances take rows 0 to 6, the check box 7, its note
  // 8 and the title block name 9, which leaves row 10 to take up the spare height.
  int r = 0;
  for (const auto& [name, caption] : distances) {
    f->addWidget(note(frame, nullptr, caption), r, 0);
    f->addWidget(addEdit(frame, name), r, 1);
    f->addWidget(note(frame, nullptr, "cm"), r, 2);
    ++r;
  }
  f->addWidget(addCheck(frame, nullptr, "CBRamka10", "Długość ramki wielokrotnością arkusza"), r++, 0, 1, 3);
  f->addWidget(note(frame, nullptr, "(pomniejszonego o lewy margines)"), r++, 0, 1, 3);
  DBGridPkt = new QLineEdit(frame);
  DBGridPkt->setObjectName(QStringLiteral("DBGridPkt"));
  DBGridPkt->setFixedWidth(90);
  DBGridPkt->installEventFilter(new KeyEater(DBGridPkt, true));
  f->addWidget(DBGridPkt, r, 0, Qt::AlignRight);
  f->addWidget(note(frame, nullptr, "- nazwa tabelki zakładowej"), r++, 1, 1, 2);
  f->setRowStretch(r, 1);
  columns->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  SpeedButton1 = NamedToolButton(TabSheet1, "SpeedButton1", "Przywróć ustawienia domyślne");
  SBClose1 = NamedToolButton(TabSheet1, "SBClose1", "Zamknij");
  SpeedButton2 = NamedToolButton(TabSheet1, "SpeedButton2", "Zapisz jako domyślne");
  buttons->addWidget(SpeedButton1);
  buttons->addStretch();
  buttons->addWidget(SBClose1);
  buttons->addStretch();
  buttons->addWidget(SpeedButton2);
  page->addLayout(buttons);
  // These two boxes drop each key press, so typing a letter cannot jump to another corner.
  // ComboBox6 belongs to the other page and is created later, so it could not be looked up here.
  for (const char* name : {"ComboBox1", "ComboBox5"}) combo(name)->installEventFilter(new KeyEater(combo(name), false));
}

// Lays out the second page: vertical descriptions on the left, callouts and capitals on the right,
// buttons below. Two further groups are built and then hidden, and their controls stay registered
// like the visible ones.
void TFormOpcje::buildDescriptionsPage() {
  auto note = [](QWidget* parent, const char* text) { return new QLabel(u8(text), parent); };

  auto* page = new QVBoxLayout(TabSheet2);
  page->setContentsMargins(4, 4, 4, 4);

  // The bends and connections scheme, kept for its bits.
  QGroupBox* bends = box(TabSheet2, "Zaznaczenie załamań i włączeń  ( do 4 w jednym punkcie )", "GroupBoxZalamania");
  auto* b = new QGridLayout(bends);
  b->addWidget(addCheck(bends, nullptr, "CB1204", "Schemat"), 0, 0);
  b->addWidget(addGroup(bends, nullptr, "RG1205", "", {u8("pod węzłem"), u8("nad węzłem")}), 0, 1);
  b->addWidget(addGroup(bends, nullptr, "RG1213", "", {u8("Lokalny"), u8("Rzeczywisty")}), 0, 2);
  b->addWidget(addGroup(bends, nullptr, "RG1212", "", {u8("Zał."), u8("Kąt")}), 0, 3);
  b->addWidget(addCheck(bends, nullptr, "CB1214", "z opisem kątów"), 1, 0);
  auto* edit13 = new QLineEdit(bends);
  edit13->setObjectName(QStringLiteral("Edit13"));
  edit13->setFixedWidth(50);
  // Registered by hand, since the addEdit helper is local to buildDrawingPage. Without the entry,
  // Controls() would call text() on a null pointer.
  edits_["Edit13"] = edit13;
  b->addWidget(edit13, 1, 1);
  b->addWidget(note(bends, "położenie"), 1, 2);
  Label6 = new QLabel(u8("(+) pod węzłem"), bends);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label17 = new QLabel(u8("(-) nad dolną ramką"), bends);
  Label17->setObjectName(QStringLiteral("Label17"));
  b->addWidget(Label6, 1, 3);
  b->addWidget(Label17, 2, 3);
  b->addWidget(addCheck(bends, nullptr, "CB1208", "Opis tekstowy:"), 3, 0);
  b->addWidget(
      addGroup(bends, nullptr, "RG1209", "", {u8("dołączony do opisu PZ"), u8("osobny opis na linii PZ")}), 3, 1, 1, 2);
  b->addWidget(addGroup(bends, nullptr, "RG1211", "", {u8("Zał."), u8("Kąt")}), 3, 3);
  b->addWidget(addCheck(bends, nullptr, "CB1215", "Zaokrąglenie wartości kąta"), 4, 0, 1, 2);
  b->addWidget(addCheck(bends, nullptr, "CB1216", "Wymiar odcinka zamiast nr kąta"), 4, 2, 1, 2);
  bends->hide();
  page->addWidget(bends);

  auto* columns = new QHBoxLayout;
  page->addLayout(columns);

  // "Położenie opisów pionowych nad tabelą".
  QGroupBox* vertical = box(TabSheet2, "Położenie opisów pionowych nad tabelą", "GroupBoxPionowe");
  auto* v = new QVBoxLayout(vertical);
  v->setSpacing(2);
  v->addWidget(note(vertical, "Automatycznie:"));
  addCheck(vertical, v, "CB2301", "przesunięcie poziome");
  addCheck(vertical, v, "CB2302", "przesunięcie opisu za linię");
  v->addWidget(note(vertical, "Dodatkowo:"));
  addCheck(vertical, v, "CB2303", "przesunięcie opisu węzła w górę");
  v->addWidget(note(vertical, "bez przesunięcia poziomego"));
  QLabel* warning = note(vertical,
                         "(Dopuszczalne tylko dla krótkich opisów lub przy obniżonym poziomie porównawczym i "
                         "zwiększonej wysokości ramki rysunkowej)");
  warning->setWordWrap(true);
  v->addWidget(warning);
  auto* above = new QHBoxLayout;
  above->addWidget(note(vertical, "Opisy nad terenem:"));
  auto* edit23 = new QLineEdit(vertical);
  edit23->setObjectName(QStringLiteral("Edit23"));
  edit23->setFixedWidth(50);
  edits_["Edit23"] = edit23;
  above->addWidget(edit23);
  above->addStretch();
  v->addLayout(above);
  v->addWidget(note(vertical, "(- ) pod ramką, (+) nad terenem,  (0) przy obiekcie"));
  auto* kinds = new QHBoxLayout;
  QGroupBox* objects = box(vertical, "Obiekty", "GroupBoxOpisyObiekty");
  auto* ob = new QVBoxLayout(objects);
  addCheck(objects, ob, "CB2408", "Węzły");
  addCheck(objects, ob, "CB2409", "Armatura");
  addCheck(objects, ob, "CB2410", "Włączenia");
  ob->addStretch();
  kinds->addWidget(objects);
  QGroupBox* utilities = box(vertical, "Uzbrojenie", "GroupBoxOpisyUzbrojenie");
  auto* ut = new QVBoxLayout(utilities);
  const char* utilityBoxes[][2] = {{"CB2401", "Kanalizacja"}, {"CB2402", "Wodociągi"},
                                   {"CB2403", "Sieć cieplna"}, {"CB2404", "Gazociągi"},
                                   {"CB2405", "Kable, przewody"}, {"CB2406", "Uzbr. nadziemne"},
                                   {"CB2407", "Skrzyżowania"}};
  for (const auto& [name, text] : utilityBoxes) addCheck(utilities, ut, name, text);
  kinds->addWidget(utilities);
  v->addLayout(kinds);
  v->addStretch();
  columns->addWidget(vertical, 3);

  auto* right = new QVBoxLayout;
  QGroupBox* callouts = box(TabSheet2, "", "GroupBoxOdnosniki");
  auto* c = new QVBoxLayout(callouts);
  auto* radios = new QHBoxLayout;
  addGroup(callouts, radios, "RG2201", "Odnośniki", {u8("Poziome"), u8("Pionowe")}, false);
  addGroup(callouts, radios, "RG2202", "Teksty", {u8("Poziome"), u8("Pionowe")}, false);
  addGroup(callouts, radios, "RG2203", "Kierunek", {u8("w górę"), u8("w dół")}, false);
  c->addLayout(radios);
  QLabel* objectsNote = note(callouts, "Domyślne ułożenie odnośników i tekstów z tabeli OBIEKTY");
  objectsNote->setWordWrap(true);
  c->addWidget(objectsNote);
  right->addWidget(callouts);

  // "Odnośnik z rzędną", kept for its bits.
  QGroupBox* levels = box(TabSheet2, "Odnośnik z rzędną", "GroupBoxRzedna");
  auto* l = new QVBoxLayout(levels);
  const char* levelBoxes[][2] = {{"CB2001", "Kanalizacja *"}, {"CB2002", "Wodociąg *"}, {"CB2003", "Sieć cieplna *"},
                                 {"CB2004", "Gazociąg *"},    {"CB2005", "Kabel *"},    {"CB2006", "Uzbr. nadziemne *"},
                                 {"CB2007", "Skrzyżowania *"}};
  for (const auto& [name, text] : levelBoxes) addCheck(levels, l, name, text);
  addGroup(levels, l, "RG6no", "", {u8("Rzędna"), u8("Zagłębienie")})->hide();
  auto* corner6 = new QComboBox(levels);
  corner6->setObjectName(QStringLiteral("ComboBox6"));
  for (const char* corner : kCorners) corner6->addItem(u8(corner));
  combos_["ComboBox6"] = corner6;
  l->addWidget(corner6);
  // The group is hidden, but Controls() and LoadControls still use ComboBox6, which is why it has
  // to exist.
  levels->hide();
  right->addWidget(levels);

  QGroupBox* capitals = box(TabSheet2, "Wielkie litery", "GroupBoxWielkie");
  auto* cap = new QHBoxLayout(capitals);
  QGroupBox* capObjects = box(capitals, "Obiekty", "GroupBoxWielkieObiekty");
  auto* co = new QVBoxLayout(capObjects);
  const char* objectCaps[][2] = {{"CB2701", "Węzły *"},    {"CB2702", "Armatura *"}, {"CB2703", "Włączenia *"},
                                 {"CB2704", "Odcinki *"},  {"CB2705", "Elementy *"}, {"CB2706", "Bloki *"},
                                 {"CB2707", "Wykopy *"}};
  for (const auto& [name, text] : objectCaps) addCheck(capObjects, co, name, text);
  cap->addWidget(capObjects);
  QGroupBox* capUtilities = box(capitals, "Uzbrojenie", "GroupBoxWielkieUzbrojenie");
  auto* cu = new QVBoxLayout(capUtilities);
  const char* utilityCaps[][2] = {{"CB2801", "Kanalizacja *"}, {"CB2802", "Wodociągi *"},
                                  {"CB2803", "Sieć cieplna *"}, {"CB2804", "Gazociągi *"},
                                  {"CB2805", "Kable, przewody *"}, {"CB2806", "Uzbr. nadziemne *"},
                                  {"CB2807", "Skrzyżowania"}};
  for (const auto& [name, text] : utilityCaps) addCheck(capUtilities, cu, name, text);
  cu->addStretch();
  cap->addWidget(capUtilities);
  right->addWidget(capitals);
  auto* star = new QHBoxLayout;
  star->addWidget(note(TabSheet2, "*"));
  QLabel* starNote = note(TabSheet2, "Po zmianie tej wartości wykonywane jest przeliczenie całego projektu");
  starNote->setWordWrap(true);
  star->addWidget(starNote, 1);
  right->addLayout(star);
  right->addStretch();
  columns->addLayout(right, 2);

  auto* buttons = new QHBoxLayout;
  SpeedButton5 = NamedToolButton(TabSheet2, "SpeedButton5", "Przywróć ustawienia domyślne");
  SBClose3 = NamedToolButton(TabSheet2, "SBClose3", "Zamknij");
  SpeedButton6 = NamedToolButton(TabSheet2, "SpeedButton6", "Zapisz jako domyślne");
  buttons->addWidget(SpeedButton5);
  buttons->addStretch();
  buttons->addWidget(SBClose3);
  buttons->addStretch();
  buttons->addWidget(SpeedButton6);
  page->addLayout(buttons);
}

// Connects each registered control to changed() under its own name. It must run once and after
// both pages are built: a control added later would stay silent, and a second run would make the
// Qt signals arrive twice.
void TFormOpcje::connectControls() {
  // clicked is sent for user actions and not for setChecked, so LoadControls does not set it off.
  // The name is copied into the lambda because the loop variable is gone when the signal comes.
  for (auto& [name, c] : checks_)
    connect(c, &QCheckBox::clicked, this, ui::Guarded([this, name = name](bool) { changed(name); }));
  for (auto& [name, g] : groups_) g->clicked = ui::Guarded([this, name = name](int) { changed(name); });
  // Unlike the check boxes' signal, textChanged also follows setText, so filling the edits in
  // LoadControls reaches changed() too, inside that method's BusyScope.
  for (auto& [name, e] : edits_)
    connect(e, &QLineEdit::textChanged, this, ui::Guarded([this, name = name](const QString&) { changed(name); }));
  for (auto& [name, c] : combos_)
    connect(c, &QComboBox::activated, this, ui::Guarded([this, name = name](int) { changed(name); }));
  // editingFinished comes on Enter and when the focus leaves, so the name is written per finished
  // entry and not per letter.
  connect(DBGridPkt, &QLineEdit::editingFinished, this, ui::Guarded([this] {
            if (app_.state.BusyFlag || !app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
            db::Dataset& p = app_.dm->Projekty;
            const std::string name = DBGridPkt->text().toStdString();
            // An unchanged name ends here, so merely passing through the field posts nothing.
            if (p.field("N11").asString() == name) return;
            p.edit();
            p.field("N11").setAsString(name);
            p.post();
          }));
  for (QToolButton* b : {SBClose1, SBClose3}) connect(b, &QToolButton::clicked, this, [this] { close(); });
  connect(SpeedButton1, &QToolButton::clicked, this, ui::Guarded([this](bool) { restoreDefaults(); }));
  connect(SpeedButton5, &QToolButton::clicked, this, ui::Guarded([this](bool) { restoreDefaults(); }));
  connect(SpeedButton2, &QToolButton::clicked, this, ui::Guarded([this](bool) { saveDefaults(); }));
  connect(SpeedButton6, &QToolButton::clicked, this, ui::Guarded([this](bool) { saveDefaults(); }));
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int) { setSheetNumber(); }));
}

// Looks a check box up by name and gives null for an unknown one, where square brackets would add
// an empty entry. Callers use the result without a test, so their names must match registered
// ones.
QCheckBox* TFormOpcje::check(const std::string& name) const {
  const auto it = checks_.find(name);
  return it == checks_.end() ? nullptr : it->second;
}
ui::RadioGroup* TFormOpcje::group(const std::string& name) const {
  const auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : it->second;
}
QLineEdit* TFormOpcje::edit(const std::string& name) const {
  const auto it = edits_.find(name);
  return it == edits_.end() ? nullptr : it->second;
}
QComboBox* TFormOpcje::combo(const std::string& name) const {
  const auto it = combos_.find(name);
  return it == combos_.end() ? nullptr : it->second;
}

// Reads the widgets into a record. It starts from loaded_, so members that have no widget keep the
// value of the last load instead of falling back to a default.
DrawingOptionsControls TFormOpcje::Controls() const {
  DrawingOptionsControls c = loaded_;
  for (const auto& b : DrawingOptionsBits()) {
    // Each entry points either to a bool member, read from a check box, or to an index member,
    // read from a radio group; a null `checked` selects the second.
    if (b.checked != nullptr)
      c.*b.checked = check(b.name)->isChecked();
    else
      c.*b.item = group(b.name)->itemIndex();
  }
  c.ComboBox1 = combo("ComboBox1")->currentIndex();
  c.ComboBox5 = combo("ComboBox5")->currentIndex();
  c.ComboBox6 = combo("ComboBox6")->currentIndex();
  c.RGDec = group("RGDec")->itemIndex();
  // Two lists run in parallel: texts[i] is the member for names[i], so index 2 pairs the Edit18
  // member with the Edit18 widget. An insertion has to go to the same place in both, or a text
  // would land in another member.
  std::string DrawingOptionsControls::*texts[] = {
      &DrawingOptionsControls::Edit12, &DrawingOptionsControls::Edit13, &DrawingOptionsControls::Edit18,
      &DrawingOptionsControls::Edit23, &DrawingOptionsControls::EditR1, &DrawingOptionsControls::EditR2,
      &DrawingOptionsControls::EditR3, &DrawingOptionsControls::EditR4, &DrawingOptionsControls::EditR5,
      &DrawingOptionsControls::EditR6, &DrawingOptionsControls::EditR7};
  const char* names[] = {"Edit12", "Edit13", "Edit18", "Edit23", "EditR1", "EditR2",
                         "EditR3", "EditR4", "EditR5", "EditR6", "EditR7"};
  for (std::size_t i = 0; i < std::size(names); ++i) c.*texts[i] = edit(names[i])->text().toStdString();
  c.CBRamka10 = check("CBRamka10")->isChecked();
  return c;
}

// Shows the configuration in the widgets and records it in loaded_, the base that later Controls()
// calls build on.
void TFormOpcje::LoadControls() {
  TimerOpcjeRefresh->stop();
  // The scope lasts to the end of the method, because setting texts sends change signals that are
  // not user input.
  database::BusyScope hold(app_.state);
  loaded_ = UnpackDrawingOptions(app_.drawingConfig, Controls());
  const DrawingOptionsControls& c = loaded_;
  for (const auto& b : DrawingOptionsBits()) {
    if (b.checked != nullptr)
      check(b.name)->setChecked(c.*b.checked);
    else
      group(b.name)->setItemIndex(c.*b.item);
  }
  combo("ComboBox1")->setCurrentIndex(c.ComboBox1);
  combo("ComboBox5")->setCurrentIndex(c.ComboBox5);
  combo("ComboBox6")->setCurrentIndex(c.ComboBox6);
  group("RGDec")->setItemIndex(c.RGDec);
  const std::pair<const char*, const std::string*> texts[] = {
      {"Edit12", &c.Edit12}, {"Edit13", &c.Edit13}, {"Edit18", &c.Edit18}, {"Edit23", &c.Edit23},
      {"EditR1", &c.EditR1}, {"EditR2", &c.EditR2}, {"EditR3", &c.EditR3}, {"EditR4", &c.EditR4},
      {"EditR5", &c.EditR5}, {"EditR6", &c.EditR6}, {"EditR7", &c.EditR7}};
  for (const auto& [name, text] : texts) edit(name)->setText(QString::fromStdString(*text));
  check("CBRamka10")->setChecked(c.CBRamka10);
  // Without an open, non-empty project table the name field is cleared, so no earlier project's
  // name stays visible.
  const bool project = app_.dm && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty();
  DBGridPkt->setText(project ? QString::fromStdString(app_.dm->Projekty.field("N11").asString()) : QString());
  // The states are worked out from the widgets again, after they have all been set; doing it
  // earlier would mix old and new values.
  applyStates(OptionControlStatesOf(Controls()));
}

void TFormOpcje::UpdateOptionControlStates() {
  database::BusyScope hold(app_.state);
  applyStates(OptionControlStatesOf(Controls()));
}

// Carries out a finished set of states without deciding anything itself; LoadControls,
// UpdateOptionControlStates and the callback in changed() all end here. It alters enabled flags,
// label texts and colours, never a chosen value.
void TFormOpcje::applyStates(const OptionControlStates& s) {
  group("RG1203")->setEnabled(s.RG1203);
  group("RG1205")->setEnabled(s.RG1205);
  group("RG1207")->setEnabled(s.RG1207);
  group("RG1209")->setEnabled(s.RG1209);
  group("RG1211")->setEnabled(s.RG1211);
  group("RG1213")->setEnabled(s.RG1213);
  check("CB1214")->setEnabled(s.CB1214);
  group("RG1212")->setEnabled(s.RG1212);
  check("CB1216")->setEnabled(s.CB1216);
  Label6->setText(QString::fromUtf8(s.Label6.c_str()));
  Label17->setText(QString::fromUtf8(s.Label17.c_str()));
  check("CB1309")->setEnabled(s.CB1309);
  // The background is set by hand along with the enabled flag: white when usable, grey 192 when
  // not.
  auto shade = [](QLineEdit* e, bool enabled) {
    e->setEnabled(enabled);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : QColor(192, 192, 192));
    e->setPalette(p);
  };
  shade(edit("Edit18"), s.Edit18);
  shade(edit("Edit12"), s.Edit12);
  for (const char* name : {"Edit12Unit", "Edit12Below", "Edit12Above"}) notes_[name]->setEnabled(s.Edit12);
  QPalette memo = Memo1->palette();
  // The memo is not disabled here; its inactive look comes from colours alone, grey text 128 on
  // grey 192 in place of black on the tooltip colour.
  memo.setColor(QPalette::Base, s.Memo1Active ? palette().color(QPalette::ToolTipBase) : QColor(192, 192, 192));
  memo.setColor(QPalette::Text, s.Memo1Active ? QColor(Qt::black) : QColor(128, 128, 128));
  Memo1->setPalette(memo);
}

// Passes on each reported change. Controls() takes a full snapshot of both pages, and `control`
// tells which widget started it. The host lives for this call, so the callback that captures
// `this` does not outlast the form.
void TFormOpcje::changed(const std::string& control) {
  SheetOptionHost host(app_, host_, links_);
  host.applyOptionStates = [this](const OptionControlStates& s) { applyStates(s); };
  DrawingOptionChanged(host, Controls(), control);
}

// Restores the defaults of the page in front. LoadControls is handed over as a callback so that
// the host can bring the widgets in line with the restored values.
void TFormOpcje::restoreDefaults() {
  SheetDefaultsHost host(app_, links_, [this] { LoadControls(); });
  if (!host.Reachable()) return;
  // Page index 1 works on rows 12, 20 to 24 and 27 to 28 with the descriptions section; the other
  // page uses the parameters section with its named ranges.
  if (PageControl1->currentIndex() == 1)
    windows::RestoreDefaultOptions(host, windows::section::Descriptions, {{12, 12}, {20, 24}, {27, 28}});
  else
    windows::RestoreDefaultOptions(host, windows::section::Parameters,
                                   {windows::kProjectSwitchRows, windows::kDrawingParameterRows});
}

// The counterpart of restoreDefaults, by the same page rule. No reload callback is given, since
// saving changes nothing on screen. The first range on the drawing page differs:
// kDrawingParameterSaveRows here, kProjectSwitchRows when restoring.
void TFormOpcje::saveDefaults() {
  SheetDefaultsHost host(app_, links_, nullptr);
  if (!host.Reachable()) return;
  if (PageControl1->currentIndex() == 1)
    windows::SaveDefaultOptions(host, windows::section::Descriptions, {{12, 12}, {20, 24}, {27, 28}});
  else
    windows::SaveDefaultOptions(host, windows::section::Parameters,
                                {windows::kDrawingParameterSaveRows, windows::kDrawingParameterRows});
}

void TFormOpcje::setSheetNumber() { host_.SetSheetNumber(PageControl1->currentIndex() == 1 ? 28 : 27); }

// The title changes at once and the controls 10 ms later, so several calls in a row cost one load.
void TFormOpcje::ReloadControls() {
  setWindowTitle(QString::fromStdString(BuildConfigCaption(opcje_text::Title)));
  TimerOpcjeRefresh->start();
}

forms::HelpPage TFormOpcje::HelpPageOf() const { return DrawingOptionsHelpPage(PageControl1->currentIndex()); }

void TFormOpcje::FormShow() {
  setWindowTitle(QString::fromStdString(BuildConfigCaption(opcje_text::Title)));
  // The page is chosen before the base class shows the form. Values other than 1 leave the present
  // page in place.
  if (page_ == 1) PageControl1->setCurrentIndex(1);
  SettingsSheetForm::FormShow();
  // Called directly because currentChanged stays silent when the page did not change, as when
  // page_ is 0 on a new form.
  setSheetNumber();
  TimerOpcjeRefresh->start();
}

void TFormOpcje::FormActivate() {
  SettingsSheetForm::FormActivate();
  // The plan window's twin of the precision may have changed meanwhile.
  database::BusyScope hold(app_.state);
  const int precision = ItemOf(app_.drawingConfig.optionValues[database::option::value_row::kCoordinatePrecision], 3);
  // A negative index is not applied, so the group then keeps its selection.
  if (precision >= 0) group("RGDec")->setItemIndex(precision);
}

// Reduces the index to 0 or 1 and leaves it in the caller's variable, where FormShow tests for 1
// at the next opening.
void TFormOpcje::FormClose() { page_ = PageControl1->currentIndex() == 1 ? 1 : 0; }

}  // namespace settings
