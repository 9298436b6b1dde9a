#pragma once
// Entry auto-advance: after a value is accepted in a data grid the focus
// moves to the next field of a fixed chain, so a row is filled without the
// mouse. Each form has its own switch in the configuration table (K2 network,
// K3 route, K4 segments, K5 objects, K6 geology); only the value 1 turns it
// on. Nothing advances while a demonstration step runs or while the form is
// in an entry of its own.

#include <optional>

#include "database/main_window_state.h"
#include "database/services/entry_focus.h"
#include "database/tables_config.h"

namespace database {

struct RouteCoordinateSwitches {
  bool planXY = false;      // route form "&Przestrzeń": Kt, Az, X, Y join the chain
  bool geodeticXY = false;  // "Wsp. geodezyjne": Y is entered before X
};

// The field that follows `code` in the table's chain; nullopt when the code
// is not in it.
std::optional<int> NextEntryField(EntryTable table, int code, RouteCoordinateSwitches switches = {});

// The configuration switch of the table's form.
ConfigInt AutoAdvanceSwitch(EntryTable table);

// Moves the focus after a field change. The route and segments handlers pass
// their edit code; the others pass SelectedFieldIndex of their form.
void AdvanceFocus(EntryTable table, int code, const ConfigSettings& config, const MainWindowState& state,
                  EntryFocus& forms);

}  // namespace database
