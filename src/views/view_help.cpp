/*
 * Builds the help page of a plan or profile window in one pass: the two flags pick one of two
 * fixed callout sets and, inside it, the wording for the view.
 */
#include "views/view_help.h"

namespace views {

ViewHelp ViewHelpPage(bool plan, bool generatorShown, int L, int T) {
  ViewHelp h;
  auto pick = [plan](const char* planText, const char* profileText) {
    return std::string(plan ? planText : profileText);
  };
  if (generatorShown) {
    h.title = "Parametry generatora";
    // Only the last three entries move with the panel. With L = 100 and T = 30, "Format rysunku"
    // gets x 140, targetY 80 and labelY 50; the numbers follow the field order of ViewCallout.
    h.callouts = {{{"Dokładność wykonania rysunku", 540, 80, 100},
                   {"Skala rysunkowa", 920, 80, 100},
                   {pick("", "Zakres wydruku"), 270, 50, 100},
                   {pick("", "Ograniczenie profilu do wybranych PZ"), plan ? 840 : 490, 40, 20},
                   {"Selektywny wybór profili", L + 40, T + 150, 300},
                   {"Format rysunku", L + 40, T + 50, T + 20},
                   {"Opcje rysunkowe", L + 450, T + 110, T + 160}}};
    return h;
  }
  h.title = pick("Podgląd planu sytuacyjnego", "Podgląd profilu podłużnego");
  h.callouts = {{{pick("Konfiguracja podglądu", ""), 70, 105, 55},
                 {"Ustawienia generatora", 900, 120, 135},
                 {"Obsługa widoku (prawy klawisz myszki)", 150, 120, 145},
                 {pick("", "Zakres podglądu"), 270, 50, 100},
                 {pick("Obszar podglądu planu sytuacyjnego", "Obszar podglądu profilu podłużnego"), 340, 190, 220},
                 {"", 650, 50, 70},
                 {"Wydruk roboczy", 960, 120, 160}}};
  return h;
}

}  // namespace views
