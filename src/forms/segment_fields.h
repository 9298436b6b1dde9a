#pragma once
// The fields of a route record that the segments form shows and edits, by
// their number ("N<n>"). A segment lives in the record of the node at its
// end: its outgoing-side fields describe the segment that ends there.

#include <string>

namespace forms::segment_field {

inline constexpr int Obiekt = 5;
inline constexpr int PZ = 6;
inline constexpr int ODC = 7;
inline constexpr int Mb = 8;
inline constexpr int ID = 9;
inline constexpr int Nr = 10;
inline constexpr int Pkt = 11;
inline constexpr int Odl = 12;
inline constexpr int RTp = 18;
inline constexpr int RN1 = 19;  // drop
inline constexpr int RN2 = 20;  // start level
inline constexpr int RN3 = 21;  // slope (fraction)
inline constexpr int RN4 = 22;  // end level
inline constexpr int K1 = 23;   // bedding
inline constexpr int K2 = 24;   // surround
inline constexpr int K3 = 25;   // wall angle
inline constexpr int K4 = 26;   // wall tangent
inline constexpr int RC3 = 29;  // plan offset dx of the material description
inline constexpr int RC4 = 30;  // plan offset dy
inline constexpr int Ozn2 = 38;
inline constexpr int OMb = 43;
inline constexpr int OID = 44;
inline constexpr int ONr = 45;  // automatic-value bits
inline constexpr int OPkt = 46;
inline constexpr int OOdl = 47;
inline constexpr int ORN4 = 57;  // slope from the levels rounded to centimetres
inline constexpr int OK1 = 58;   // drainage
inline constexpr int OK2 = 59;   // cover
inline constexpr int ORC1 = 62;  // drop reference ("Dno", "Oś", "Strop")
inline constexpr int ORC2 = 63;  // start level
inline constexpr int ORC3 = 64;  // slope [%] or a run arrow
inline constexpr int ORC4 = 65;  // end level
inline constexpr int ODn = 69;   // pipe size
inline constexpr int ODw = 70;   // trench bottom width
inline constexpr int OOzn1 = 72;  // trench description lines
inline constexpr int OOzn2 = 73;
inline constexpr int Text2 = 89;  // second description line, three variants
inline constexpr int Ozn2Auto = 91;
inline constexpr int Opis2Auto = 93;
inline constexpr int ODnAuto = 103;  // `_ODn`
inline constexpr int ODwAuto = 104;  // `_ODw`
inline constexpr int OText1 = 106;   // trench description lines, three variants
inline constexpr int OOzn1Auto = 108;
inline constexpr int OOpis1Auto = 110;

inline std::string Name(int n) { return "N" + std::to_string(n); }

}  // namespace forms::segment_field

namespace forms {

// Bits of `ONr` on a segment record.
namespace segment_bits {
inline constexpr int Line2Added = 0x20;  // second line added to the automatic description
inline constexpr int PipeSizeAutomatic = 0x40;
inline constexpr int Line2Automatic = 0x80;
}  // namespace segment_bits

}  // namespace forms
