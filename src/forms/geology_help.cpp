#include "forms/geology_help.h"

#include <initializer_list>

namespace forms {
namespace {

// A callout at the rows (its label `offset` below them, or as far above) or
// at a fixed place.
struct Entry {
  const char* text;
  int x;
  bool atRows;
  int targetY;  // fixed callouts
  int labelY;   // fixed callouts: the label's y; at the rows: the offset
};

HelpPage build(const char* title, std::initializer_list<Entry> entries, int a) {
  HelpPage page;
  page.title = title;
  const bool below = a <= 200;
  std::size_t i = 0;
  for (const Entry& e : entries) {
    HelpCallout& c = page.callouts[i++];
    c.text = e.text;
    c.x = e.x;
    c.targetY = e.atRows ? a : e.targetY;
    c.labelY = e.atRows && e.labelY != 0 ? a + (below ? e.labelY : -e.labelY) : e.labelY;
  }
  return page;
}

}  // namespace

bool GeologyHelpCallouts(int pageNumber, int a, HelpPage& page) {
  if (pageNumber == kBoreholesHelpPage) {
    page = build("Odwierty geologiczne",
                 {{"Lokalizacja odwiertu", 30, true, 0, 20},
                  {"Oznaczenie odwiertu", 220, true, 0, 0},
                  {"Rzędna odniesienia", -280, true, 0, 50},
                  {"Zagłębienie warstw", 340, false, 180, 220},
                  {"Oznaczenie warstw", 410, false, 180, 120},
                  {"", 350, true, 0, 0},
                  {"", 400, true, 0, 0}},
                 a);
    // The designation's label stands at a fixed height over its target at
    // the rows; the two empty callouts keep their places.
    page.callouts[1].labelY = 50;
    page.callouts[5].labelY = 150;
    page.callouts[6].labelY = 200;
    return true;
  }
  if (pageNumber == kLayersHelpPage) {
    page = build("Warstwy geologiczne",
                 {{"Lokalizacja pierwszego punktu", 40, true, 0, 20},
                  {"Oznaczenie pierwszego punktu warstwy", 220, true, 0, 0},
                  {"Rzędna pierwszego punktu warstwy", -300, true, 0, 50},
                  {"Rzędna odniesienia (dla warstw poza trasą)", -350, true, 0, 80},
                  {"Lokalizacja kolejnych punktów warstwy", 760, false, 60, 100},
                  {"Rzędna kolejnych punktów warstwy (opcjonalna)", 765, false, 80, 150},
                  {"Oznaczenie kolejnych punktów warstwy (opcjonalne)", 770, false, 100, 200}},
                 a);
    page.callouts[1].labelY = 50;
    return true;
  }
  return false;
}

}  // namespace forms
