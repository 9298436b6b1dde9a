/*
 * Holds the fixed data of the demonstration and the small rules for reading it. DemoSteps lists
 * the steps, and SheetOfStep tells where each one types. LoadDemoObjectRows fills a caller's rows
 * with the sample set of a step; the engine then goes through them column by column, pairing
 * ObjectFieldOfColumn with ColumnText and dropping what ColumnTyped refuses. RowSeekKey and
 * ComputeDemoDelays turn a row's position and the slider's speed into the numbers the engine works
 * with. Nothing here keeps state between calls.
 */
#include "shell/help/demo_script.h"

#include <algorithm>
#include <cmath>

#include "database/number_text.h"

namespace shell::demo {

// The numbers have gaps at 14, 15 and 20, so an index into the array is not a step number; look a
// step up with FindDemoStep. A new entry needs the array size changed in both places.
const std::array<DemoStepInfo, 19>& DemoSteps() {
  static const std::array<DemoStepInfo, 19> steps{{
      {1, "SBInsertTrasa", "Trasa profilu", "Wytyczenie trasy profilu"},
      {2, "SBInsertTI", "Teren istniejący", "Wprowadzenie rzędnych terenu istn."},
      {3, "SBInsertTP", "Teren projektowany", "Wprowadzenie rzędnych terenu proj."},
      {4, "SBInsertPZ", "Węzły", "Zmiana typu i rodzaju węzła"},
      {5, "SBInsertODC", "Przebieg profilu", "Określenie rzędnej początkowej i wymiaru sieci"},
      {6, "SBInsertOpisODC", "Opis odcinków", "Opis materiału odcinków"},
      {7, "SBInsertUT", "Uzbrojenie terenu", "Określenie kolizji z uzbrojeniem terenu"},
      {8, "SBInsertOpisUT", "Opis uzbrojenia", "Określenie opisów uzbrojenia terenu"},
      {9, "SBInsertArmatura", "Armatura sieci", "Określenie armatury sieci pomiędzy węzłami"},
      {10, "SBInsertRO", "Rury ochronne", "Rury ochronne"},
      {11, "SBInsertPO", "Podsypka, obsypka", "Podsypka i obsypka na odcinkach profilu"},
      {12, "SBInsertOG", "Odwierty geologiczne", "Odwierty geologiczne"},
      {13, "SBInsertWG", "Warstwy geologiczne", "Warstwy geologiczne"},
      {16, "SBInsertODN", "Odnośniki", "Odnośniki"},
      {17, "SBInsertTeksty", "Teksty", "Teksty"},
      {18, "SBInsertWymiary", "Wymiary", "Wymiary"},
      {19, "SBInsertWektory", "Wektory", "Wektory"},
      {21, "SBInsertTabela", "Tabela opisowa", "Zawartość tabeli opisowej"},
      {22, "SBInsertTabFirm", "Tabelka firmowa", "Wprowadzenie tabelki zakładowej"},
  }};
  return steps;
}

// Gives back a copy, or nothing for a number without an entry, which is how script tells the gaps
// from real steps.
std::optional<DemoStepInfo> FindDemoStep(std::int32_t step) {
  for (const DemoStepInfo& s : DemoSteps())
    if (s.step == step) return s;
  return std::nullopt;
}

// Step 11 belongs with the segments although its neighbours 7 to 10 are objects. Numbers outside
// the script give None.
DemoSheet SheetOfStep(std::int32_t step) {
  if (step >= 1 && step <= 4) return DemoSheet::Route;
  if (step == 5 || step == 6 || step == 11) return DemoSheet::Segments;
  if ((step >= 7 && step <= 10) || (step >= 16 && step <= 19)) return DemoSheet::Objects;
  if (step == 12 || step == 13) return DemoSheet::Geology;
  if (step == 21) return DemoSheet::TableConfig;
  if (step == 22) return DemoSheet::DrawingOptions;
  return DemoSheet::None;
}

namespace {

// A row placed by chainage.
DemoObjectRow at(double mb) {
  DemoObjectRow r;
  r.Mb = mb;
  return r;
}
// A row placed by the route point before it and the distance from it.
DemoObjectRow fromPoint(double mb, double odl) {
  DemoObjectRow r;
  r.Mb = mb;
  // Only a mark that the row hangs on a point: the engine tests whether it is empty and types the
  // name it looks up in the route instead. Mb is still needed for that search.
  r.Pkt = "?";
  r.Odl = odl;
  return r;
}

// The columns every set fills: type, kind, designation, the two levels,
// the size and the first description line.
DemoObjectRow described(DemoObjectRow r, const char* typ, const char* rodz, const char* mat, const char* rc1,
                        const char* rc2, const char* dn, const char* ozn1) {
  r.Typ = typ;
  r.Rodz = rodz;
  r.Mat = mat;
  r.RC1 = rc1;
  r.RC2 = rc2;
  r.Dn = dn;
  r.Ozn1 = ozn1;
  return r;
}

// Columns 5..11 and 12..16 of the sets of steps 10 and 16..19.
DemoObjectRow element(DemoObjectRow r, const char* typ, const char* rodz, const char* mat, const char* rc1,
                      const char* rc2, const char* dn, const char* ozn1, const char* ozn2, double omb,
                      const char* rc3, const char* rc4) {
  // Stat is not set here, so these rows keep the one they were built with.
  r = described(r, typ, rodz, mat, rc1, rc2, dn, ozn1);
  r.Ozn2 = ozn2;
  r.OMb = omb;
  r.RC3 = rc3;
  r.RC4 = rc4;
  return r;
}

// Shared by steps 7 and 8, which type different columns of the same seven rows. The rows run in
// rising chainage, 15 to 76, and RowSeekKey relies on the row after one with a negative distance
// lying further on.
DemoObjectRows setA() {
  DemoObjectRows rows{};
  auto utility = [](DemoObjectRow r, const char* stat, const char* typ, const char* rodz, const char* mat,
                    const char* rc1, const char* rc2, const char* dn, const char* ozn1) {
    r.Stat = stat;
    return described(r, typ, rodz, mat, rc1, rc2, dn, ozn1);
  };
  rows[0] = utility(at(15), "Istn.", "Kan.", "", "", "", "224.82", "300", "");
  rows[1] = utility(at(22), "Proj.", "Wod.", "Dosyłowy", "wA150", "-1.7", "", "", "");
  rows[2] = utility(fromPoint(24, 24), "Proj.", "Gaz.", "", "", "-1.1", "", "", "");
  // The route point at 28 plus 15 gives the chainage 43.
  rows[3] = utility(fromPoint(43, 15), "Istn.", "Kabel", "", "", "", "", "", "+do likwidacji");
  rows[4] = utility(at(45), "Proj.", "Droga", "", "", "", "", "7", "Proj. droga osiedlowa");
  // A distance measured backwards: the point at 71 less 11 gives 60.
  rows[5] = utility(fromPoint(60, -11), "Proj.", "Rów", "", "", "@-2", "", "3", "");
  rows[6] = utility(fromPoint(76, 5), "", "Ogrodzenie", "", "", "", "", "", "");
  return rows;
}

// Two rows, the count that script passes for step 9. That step types columns 4 to 10 only, so a
// description put here would not be shown.
DemoObjectRows setB() {
  DemoObjectRows rows{};
  rows[0] = at(3);
  rows[0].Typ = "Armatura";
  rows[0].Rodz = "Zasuwa";
  rows[0].Dn = "300";
  rows[1] = at(90);
  rows[1].Stat = "Proj.";
  rows[1].Typ = "Trójnik";
  return rows;
}

// Each set has four rows, matching the count in elementsStep; the rest of the array stays blank.
DemoObjectRows elementSet(std::int32_t step) {
  DemoObjectRows rows{};
  switch (step) {
    case 10:
      rows[0] = element(at(13.5), "Rura", "Ochronna", "R1", "", "", "300", "", "", -1, "-0.5", "");
      rows[1] = element(at(20), "Rura", "Ochronna", "", "", "5", "", "+R2", "", 0, "1.5", "-1");
      rows[2] = element(fromPoint(45, 17), "Rura", "Ochronna", "", "", "8", "400", "przecisk pod drogą",
                        "stal Dn400 L = 8m", 1, "|", "1.5");
      rows[3] = element(fromPoint(58, 30), "Rura", "", "R12", "Dno", "7", "", "rura osłonowa", "", 0, "-1", "-1");
      break;
    case 16:
      rows[0] = element(at(3), "Odnośnik", "Poziomy", "", "", "", "", "1 wiersz opisu", "2 wiersz opisu", 0, "0.5", "");
      rows[1] = element(at(3), "Odnośnik", "Pionowy", "", "Teren", "", "", "1 wiersz opisu", "2 wiersz opisu", 0,
                        "0.5", "2");
      rows[2] = element(fromPoint(29, 1), "Odnośnik", "Poziomy", "", "-0.3", "", "3", "", "2 wiersz opisu", 0, "0.0",
                        "-0.4");
      rows[3] = element(fromPoint(51, 23), "Odnośnik", "Pionowy", "", "Teren", "", "", "1 wiersz opisu", "", 0, "0.0",
                        "1.5");
      break;
    case 17:
      rows[0] = element(at(-15), "Tekst", "Poziomy", "", "", "", "", "1 wiersz tekstu", "2 wiersz tekstu", 0, "", "");
      rows[1] = element(at(12), "Tekst", "Pionowy", "", "Teren", "", "", "1 wiersz tekstu", "", 0, "", "");
      rows[2] = element(fromPoint(50, 22), "Tekst", "Poziomy", "", "2", "", "", "", "2 wiersz tekstu", 0, "", "");
      // Lies 5 beyond the last route point, which the typed distances put at 173.
      rows[3] = element(fromPoint(178, 5), "Tekst", "Poziomy", "", "", "", "", "1 wiersz tekstu", "2 wiersz tekstu", 0,
                        "", "");
      break;
    case 18:
      rows[0] = element(at(0), "Wymiar", "Poziomy", "", "230", "28", "", "1 wiersz opisu", "2 wiersz opisu", 0, "", "");
      rows[1] =
          element(at(28), "Wymiar", "Poziomy", "", "230,5", "30", "", "1 wiersz opisu", "2 wiersz opisu", 0, "", "");
      rows[2] = element(fromPoint(45, 17), "Wymiar", "Poziomy", "", "229", "7", "3", "7m", "", 0, "", "0,2");
      rows[3] = element(fromPoint(58, 30), "Wymiar", "Pionowy", "", "226,92", "2", "", "2m", "", 0, "-0,2", "");
      break;
    case 19:
      // The "0.0" is typed, whereas a plain "0" would be skipped as no value.
      rows[0] = element(at(-5), "Wektor", "Poziomy", "", "", "-2", "0.0", "", "", 0, "", "");
      rows[1] = element(at(28), "Wektor", "Poziomy", "", "229", "-2", "-120", "", "", 0, "", "");
      rows[2] = element(fromPoint(61, 33), "Wektor", "Pionowy", "", "230", "-0.2", "0.0", "1 wiersz opisu",
                        "2 wiersz opisu", 0, "", "");
      // A distance of zero puts the row on the point itself at 71, which the search still finds
      // because it accepts a key equal to its own.
      rows[3] = element(fromPoint(71, 0), "Wektor", "Poziomy", "", "231", "1.2", "-120", "", "", 0, "", "");
      break;
    default: break;
  }
  return rows;
}

}  // namespace

// Replaces the whole array, so nothing of an earlier set remains. A step without a set leaves the
// rows as they were.
void LoadDemoObjectRows(std::int32_t step, DemoObjectRows& rows) {
  switch (step) {
    case 7:
    case 8: rows = setA(); break;
    case 9: rows = setB(); break;
    case 10:
    case 16:
    case 17:
    case 18:
    case 19: rows = elementSet(step); break;
    default: break;
  }
}

// Columns 4 to 16 are those typed from a row; the position fields before them are handled in
// typeObjectRow. The cases must stay in step with ColumnText, or values land in the wrong fields.
const char* ObjectFieldOfColumn(int column) {
  switch (column) {
    case 4: return "N31";
    case 5: return "N32";
    case 6: return "N33";
    case 7: return "N36";
    case 8: return "N27";
    case 9: return "N28";
    case 10: return "N34";
    case 11: return "N35";
    case 12: return "N37";
    case 13: return "N38";
    case 14: return "N43";
    case 15: return "N29";
    case 16: return "N30";
    default: return "";
  }
}

std::string ColumnText(const DemoObjectRow& row, int column) {
  switch (column) {
    case 4: return row.Stat;
    case 5: return row.Typ;
    case 6: return row.Rodz;
    case 7: return row.Mat;
    case 8: return row.RC1;
    case 9: return row.RC2;
    case 10: return row.Dn;
    case 11: return row.Dw;
    case 12: return row.Ozn1;
    case 13: return row.Ozn2;
    // Written without decimals, so an unset 0 should come out as "0" and be skipped by
    // ColumnTyped, while the -1 in the set of step 10 is typed.
    case 14: return database::FloatToFixed8(row.OMb, database::Decimals{0});
    case 15: return row.RC3;
    case 16: return row.RC4;
    default: return {};
  }
}

// Compares text, not numbers: "0" counts as nothing to type, but "0.0" and "-0.5" are typed.
bool ColumnTyped(std::string_view text) { return !text.empty() && text != "0"; }

// At full speed both delays are 100 ms. Each notch below adds 100 to the first and 200 to the
// second, so three notches below give 400 and 700. A speed out of range is clamped first, which
// keeps the delays positive.
DemoDelays ComputeDemoDelays(int speed) {
  const int s = std::clamp(speed, 0, kSpeedMaximum);
  return {(kSpeedMaximum - s) * 100 + 100, (kSpeedMaximum - s) * 200 + 100};
}

// Gives the chainage in hundredths by which the engine looks for the route point before a row; 45
// becomes 4500.
std::int64_t RowSeekKey(const DemoObjectRows& rows, int row) {
  const DemoObjectRow& r = rows[static_cast<std::size_t>(row)];
  double mb = r.Mb;
  // With a negative distance the point lies after the row, so the row's own chainage would find
  // the one before it. For the row at 60 with -11, 6000 would find the point at 28; the next row's
  // 76 gives 7600 and the point at 71, and 71 less 11 is 60. A last row has no successor and keeps
  // its own.
  if (r.Odl < 0 && row + 1 < static_cast<int>(rows.size())) mb = rows[static_cast<std::size_t>(row + 1)].Mb;
  // Rounded rather than cut off, since a product such as 0.29 * 100 can fall just short of the
  // whole number.
  return static_cast<std::int64_t>(std::nearbyint(mb * 100));
}

}  // namespace shell::demo
