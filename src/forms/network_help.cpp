/*
 * Builds the help page for one page of the network form: the switch picks a title and a list of
 * callouts, and `fill` copies both into the result. Callouts given `a` move with the height of the
 * profile rows.
 */
#include "forms/network_help.h"

#include <initializer_list>

namespace forms {

HelpPage NetworkHelpPage(NetworkPage page, int a) {
  HelpPage help;
  auto fill = [&help](const char* title, std::initializer_list<HelpCallout> callouts) {
    help.title = title;
    int i = 0;
    // Slots are filled from 0 and the index is not checked here, so `callouts` must have room for
    // the longest list, the seven of Parameters.
    for (const HelpCallout& c : callouts) help.callouts[static_cast<std::size_t>(i++)] = c;
  };
  switch (page) {
    case NetworkPage::Structure:
      // With `a` at 200 the first callout gets 200 and 250. "Kopiowanie profilu" has fixed numbers
      // and stays put.
      fill("Struktura sieci", {{"Numer porządkowy profilu", 20, a, a + 50},
                               {"Numer strukturalny profilu", 100, a, a + 20},
                               {"Numer sieci lub miejsce włączenia", 150, a, a - 20},
                               {"Kolejność włączenia", 360, a, a + 20},
                               {"Kopiowanie profilu", 610, 40, 25},
                               {"Oznaczenie profilu", 520, a, a + 50}});
      break;
    case NetworkPage::Outlets:
      fill("Opis wylotu", {{"Dane dotyczące wylotu profilu", 220, a, a + 50}, {"Opis wylotu", -650, a, a + 50}});
      break;
    case NetworkPage::Parameters:
      fill("Parametry profilu", {{"Początkowa wartość metrażu", 170, a, a + 50},
                                 {"Odstęp między profilami", 220, a, a + 20},
                                 {"Poziom porównawczy", 270, a, a - 50},
                                 {"Indywidualna skala pozioma", 320, a, a - 20},
                                 {"Strefa ochronna", 770, a, a - 20},
                                 {"Wartości graniczne spadku profilu", 540, a, a - 50},
                                 {"Wartości graniczne zagłębienia profilu", 700, a, a + 50}});
      break;
  }
  return help;
}

}  // namespace forms
