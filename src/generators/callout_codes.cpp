/*
 * Picks the side letter out of a callout code in either case and returns it as typed, since the
 * case tells up from down; the pair form and the single form share one parser.
 */
#include "generators/callout_codes.h"

#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

void parseOne(std::string_view code, std::string& letter, double& value) {
  // Positions count characters of the code page, as the codes were typed.
  const std::string bytes = text::toWin1250(code);
  std::string upper = bytes;
  for (char& c : upper) c = static_cast<char>(text::upperWin1250Byte(static_cast<unsigned char>(c)));
  auto take = [&](std::size_t pos) {
    if (pos > 0) value = database::ParseFloatText(text::fromWin1250(bytes.substr(pos + 1, 3)));
    letter = text::fromWin1250(bytes.substr(pos, 1));
  };
  const std::size_t pL = upper.find('L');
  if (pL != std::string::npos) take(pL);
  // P is looked up after L and overwrites its result, so a code with both letters yields the P.
  // STROP is exempt as a whole word, whose P is no side letter.
  const std::size_t pP = upper == "STROP" ? std::string::npos : upper.find('P');
  if (pP != std::string::npos) take(pP);
}

}  // namespace

void ParseCalloutCodes(std::string_view code1, std::string_view code2, std::string& letter1,
                       std::string& letter2, double& value1, double& value2) {
  parseOne(code1, letter1, value1);
  parseOne(code2, letter2, value2);
}

CalloutSpec ParseCalloutCode(std::string_view code) {
  CalloutSpec s;
  parseOne(code, s.letter, s.value);
  return s;
}

}  // namespace generators
