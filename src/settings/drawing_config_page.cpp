/*
 * Supplies what the three tabs of the drawing configuration show and carries out the edits on its
 * 28 rows. DrawingConfigPageOf and DrawingConfigHelpOf turn a tab into captions, field names and
 * flags without touching data. The copying and setting functions work on datasets the caller
 * passes in, writing through edit and post and answering with a count or a flag. Fields go by
 * name, such as "N10", so DrawingConfigPageOf, tabFields and isCellField have to be changed
 * together.
 */
#include "settings/drawing_config_page.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "database/number_text.h"
#include "platform/db/dataset.h"

namespace settings {

namespace {

// The row captions of the four views of the rows.
constexpr std::array<const char*, 28> kLayerCaptions = {
    "Teren proj.",       "Teren istniejący",   "Warstwy geol.",    "Odwierty",         "Węzły",
    "Armatura",          "Budynki",            "Odcinki",          "Uzbr. podziemne",  "Uzbr. nadziemne",
    "Rury ochronne",     "Podsypki, obsypki",  "Drenaż, przykrycie", "Linie osiowe",   "Linie tabeli",
    "Wartości tabeli",   "Ozn. warstwy",       "Ozn. odwiertu",    "Opis węzła",       "Opis armatury",
    "Opis włączeń",      "Opis skrzyżowań",    "Opis uzbr. podz.", "Opis uzbr. nadz.", "Linie opisowe",
    "Odnośniki, Teksty", "Wymiary",            "Linie odnoszące"};

// Position, not caption, identifies a row: "Węzły" stands at rows 13 and 15, once in each grid.
constexpr std::array<const char*, 28> kProfileStyleCaptions = {
    "Nagłówek",     "Wartości",     "Wartości pom.", "Spadek",          "Materiał *",  "Długości",  "Hektometry",
    "Skala",        "Ozn. profilu", "Poziom porówn.", "Warstwy",        "Odwierty",    "Węzły",     "Symbole",
    "Węzły",        "Armatura",     "Włączenia",     "Skrzyżowania",    "Uzbrojenie",  "Uwagi",     "Tytuły",
    "Rzędne",       "Zagłębienia",  "Odcinki, wykopy", "Odnośniki *",   "Teksty *",    "Wymiary *", "Wektory *"};

constexpr std::array<const char*, 28> kPlanStyleCaptions = {
    "Węzły",        "Rzędne PZ",      "Wsp. X, Y",   "Spadek",             "Wymiar",        "Materiał",
    "Długości",     "Rzędne terenu",  "Ozn. profilu", "Poziom porówn.",    "Warstwy",       "Odwierty",
    "Węzły",        "min. gr. strz. * 2", "1/3 R odn. PZ", "Armatura",     "Włączenia",     "Skrzyżowania",
    "Uzbrojenie",   "Uwagi",          "Tytuły",      "Rzędne",             "Zagłębienia",   "Odcinki, wykopy",
    "Rury ochronne", "Teksty *",      "Wymiary *",   "Wektory *"};
// Row numbers counted from 1; 10 greys "Poziom porówn.", which is element 9 of the captions.
constexpr int kPlanStyleGrey[] = {10, 13, 17, 18, 20, 21, 22, 23, 24, 26, 27, 28};

constexpr std::array<const char*, 28> kHatchingCaptions = {
    "Drogi",  "Chodniki", "Tory",  "Zbiorniki", "Budynki", "Rury",     "Podsypki", "Stropy",  "Fundamenty", "Płyty",
    "Ściany", "Kręgi",    "Włazy", "Kinety",    "Beton",   "Żelbet",   "Żeliwo",   "Stal",    "PCV",        "PE",
    "PP",     "Uszczelka", "Zaprawa", "Piasek", "Żwir",    "Tłuczeń",  "---",      "---"};
constexpr int kHatchingGrey[] = {4, 5, 6, 8, 13, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28};

// Turns 1-based row numbers into the flags by row index. The numbers must lie in 1..28, since
// nothing checks them before they index the array; N is deduced, so a list may have any length.
template <std::size_t N>
std::array<bool, 28> greyRows(const int (&rows)[N]) {
  std::array<bool, 28> grey{};
  for (int r : rows) grey[static_cast<std::size_t>(r - 1)] = true;
  return grey;
}

// The drawing properties `SetDrawingConfigCell` may set.
bool isCellField(int n) {
  // These are the value columns of the three tabs. The name fields 9, 11, 31 and 35 are left out,
  // so SetDrawingConfigCell refuses them.
  for (int f : {10, 18, 19, 20, 21, 22, 23, 24, 32, 33, 34, 36})
    if (f == n) return true;
  return false;
}

// For the texts this lists the fields of both styles, eight in all, while the page shows four at a
// time; copying the defaults therefore does not depend on the style chosen in the dialog.
std::vector<const char*> tabFields(DrawingConfigTab tab) {
  switch (tab) {
    case DrawingConfigTab::Layers: return {"N9", "N32", "N10", "N18"};
    case DrawingConfigTab::Texts: return {"N11", "N33", "N19", "N20", "N35", "N36", "N23", "N24"};
    case DrawingConfigTab::Hatching: return {"N31", "N34", "N21", "N22"};
  }
  return {};
}

}  // namespace

const char* DrawingConfigTabWord(DrawingConfigTab tab) {
  switch (tab) {
    case DrawingConfigTab::Layers: return "WARSTWY";
    case DrawingConfigTab::Texts: return "TEKSTY";
    case DrawingConfigTab::Hatching: return "KRESKOWANIE";
  }
  return "";
}

DrawingConfigPage DrawingConfigPageOf(DrawingConfigTab tab, TextStyleChoice style) {
  // Value initialisation clears every flag and grey row, so the cases below set just what differs
  // from false.
  DrawingConfigPage p{};
  p.sheetNumber = 24 + static_cast<int>(tab);
  switch (tab) {
    case DrawingConfigTab::Layers:
      p.fields = {"N9", "N32", "N10", "N18"};
      p.titles = {"Nazwa", "Rodzaj linii", "kolor", "grubość"};
      p.leftGroup = "Obiekty rysunkowe";
      p.rightGroup = "Tabela, opis obiektów";
      p.captions = kLayerCaptions;
      p.rightEditable = {true, false, true, false};
      p.routeColourShown = true;
      break;
    case DrawingConfigTab::Texts:
      // The style choice matters on this tab alone. The profile styles leave grey untouched, so
      // none of their rows is disabled.
      if (style == TextStyleChoice::Plan) {
        p.fields = {"N35", "N36", "N23", "N24"};
        p.captions = kPlanStyleCaptions;
        p.grey = greyRows(kPlanStyleGrey);
      } else {
        p.fields = {"N11", "N33", "N19", "N20"};
        p.captions = kProfileStyleCaptions;
      }
      p.titles = {"Nazwa", "Plik SHX", "Wys.", "Wsp. szer."};
      p.leftGroup = "Tabela, Oznaczenia";
      p.rightGroup = "Opisy, Komentarze";
      p.rightEditable = {true, true, true, true};
      p.notesShown = true;
      p.styleChoiceShown = true;
      break;
    case DrawingConfigTab::Hatching:
      p.fields = {"N31", "N34", "N21", "N22"};
      p.titles = {"Nazwa", "Wzór", "Kąt", "Skala"};
      p.leftGroup = "Obiekty, Elementy";
      p.rightGroup = "Materiały, Wypełnienia";
      p.captions = kHatchingCaptions;
      p.grey = greyRows(kHatchingGrey);
      p.rightEditable = {false, false, false, false};
      break;
  }
  return p;
}

bool IsDrawingConfigNameField(const std::string& field) {
  return field == "N9" || field == "N11" || field == "N31" || field == "N35";
}

std::string RouteColourText(std::int64_t stored) {
  // A stored number out of range is shown as 0 and not brought to the nearest colour: 256 gives
  // "0" here, whereas EnterRouteColour turns a typed 256 into 255.
  if (stored < 1 || stored > 255) return "0";
  return std::to_string(stored);
}

RouteColourEntry EnterRouteColour(const std::string& typed) {
  // The number stays a double until its range is known, so the cast to 32 bits below sees nothing
  // but 1..255.
  const double n = std::fabs(static_cast<double>(database::Round(database::ParseFloatText(typed))));
  if (n >= 1 && n <= 255) {
    const auto v = static_cast<std::int32_t>(n);
    return {v, std::to_string(v), false};
  }
  // A number above the last colour is taken as the last colour, so that
  // what the edit shows is what the plan is drawn in.
  if (n > 255) return {255, "255", true};
  return {0, "", true};
}

int CopyDrawingConfigValue(db::Dataset& table, const std::string& field, CopyKey key,
                           const std::function<bool()>& confirm) {
  if (IsDrawingConfigNameField(field) || !table.isOpen() || table.isEmpty()) return 0;
  // Posting comes before reading, so that the text copied is the one the row has been stored with.
  if (table.isEditing()) table.post();
  const std::string text = table.field(field).asString();
  // The cursor moves during the copy; these two key values lead back to the starting row.
  const std::vector<db::Value> start = {table.field("N0").value(), table.field("N1").value()};
  // A missing confirm function counts as a refusal. A pending edit has already been posted by then
  // and stays posted.
  if ((key == CopyKey::PageDown || key == CopyKey::PageUp) && !(confirm && confirm())) return 0;
  const bool down = key == CopyKey::Down || key == CopyKey::PageDown;
  const bool all = key == CopyKey::PageDown || key == CopyKey::PageUp;
  int changed = 0;
  // Moves one row in the chosen direction and tells whether a row was reached; running past either
  // end shows up as eof or bof.
  auto step = [&] {
    if (down)
      table.next();
    else
      table.prior();
    return down ? !table.eof() : !table.bof();
  };
  // The starting row itself is not rewritten. From row 12 of a view of 14, PageDown changes rows
  // 13 and 14 and returns 2, Down changes row 13 and returns 1; on the last row both return 0.
  while (step()) {
    table.edit();
    table.field(field).setAsString(text);
    table.post();
    ++changed;
    if (!all) break;
  }
  table.findKey(start);
  return changed;
}

bool SetDrawingConfigCell(db::Dataset& table, int fieldNumber, const std::string& text) {
  if (!isCellField(fieldNumber) || !table.isOpen() || table.isEmpty()) return false;
  if (!table.isEditing()) table.edit();
  table.field("N" + std::to_string(fieldNumber)).setAsString(text);
  // The state is asked again because post belongs to an open edit; if setting the text has already
  // ended it, there is nothing left to post.
  if (table.isEditing()) table.post();
  return true;
}

int CopyDrawingConfigDefaults(db::Dataset& defaults, db::Dataset& projectRows, db::Dataset& projectRecord,
                              DrawingConfigTab tab, ConfigDefaultsDirection direction) {
  const bool intoProject = direction == ConfigDefaultsDirection::IntoProject;
  defaults.first();
  // Without a header row in the defaults nothing is written, not even the route colour.
  if (defaults.eof()) return 0;
  // This has to run before defaults.next() below, while the defaults still stand on their header
  // row, which holds the colour. The project's side is its record, not its rows.
  if (tab == DrawingConfigTab::Layers) {
    db::Dataset& to = intoProject ? projectRecord : defaults;
    db::Dataset& from = intoProject ? defaults : projectRecord;
    const db::Value colour = from.field("N10").value();
    to.edit();
    to.field("N10").setValue(colour);
    to.post();
  }
  db::Dataset& from = intoProject ? defaults : projectRows;
  db::Dataset& to = intoProject ? projectRows : defaults;
  const std::vector<const char*> fields = tabFields(tab);
  // Steps over the header row of both sets, so that the first configuration rows meet. Rows are
  // paired purely by order, so both sets must be sorted alike.
  defaults.next();
  projectRows.first();
  projectRows.next();
  int copied = 0;
  // Stops at 28 rows or at the end of the shorter set: with 20 project rows after the header, 20
  // are copied and returned. The colour copied above is not counted.
  for (int row = 1; row <= 2 * kGridRows && !defaults.eof() && !projectRows.eof(); ++row) {
    to.edit();
    for (const char* f : fields) to.field(f).setValue(from.field(f).value());
    to.post();
    ++copied;
    defaults.next();
    projectRows.next();
  }
  return copied;
}

std::string ConfigCaption(const std::string& title, const std::string& projectNumber,
                          const std::string& projectName) {
  return title + ",   Projekt: " + projectNumber + "  " + projectName;
}

DrawingConfigHelp DrawingConfigHelpOf(DrawingConfigTab tab) {
  switch (tab) {
    case DrawingConfigTab::Layers:
      // The callout array has a fixed seven places; places a tab does not need carry an empty
      // text, one here and three on each of the other tabs.
      return {"Warstwy rysunkowe",
              {{{180, 160, 50, "Nazwa warstwy"},
                {240, 160, 80, "Rodzaj linii"},
                {330, 160, 110, "Kolor warstwy"},
                {370, 160, 140, "Grubość linii"},
                {650, 160, 50, "Wartość niedostępna (tylko do odczytu)"},
                {600, 170, 80, "Symulacja koloru warstwy (tylko nr 0-9)"},
                {400, 200, 50, ""}}}};
    case DrawingConfigTab::Texts:
      return {"Style tekstu",
              {{{180, 140, 50, "Nazwa stylu"},
                {240, 140, 80, "Rodzaj czcionki"},
                {330, 140, 50, "Wysokość czcionki"},
                {370, 140, 80, "Współczynnik szerokości czcionki"},
                {650, 140, 50, ""},
                {350, 140, 80, ""},
                {400, 140, 50, ""}}}};
    case DrawingConfigTab::Hatching:
      return {"Kreskowanie",
              {{{200, 120, 50, "Nazwa kreskowania (niewykorzystana)"},
                {250, 120, 80, "Rodzaj kreskowania (wg konfiguracja CAD)"},
                {300, 120, 180, "Kąt kreskowania"},
                {350, 120, 150, "Skala kreskowania (indywidualna)"},
                {400, 120, 50, ""},
                {450, 120, 80, ""},
                {500, 120, 50, ""}}}};
  }
  return {};
}

}  // namespace settings
