/*
 * Builds three constant tables in memory and answers lookups in them by number. CatalogSubtype
 * goes through CatalogRow, and CatalogRow through CatalogTable, which creates the tables on the
 * first call. A kind is nothing but a position in its table, so the order of the rows is part of
 * the data. Lookups with a kind or subtype out of range give empty texts instead of failing, and
 * the results are references into storage that lasts as long as the program's statics.
 */
#include "shell/object_catalogs.h"

#include <initializer_list>
#include <utility>

namespace shell {
namespace {

using Subtypes = std::initializer_list<std::pair<int, const char*>>;

// Each pair names the slot its text goes to, so gaps are allowed and slots not listed stay empty
// strings. The index is not checked against the array: it has to lie in 0..9, the ten places of
// Rodz.
CatalogEntry row(const char* typ, Subtypes subtypes, const char* dn = "") {
  CatalogEntry e;
  e.Typ = typ;
  for (auto [i, text] : subtypes) e.Rodz[static_cast<std::size_t>(i)] = text;
  e.Dn = dn;
  return e;
}

std::vector<CatalogEntry> uzbrojenie() {
  // The position of a row is its kind number, counted from the empty row 0: "Kan." is 1 and
  // "Kabel" is 7, which catalog_kind::Kabel relies on. Add new rows at the end, because a row put
  // in between shifts the number of every row after it.
  return {
      {},
      row("Kan.", {{1, "San."}, {2, "Deszcz."}, {3, "Ogólnospławna"}, {4, "Drenażowa"}, {5, "Telet."}}),
      row("Rur.", {{1, "Tłoczny"}, {2, "Spr. Pow."}}),
      row("S.Cieplna", {{1, "x1"}, {2, "x2"}}),
      row("Obudowa", {{1, "Prost."}, {2, "Okrąg."}}),
      row("Wod.", {{1, "Miejski"}, {2, "Przył."}, {3, "Dosyłowy"}, {4, "P. Poż."}, {5, "Przem."}, {6, "Wiejski"}}),
      row("Gaz.", {{1, "N/PR"}, {2, "ŚR/PR"}, {3, "W/PR"}}),
      row("Kabel", {{1, "Energ."}, {2, "NN"}, {3, "SN"}, {4, "WN"}, {5, "Telek."}}),
      row("Linia", {{1, "Energ."}, {2, "Telek."}, {3, "Napow."}}),
      row("Droga", {{1, "Asfalt."}, {2, "Bet."}, {3, "Grunt."}, {4, "Żwirowa"}}),
      row("Chodnik", {{1, "Asfalt."}, {2, "Bet."}, {3, "Grunt."}, {4, "Żwirowy"}}),
      row("Tory", {}),
      row("Nasyp", {}),
      row("Rów", {}),
      row("Ogrodzenie", {}),
      row("Fundament", {}),
      row("Włączenie", {{1, "Kanału"}, {2, "Przewodu"}, {3, "Przykanalika"}, {4, "Przyłącza"}, {5, "Odgałęzienia"}}),
      row("Przyłącze",
          {{1, "Kanalizacyjne"}, {2, "Wodociągowe"}, {3, "Cieplne"}, {4, "Gazowe"}, {5, "Elektryczne"}}),
      row("Trawka", {}),
  };
}

std::vector<CatalogEntry> armatura() {
  // An initializer_list does not own its elements. The arrays behind these named lists live as
  // long as the locals do, and row() copies the texts into strings before the function returns.
  const Subtypes wavinPP{{0, "Klasa A/PP"}, {1, "Klasa B,C/PP"}, {2, "Klasa D/PP"}};
  const Subtypes wavinPE{{0, "Klasa A/PE"}, {1, "Klasa B,C/PE"}, {2, "Klasa D/PE"}};
  const Subtypes sides{{1, "Lewy"}, {2, "Prawy"}};
  // The same word may stand in several rows, so Typ alone does not identify a kind: "BS" is 21 to
  // 23 and "Wavin" 24 to 27. The Wavin rows go PP then PE for "315", then PP and PE for "425",
  // which makes kind 26 the PP row of "425". "Lift" has to stay at 30 for catalog_kind::Lift.
  return {
      {},
      row("Studnia", {{1, "Typowa"}, {2, "Spadowa"}, {3, "Przelewowa"}, {4, "Kaskadowa"}, {5, "Pomiarowa"},
                      {6, "Wodomierzowa"}, {7, "Startowa"}, {8, "Kamionkowa"}}),
      row("Komora", {{1, "Zasuw"}, {2, "Pomp"}, {3, "C.O."}}),
      row("Zbiornik", {{1, "Podziemny"}}),
      row("Osadnik", {{1, "Pionowy"}, {2, "Poziomy"}}),
      row("Wpust", {{1, "Uliczny"}, {2, "Koryto"}, {3, "ACO"}, {4, "Typ S"}, {5, "Typ Z"}}),
      row("Armatura", {{1, "Pompa"}, {2, "Zasuwa"}, {3, "Zawór"}, {4, "Odwadniacz"}, {5, "Odpowietrznik"}}),
      row("Budynek", {{1, "Lewy"}, {2, "Prawy"}, {3, "Ściana"}, {4, "Inst. C.O."}, {5, "Inst. Gaz."}}),
      row("Rynna", {{1, "Przy Bud."}}),
      row("Złączka", {{1, "Prostka"}, {2, "Redukcja"}, {3, "Kompensator"}, {4, "Kołnierzowa"}, {5, "Kielichowa"}}),
      row("Podpora", {{1, "Przesuwna"}, {2, "Stała"}}),
      row("Skrzynka", {{1, "Uliczna"}, {2, "Przy Bud."}, {3, "Naścienna"}, {4, "Ścienna"}, {5, "Wolnostojąca"}}),
      row("Kolumna", {{1, "Wydmuchowa"}}),
      row("Hydrant", {{1, "Nadziemny"}, {2, "Podziemny"}, {3, "Bez zasuwy"}, {4, "Z zasuwą"}}),
      row("Łuk", {{1, "Gięty"}, {2, "Segmentowy"}}),
      row("Trójnik", {{1, "Równoprzelotowy"}, {2, "Redukcyjny"}, {3, "Siodłowy"}}),
      row("Zaślepka", {{1, "PE"}, {2, "Kołnierzowa"}, {3, "Z odpowietrz."}}),
      row("Obejma", {{1, "Z nawiertką"}, {2, "Naprawcza"}}),
      row("Znacznik", {{1, "Słupek"}, {2, "Tabliczka"}}),
      row("Redukcja", {}),
      row("Studzienka", {}),
      row("BS", {{0, "A"}, {1, "B"}, {2, "C"}}),
      row("BS", {{0, "D1"}, {1, "D2"}, {2, "D3"}, {3, "D4"}}),
      row("BS", {{0, "E1"}, {1, "E2"}, {2, "E3"}, {3, "E4"}}),
      row("Wavin", wavinPP, "315"),
      row("Wavin", wavinPE, "315"),
      row("Wavin", wavinPP, "425"),
      row("Wavin", wavinPE, "425"),
      row("Wylot", sides),
      row("Granica", {{1, "działki"}}),
      row("Lift", {{1, "20 cm"}, {2, "30 cm"}, {3, "45 cm"}}),
      row("Rów", sides),
      row("Wlot", sides),
  };
}

std::vector<CatalogEntry> elementy() {
  const Subtypes orientation{{1, "Pionowy"}, {2, "Poziomy"}};
  const Subtypes material{{1, "Piaskowa"}, {2, "Żwirowa"}};
  // Kinds run from 1 ("Rura") to 11 ("Blok"). Rows given the same list, such as kinds 3 and 4 with
  // material, still get their own copies of the texts.
  return {
      {},
      row("Rura", {{1, "Ochronna"}, {2, "Przewiertowa"}, {3, "Sączek"}, {4, "Odwodn."}, {5, "Przeciskowa"}, {6, "AROT"}}),
      row("Sączek", {{1, "Liniowy"}}),
      row("Podsypka", material),
      row("Obsypka", material),
      row("Tłuczeń", {{1, "Ceglany"}}),
      row("Fundament", {{1, "Betonowy"}}),
      row("Odnośnik", orientation),
      row("Wymiar", orientation),
      row("Tekst", orientation),
      row("Wektor", orientation),
      row("Blok", {{1, "Oporowy"}}),
  };
}

// CatalogSubtype returns a reference, so its empty answer needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

const std::vector<CatalogEntry>& CatalogTable(Catalog catalog) {
  // Written once, on first use, and only read afterwards.
  static const std::vector<CatalogEntry> tables[] = {uzbrojenie(), armatura(), elementy()};
  // The enumerator is the index, so the order of the initializers above has to match the order in
  // Catalog. The value is not range-checked.
  return tables[static_cast<int>(catalog)];
}

const CatalogEntry& CatalogRow(Catalog catalog, int kind) {
  const std::vector<CatalogEntry>& t = CatalogTable(catalog);
  // front() is valid because each of the three tables begins with an empty row. With ELEMENTY,
  // which has 12 rows, kind 12 or -1 gives that row.
  if (kind < 0 || kind >= static_cast<int>(t.size())) return t.front();
  return t[static_cast<std::size_t>(kind)];
}

const std::string& CatalogSubtype(Catalog catalog, int kind, int subtype) {
  // A kind out of range needs no test of its own here, since it yields row 0, whose subtypes are
  // all empty. An index within 0..9 that the row does not list also gives "": for kind 7 of
  // UZBROJENIE subtype 2 is "NN" and subtype 6 is empty.
  const CatalogEntry& e = CatalogRow(catalog, kind);
  if (subtype < 0 || subtype >= static_cast<int>(e.Rodz.size())) return kEmpty;
  return e.Rodz[static_cast<std::size_t>(subtype)];
}

const char* CatalogIdentifier(Catalog catalog) {
  switch (catalog) {
    case Catalog::Uzbrojenie: return "uzbr";
    case Catalog::Armatura: return "arm";
    case Catalog::Elementy: return "elem";
  }
  // Reached only by a value that is none of the enumerators. With no default label, compilers can
  // warn when a new enumerator lacks its case.
  return "";
}

const char* CatalogName(Catalog catalog) {
  switch (catalog) {
    case Catalog::Uzbrojenie: return "UZBROJENIE";
    case Catalog::Armatura: return "ARMATURA";
    case Catalog::Elementy: return "ELEMENTY";
  }
  return "";
}

}  // namespace shell
