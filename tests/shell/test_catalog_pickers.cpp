// The object-kind catalogues in the running program: every entry of the
// three catalogue menus writes its kind and subtype into the record the
// calling form named, the objects form opens its group's catalogue and
// takes Ctrl+letter picks, and a pick that changes an object's catalogue
// asks first.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "forms/ui/objects_form.h"
#include "objects_form_fixture.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class CatalogPickers : public ObjectsFormFolder {
 protected:
  void SetUp() override {
    ObjectsFormFolder::SetUp();
    menu = std::make_unique<shell::TFormMenu>(*app_, *window_);
    addObject("uzbr", 10, "Kan.");
    addObject("arm", 15, "Zasuwa");
    addObject("elem", 25, "Rura");
  }
  void TearDown() override {
    menu.reset();
    ObjectsFormFolder::TearDown();
  }
  // Of steel: before each pick onObject puts that material back.
  void addObject(const char* id, double mb, const char* typ) {
    ObjectsFormFolder::addObject(id, mb, typ, [](db::Dataset& o) { o.field("N36").setAsString("stal"); });
  }
  void onObject(double mb) {
    db::Dataset& o = objects();
    if (o.isEditing()) o.cancel();
    ASSERT_TRUE(o.locate("N8", {db::Value::number(mb)}));
    // A pick is posted by the object's events: the material a previous
    // pick wrote is put back, so each pick shows what it writes itself.
    database::BusyScope busy(app_->state);
    o.edit();
    o.field("N36").setAsString("stal");
    o.post();
  }
  void pick(QMenu* m, const char* path) {
    QAction* a = shell::TFormMenu::CatalogItem(m, QString::fromUtf8(path));
    ASSERT_NE(a, nullptr) << path;
    a->trigger();
  }
  std::string text(db::Dataset& t, const char* f) { return t.field(f).asString(); }

  std::unique_ptr<shell::TFormMenu> menu;
};

struct Expected {
  const char* path;
  const char* typ;
  const char* rodz;
  const char* third;  // objects: the material; route points: the diameter
};

// One entry of every kind of UZBROJENIE into an object: a cable's voltage
// class goes to the material, every other subtype to the subtype.
TEST_F(CatalogPickers, EveryUtilityKindIsWrittenIntoTheObject) {
  app_->catalogPicks().MenuContext = "Obiekty";
  const Expected rows[] = {
      {"&Kanalizacja/&Sanitarna", "Kan.", "San.", "stal"},
      {"&Kanalizacja/", "Kan.", "", "stal"},
      {"R&urociąg/&Tłoczny", "Rur.", "Tłoczny", "stal"},
      {"&Sieć cieplna/Po&dwójna", "S.Cieplna", "x2", "stal"},
      {"&Obudowa/&Okrągła", "Obudowa", "Okrąg.", "stal"},
      {"&Wodociąg/&Z-P. poż", "Wod.", "P. Poż.", "stal"},
      {"&Gazociąg/&S-Średniopręzny", "Gaz.", "ŚR/PR", "stal"},
      {"Kab&el/&NN", "Kabel", "", "NN"},
      {"Kab&el/&Energetyczny", "Kabel", "Energ.", "stal"},
      {"&Linia/&Napowietrzna", "Linia", "Napow.", "stal"},
      {"&Droga/&Z-Żwirowa", "Droga", "Żwirowa", "stal"},
      {"&Chodnik/Be&tonowy", "Chodnik", "Bet.", "stal"},
      {"&Tory", "Tory", "", "stal"},
      {"Tr&awka", "Trawka", "", "stal"},
      {"&Nasyp", "Nasyp", "", "stal"},
      {"&Rów", "Rów", "", "stal"},
      {"Ogrod&zenie", "Ogrodzenie", "", "stal"},
      {"&Fundament", "Fundament", "", "stal"},
      {"Włączen&ie/Prz&yłącza", "Włączenie", "Przyłącza", "stal"},
      {"Prz&yłącze/&Elektryczne", "Przyłącze", "Elektryczne", "stal"},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.path);
    onObject(10);
    pick(menu->UzbrMenu, e.path);
    EXPECT_EQ(text(objects(), "N9"), "uzbr");
    EXPECT_EQ(text(objects(), "N32"), e.typ);
    EXPECT_EQ(text(objects(), "N33"), e.rodz);
    EXPECT_EQ(text(objects(), "N36"), e.third);
  }
  EXPECT_TRUE(ui_.questions().empty());
}

