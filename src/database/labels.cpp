/*
 * Steps names to the next or previous one and looks for the number inside a label. Text is turned
 * into Windows-1250 first, so a Polish letter is one byte and cutting by position cannot split it.
 * A name with a separator has the part after it stepped; one without is split into prefix, digits
 * and what follows them.
 */
#include "database/labels.h"

#include <string>

#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

constexpr std::size_t kLookedAt = 9;        // characters of a name that count
constexpr std::size_t kTailChars = 8;       // characters after a separator
constexpr std::size_t kStripAttemptChars = 15;

char stepCode(char c, LabelStep step) {
  const auto code = static_cast<unsigned char>(c);
  return static_cast<char>(static_cast<unsigned char>(step == LabelStep::Next ? code + 1 : code - 1));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Both work on Windows-1250 bytes.
std::string stepPartBytes(const std::string& s, char separator, LabelStep step) {
  const auto pos = s.rfind(separator);
  if (pos == std::string::npos) return s;
  const std::string head = s.substr(0, pos);
  const std::string tail = s.substr(pos + 1, kTailChars);
  // "A/" becomes "A/1" going forward and stays as it is going back.
  if (tail.empty()) return step == LabelStep::Next ? s + "1" : s;
  const auto number = static_cast<std::uint16_t>(ParseIntText(tail));
  std::string newTail;
  // The sum is worked in int, so 65535 is followed by 65536. A tail read as 0 keeps only its first
  // character, stepped by code: "A/0" becomes "A/1".
  if (number != 0)
    newTail = std::to_string(step == LabelStep::Next ? number + 1 : number - 1);
  else
    newTail = std::string(1, stepCode(tail[0], step));
  return head + separator + newTail;
}

std::string nextLabelBytes(std::string s, LabelStep step) {
  // The cut also leaves at most nine digits, so std::stoll below cannot overflow.
  if (s.size() > kLookedAt) s.resize(kLookedAt);
  // The order of this list decides, not the place in the name: "a-1/4" steps the 4.
  for (char separator : {'/', '.', ',', '-', '_'})
    if (s.find(separator) != std::string::npos) return stepPartBytes(s, separator, step);

  std::size_t i = 0;
  while (i < s.size() && !isDigit(s[i])) ++i;
  const std::string prefix = s.substr(0, i);
  const std::size_t numberStart = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  const std::string number = s.substr(numberStart, i - numberStart);
  const bool hasC1 = i < s.size();
  const bool hasC2 = i + 1 < s.size();
  if (hasC1 && !hasC2) return prefix + number + stepCode(s[i], step);
  // "12ab" becomes "12ac"; anything after the second character is dropped.
  if (hasC1 && hasC2) return prefix + number + s[i] + stepCode(s[i + 1], step);
  // A name without digits counts as 0, so "Z" is followed by "Z1".
  const long long value = number.empty() ? 0 : std::stoll(number);
  return prefix + std::to_string(step == LabelStep::Next ? value + 1 : value - 1);
}

double readOrZero(const std::string& utf8) {
  try {
    return ParseFloatText(utf8);
  } catch (const ConversionError&) {
    // "Z." is a fine point name; its "." is no number, not an error.
    return 0.0;
  }
}

}  // namespace

std::string NextLabel(std::string_view label, LabelStep step) {
  return text::fromWin1250(nextLabelBytes(text::toWin1250(label), step));
}

std::string StepLabelPart(std::string_view label, char separator, LabelStep step) {
  return text::fromWin1250(stepPartBytes(text::toWin1250(label), separator, step));
}

std::string StripLabelPrefix(std::string_view label) {
  const std::string bytes = text::toWin1250(label);
  std::string attempt = std::string(label);
  if (readOrZero(attempt) != 0.0) return attempt;
  // Each try cuts one byte more from the original label. When none reads as non-zero, the last try
  // is returned: the label without its first four bytes, or nothing if it has no more than four.
  for (std::size_t from = 1; from <= 4; ++from) {
    attempt = text::fromWin1250(from < bytes.size() ? bytes.substr(from, kStripAttemptChars) : "");
    if (readOrZero(attempt) != 0.0) break;
  }
  return attempt;
}

std::int32_t LetterIndex(std::string_view text) {
  if (text.empty()) return -1;
  const char c = text[0];
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

}  // namespace database
