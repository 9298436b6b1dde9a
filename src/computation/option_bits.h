#pragma once
// The computation reads the drawing option words through their one set of
// names, kept with the drawing configuration.

#include "database/option_bits.h"

namespace computation {
namespace option = database::option;
}  // namespace computation
