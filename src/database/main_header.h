#pragma once
// The main window's project header and profile connection summary, filled
// from the work cursors.

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/main_header_view.h"
#include "database/work_cursors.h"

namespace database {

// The connection texts of the user's profile (`profile`, a main-module
// table) with the counts of the work profile. Leaves TrasaPom on its first
// node and ObiektyPom past its end.
ProfileConnectionSummary BuildProfileConnection(TDP& dp, db::Dataset& profile, const OptionFlagTable& optionFlags);
void ShowProfileConnection(TDP& dp, db::Dataset& profile, const OptionFlagTable& optionFlags,
                           ProfileConnectionView& view);

struct MainHeaderServices {
  MainHeaderView& header;
  DrawingConfigLoading& drawingConfig;
  OptionControls& options;
};

// Nothing while BusyFlag is set; otherwise runs with it set and restores it.
// Counts of the work project and profile cursors, caption, drawing
// configuration and option controls, the description counts of the project
// (CfgTxtPom ends with its filter off), the dependent option controls when
// their sheet shows, the project switches and the route model.
void RefreshMainHeader(TDP& dp, MainWindowState& state, MainHeaderServices& services);

}  // namespace database
