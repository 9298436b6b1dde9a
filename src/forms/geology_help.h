#pragma once
// The help callouts of the geology form's two pages: the boreholes (help
// page 18) and the soil layers (19). Targets at the rows sit at `a`, the
// rows' bottom (HelpRowsBottom); their labels go below the rows while
// a <= 200 and above them otherwise.

#include "forms/sheet_form_rules.h"

namespace forms {

inline constexpr int kBoreholesHelpPage = 18;
inline constexpr int kLayersHelpPage = 19;

// The page of a help number; false for a number that is no geology page.
bool GeologyHelpCallouts(int pageNumber, int a, HelpPage& page);

}  // namespace forms
