#pragma once
// The four data modules that own every table for the whole run. They are
// created once at start-up, in a fixed order, by the application object.

#include "database/tables_config_module.h"    // TDMC: "CONFIG.DB"
#include "database/tables_main_module.h"      // TDM: the project tables
#include "database/tables_template_module.h"  // TDMT: template sets, window table
#include "database/work_cursors.h"            // TDP: the work cursors of computations and drawings
