#pragma once
// Types of route nodes and fittings: expansion of the typed type text to its
// keyword, normalisation of the kind per keyword, and the node's system word
// (the manhole system the sizes and drawings follow).
//
// Type and kind are matched in ASCII capitals, first matching rule winning;
// the user's own words stay in the entry fields and the normalised ones go to
// the computed fields.

#include <string>
#include <string_view>

namespace computation {

// System words of a node.
inline constexpr std::string_view kSystemTypical = "Typowy";
inline constexpr std::string_view kSystemPrefabricated = "Pref.";
inline constexpr std::string_view kSystemStoneware = "Kamionka";
inline constexpr std::string_view kSystemPlastic = "PVC";
inline constexpr std::string_view kSystemBS = "BS";
inline constexpr std::string_view kSystemBEWA = "BEWA";
inline constexpr std::string_view kSystemWAVIN = "WAVIN";

// Computed status codes written into `_Stat`.
inline constexpr std::string_view kNodeStatusCode = "128";
inline constexpr std::string_view kFittingStatusCode = "256";

// The keyword of a typed type text ("stu" -> "STUDNIA", "bs 1000" ->
// "BS 1000"); a text that matches no rule is returned unchanged.
std::string NormalizePointTypeKeyword(std::string_view text);

struct PointKindResult {
  std::string kind;        // normalised kind, or the entry unchanged
  std::string systemWord;  // empty when the keyword has none
};

// Kind rules and system word for a keyword (already normalised). Does not
// apply the prefabricated rule, which needs the node's material entry.
PointKindResult NormalizePointKind(std::string_view keyword, std::string_view kind);

// What the type refresh writes into a route node.
struct NodeTypeFields {
  std::string stat;        // `Stat` N31: the system word
  std::string statusCode;  // `_Stat` N82: "128"
  std::string typ;         // `_Typ` N83
  std::string rodz;        // `_Rodz` N84
};

// type: the node's `Typ`, or the project's when the node's is empty;
// mat: the node's `Mat` ("H pref."), which turns "Typowy" into "Pref." when
// it reads as a positive number. Throws the conversion error of the number
// reader for a material text that is not a number after cleaning.
NodeTypeFields BuildNodeTypeFields(std::string_view type, std::string_view kind, std::string_view mat);

// What the type refresh writes into a fitting object ("arm").
struct FittingTypeFields {
  std::string statusCode;  // `_Stat`: "256"
  std::string typ;         // `_Typ`
  std::string rodz;        // `_Rodz`
  double dx = -0.05;       // `_Dx`: label direction from `RC3`, -0.05 when empty
  double dy = 0.05;        // `_Dy`: label direction from `RC4`, 0.05 when empty
};

FittingTypeFields BuildFittingTypeFields(std::string_view type, std::string_view kind,
                                         std::string_view rc3, std::string_view rc4);

}  // namespace computation
