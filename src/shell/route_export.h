#pragma once
// "PROJEKT:" on the desktop: the route coordinates of every profile of the
// current project written to a text file of the text-file folder, one line
// per profile: the number of its route points, then " X,Y" of each point
// (" Y,X" with the geodetic axes), then ";".

#include <string>

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace shell {

namespace route_export_text {
inline constexpr const char* Written = "Dane zostały zapisane w pliku: ";
inline constexpr const char* FailedCaption = "Zapis danych";
}  // namespace route_export_text

// The line of the route on whose records `route` stands (from its first).
// `decimals` digits after the "." of each coordinate.
std::string RouteExportLine(db::Dataset& route, int decimals, bool yFirst);

// The file's name: the project's "N9" + ".txt", or its number when "N9" is
// empty or is not a plain file name (a path never comes from the data).
std::string RouteExportFileName(db::Dataset& project);

struct RouteExportContext {
  database::MainWindowState& state;
  database::TDP& dp;
  const database::DrawingConfig& config;
  database::StatusHint& hint;
  database::MessageService& messages;
  // The text-file folder.
  std::string folder;
  bool geodeticXY = false;
};

// Writes the file of the work project (created anew, complete before it
// replaces an older one) and shows where; a failed write says so and leaves
// the older file.
void ExportRouteCoordinates(RouteExportContext& ctx);

}  // namespace shell
