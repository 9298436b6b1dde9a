#pragma once
// The generator settings panel as rules without widgets: which controls a
// format enables, the scale caption of the plan, the explicit profile list
// that the list box appends to, the readers of the typed script values,
// and the settings as "CONFIG.DB" keeps them.

#include <cstdint>
#include <string>
#include <string_view>

#include "output/generator_settings.h"

namespace database {
class ConfigSettings;
}

namespace output {

// What "Format pliku:" enables. `profileView`: the panel is docked in the
// profile window (the section controls serve the profile only).
struct FormatControls {
  bool sectionMode = false;     // "Przekroje"
  bool hatchDensity = false;    // "Gęstość kresk."
  bool hatchLayer = false;      // "Warstwa kresk."
  bool version = false;         // "Wersja"
  bool scriptCommands = false;  // "_erase _all", "_UCS _World", LTscale, OSMode
  bool hatchedItem = false;     // "kreskowane" offered in "Przekroje"
};
FormatControls FormatControlStates(DrawingFormat format, bool profileView);
// The section mode a format keeps: "kreskowane" becomes "wypełnione" where
// it is not offered.
SectionMode SectionModeForFormat(DrawingFormat format, SectionMode stored);

// `LabelSkala` and whether `LabelOpis` shows, by the plan window's scale
// item (0..7 for "1 : 100" .. "1 : 10000") and "Skala rysunku".
struct ScaleCaption {
  std::string text;
  bool noteVisible = false;
};
ScaleCaption PlanScaleCaption(int viewScaleItem, PlanScale choice);

// The explicit list of profiles (project field N38, at most 50
// characters) after a number was chosen in the list box.
enum class ProfileListOutcome { Appended, TooLong, AlreadyListed };
struct ProfileListChange {
  ProfileListOutcome outcome = ProfileListOutcome::Appended;
  std::string list;  // the new list when appended, else the list unchanged
};
inline constexpr std::size_t kProfileListWidth = 50;
ProfileListChange AppendProfileNumber(const std::string& list, const std::string& number);
// The number of a list-box item: the item up to its first blank.
std::string ProfileNumberOfItem(std::string_view item);
// A list-box item: the profile's number padded with blanks to 8
// characters, then its name.
std::string ProfileListItem(std::int32_t number, std::string_view name);

// What the panel stores of a typed LTscale (G7): the tolerant number of
// the text, its absolute value times 100, rounded. (A run reads the typed
// text itself, output/driver/generator_settings_read.h.)
std::int32_t StoredLinetypeScale(std::string_view text);
// What it stores of a typed OSMode (G8): the text's digits and "-" as an
// integer, absolute.
std::int32_t StoredSnapMode(std::string_view text);

}  // namespace output
