/*
 * Refuses a name by its whole form first, then at the first forbidden byte.
 */
#include "platform/text/file_names.h"

namespace text {

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == '"' || c == ';' || c == ':') return false;
  }
  return true;
}

}  // namespace text