// Every ARMATURA kind of the menu into the route's point: a Wavin well
// brings its diameter, a lift's height goes to the diameter.
TEST_F(CatalogPickers, EveryNodeKindIsWrittenIntoTheRoutePoint) {
  db::Dataset& t = app_->dm->Trasa;
  ASSERT_FALSE(t.isEmpty());
  app_->catalogPicks().MenuContext = "Trasa";
  // As the route form's library button names the field it fills.
  app_->routeUpdate.EditCode = 32;
  const Expected rows[] = {
      {"Studnia BS/BS 1000/Wersja B", "BS", "B", ""},
      {"Studnia BS/BS 1500/Wersja E4", "BS", "E4", ""},
      {"&Studnia/&Typowa", "Studnia", "Typowa", ""},
      {"&Studnia/", "Studnia", "", ""},
      {"St&udzienka", "Studzienka", "", ""},
      {"Studnia Wavin/Wavin 425/Kineta PE/Klasa D", "Wavin", "Klasa D/PE", "425"},
      {"Studnia Wavin/Wavin 315/Kineta PP/Klasa A", "Wavin", "Klasa A/PP", "315"},
      {"&Komora/&C.o.", "Komora", "C.O.", ""},
      {"&Zbiornik/&Podziemny", "Zbiornik", "Podziemny", ""},
      {"&Osadnik/Po&ziomy", "Osadnik", "Poziomy", ""},
      {"&Wpust/&ACO", "Wpust", "ACO", ""},
      {"&Armatura/O&dpow.", "Armatura", "Odpowietrznik", ""},
      {"Rów/Prawy", "Rów", "Prawy", ""},
      {"Wylot/Lewy", "Wylot", "Lewy", ""},
      {"&Budynek/Instalacja - &Gaz.", "Budynek", "Inst. Gaz.", ""},
      {"&Rynna/&Przy bud.", "Rynna", "Przy Bud.", ""},
      {"Złą&czka/Kie&lich", "Złączka", "Kielichowa", ""},
      {"Li&ft/&30cm", "Lift", "", "30 cm"},
      {"&Podpora/&Stała", "Podpora", "Stała", ""},
      {"Skrzy&nka/&Wolnostojąca", "Skrzynka", "Wolnostojąca", ""},
      {"Kolu&mna/&Wydmuchowa", "Kolumna", "Wydmuchowa", ""},
      {"H&ydrant/&Bez zasuwy", "Hydrant", "Bez zasuwy", ""},
      {"&Łuk/&Gięty", "Łuk", "Gięty", ""},
      {"&Trójnik/&Równoprzelotowy", "Trójnik", "Równoprzelotowy", ""},
      {"Zaśl&epka/&Z odpowietrzeniem", "Zaślepka", "Z odpowietrz.", ""},
      {"Obe&jma/&Naprawcza", "Obejma", "Naprawcza", ""},
      {"Znaczn&ik/&Tabliczka", "Znacznik", "Tabliczka", ""},
      {"Re&dukcja", "Redukcja", "", ""},
      {"Granica działki", "Granica", "działki", ""},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.path);
    if (t.isEditing()) t.cancel();
    // What the pick writes, before the route update reacts (it consumes the
    // size entry of a Wavin well or a lift into the node's dimensions).
    database::BusyScope quiet(app_->state);
    pick(menu->WezlyMenu, e.path);
    EXPECT_EQ(text(t, "N32"), e.typ);
    EXPECT_EQ(text(t, "N33"), e.rodz);
    EXPECT_EQ(text(t, "N34"), e.third);
  }
  if (t.isEditing()) t.cancel();
  // The utilities are no route points.
  const std::string before = text(t, "N32");
  pick(menu->UzbrMenu, "&Tory");
  EXPECT_EQ(text(t, "N32"), before);
  EXPECT_FALSE(t.isEditing());
}

