#pragma once
// What the user types goes into the tables whole or not at all. The tables
// hold Windows-1250 texts in fields of a fixed width: a character the code
// page lacks would come back as "?" after a save, and a text longer than its
// field would be cut. So a typed text is checked where it is typed, before
// it is assigned: the diameter signs users type become the program's own,
// and the rest is refused with a ConversionError that the application's
// exception handler words in Polish; the field keeps its value.
//
//   db::AssignTypedText(table.field("N36"), typed);   // instead of setAsString

#include <string>
#include <string_view>
#include <vector>

namespace db {

class Field;

// The typed text in the characters the tables hold: the diameter signs users
// type made the program's own; throws ConversionError naming a control
// character by its code ("'#10' is not a valid character (a control
// character)") or the first character the code page lacks ("'€' is not a
// valid character ..."). For texts the field's own rule and width do not
// judge one by one (the geology panels join several typed texts into one
// field, and keep its first characters).
std::string TypedCharactersFor(std::string_view typed);

// The typed text as it may be assigned to `field`; throws ConversionError
// ("'€' is not a valid character ...", "'...' is not a valid text (at most N
// characters)") when it cannot be. The field's own rule (onValidateText)
// speaks before the width: a number cell says what number it takes rather
// than how long its text may be.
std::string TypedTextFor(Field& field, std::string_view typed);

// TypedTextFor, then Field::setAsString.
void AssignTypedText(Field& field, std::string_view typed);

// The item of a pick list the typed text names (letter case aside); throws
// ConversionError ("'DWG' is not a valid item (Auto, Początek, Koniec)")
// naming the shown items when it names none of `items` or `alsoAccepted`.
// An empty text stays empty: it clears the field.
std::string PickListItemFor(std::string_view typed, const std::vector<std::string>& items,
                            const std::vector<std::string>& alsoAccepted = {});

}  // namespace db
