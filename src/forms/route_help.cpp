#include "forms/route_help.h"

#include <initializer_list>

namespace forms {
namespace {

// A callout at a fixed place, or at the rows with the label offset from
// them: `few` while the rows end high on the form (a < 201), `many`
// otherwise.
struct Entry {
  const char* text;
  int x;
  bool atRows;
  int targetY;  // fixed callouts
  int few, many;
};
Entry fixedAt(const char* text, int x, int targetY, int labelY) { return {text, x, false, targetY, labelY, labelY}; }
Entry atRows(const char* text, int x, int few, int many) { return {text, x, true, 0, few, many}; }
// A place of the overlay that shows nothing.
Entry hidden() { return {"", 0, false, 0, 0, 0}; }

HelpPage build(const char* title, std::initializer_list<Entry> entries, int a) {
  HelpPage page;
  page.title = title;
  const bool fewRows = a < 201;
  std::size_t i = 0;
  for (const Entry& e : entries) {
    HelpCallout& c = page.callouts[i++];
    c.text = e.text;
    c.x = e.x;
    if (e.atRows) {
      c.targetY = a;
      c.labelY = a + (fewRows ? e.few : e.many);
    } else {
      c.targetY = e.targetY;
      c.labelY = e.few;
    }
  }
  return page;
}

}  // namespace

HelpPage RouteHelpCallouts(RouteTab page, bool planXY, bool terrainShown, int a) {
  switch (page) {
    case RouteTab::Course:
      if (!planXY && !terrainShown)
        return build("A. Punkty trasy",
                     {fixedAt("Status punktu", 35, 80, 160), fixedAt("Opcja modelu trasy", 50, 45, 80),
                      fixedAt("Rodzaj dostawianego punktu trasy", 320, 40, 25),
                      atRows("Odległość od początku trasy (tylko do odczytu)", 190, 50, -80),
                      atRows("Obowiązkowe oznaczenie punktów", 260, -20, -50),
                      atRows("Odległość między punktami", 330, 20, -20),
                      atRows("Poziom porównawczy wewnątrz profilu", 520, -50, -50)},
                     a);
      if (planXY && !terrainShown)
        return build("B. Współrzędne punktów trasy",
                     // The switches of the coordinates view and of the import
                     // stand on a panel the form keeps hidden (Alt+P and
                     // Alt+X reach them): their callouts would point at
                     // nothing, so their places stay empty.
                     {hidden(), hidden(),
                      atRows("Załamanie odcinka", 570, 50, -50), atRows("Azymut odcinka", 610, 20, -20),
                      atRows("Współrzędne X, Y", 740, 80, -80)},
                     a);
      if (!planXY)
        return build("C. Rzędne terenu",
                     {atRows("Odległość od początku trasy", 150, -80, -140),
                      atRows("Opcjonalne oznaczenie punktów", 220, -50, -110),
                      atRows("Odległość od punktu trasy", 300, -20, -80),
                      fixedAt("Podgląd punktów terenu", 380, 40, 25), atRows("Teren istniejący", -410, 20, -20),
                      atRows("Teren projektowany", -480, 50, -50),
                      atRows("Poziom porównawczy między punktami trasy", 520, 80, -170)},
                     a);
      return build("D. Współrzędne punktów terenu",
                   {fixedAt("Załamanie, azymut i współrzędne terenu - tylko do odczytu", 650, 60, 25)}, a);
    case RouteTab::Nodes:
      return build("Charakterystyka węzłów",
                   {fixedAt("Biblioteka obiektów węzłowych", 80, 45, 90), atRows("Typ węzła", 200, 80, -80),
                    atRows("Rodzaj węzła", 320, 80, -80), atRows("Szerokość węzła", 400, 50, -50),
                    atRows("Opis węzła", 550, 50, -50), atRows("Rzędne węzła", -700, 80, -80),
                    atRows("Wymiar węzła", 760, 110, -110)},
                   a);
    case RouteTab::Dimensions:
      return build("Wymiary węzłów",
                   {atRows("Rzędna górna (dla studni - rzędna włazu)", 100, -80, -110),
                    atRows("Rzędna dolna (dla studni - rzędna dna)", 160, -50, -80),
                    atRows("Grubość płyty stropowej", 280, 50, -50), atRows("Wysokość kręgów kominowych", 355, 20, -20),
                    atRows("Wysokość kręgów części dolnej", 480, -80, -110), atRows("Liczba kręgów", 570, -50, -80),
                    atRows("Grubość fundamentów", 610, 50, -50)},
                   a);
    case RouteTab::Connections:
      return build("Opis punktów włączeń",
                   {atRows("Automatyczny opis włączenia kolejnego profilu", 200, 20, -20)}, a);
    case RouteTab::Remarks:
      // UWAGI has no title of its own: the program shows the one of WŁĄCZENIA.
      return build("Opis punktów włączeń", {atRows("Dodatkowe informacje o punktach trasy", 200, 20, -20)}, a);
  }
  return {};
}

}  // namespace forms
