#pragma once
// One object record of the objects table as the objects form reads it: the
// typed texts of its columns, the computed values beside them and the word of
// automatic values. The painters, the automatic values and the keys decide on
// this snapshot, so they can be tested on records made by hand; the form
// fills it from the row being painted or from the current row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db {
class Dataset;
}

namespace forms {

// Field numbers of the object record (field N<n> of "Baza4.db").
namespace objfield {
inline constexpr int Mb = 8;
inline constexpr int ID = 9;
inline constexpr int Nr = 10;
inline constexpr int Pkt = 11;
inline constexpr int Odl = 12;
inline constexpr int Az = 14;
inline constexpr int X = 15;
inline constexpr int Y = 16;
inline constexpr int RTi = 17;
inline constexpr int RTp = 18;
inline constexpr int RN1 = 19;
inline constexpr int RN2 = 20;
inline constexpr int RN4 = 22;
inline constexpr int K3 = 25;
inline constexpr int K4 = 26;
inline constexpr int RC1 = 27;
inline constexpr int RC2 = 28;
inline constexpr int RC3 = 29;
inline constexpr int RC4 = 30;
inline constexpr int Stat = 31;
inline constexpr int Typ = 32;
inline constexpr int Rodz = 33;
inline constexpr int Dn = 34;
inline constexpr int Dw = 35;
inline constexpr int Mat = 36;
inline constexpr int Ozn1 = 37;
inline constexpr int Ozn2 = 38;
inline constexpr int OMb = 43;
inline constexpr int OID = 44;
inline constexpr int ONr = 45;
inline constexpr int ORN1 = 54;
inline constexpr int ORN3 = 56;
inline constexpr int ORN4 = 57;
inline constexpr int OTyp = 67;
inline constexpr int ORodz = 68;
inline constexpr int Dx_ = 76;   // _Dx
inline constexpr int Dy_ = 77;   // _Dy
inline constexpr int RC1_ = 78;  // _RC1
inline constexpr int RC2_ = 79;  // _RC2
inline constexpr int RC3_ = 80;  // _RC3
inline constexpr int RC4_ = 81;  // _RC4
inline constexpr int Stat_ = 82; // _Stat
inline constexpr int Typ_ = 83;  // _Typ
inline constexpr int Dn_ = 85;   // _Dn
inline constexpr int Dw_ = 86;   // _Dw
inline constexpr int Text1_ = 88;
// The keys that act on a value (Ctrl+Enter, Ctrl+arrows, letters) work from
// RC1 on: every column of the editable grids but Mb, Pkt and Odl.
inline constexpr int FirstValueField = RC1;

// "N<n>".
std::string Name(int number);
}  // namespace objfield

// Bits of ONr.
namespace onr {
inline constexpr std::int32_t RC1 = 0x1;
inline constexpr std::int32_t RC2 = 0x2;
inline constexpr std::int32_t Dn = 0x4;
inline constexpr std::int32_t CatalogueLine = 0x8;  // Ozn1, or Ozn2 of an element
inline constexpr std::int32_t Ozn1Added = 0x10;
inline constexpr std::int32_t Ozn2Added = 0x20;
}  // namespace onr

// Bits of the project's Wersja that choose the description variant.
namespace wersja {
inline constexpr std::int32_t Alternative = 0x1;  // "_Ozn" (or "_Opis" with Second)
inline constexpr std::int32_t Second = 0x2;       // "_Opis"
}  // namespace wersja

struct ObjectRecord {
  std::string kind;  // ID: "uzbr", "sk", "ski", "arm", "elem", "bloki", ...
  std::optional<double> mb;
  double odl = 0, az = 0;
  std::int32_t nr = 0;
  // Typed texts of the editable columns, as the fields give them.
  std::string pkt, odlText, mbText, stat, typ, rodz, mat, rc1, rc2, rc3, rc4, dn, dw, ozn1, ozn2;
  std::string omb, orn1, orn3, orn4;
  // Computed at placement.
  double rti = 0, rtp = 0, rn1 = 0, rn2 = 0, rn4 = 0, k3 = 0, k4 = 0;
  double rc1_ = 0, rc2_ = 0, rc3_ = 0, rc4_ = 0, dn_ = 0, dw_ = 0;
  std::string dx_, dy_;       // _Dx, _Dy as stored
  std::string stat_, typ_;    // _Stat (class code), _Typ
  std::string text1_, text2_, ozn1_, ozn2_, opis1_, opis2_;
  std::string otyp, orodz;
  std::int32_t onr = 0;

  // The typed text of a column (field number); empty for a field the form
  // does not edit.
  std::string TypedText(int field) const;
  bool IsCrossing() const { return kind == "sk" || kind == "ski"; }
  // "DROGA", "CHODNIK", "TORY", "ROW" or "NASYP".
  bool IsSurfaceKind() const;
  // The class code: the number in _Stat, rounded.
  std::int64_t ClassCode() const;
  // Line 1 or 2 of the description variant chosen by the project's Wersja.
  const std::string& DescriptionLine(int line, std::int32_t projectWersja) const;
};

// The record the cursor shows (the row being painted while a grid paints).
// Typed numbers read as the grid shows them: with the decimals of their
// display format and the user's decimal separator.
ObjectRecord ReadObjectRecord(db::Dataset& objects);

// The text of a numeric field of the objects table as the grids show it;
// empty for an empty field. `component` names the view of the table whose
// display formats count: the objects sheet's, or the boreholes' ("Odwierty")
// and the layers' ("Warstwy").
std::string ObjectNumberText(db::Dataset& objects, int field, std::string_view component = "Obiekty");

}  // namespace forms
