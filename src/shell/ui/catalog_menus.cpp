// The three catalogue menus of TFormMenu: UzbrMenu, WezlyMenu and
// ElementyMenu. Every item makes one whole pick with its fixed pair of kind
// and subtype.

#include <QAction>
#include <QMenu>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/ui/menu_form.h"

namespace shell {

namespace {

// A catalogue menu is filled when it first pops up or when an item of it is
// first looked up: its nested submenus are windows of their own, which the
// start of the program would otherwise make for menus that are opened only
// from the editors and the objects sheet.
class LateFilledMenu : public QMenu {
 public:
  // Takes the filling function but does not call it; the menu stays empty until aboutToShow or a
  // direct call of Fill.
  LateFilledMenu(QWidget* parent, std::function<void(QMenu*)> fill) : QMenu(parent), fill_(std::move(fill)) {
    connect(this, &QMenu::aboutToShow, this, [this] { Fill(); });
  }
  // Fills the menu once; later calls return at the first line. The function is moved out and fill_
  // is set to null before the call, so a call of Fill from inside the filling does nothing, and a
  // moved-from std::function is not relied on to be empty.
  void Fill() {
    if (!fill_) return;
    const auto fill = std::move(fill_);
    fill_ = nullptr;
    fill(this);
  }

 private:
  std::function<void(QMenu*)> fill_;
};

// An item: caption → (kind, subtype); a submenu has items of its own. A
// null caption is the captionless first item of a kind's submenu; "-" a
// separator.
struct Entry {
  // Kept as a bare pointer, so the text has to outlive the entry; the tables below pass string
  // literals.
  const char* caption;
  // Meaningful for plain items only. A negative kind makes an item that is shown but picks
  // nothing, as with "Tegra".
  int kind = 0, subtype = 0;
  // A hidden entry still gets its action, so CatalogItem finds it.
  bool hidden = false;
  // A non-empty list is what makes the entry a submenu; with an empty one fillMenu would make a
  // plain item.
  std::vector<Entry> items = {};
};

Entry sub(const char* caption, std::vector<Entry> items, bool hidden = false) {
  return Entry{caption, 0, 0, hidden, std::move(items)};
}
Entry it(const char* caption, int kind, int subtype, bool hidden = false) {
  return Entry{caption, kind, subtype, hidden};
}
// A kind's submenu: its captionless kind item first, then the subtypes.
Entry kindMenu(const char* caption, int kind, std::initializer_list<std::pair<const char*, int>> subtypes) {
  // For "R&urociąg" with kind 2 this gives three items: no caption with (2, 0), "&Tłoczny" with
  // (2, 1) and "Spręż. &powietrza" with (2, 2). Subtypes are written out and not counted, so the
  // order in the menu may differ from their numbers, as in "H&ydrant".
  std::vector<Entry> items{it(nullptr, kind, 0)};
  for (auto [c, s] : subtypes) items.push_back(it(c, kind, s));
  return sub(caption, std::move(items));
}

// Kind numbers count within one catalogue: 1 is "&Kanalizacja" here, "&Studnia" in wezlyMenu and
// "&Rura" in elementyMenu. The order of the lines is the order in the menu, so kind 18 may stand
// after 11. The last two submenus use sub instead of kindMenu and so offer no item with subtype 0.
std::vector<Entry> uzbrMenu() {
  return {
      kindMenu("&Kanalizacja", 1, {{"&Sanitarna", 1}, {"&Deszczowa", 2}, {"&Ogólnospławna", 3}, {"Dre&nażowa", 4}, {"&Teletechniczna", 5}}),
      kindMenu("R&urociąg", 2, {{"&Tłoczny", 1}, {"Spręż. &powietrza", 2}}),
      kindMenu("&Sieć cieplna", 3, {{"Po&jedyncza", 1}, {"Po&dwójna", 2}}),
      kindMenu("&Obudowa", 4, {{"&Prostokątna", 1}, {"&Okrągła", 2}}),
      kindMenu("&Wodociąg", 5, {{"&Miejski", 1}, {"&Przył.", 2}, {"&Dosyłowy", 3}, {"&Z-P. poż", 4}, {"Przemysło&wy", 5}, {"Wiejski", 6}}),
      kindMenu("&Gazociąg", 6, {{"&Niskoprężny", 1}, {"&S-Średniopręzny", 2}, {"&Wysokoprężny", 3}}),
      kindMenu("Kab&el", 7, {{"&Energetyczny", 1}, {"&NN", 2}, {"&SN", 3}, {"&WN", 4}, {"&Telekomunik.", 5}}),
      kindMenu("&Linia", 8, {{"&Energetyczna", 1}, {"&Telekomunik.", 2}, {"&Napowietrzna", 3}}),
      kindMenu("&Droga", 9, {{"&Asfaltowa", 1}, {"Be&tonowa", 2}, {"&Gruntowa", 3}, {"&Z-Żwirowa", 4}}),
      kindMenu("&Chodnik", 10, {{"&Asfaltowy", 1}, {"Be&tonowy", 2}, {"&Gruntowy", 3}, {"&Z-Żwirowy", 4}}),
      it("&Tory", 11, 0),
      it("Tr&awka", 18, 0),
      it("&Nasyp", 12, 0),
      it("&Rów", 13, 0),
      it("Ogrod&zenie", 14, 0),
      it("&Fundament", 15, 0),
      sub("Włączen&ie", {it("&Kanału", 16, 1), it("Prze&wodu", 16, 2), it("&Przykanalika", 16, 3),
                         it("Prz&yłącza", 16, 4), it("&Odgałęzienia", 16, 5)}),
      sub("Prz&yłącze", {it("&Kanalizacyjne", 17, 1), it("&Wodociągowe", 17, 2), it("&Cieplne", 17, 3),
                         it("&Gazowe", 17, 4), it("&Elektryczne", 17, 5)}),
  };
}

// Subtype 0 is a real class here, "Klasa A", and not the captionless kind item that kindMenu puts
// first. The four callers differ only in the kind, 24 to 27.
std::vector<Entry> wavinClasses(int kind) {
  return {it("Klasa A", kind, 0), it("Klasa B, C", kind, 1), it("Klasa D", kind, 2)};
}

// OpenCatalogueMenu looks up several of the top captions by their exact text, ampersand included.
// A caption changed here but not there is no longer found, and its submenu then keeps its enabled
// state whatever nodeSubmenus says.
std::vector<Entry> wezlyMenu() {
  return {
      sub("Studnia BS",
          {sub("BS 1000", {it("Wersja A", 21, 0), it("Wersja B", 21, 1), it("Wersja C", 21, 2)}),
           sub("BS 1200", {it("Wersja D1", 22, 0), it("Wersja D2", 22, 1), it("Wersja D3", 22, 2), it("Wersja D4", 22, 3)}),
           sub("BS 1500", {it("Wersja E1", 23, 0), it("Wersja E2", 23, 1), it("Wersja E3", 23, 2), it("Wersja E4", 23, 3)})},
          true),
      sub("&Studnia", {it(nullptr, 1, 0), it("&Typowa", 1, 1), it("&Spadowa", 1, 2), it("&Przelewowa", 1, 3),
                       it("&Kaskadowa", 1, 4), it("P&omiarowa", 1, 5), it("&Wodomierz", 1, 6),
                       it("St&artowa", 1, 7, true), it("Ka&mionkowa", 1, 8, true)}),
      it("St&udzienka", 20, 0),
      sub("Studnia Wavin",
          {sub("Wavin 315", {sub("Kineta PP", wavinClasses(24)), sub("Kineta PE", wavinClasses(25))}),
           sub("Wavin 425", {sub("Kineta PP", wavinClasses(26)), sub("Kineta PE", wavinClasses(27))}),
           it("Tegra", -1, 0)},
          true),
      kindMenu("&Komora", 2, {{"&Zasuw", 1}, {"&Pomp", 2}, {"&C.o.", 3}}),
      kindMenu("&Zbiornik", 3, {{"&Podziemny", 1}}),
      kindMenu("&Osadnik", 4, {{"Pio&nowy", 1}, {"Po&ziomy", 2}}),
      sub("&Wpust", {it(nullptr, 5, 0), it("&Uliczny", 5, 1), it("&Koryto", 5, 2, true), it("&ACO", 5, 3),
                     it("Typ S", 5, 4, true), it("Typ Z", 5, 5, true)}),
      kindMenu("&Armatura", 6, {{"&Pompa", 1}, {"&Zasuwa", 2}, {"Za&wór", 3}, {"&Odwadn.", 4}, {"O&dpow.", 5}}),
      kindMenu("Rów", 31, {{"Lewy", 1}, {"Prawy", 2}}),
      kindMenu("Wylot", 28, {{"Lewy", 1}, {"Prawy", 2}}),
      kindMenu("&Budynek", 7, {{"&Lewy", 1}, {"&Prawy", 2}, {"Ściana -&S", 3}, {"Instalacja - &C.O.", 4}, {"Instalacja - &Gaz.", 5}}),
      kindMenu("&Rynna", 8, {{"&Przy bud.", 1}}),
      kindMenu("Złą&czka", 9, {{"&Prostka", 1}, {"&Redukcja", 2}, {"&Kompens.", 3}, {"K&ołnierz", 4}, {"Kie&lich", 5}}),
      kindMenu("Li&ft", 30, {{"&20cm", 1}, {"&30cm", 2}, {"&45cm", 3}}),
      kindMenu("&Podpora", 10, {{"&Przesuwna", 1}, {"&Stała", 2}}),
      kindMenu("Skrzy&nka", 11, {{"&Uliczna", 1}, {"&Przy bud.", 2}, {"&Naścienna", 3}, {"&Ścienna", 4}, {"&Wolnostojąca", 5}}),
      kindMenu("Kolu&mna", 12, {{"&Wydmuchowa", 1}}),
      kindMenu("H&ydrant", 13, {{"&Nadziemny", 1}, {"&Bez zasuwy", 3}, {"&Podziemny", 2}, {"&Z zasuwą", 4}}),
      kindMenu("&Łuk", 14, {{"&Gięty", 1}, {"&Segmentowy", 2}}),
      kindMenu("&Trójnik", 15, {{"&Równoprzelotowy", 1}, {"Re&dukcyjny", 2}, {"&Siodłowy", 3}}),
      kindMenu("Zaśl&epka", 16, {{"&PE", 1}, {"&Kołnierzowa", 2}, {"&Z odpowietrzeniem", 3}}),
      kindMenu("Obe&jma", 17, {{"&Z nawiertką", 1}, {"&Naprawcza", 2}}),
      kindMenu("Znaczn&ik", 18, {{"&Słupek", 1}, {"&Tabliczka", 2}}),
      it("Re&dukcja", 19, 0),
      it("Granica działki", 29, 1),
  };
}

// The four submenus of kinds 7 to 10 share one pair of items, subtype 1 for upright and 2 for
// level. "&Sączek" occurs twice with different picks: as an item of "&Rura" it is (1, 3), as a
// submenu of its own it holds (2, 1).
std::vector<Entry> elementyMenu() {
  auto orientation = [](int kind) { return std::vector<Entry>{it("Pio&nowy", kind, 1), it("Po&ziomy", kind, 2)}; };
  return {
      sub("&Rura", {it("&Ochronna", 1, 1), it("&Przewiertowa", 1, 2), it("Prze&ciskowa", 1, 5), it("&Sączek", 1, 3),
                    it("O&dwodnienie", 1, 4), it("-", 0, 0), it("&AROT", 1, 6)}),
      sub("&Sączek", {it("&Liniowy", 2, 1)}),
      sub("&Podsypka", {it("&Piaskowa", 3, 1), it("&Żwirowa", 3, 2)}, true),
      sub("O&bsypka", {it("&Piaskowa", 4, 1), it("&Żwirowa", 4, 2)}, true),
      sub("Tłu&czeń", {it("&Ceglany", 5, 1)}),
      sub("&Fundament", {it("&Betonowy", 6, 1)}),
      sub("B&lok", {it("&Oporowy", 11, 1)}),
      sub("&Odnośnik", orientation(7)),
      sub("&Wymiar", orientation(8)),
      sub("&Tekst", orientation(9)),
      sub("We&ktor", orientation(10)),
  };
}

// Turns entries into actions and calls itself for submenus. The entries are needed only during the
// call, as the handlers copy kind and subtype; `app` is held by reference and must outlive the
// menu.
void fillMenu(QMenu* menu, const std::vector<Entry>& entries, Application& app, Catalog catalog) {
  for (const Entry& e : entries) {
    // The null test comes first because a string_view must not be made from a null caption.
    if (e.caption && std::string_view(e.caption) == "-") {
      menu->addSeparator();
      continue;
    }
    if (!e.items.empty()) {
      // The submenu has the outer menu as its parent and is deleted with it.
      auto* m = new QMenu(QString::fromUtf8(e.caption), menu);
      fillMenu(m, e.items, app, catalog);
      QAction* a = menu->addMenu(m);
      // The flag goes to the action that stands for the submenu in the outer menu, as that is what
      // the user sees there.
      a->setVisible(!e.hidden);
      continue;
    }
    QAction* a = menu->addAction(e.caption ? QString::fromUtf8(e.caption) : QString());
    a->setVisible(!e.hidden);
    if (e.kind < 0) continue;  // an entry without a command
    // With the menu as context object the connection ends when the menu goes. The handler takes
    // any arguments because triggered passes a checked state that is of no use here.
    QObject::connect(a, &QAction::triggered, menu,
                     ui::Guarded([&app, catalog, kind = e.kind, subtype = e.subtype](auto&&...) {
                       app.catalogPicks().pick(catalog, kind, subtype);
                     }));
  }
}

}  // namespace

// Makes three empty menus that are children of this form. The tables are passed as function
// pointers and are built at the first filling, so the start pays for neither the entries nor the
// submenus.
void TFormMenu::buildCatalogMenus() {
  const auto make = [this](const char* name, std::vector<Entry> (*entries)(), Catalog catalog) {
    QMenu* menu = new LateFilledMenu(this, [&app = app_, entries, catalog](QMenu* m) {
      fillMenu(m, entries(), app, catalog);
    });
    menu->setObjectName(QLatin1String(name));
    return menu;
  };
  UzbrMenu = make("UzbrMenu", uzbrMenu, Catalog::Uzbrojenie);
  WezlyMenu = make("WezlyMenu", wezlyMenu, Catalog::Armatura);
  ElementyMenu = make("ElementyMenu", elementyMenu, Catalog::Elementy);
  app_.catalogueMenus = this;
}

// Finds an item by its captions joined with "/", ampersands included: "&Studnia/&Typowa" leads to
// the action that picks (1, 1). The menu is filled first, since before its first opening it would
// hold nothing to find. The result is null if a part is not found.
QAction* TFormMenu::CatalogItem(QMenu* menu, const QString& path) {
  if (auto* late = dynamic_cast<LateFilledMenu*>(menu)) late->Fill();
  QMenu* m = menu;
  const QStringList parts = path.split('/');
  for (int i = 0; i < parts.size(); ++i) {
    QAction* found = nullptr;
    // The loop does not stop at a match, so among equal captions in one menu the last one is
    // taken.
    for (QAction* a : m->actions())
      if (a->text() == parts[i]) found = a;
    if (!found) return nullptr;
    // The last part may name a submenu as well; its action is returned then, which
    // OpenCatalogueMenu uses to enable or disable the whole submenu.
    if (i + 1 == parts.size()) return found;
    m = found->menu();
    // A part in the middle of the path that is a plain item has no menu to go on with.
    if (!m) return nullptr;
  }
  return nullptr;
}

// The node submenus are set again at each opening of WezlyMenu because the same menu object serves
// callers with and without them. The coordinates are those of the screen, as QMenu::popup takes
// them, and popup returns without waiting for a pick.
void TFormMenu::OpenCatalogueMenu(CatalogueMenu menu, bool nodeSubmenus, int x, int y) {
  QMenu* m = menu == CatalogueMenu::Uzbrojenie ? UzbrMenu : menu == CatalogueMenu::Wezly ? WezlyMenu : ElementyMenu;
  if (menu == CatalogueMenu::Wezly) {
    for (const char* node : {"&Studnia", "St&udzienka", "Studnia BS", "Studnia Wavin", "&Komora", "&Zbiornik",
                             "&Osadnik", "&Wpust", "&Podpora"})
      if (QAction* a = CatalogItem(WezlyMenu, QString::fromUtf8(node))) a->setEnabled(nodeSubmenus);
  }
  m->popup(QPoint(x, y));
}

}  // namespace shell
