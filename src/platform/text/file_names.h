#pragma once
// Names read from data that become part of a path.

#include <string_view>

namespace text {

// True for a plain base name: not empty, no folder separator, no "..", no
// control character and no quote or semicolon (a name is written into script
// lines too). Such a name can only ever reach a file inside the folder it is
// joined to.
bool IsBareFileName(std::string_view name);

}  // namespace text
