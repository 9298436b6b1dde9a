#pragma once
// The symbol drawing a record names (type "PLIK", the file in its kind
// text): looked up in the blocks folder, and only ever there.

#include <string>
#include <string_view>

namespace database {

enum class SymbolFileState { Present, Missing, NotABareName };

struct SymbolFileCheck {
  SymbolFileState state = SymbolFileState::Missing;
  std::string path;  // the file looked for (empty for a name that is refused)
};

// A name with a folder, "..", a control character or a quote never becomes
// a path: it is refused before anything is looked up.
SymbolFileCheck CheckSymbolFile(std::string_view folder, std::string_view name, std::string_view extension);

// The status hint after the check: empty when the file is there.
std::string SymbolFileHint(const SymbolFileCheck& check, std::string_view name);

namespace symbol_text {
inline constexpr const char* FileNotFound = "Nie odnaleziono pliku:  ";
inline constexpr const char* NotABareName = "Nazwa pliku symbolu musi być samą nazwą pliku (bez folderu, \"..\" i znaków "
                                            "sterujących): ";
}  // namespace symbol_text

}  // namespace database
