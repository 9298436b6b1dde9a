#pragma once
// The help callouts of the network structure form: for each page its title
// and the callouts pointing at its columns, the row targets at `a`, the
// height just below the profiles' rows (HelpRowsBottom).

#include "forms/network_cells.h"
#include "forms/sheet_form_rules.h"

namespace forms {

HelpPage NetworkHelpPage(NetworkPage page, int a);

}  // namespace forms
