#pragma once
// The ruled grid of the profile table and the hectometre marks along its
// bottom rows.

#include <cstdint>

#include "generators/profile_context.h"

namespace generators {

// The number of rows 1..n shown (their shown flags summed).
std::int32_t CountShownTableRows(const ProfileContext& ctx, std::int32_t n);

// The grid lines of the shown rows with the two borders (layer 15), then the
// hectometre marks and their numbers (layer 16).
void DrawTableGrid(const ProfileContext& ctx);

// A damaged range can ask for more marks than any sheet holds; beyond this
// many the marks stop.
inline constexpr int kMaxHectometreMarks = 100000;

}  // namespace generators
