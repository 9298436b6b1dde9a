#pragma once
// Life of the output file: its name, opening with the start commands of the
// format, closing with the end commands. The listings open and close their
// files through the same pair.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/drawing_output.h"
#include "output/output_services.h"

namespace output {

// Full name of the output file: the format's folder, the file name setting
// ("Rysunek" when empty) and the format's extension.
std::string GetDrawingFileName(const GeneratorSettings& s);

// Whether a file name setting can name the output file: empty (the default
// name) or a bare name, which can only reach a file inside the format's
// folder (no folder separator, no "..", no control character).
bool IsDrawingFileNameSetting(std::string_view name);

// The message that refuses another file name setting.
namespace drawing_file_text {
inline constexpr const char* BadNameCaption = "Nazwa pliku rysunku";
inline std::string BadName1(std::string_view name) {
  return "Nazwa \"" + std::string(name) + "\" nie jest samą nazwą pliku.";
}
inline constexpr const char* BadName2 =
    "Nazwa pliku nie może zawierać folderu, znaków \\ / : ; \" ani \"..\".";
}  // namespace drawing_file_text

// Creates the output file and writes the start commands of the format. When
// the file cannot be created the user is told so (for DXF after offering the
// save dialog for another name), the wait notice is closed and false is
// returned: the caller then ends the operation without a further message.
bool OpenDrawingFile(DrawingOutput& out, const std::string& name, OutputFileServices& ui);

// Writes the end commands of the format and puts the file in place. A write
// error (also an earlier one) raises OutputWriteError; the previous file of
// that name is then kept.
void CloseDrawingFile(DrawingOutput& out);

// Collector, profile and route of a profile number text.
struct ProfileNumber {
  std::int32_t collector = 0;
  std::int32_t profile = 0;
  std::int32_t route = 0;
};

// The profiles of the current scope, searched by their version number.
class ProfileVersionIndex {
 public:
  virtual ~ProfileVersionIndex() = default;
  // Collector, profile and route joined by "." of the first profile whose
  // version (Wersja) equals `version`; nothing when there is none.
  virtual std::optional<std::string> labelOfVersion(std::int32_t version) = 0;
};

// Splits "12.3.4" into 12, 3, 4 ("12" gives 12, 0, 0; "7.2" gives 7, 2, 0).
// Unless `fullNumber` is set, a text that equals a profile's version number
// first stands for that profile's label (looked up in `versions` when given).
ProfileNumber ParseProfileNumber(std::string_view text, bool fullNumber, ProfileVersionIndex* versions);

}  // namespace output
