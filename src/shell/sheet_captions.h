#pragma once
// The captions of the sheets: each tells where the user stands (project,
// profile, how many records) and whether the cursor moves sideways after an
// entry; the desktop's caption sums up the topic.

#include <cstdint>
#include <string>

namespace shell {

class Application;

// Group names the sheets build their captions from.
namespace sheet_name {
inline constexpr const char* Desktop = "PULPIT";
inline constexpr const char* Network = "SIEĆ";
inline constexpr const char* Route = "TRASA";
inline constexpr const char* Segments = "ODCINKI";
inline constexpr const char* Objects = "OBIEKTY";
inline constexpr const char* Geology = "GEOLOGIA";
inline constexpr const char* Descriptions = "OPISY PIONOWE";
inline constexpr const char* PlanView = "PLAN";
inline constexpr const char* ProfileView = "PROFIL";
}  // namespace sheet_name

// What a sheet's caption is made of, read from the tables.
struct SheetCaptionFacts {
  std::int64_t projectNumber = 0;   // "N0"
  std::string projectId;            // project "N9"
  std::int64_t profileNumber = 0;   // profile "N4"
  std::string profileLabel;         // collector[.profile][.route]
  std::string profileId;            // profile "N9"
  // The sheet's own count (profiles, nodes, segments, records, boreholes)
  // and, for the route, how many more records the full route holds.
  std::int64_t count = 0;
  std::int64_t moreRecords = 0;
  bool movesSideways = false;  // its "K2".."K6" above 0
};

// The caption of a data sheet or the descriptions list (not "PULPIT"):
// name, project and profile, then the sheet's own count.
std::string ComposeSheetCaption(const std::string& name, const SheetCaptionFacts& facts);

// The caption of a settings form: its title and the current project.
std::string ComposeConfigCaption(const std::string& title, std::int64_t projectNumber, const std::string& projectId);

// The facts of the named sheet from the user's tables, the work cursors
// and the settings; `trenchPage`: the segments sheet shows its trench page
// (the segment records are counted then, else the nodes less one).
SheetCaptionFacts GatherSheetCaptionFacts(Application& app, const std::string& name, bool trenchPage);

}  // namespace shell
