#pragma once
// The key of a value copy in the data-entry grids (Ctrl with Down, Up, PgDn
// or PgUp): to the next or previous record, or down or up over the run of
// records that held the first one's value. One type for every form's copy.

#include <cstdint>

namespace forms {

enum class CopyKey : std::uint8_t { Down, Up, PageDown, PageUp };

}  // namespace forms
