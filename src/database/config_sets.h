#pragma once
// Configuration sets and new projects. A project's parameters, its drawing
// configuration and its description configuration start from defaults: one
// set per network kind in "CONFIG1.DB" (reached through the work cursor
// CfgDwgAdm) and the active set of each description template library. This
// writes the current project's parameters into a set, applies a set to a
// project row, builds a new project with its configuration and first
// profile, and creates the starting route of a new profile.

#include <cstdint>

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/config_set_services.h"
#include "database/services/status_hint.h"
#include "platform/db/dataset.h"

namespace database {

class TDM;
class TDP;
class TDMT;

struct ConfigSetContext {
  TDM& dm;
  TDP& dp;
  TDMT& dmt;
  MainWindowState& state;
  // The shared drawing configuration; a new project's rows are written from
  // it after the defaults of the project's kind were loaded into it.
  DrawingConfig& drawingConfig;
  StatusHint& hints;
  NetworkKindList& kinds;
  NewRouteComputation& computation;
};

// The set of the list's selection: item index + 1, set 1 when none is
// selected.
int SelectedConfigSet(NetworkKindList& kinds);

// "Zapis &parametrów globalnych ...": the current project's parameters into
// the header row of the selected set (its Nr stays), then the hint naming
// the set.
void StoreConfigSet(ConfigSetContext& ctx);

// The set header row on which `setRows` stands into `project`, which is in
// edit or insert state; X and Y of 0 become 500 and 100, RN1 and RN2 above
// 10 become empty.
void ApplyNetworkDefaults(db::Dataset& setRows, db::Dataset& project);

// N2 of drawing-configuration row a: 0 for the header, -1 for rows 1..14,
// -2 for rows 15..28.
int DrawingRowGroup(int row);

// One drawing-configuration row of a project written from the configuration
// in memory, appended to `rows` (CfgDwgPom).
void AppendDefaultDrawingRow(db::Dataset& rows, const DrawingConfig& config, std::int32_t project,
                             int row, int n2);
// Rows 0..28 of a project, each with its group.
void AppendDefaultDrawingRows(db::Dataset& rows, const DrawingConfig& config, std::int32_t project);

// The description rows of the active set of every template library, for
// the project (the work project cursor ends on it). After the first
// library, bit 0x1 of the project's N4 is set when it has rows.
void BuildProjectDescriptions(ConfigSetContext& ctx, std::int32_t project);

// A new project p: its row from the selected set, its drawing configuration
// from the defaults of its network kind, its descriptions and a first
// profile 1.0.0 with its starting route.
void AddProjectFromDefaults(ConfigSetContext& ctx, std::int32_t project);

// A profile row (p, c, pr, r) of the user's profile table and its starting
// route.
void AddProfileWithRoute(ConfigSetContext& ctx, std::int32_t project, std::int32_t collector,
                         std::int32_t profile, std::int32_t branch);

// The starting route record "PZ" / "S1" of profile (p, c, pr, r) ("Studnia"
// as its type for a sewer project without a project type), its descriptions
// and the computation of the profile.
void CreateDefaultRoute(ConfigSetContext& ctx, std::int32_t project, std::int32_t collector,
                        std::int32_t profile, std::int32_t branch);

namespace config_set_text {
inline constexpr const char* Stored =
    "Parametry bieżącego projektu zostały zapisane w zestawie konfiguracyjnym:  ";
inline constexpr const char* SewerNodeType = "Studnia";
inline constexpr const char* FirstNodeName = "S1";
}  // namespace config_set_text

}  // namespace database