TEST_F(CatalogPickers, EveryElementKindIsWrittenIntoTheObject) {
  app_->catalogPicks().MenuContext = "Obiekty";
  const Expected rows[] = {
      {"&Rura/Prze&ciskowa", "Rura", "Przeciskowa", ""}, {"&Rura/&AROT", "Rura", "AROT", ""},
      {"&Sączek/&Liniowy", "Sączek", "Liniowy", ""},     {"&Podsypka/&Żwirowa", "Podsypka", "Żwirowa", ""},
      {"O&bsypka/&Piaskowa", "Obsypka", "Piaskowa", ""}, {"Tłu&czeń/&Ceglany", "Tłuczeń", "Ceglany", ""},
      {"&Fundament/&Betonowy", "Fundament", "Betonowy", ""}, {"B&lok/&Oporowy", "Blok", "Oporowy", ""},
      {"&Odnośnik/Pio&nowy", "Odnośnik", "Pionowy", ""}, {"&Wymiar/Po&ziomy", "Wymiar", "Poziomy", ""},
      {"&Tekst/Pio&nowy", "Tekst", "Pionowy", ""},       {"We&ktor/Po&ziomy", "Wektor", "Poziomy", ""},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.path);
    onObject(25);
    pick(menu->ElementyMenu, e.path);
    EXPECT_EQ(text(objects(), "N9"), "elem");
    EXPECT_EQ(text(objects(), "N32"), e.typ);
    EXPECT_EQ(text(objects(), "N33"), e.rodz);
  }
  // The hidden entries stay hidden.
  EXPECT_FALSE(shell::TFormMenu::CatalogItem(menu->ElementyMenu, "&Podsypka")->isVisible());
  EXPECT_FALSE(shell::TFormMenu::CatalogItem(menu->WezlyMenu, "&Studnia/St&artowa")->isVisible());
}

// An object of another catalogue is replaced only when the user agrees.
TEST_F(CatalogPickers, ReplacingAnObjectOfAnotherCatalogueAsksFirst) {
  app_->catalogPicks().MenuContext = "Obiekty";
  onObject(15);
  ui_.answerNext(DialogAnswer::No);
  pick(menu->UzbrMenu, "&Tory");
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].caption, "Uwaga!");
  EXPECT_EQ(ui_.questions()[0].line1, "Obiekt: Zasuwa  należy do tabeli ARMATURA");
  EXPECT_EQ(ui_.questions()[0].line2, "Czy zamienić go na obiekt należący do tabeli UZBROJENIE?");
  EXPECT_FALSE(objects().isEditing());
  EXPECT_EQ(text(objects(), "N32"), "Zasuwa");

  ui_.answerNext(DialogAnswer::Yes);
  pick(menu->UzbrMenu, "&Tory");
  EXPECT_EQ(text(objects(), "N9"), "uzbr");
  EXPECT_EQ(text(objects(), "N32"), "Tory");
}

