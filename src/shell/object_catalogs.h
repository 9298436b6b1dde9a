#pragma once
// The three fixed catalogues of object kinds: UZBROJENIE (crossing
// utilities and terrain features, objects "uzbr"), ARMATURA (nodes,
// chambers and fittings, "arm") and ELEMENTY (additional elements, "elem").
// Their words are the program's vocabulary: descriptions, drawings and
// listings recognise objects by them.

#include <array>
#include <string>
#include <vector>

namespace shell {

enum class Catalog { Uzbrojenie, Armatura, Elementy };

// One row: the kind, its subtypes by index (index 0 the kind without a
// subtype, except in the BS and Wavin rows) and a default diameter.
struct CatalogEntry {
  std::string Typ;
  std::array<std::string, 10> Rodz;
  std::string Dn;
};

// The table of a catalogue, indexed by kind from 0 (entry 0 stays empty).
const std::vector<CatalogEntry>& CatalogTable(Catalog catalog);
// An entry by kind; the empty entry 0 for a kind out of range.
const CatalogEntry& CatalogRow(Catalog catalog, int kind);
// A subtype text; empty out of range.
const std::string& CatalogSubtype(Catalog catalog, int kind, int subtype);
// "uzbr", "arm", "elem".
const char* CatalogIdentifier(Catalog catalog);
// "UZBROJENIE", "ARMATURA", "ELEMENTY".
const char* CatalogName(Catalog catalog);

// Kinds that the picks treat apart.
namespace catalog_kind {
inline constexpr int Kabel = 7;  // UZBROJENIE
inline constexpr int Lift = 30;  // ARMATURA
}  // namespace catalog_kind

}  // namespace shell
