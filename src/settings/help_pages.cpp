/*
 * Builds the help overlay pages of the drawing options and the table configuration from constant
 * tables of positions and texts. Each public function picks a table by page number and passes it
 * to pageOf, which copies it into a forms::HelpPage. Nothing is kept between calls.
 */
#include "settings/help_pages.h"

namespace settings {

namespace {

// One table row, position first; pageOf puts the members into the order the callout expects.
struct Column {
  int x, y, textY;
  const char* text;
};

// Taking the array by reference with its exact size makes a table with a row too many or too few
// fail to compile. That is why unused places are written out with an empty text.
forms::HelpPage pageOf(const char* title, const Column (&columns)[forms::kHelpCalloutCount]) {
  forms::HelpPage page;
  page.title = title;
  for (int i = 0; i < forms::kHelpCalloutCount; ++i) {
    const Column& c = columns[i];
    // Filled by position, text first, so a change to the callout's member order has to be followed
    // here.
    page.callouts[static_cast<std::size_t>(i)] = {c.text, c.x, c.y, c.textY};
  }
  return page;
}

}  // namespace

forms::HelpPage DrawingOptionsHelpPage(int page) {
  // Any number other than 1 falls through to the first page, so there is no failing case.
  if (page == 1) {
    const Column texts[] = {{40, 100, 50, ""},
                            {340, 60, 25, ""},
                            {600, 100, 120, "Dotyczy również odnośników sprzężonych z obiektami"},
                            {270, 160, 180, "Opcje przydatne w przypadku zagęszczenia opisów"},
                            {480, 350, 380, "Konwersja wybranej grupy na wielkie litery"},
                            {0, 0, 0, ""},
                            {0, 0, 0, ""}};
    return pageOf("Opcje 2 - Rozmieszczenie opisów", texts);
  }
  const Column texts[] = {{80, 270, 300, "Opcje rysunkowe węzłów"},
                          {-500, 120, 80, "Opcje rysunkowe obiektów"},
                          {200, 200, 50, ""},
                          {250, 200, 80, ""},
                          {770, 50, 25, "Wymiary ramki rysunkowej względem rysunku"},
                          {740, 220, 200, "Przedłużenie ramki"},
                          {740, 250, 270, "Umowna szerokość arkusza rysunku"}};
  return pageOf("Opcje 1 - Zawartość rysunku", texts);
}

// Chooses its page like DrawingOptionsHelpPage: 1 gives the contents page, any other number the
// table's configuration.
forms::HelpPage TableConfigHelpPage(int page) {
  if (page == 1) {
    const Column texts[] = {{15, 80, 110, "Rysunkowa zmiana jednostki spadku i symbolu hektometru"},
                            {420, 50, 25, "Zaokrąglanie/obcinanie wartości"},
                            {770, 80, 140, "Pominięcie w tabeli wartości (dodatkowych) położonych zbyt blisko siebie"},
                            {750, 350, 390, "Włączenie/wyłączenie wartości w tabeli pod obiektem"},
                            {530, 190, 80, ""},
                            {350, 200, 80, ""},
                            {400, 200, 50, ""}};
    return pageOf("Zawartość tabeli", texts);
  }
  const Column texts[] = {{50, 60, 40, ""},
                          {80, 100, 80, "Opis poziomu porównawczego"},
                          {10, 215, 320, "Podgląd nagłówka tabeli"},
                          {-430, 250, 280, "Wysokość wiersza tabeli"},
                          {770, 180, 220, "Włączenie/wyłączenie wybranego wiersza"},
                          {350, 200, 80, ""},
                          {400, 200, 50, ""}};
  return pageOf("Konfiguracja tabeli", texts);
}

}  // namespace settings
