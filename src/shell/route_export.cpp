/*
 * Writes the route coordinates of the current project to a text file in the given folder, one line
 * for each profile. The project row gives the file name, the configuration gives the number of
 * decimals, and the outcome is shown as a hint or, when writing fails, as a message box.
 */
#include "shell/route_export.h"

#include <algorithm>
#include <filesystem>

#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/work_cursors.h"
#include "output/output_file.h"
#include "platform/text/file_names.h"

namespace shell {

namespace {

constexpr int kPrecisionItems = 3;  // "2", "3", "4" decimals

std::string coordinate(double value, int decimals) {
  return database::FloatToFixedText(value, database::Decimals(decimals));
}

}  // namespace

// Two points at 2 decimals give "2 1.00,2.00 3.00,4.00;" and an empty route gives "0;". The route
// cursor is left at its end.
std::string RouteExportLine(db::Dataset& route, int decimals, bool yFirst) {
  std::string line = std::to_string(route.recordCount());
  for (route.first(); !route.eof(); route.next()) {
    const std::string x = coordinate(route.field("N15").asFloat(), decimals);
    const std::string y = coordinate(route.field("N16").asFloat(), decimals);
    line += " " + (yFirst ? y + "," + x : x + "," + y);
  }
  return line + ";";
}

std::string RouteExportFileName(db::Dataset& project) {
  const std::string id = project.field("N9").asString();
  // The text in N9 is used only if it can stand as a bare file name; otherwise project 12 becomes
  // "12.txt".
  const std::string name = !id.empty() && text::IsBareFileName(id) ? id : std::to_string(project.field("N0").asInteger());
  return name + ".txt";
}

void ExportRouteCoordinates(RouteExportContext& ctx) {
  database::TDP& dp = ctx.dp;
  if (!dp.ProjektyPom.isOpen() || dp.ProjektyPom.isEmpty()) return;
  dp.LocateWorkProject();
  const std::string path =
      (std::filesystem::path(ctx.folder) / RouteExportFileName(dp.ProjektyPom)).string();
  // The stored option is an item from 0 to 2, and adding 2 below gives 2 to 4 decimals; a stored 7
  // is held at item 2.
  const int precision = std::clamp(
      static_cast<int>(database::Round(ctx.config.optionValues[database::option::value_row::kCoordinatePrecision])),
      0, kPrecisionItems - 1);
  try {
    database::BusyScope busy(ctx.state);
    output::OutputFile file;
    // A file that cannot be created takes the same path as a failed write, so both are reported in
    // the catch below.
    if (!file.create(path)) throw output::OutputWriteError(path);
    db::Dataset& profiles = dp.ProfilePom;
    // The count taken beforehand also bounds the loop, besides the end of the cursor.
    const int count = profiles.recordCount();
    int done = 0;
    // The route cursor follows the profile cursor.
    for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done)
      file.writeLine(RouteExportLine(dp.TrasaPom, precision + 2, ctx.geodeticXY));
    file.close();
  } catch (const output::OutputWriteError& e) {
    // The loop has moved the profile cursor, so it is put back on both the failed and the
    // successful path.
    dp.LocateWorkProfile();
    ctx.messages.ShowMessageBox(route_export_text::FailedCaption, e.what(), "", database::MessageLogging::Logged);
    return;
  }
  dp.LocateWorkProfile();
  ctx.hint.ShowStatusHint(database::HintKind::Notice, route_export_text::Written + path);
}

}  // namespace shell
