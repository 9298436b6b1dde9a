/*
 * Checks how typed point types and kinds become the fixed keywords used for nodes and fittings.
 * Two tables cover the single steps: a typed type gives a keyword, and a keyword with a typed kind
 * gives a normalised kind and a system word. The remaining tests run both steps through the
 * functions that fill the type fields of a node or a fitting, where a further entry can change the
 * system word or set the direction. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include "computation/point_types.h"
#include "support/param_names.h"

namespace computation {
namespace {

struct KeywordCase {
  const char* entry;
  const char* keyword;
};

// An entry matches by its opening letters, so "Stu" and "studnia" give the same keyword.
class PointTypeKeyword : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(PointTypeKeyword, ExpandsTypedText) {
  EXPECT_EQ(NormalizePointTypeKeyword(GetParam().entry), GetParam().keyword) << GetParam().entry;
}

// ASCII capitals leave Polish letters alone, hence "WAV żółTY". Test names are built from the
// entries, with a stand-by for the empty one, and must stay unique because GoogleTest rejects
// duplicates.
INSTANTIATE_TEST_SUITE_P(
    Rules, PointTypeKeyword,
    ::testing::Values(
        KeywordCase{"-", "-"}, KeywordCase{"", ""},
        // System product names: the whole entry in ASCII capitals.
        KeywordCase{"bs 1000", "BS 1000"}, KeywordCase{"Bewa-2", "BEWA-2"}, KeywordCase{"wavin tegra", "WAVIN TEGRA"},
        KeywordCase{"wav żółty", "WAV żółTY"},
        // The five-letter test comes before "STU".
        KeywordCase{"Studzienka", "STUDZIENKA"}, KeywordCase{"studz", "STUDZIENKA"},
        KeywordCase{"studnia", "STUDNIA"}, KeywordCase{"Stu", "STUDNIA"}, KeywordCase{"komora", "KOMORA"},
        KeywordCase{"zbi", "ZBIORNIK"}, KeywordCase{"Osadnik", "OSADNIK"}, KeywordCase{"wpust", "WPUST"},
        KeywordCase{"arm", "ARMATURA"}, KeywordCase{"wylot", "WYLOT"}, KeywordCase{"wlot", "WLOT"},
        // Ditch: compared in Windows-1250 capitals, so the Polish letter counts.
        KeywordCase{"rów", "ROW"}, KeywordCase{"Rów melioracyjny", "ROW"},
        KeywordCase{"budynek", "BUDYNEK"}, KeywordCase{"rynna", "RYNNA"},
        // Positions are characters, so Polish letters before them count one each.
        KeywordCase{"łuk", "LUK"}, KeywordCase{"luk 45", "LUK"}, KeywordCase{"trójnik", "TROJNIK"},
        KeywordCase{"złączka", "ZLACZKA"}, KeywordCase{"zaślepka", "ZASLEPKA"},
        KeywordCase{"obejma", "OBEJMA"}, KeywordCase{"hydrant", "HYDRANT"}, KeywordCase{"skrzynka", "SKRZYNKA"},
        KeywordCase{"redukcja", "REDUKCJA"}, KeywordCase{"podpora", "PODPORA"}, KeywordCase{"znacznik", "ZNACZNIK"},
        KeywordCase{"słupek", "SLUPEK"}, KeywordCase{"kolumna", "KOLUMNA"}, KeywordCase{"granica", "GRANICA"},
        KeywordCase{"lift", "LIFT"}, KeywordCase{"plik", "PLIK"},
        // "PLIK" must be the whole text; anything unmatched stays as typed.
        KeywordCase{"plik1", "plik1"}, KeywordCase{"Zasuwa", "Zasuwa"}, KeywordCase{"x", "x"}),
    support::NameBy([](const KeywordCase& c) { return support::EntryOrEmpty(c.entry); }));

// The keyword is given as the type step returns it, in capitals; only the kind is raw typed text.
struct KindCase {
  const char* keyword;
  const char* kind;
  const char* normalised;
  const char* system;
};

class PointKind : public ::testing::TestWithParam<KindCase> {};

// Both results are checked from one call, because the kind can decide the system word: "kam" turns
// a manhole from Typowy to Kamionka.
TEST_P(PointKind, NormalisesKindAndSystemWord) {
  const KindCase& k = GetParam();
  const PointKindResult r = NormalizePointKind(k.keyword, k.kind);
  EXPECT_EQ(r.kind, k.normalised) << k.keyword << " / " << k.kind;
  EXPECT_EQ(r.systemWord, k.system) << k.keyword << " / " << k.kind;
}

// An unknown kind is not handled alike for all types: STUDNIA keeps "inna" as typed, while
// SKRZYNKA turns "x" into PRZY BUD. but leaves an empty kind empty. OSADNIK, WPUST and PODPORA
// fill in a default for an empty kind. "z rurą spadową" must give KASKADOWA-W although it contains
// the letters of "spadowa". For product names such as "BS 1000" the system word is the first word
// of the keyword.
INSTANTIATE_TEST_SUITE_P(
    Rules, PointKind,
    ::testing::Values(
        KindCase{"BS 1000", "dn1000", "DN1000", "BS"}, KindCase{"BEWA", "a", "A", "BEWA"},
        KindCase{"WAVIN", "tegra", "TEGRA", "WAVIN"},
        KindCase{"STUDNIA", "spadowa", "SPADOWA", "Typowy"}, KindCase{"STUDNIA", "typ", "TYPOWA", "Typowy"},
        KindCase{"STUDNIA", "z rurą spadową", "KASKADOWA-W", "Typowy"},
        KindCase{"STUDNIA", "kam", "KAMIONKOWA", "Kamionka"}, KindCase{"STUDNIA", "kamionkowa", "KAMIONKOWA", "Kamionka"},
        KindCase{"STUDNIA", "inna", "inna", "Typowy"}, KindCase{"STUDNIA", "", "", "Typowy"},
        KindCase{"STUDZIENKA", "pp", "pp", "PVC"},
        KindCase{"KOMORA", "c.o", "C.O.", "Typowy"}, KindCase{"KOMORA", "zasuw", "ZASUW", "Typowy"},
        KindCase{"ZBIORNIK", "pod", "PODZIEMNY", "Typowy"},
        KindCase{"OSADNIK", "", "PIONOWY", "Typowy"}, KindCase{"OSADNIK", "poz", "POZIOMY", "Typowy"},
        KindCase{"WPUST", "", "ULICZNY", "Typowy"}, KindCase{"WPUST", "uliczny", "ULICZNY", "Typowy"},
        KindCase{"WPUST", "aco", "ACO", ""}, KindCase{"WPUST", "koryto", "KORYTO", ""},
        KindCase{"WPUST", "dachowy żółty", "DACHOWY ŻÓŁTY", ""},
        KindCase{"ARMATURA", "odw", "ODWADN.", ""}, KindCase{"ARMATURA", "odp", "ODPOW.", ""},
        KindCase{"ARMATURA", "zawór", "ZAWOR", ""},
        KindCase{"BUDYNEK", "lewy", "LEWY", ""}, KindCase{"WYLOT", "ściana", "SCIANA", ""},
        KindCase{"WLOT", "prawy", "PRAWY", ""}, KindCase{"ROW", "instal", "INSTAL-I", ""},
        KindCase{"ZLACZKA", "kompensator", "KOMPENS.", ""}, KindCase{"ZLACZKA", "kołnierz", "KOLNIERZ", ""},
        KindCase{"ZLACZKA", "kielich", "KIELICH", ""}, KindCase{"ZLACZKA", "red", "REDUKCJA", ""},
        KindCase{"OBEJMA", "z nawiertką", "NAWIERTKA", ""},
        KindCase{"HYDRANT", "bez", "BEZ ZASUWY", ""}, KindCase{"HYDRANT", "z zasuwą", "ZASUWA", ""},
        KindCase{"RYNNA", "przy", "PRZY BUD.", ""},
        KindCase{"SKRZYNKA", "wolnostojąca", "WOLNOST", ""}, KindCase{"SKRZYNKA", "x", "PRZY BUD.", ""},
        KindCase{"SKRZYNKA", "", "", ""},
        KindCase{"PODPORA", "", "STALA", ""}, KindCase{"PODPORA", "przesuwna", "PRZESUWNA", ""},
        KindCase{"KOLUMNA", "wyd", "WYDMUCHOWA", ""}, KindCase{"ZNACZNIK", "słupek", "SLUPEK", ""},
        KindCase{"LIFT", "abc", "abc", ""}, KindCase{"inne", "abc", "abc", ""}),
    support::NameBy([](const KindCase& c) { return support::ParamName(c.keyword, support::EntryOrEmpty(c.kind)); }));

// A third entry above zero turns Typowy into Pref.; "1,2" shows that a decimal comma is read, and
// an empty entry or "0" changes nothing. Kamionka stays even with 1.5.
TEST(NodeTypeFields, PrefabricatedWhenMaterialReadsPositive) {
  NodeTypeFields f = BuildNodeTypeFields("studnia", "spadowa", "");
  EXPECT_EQ(f.stat, "Typowy");
  EXPECT_EQ(f.statusCode, "128");
  EXPECT_EQ(f.typ, "STUDNIA");
  EXPECT_EQ(f.rodz, "SPADOWA");
  EXPECT_EQ(BuildNodeTypeFields("studnia", "spadowa", "1,2").stat, "Pref.");
  EXPECT_EQ(BuildNodeTypeFields("studnia", "spadowa", "0").stat, "Typowy");
  EXPECT_EQ(BuildNodeTypeFields("studnia", "kam", "1.5").stat, "Kamionka");
  // The empty kind first defaults to ULICZNY, whose system word is Typowy, and that is what
  // becomes Pref.
  EXPECT_EQ(BuildNodeTypeFields("wpust", "", "2").stat, "Pref.");
}

// The "1" would make a manhole Pref., but with a dash for the type the system word stays empty.
// The kind is kept as typed.
TEST(NodeTypeFields, DashTypeGivesEmptySystem) {
  const NodeTypeFields f = BuildNodeTypeFields("-", "x", "1");
  EXPECT_EQ(f.typ, "-");
  EXPECT_EQ(f.stat, "");
  EXPECT_EQ(f.rodz, "x");
}

// Empty direction entries give -0.05 and 0.05, not zero. Filled ones replace them, with a decimal
// comma and a minus sign accepted. The status code is 256 here, against 128 for nodes.
TEST(FittingTypeFields, DirectionDefaultsAndEntries) {
  FittingTypeFields f = BuildFittingTypeFields("arm", "zas", "", "");
  EXPECT_EQ(f.statusCode, "256");
  EXPECT_EQ(f.typ, "ARMATURA");
  EXPECT_EQ(f.rodz, "ZASUWA");
  EXPECT_DOUBLE_EQ(f.dx, -0.05);
  EXPECT_DOUBLE_EQ(f.dy, 0.05);
  f = BuildFittingTypeFields("hyd", "nad", "1,5", "-2");
  EXPECT_DOUBLE_EQ(f.dx, 1.5);
  EXPECT_DOUBLE_EQ(f.dy, -2.0);
}

}  // namespace
}  // namespace computation
