#pragma once
// The keywords that the short entries of crossing utilities and elements are
// recognised by: fixed rules on character positions, compared in ASCII
// capitals, the first matching rule winning. The normalised words go to the
// computed fields; descriptions print the engineer's own words.

#include <cstdint>
#include <string>
#include <string_view>

namespace computation {

// --- crossing utilities ------------------------------------------------------

// "KAN.", "WOD.", "DROGA", "ROW", ...; a text no rule knows stays as typed.
std::string NormalizeUtilityKeyword(std::string_view text);
// The kind entry normalised by the utility's keyword (a kind no rule knows
// stays as entered; for a type without kind rules the kind in ASCII capitals).
std::string NormalizeUtilityKind(std::string_view keyword, std::string_view kind);
// The class bit of the option rows 20 and 28: "KAN." 1, "WOD." 2,
// "S.CIEPLNA" 4, "GAZ." 8, "KABEL" 16, the land features 32; others 0.
std::int32_t UtilityClassBit(std::string_view keyword);
// Fence, foundation, lawn and the surface features.
bool IsLandUtility(std::string_view keyword);
// Road, pavement, track, ditch, embankment: levels follow the terrain.
bool IsSurfaceUtility(std::string_view keyword);

// The first positive number read from the 2nd, 3rd, 4th or 5th character
// on ("DN150" -> 150); 0 for an empty text, for a text that is itself a
// positive number, and when none of the attempts gives one.
double NumberAfterPrefix(std::string_view text);

// --- elements ----------------------------------------------------------------

// "RURA", "SACZEK", "PODSYPKA", ... "PLIK"; a text no rule knows stays as typed.
std::string NormalizeElementKeyword(std::string_view text);
// The kind of a "RURA" element: "RURA-S" (protective), "RURA-W", "AROT" or
// "RURA".
std::string NormalizePipeKind(std::string_view kind);

// Groups of element keywords.
bool IsTextElement(std::string_view keyword);   // "TEKST", "WYMIAR", "ODNOSNIK"
bool IsValueElement(std::string_view keyword);  // the texts, "WEKTOR", "PLIK"
bool IsBodyElement(std::string_view keyword);   // width equals size
bool IsRoadElement(std::string_view keyword);   // "DROGA", "CHODNIK", "ROW", "NASYP"
bool IsPipeLikeElement(std::string_view keyword);

}  // namespace computation
