#pragma once
// The callout codes of route, object and crossing records (`RC1`, `RC2`): a
// side letter ("L" left and up, "l" left and down, "P" right and up, "p"
// right and down) followed by the callout's offset.

#include <string>
#include <string_view>

namespace generators {

// Reads the two codes. A letter is written only when one is found and a
// value only when a number is read, so callers preset them.
void ParseCalloutCodes(std::string_view code1, std::string_view code2, std::string& letter1,
                       std::string& letter2, double& value1, double& value2);

// One code read into an empty letter and a value of 0.
struct CalloutSpec {
  std::string letter;
  double value = 0.0;
  bool any() const { return !letter.empty(); }
  // Horizontal side: -1 for "L" or "l", else +1; vertical: +1 for "L" or "P".
  int horizontalSide() const { return letter == "L" || letter == "l" ? -1 : 1; }
  int verticalSide() const { return letter == "L" || letter == "P" ? 1 : -1; }
};
CalloutSpec ParseCalloutCode(std::string_view code);

}  // namespace generators
