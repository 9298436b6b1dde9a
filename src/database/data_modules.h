#pragma once
// The four data modules that own every table for the whole run. They are
// created once at start-up, in a fixed order, by the application object.
// Until their tables are built they are empty named shells, so that the
// start-up order and ownership already hold.

#include "database/work_cursors.h"  // TDP: the work cursors of computations and drawings

namespace database {

// Main data module: the project tables the forms edit.
class TDM {};
// Object-set templates.
class TDMT {};
// Configuration table "CONFIG.DB".
class TDMC {};

}  // namespace database
