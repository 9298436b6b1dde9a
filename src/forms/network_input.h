#pragma once
// The small input dialog of the network structure form and the copy of a
// profile it serves ("Kopiuj"): what the dialog hands back, how its four
// numbers are kept within the topic, and the copy of the chosen profile of
// any project into the current project as a new collector.

#include <cstdint>
#include <functional>
#include <string>

#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/message_service.h"
#include "database/services/topic_changes.h"
#include "database/services/wait_notice.h"
#include "database/work_cursors.h"

namespace database {
class TDM;
}

namespace forms {

// What the dialog leaves in the form when it closes: its text and its four
// numbers (project, collector, branch, profile).
struct InputDialogResult {
  std::string text;
  std::int32_t projekt = 0, kolektor = 0, odgalezienie = 0, profil = 0;
};

// "&Anuluj" puts this single character into the text; callers take it as a
// cancellation.
inline constexpr const char* kInputCancelled = "Ç";
inline bool InputCancelled(const InputDialogResult& r) { return r.text == kInputCancelled; }

// The project number limited to 1 .. the highest project; choosing a project
// resets the other numbers to 1, 0, 0.
std::int32_t LimitProjectNumber(std::int32_t value, std::int32_t highestProject);
// The collector limited to 1 .. the highest collector of the chosen project.
std::int32_t LimitCollectorNumber(std::int32_t value, std::int32_t highestCollector);
// Branch and profile numbers: negative values become 0.
inline std::int32_t LimitBranchNumber(std::int32_t value) { return value < 0 ? 0 : value; }

// The highest project number of the topic (the last row of the work
// project cursor), 0 when there is none.
std::int32_t HighestProjectNumber(database::TDP& dp);
// The highest collector of the work project: the profile scope widened to
// the whole project, read from its last profile; 0 when it has none.
std::int32_t HighestCollectorNumber(database::TDP& dp);

struct ProfileCopyContext {
  database::TDM& dm;
  database::TDP& dp;
  database::MainWindowState& state;
  database::RouteUpdateState& routeUpdate;
  database::MessageService& messages;
  database::WaitNotice& wait;
  database::TopicChanges& changes;
  // The route model applied to the route sheet, and the plan of a project
  // regenerated; either may be empty.
  std::function<void()> applyRouteModel;
  std::function<void(std::int32_t project)> regeneratePlan;
};

// "Kopiuj" after the dialog: profile kolektor.odgalezienie.profil of project
// projekt copied into the current project as collector `highestCollector` +
// 1; the user's profile table then stands on the copy, left in edit state
// with its outlet name set to the dialog's text. A profile that is not there
// is reported and nothing is copied. False when nothing was copied (also
// for a cancelled dialog).
bool CopyChosenProfile(ProfileCopyContext& ctx, const InputDialogResult& choice, std::int32_t highestCollector);

namespace input_text {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* DefaultPrompt = "Podaj ...";
inline constexpr const char* NewOutlet = "Nowy wylot:";
inline constexpr const char* SourceProfile = "Podaj połozenie profilu źródłowego:";
inline constexpr const char* Project = "Projekt:";
inline constexpr const char* Collector = "Kolektor:";
inline constexpr const char* Branch = "Odgałęzienie:";
inline constexpr const char* Profile = "Profil:";
inline constexpr const char* Ok = "&OK";
inline constexpr const char* Cancel = "&Anuluj";
inline constexpr const char* WrongValue = "Nieodpowiednia wartość !";
inline constexpr const char* NotFound = "Podany profil nie został odnaleziony";
}  // namespace input_text

// "Projekt nr: 1  Brak profilu: 2.1.0".
std::string MissingProfileLine(const InputDialogResult& choice);

}  // namespace forms
