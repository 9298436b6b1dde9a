/*
 * Builds a complete drawing configuration in memory with values derived from the row number, so
 * the expected output of a test stays the same from run to run. One function fills the layers
 * first, then the text styles, then the hatch rows, and returns the result by value, so a caller
 * can change its own configuration freely.
 */
#pragma once
// A drawing configuration as a new project gets it: the 28 named layers and
// the profile and plan text styles, with a few line types, colours and fonts
// of different kinds.

#include "output/drawing_config.h"

namespace output::testing {

inline DrawingConfig sampleDrawingConfig() {
  // Indexed by layer number. Entry 0 only keeps the numbers aligned, as layer 0 comes from
  // BaseLayer().
  static const char* const layers[] = {
      "0", "Teren proj.", "Teren istniejący", "Warstwy geol.", "Odwierty", "Węzły",
      "Armatura", "Budynki", "Odcinki", "Uzbr. podziemne", "Uzbr. nadziemne",
      "Rury ochronne", "Podsypki, obsypki", "Drenaż, przykrycie", "Linie osiowe",
      "Linie tabeli", "Wartości tabeli", "Ozn. warstwy", "Ozn. odwiertu", "Opis węzła",
      "Opis armatury", "Opis włączeń", "Opis skrzyżowań", "Opis uzbr. podz.",
      "Opis uzbr. nadz.", "Linie opisowe", "Odnośniki, Teksty", "Wymiary",
      "Linie odnoszące"};
  static const char* const styles[] = {
      "", "Nagłówek", "Wartości", "Wartości pom.", "Spadek", "Materiał *", "Długości",
      "Hektometry", "Skala", "Ozn. profilu", "Poziom porówn.", "Warstwy", "Odwierty",
      "Węzły", "Symbole", "Węzły", "Armatura", "Włączenia", "Skrzyżowania", "Uzbrojenie",
      "Uwagi", "Tytuły", "Rzędne", "Zagłębienia", "Odcinki, wykopy", "Odnośniki *",
      "Teksty *", "Wymiary *", "Wektory *"};
  static const char* const lineTypes[] = {"CONTINUOUS", "DASHED", "center", "", "HIDDEN"};
  static const char* const fonts[] = {"romans.shx", "Arial", "isocp", "ARIAL"};

  DrawingConfig c;
  c.layerTable[0] = database::BaseLayer();
  for (int n = 1; n < kLayerCount; ++n) {
    Layer& l = c.layerTable[n];
    l.defined = true;
    l.name = layers[n];
    l.lineType = lineTypes[n % 5];
    l.colour = n % 9;  // colour 0 included
    l.width = n == 15 ? 0.35f : 0.0f;
  }
  for (int s = 1; s <= kTextStyleCount; ++s) {
    TextStyle& t = c.textStyleTable[s];
    // Plan styles follow the profile styles and reuse their names: with 28 profile styles, style
    // 29 is named like style 1, while its font and height still go by 29.
    int profileStyle = s > kProfileStyleCount ? s - kProfileStyleCount : s;
    t.name = styles[profileStyle];
    t.font = fonts[s % 4];
    // Heights cycle from 1.75 to 3.00: style 5 gets 3.00, style 6 is back at 1.75.
    t.height = 1.75 + 0.25 * (s % 6);
    t.widthFactor = 0.8;
  }
  for (int h = 1; h <= kHatchRowCount; ++h) {
    HatchRow& r = c.hatchTable[h];
    // Rows past 26 keep the pattern a new HatchRow has.
    if (h <= 26) r.pattern = h % 3 ? "ANSI31" : "AR-CONC";
    r.angle = 45.0f * (h % 2);
    r.scale = 0.5f * h;
  }
  return c;
}

}  // namespace output::testing
