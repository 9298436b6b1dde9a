#pragma once
// The check of the whole topic behind the report "Kontrola tematu": route
// point names used more than once, segment slopes outside their corridor
// and depths outside their limits. The report window shows the rows.

#include <string>
#include <vector>

namespace database {
class TDP;
class WaitNotice;
struct MainWindowState;
}  // namespace database

namespace shell {

namespace check_text {
inline constexpr const char* NamesUnique = "Nazwy punktów trasy nie powtarzają się";
inline constexpr const char* SlopesInside = "Spadki sieci mieszczą się w ustalonym korytarzu";
inline constexpr const char* DepthsInside = "Zagłębienie sieci mieści się w ustalonym korytarzu";
inline constexpr const char* WaitLine = "Analiza projektu: ";
}  // namespace check_text

// The rows of the report's three grids below their headings: names three
// columns, slopes and depths five. Each grid has at least one row; a grid
// without findings has that row empty but for column 2, which says so.
struct ProjectCheckReport {
  using Row = std::vector<std::string>;
  std::vector<Row> names, slopes, depths;
};

struct ProjectCheckContext {
  database::TDP& dp;
  database::MainWindowState& state;
  database::WaitNotice& wait;
};

// Walks every project of the topic and every profile of each, in key
// order, with the work cursors, and leaves them on the user's project and
// profile. Each project's limits are its own; a gravity segment without a
// diameter is measured as one of a kilometre, so any slope it has is listed.
ProjectCheckReport AnalyseProjectForReport(ProjectCheckContext ctx);

}  // namespace shell
