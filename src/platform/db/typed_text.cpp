/*
 * Checks what a user typed before it reaches a field, and throws ConversionError instead of
 * cutting it. AssignTypedText runs the chain: characters first, then the field's own rule, then
 * the width, and setAsString only when none of them threw. PickListItemFor stands apart and
 * matches the text against given lists.
 */
#include "platform/db/typed_text.h"

#include "platform/db/dataset.h"
#include "platform/db/value_compare.h"
#include "platform/text/codepage.h"
#include "platform/text/typed_characters.h"

namespace db {

std::string TypedCharactersFor(std::string_view typed) {
  std::string text = text::withProgramDiameterSign(typed);
  // A line feed or a tab has a code, yet it cannot be shown in the character
  // itself: the message names its code.
  if (const auto control = text::firstControlCharacter(text))
    throw ConversionError("'#" + std::to_string(static_cast<unsigned>(*control)) +
                          "' is not a valid character (a control character)");
  if (const auto missing = text::firstCharacterMissingFromWin1250(text)) {
    std::string shown;
    text::appendUtf8(shown, *missing);
    throw ConversionError("'" + shown + "' is not a valid character (no code in the project files)");
  }
  return text;
}

std::string TypedTextFor(Field& field, std::string_view typed) {
  std::string text = TypedCharactersFor(typed);
  // An empty text skips the rule, so the rule cannot refuse to have the field cleared.
  if (field.onValidateText && !text.empty()) field.onValidateText(field, text);
  // The width counts Windows-1250 characters, not UTF-8 bytes: "Łódź" takes 7 bytes but fits a
  // size of 4. A size of 0 sets no limit.
  if (field.type() == FieldType::Alpha && field.size() > 0 &&
      text::win1250Length(text) > static_cast<std::size_t>(field.size()))
    throw ConversionError("'" + text + "' is not a valid text (at most " + std::to_string(field.size()) +
                          " characters)");
  return text;
}

void AssignTypedText(Field& field, std::string_view typed) { field.setAsString(TypedTextFor(field, typed)); }

std::string PickListItemFor(std::string_view typed, const std::vector<std::string>& items,
                            const std::vector<std::string>& alsoAccepted) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.empty()) return {};
  const std::string wanted = text::upperWin1250(typed);
  // The list's own spelling is returned, not the typed one: " auto " gives "Auto". items are
  // searched before alsoAccepted.
  for (const auto* list : {&items, &alsoAccepted})
    for (const std::string& item : *list)
      if (text::upperWin1250(item) == wanted) return item;
  std::string shown;
  for (const std::string& item : items) shown += (shown.empty() ? "" : ", ") + item;
  throw ConversionError("'" + std::string(typed) + "' is not a valid item (" + shown + ")");
}

}  // namespace db
