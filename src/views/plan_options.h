#pragma once
// The plan's label switches of the options panel as the project's option
// words keep them: word 25 (points and segments), word 26 (objects) and
// word 18 (the angle of the node labels, the whole word the item). Packing
// and unpacking are one table per word, so a control and its bit can never
// drift apart; the enabling rules of the panel go with them.

#include <cstdint>
#include <span>

namespace views {

inline constexpr int kPlanPointsRow = 25;
inline constexpr int kPlanObjectsRow = 26;
inline constexpr int kPlanLabelAngleRow = 18;
// Each control's bit is the one of its name in database/option_bits.h.

// One control of a word: a check box (its bit set when checked) or a
// two-item radio group (its bit set at item 1).
struct PlanOptionBit {
  const char* control;
  int bit;
};

// Word 25 without "krótki odcinek" (`RGShortL`), which takes two bits.
std::span<const PlanOptionBit> PlanPointBits();
// Word 26.
std::span<const PlanOptionBit> PlanObjectBits();

// `RGShortL`: item 0 "tylko L=" sets neither bit, item 1 sets bit 9, item 2
// bit 10.
std::int32_t ShortSegmentBits(int item);
int ShortSegmentItem(std::int32_t word);

inline bool BitSet(std::int32_t word, int bit) { return ((word >> bit) & 1) != 0; }
inline std::int32_t WithBit(std::int32_t word, int bit, bool on) {
  return on ? (word | (std::int32_t{1} << bit)) : (word & ~(std::int32_t{1} << bit));
}

// Which controls the panel enables, by the switches they depend on.
struct PlanOptionStates {
  bool levelDetails = false;    // "z opisem", "tylko dla PZ ...", "z zagłębieniem", "Studnia" by "Rzędne"
  bool precision = false;       // "Precyzja" by "Współrzędne"
  bool segmentDetails = false;  // the segment groups and "długość  - L -" by "Odcinki"
  bool terrainText = false;     // "z opisem" of the terrain points by their levels
  bool utilityMark = false;     // "Typ, Rodz"/"Ozn" of utilities, fittings, protective pipes
  bool fittingMark = false;
  bool pipeMark = false;
};
PlanOptionStates PlanOptionStatesOf(std::int32_t pointsWord, std::int32_t objectsWord);

}  // namespace views
