#pragma once
// Renumbering the projects of the topic 1..n without gaps, with every
// profile (its route and objects follow the profile key), drawing row and
// description row of each project.

#include "database/main_window_state.h"
#include "database/services/wait_notice.h"

namespace database {

class TDM;
class TDP;

// Under the busy flag; the user's tables are refreshed at the end.
void RenumberProjects(TDM& dm, TDP& dp, MainWindowState& state, WaitNotice& wait);

// True when the projects are numbered 1..n in order.
bool ProjectsNumberedInOrder(TDP& dp);

}  // namespace database
