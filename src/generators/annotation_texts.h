#pragma once
// Annotation texts of the profile sheet: a multi-line text, a leader note
// ("odnośnik") and a dimension with its texts. Each takes its record by value
// and draws through the context's target.

#include <cstdint>
#include <string>

#include "generators/profile_context.h"

namespace generators {

struct TextBlock {
  std::int32_t kind = 0;  // 0 left, 1 centred, 2 right, 5 fitted between the anchors
  std::int32_t rotation = 0;
  double stepY = 0;  // each following line moves by 0.8 x stepY
  double stepX = 0;
  double rightY = 0, rightX = 0;
  double leftY = 0, leftX = 0;
  double widthFactor = 0;  // estimates a line's natural width for kind 5
  double height = 0;       // 0: the style's height
  std::int32_t style = 0;
  std::int32_t layer = 0;  // carried for the caller
  std::string text;        // lines separated by "|"
};

struct ReferenceNoteRecord {
  double leaderDY = 0, leaderDX = 0;
  double shelf = 0;  // signed: >= 0 right, < 0 left
  double elevation = 0;
  double x = 0;
  double widthFactor = 0;
  double height = 0;
  std::int32_t style = 0;
  std::int32_t layer = 0;
  std::string lower2, lower1, upper2, upper1;
  std::string orientation;  // "PIONOWY": texts turned by 90
  std::string kind;         // "TEKST": texts only
  std::string subkind;      // "ODNOSNIK": the shelf even without texts
};

struct DimensionRecord {
  double a = 0, b = 0, c = 0, d = 0;  // see DrawDimension
  double elevation = 0;
  double x = 0;
  double widthFactor = 0;
  double height = 0;
  std::int32_t style = 0;
  std::int32_t layer = 0;
  std::string lower2, lower1, upper2, upper1;
  std::string orientation;  // "PIONOWY" vertical, else horizontal
  std::string kind;         // carried for the caller ("WYMIAR")
};

void DrawMultilineText(const ProfileContext& ctx, TextBlock block);
void DrawReferenceNote(const ProfileContext& ctx, ReferenceNoteRecord note);
// Horizontal: b and a are the lengths of the first and second extension
// line, c the shift of the dimension line's ends against their feet, d the
// length (times the profile direction). Vertical: b and a are the Y offsets of
// the first and second end, c the distance from the feet to the dimension line
// (times the profile direction), d the height.
void DrawDimension(const ProfileContext& ctx, DimensionRecord dim);

}  // namespace generators