// A catalogue menu's items are made when it first pops up or when an item of
// it is first looked up, not with the form at start-up.
TEST_F(CatalogPickers, ACatalogueMenuIsFilledWhenItFirstShowsOrIsSearched) {
  for (QMenu* m : {menu->UzbrMenu, menu->WezlyMenu, menu->ElementyMenu}) EXPECT_TRUE(m->actions().isEmpty());
  menu->OpenCatalogueMenu(shell::CatalogueMenu::Uzbrojenie, false, 10, 10);
  settle();
  EXPECT_TRUE(menu->UzbrMenu->isVisible());
  QStringList shown;
  for (QAction* a : menu->UzbrMenu->actions()) shown << a->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("Kab&el"))) << shown.join(QLatin1Char('|')).toStdString();
  menu->UzbrMenu->close();
  EXPECT_TRUE(menu->ElementyMenu->actions().isEmpty());
  EXPECT_NE(shell::TFormMenu::CatalogItem(menu->ElementyMenu, QStringLiteral("&Rura/&Ochronna")), nullptr);
  EXPECT_TRUE(menu->WezlyMenu->actions().isEmpty());
}

// The objects form: the library button opens the group's catalogue for the
// current object; Ctrl+letter in the kind column picks, Ctrl+Shift does not.
TEST_F(CatalogPickers, TheObjectsFormOpensItsCatalogueAndTakesCtrlLetters) {
  window_->SBObiekty->click();
  settle();
  ASSERT_TRUE(form->isVisible());
  onObject(10);
  form->SBBibliotekaClick();
  settle();
  EXPECT_TRUE(menu->UzbrMenu->isVisible());
  EXPECT_EQ(app_->catalogPicks().MenuContext, "Obiekty");
  menu->UzbrMenu->close();
  pick(menu->UzbrMenu, "Kab&el/&SN");
  EXPECT_EQ(text(objects(), "N32"), "Kabel");
  EXPECT_EQ(text(objects(), "N36"), "SN");
  objects().post();

  ASSERT_TRUE(form->DBGrid1->setSelectedField("N32"));
  form->DBGrid1->setFocus();
  QTest::keyClick(form->DBGrid1, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(text(objects(), "N32"), "Kabel");
  QTest::keyClick(form->DBGrid1, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(text(objects(), "N32"), "Wod.");
  EXPECT_EQ(text(objects(), "N9"), "uzbr");

  // The fittings group offers the fittings without the node kinds.
  form->SBArmatura->click();
  settle();
  form->SBBibliotekaClick();
  settle();
  EXPECT_TRUE(menu->WezlyMenu->isVisible());
  EXPECT_FALSE(shell::TFormMenu::CatalogItem(menu->WezlyMenu, "&Studnia")->isEnabled());
  EXPECT_TRUE(shell::TFormMenu::CatalogItem(menu->WezlyMenu, "&Armatura")->isEnabled());
  menu->WezlyMenu->close();
}

// Ctrl+O in an element's kind column follows the project's option for
// references; a subtype pick equal to the current one edits nothing.
TEST_F(CatalogPickers, ElementShortcutsFollowTheProjectsOptionWord) {
  shell::CatalogPicks& picks = app_->catalogPicks();
  picks.MenuContext = "Obiekty";
  for (auto [word, subtype] : {std::pair{1, "Pionowy"}, std::pair{0, "Poziomy"}}) {
    onObject(25);
    app_->drawingConfig.optionFlags[22] = word;
    EXPECT_TRUE(picks.ElementyShortcut(32, "RURA", {'O', true}));
    EXPECT_EQ(text(objects(), "N32"), "Odnośnik");
    EXPECT_EQ(text(objects(), "N33"), subtype);
  }
  onObject(25);
  EXPECT_FALSE(picks.ElementyShortcut(32, "RURA", {'O', false}));
  EXPECT_FALSE(objects().isEditing());
  objects().edit();
  objects().field("N33").setAsString("Ochronna");
  objects().post();
  picks.PickElementRodz(1, 1);
  EXPECT_FALSE(objects().isEditing());
  EXPECT_TRUE(picks.ElementyShortcut(33, "RURA", {'A', true}));
  EXPECT_EQ(text(objects(), "N33"), "AROT");
}

}  // namespace
}  // namespace main_form_test
