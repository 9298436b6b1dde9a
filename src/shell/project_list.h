#pragma once
// The desktop's list of projects: adding ("Dodaj"), deleting ("Usuń") and
// copying ("Kopiuj") a project, each followed by a renumbering of the
// projects 1..n, and the two guards that offer to create the first project
// or the first profile before a sheet opens. The rules work on the data
// modules and the message interfaces; what they need of the main window
// comes through ProjectListWindow.

#include <string>

#include "database/config_sets.h"
#include "database/main_window_state.h"
#include "database/project_copy.h"
#include "database/services/message_service.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"

namespace database {
class TDM;
class TDP;
}  // namespace database
namespace db {
class Dataset;
}  // namespace db

namespace shell {

// What the project list needs of the main window.
class ProjectListWindow {
 public:
  virtual ~ProjectListWindow() = default;
  // The file-locations sheet, the environment panels, the guide and the
  // instruction form closed.
  virtual void CloseAuxPanels() = 0;
  // Every sheet closed (the access rule with 0).
  virtual void CloseAllSheets() = 0;
  virtual bool DesktopOpen() = 0;
  virtual void OpenDesktop() = 0;
  // SBPulpit down and the seven group buttons up.
  virtual void PressDesktopButton() = 0;
  virtual void ShowStartupStatus(const std::string& line1, const std::string& line2) = 0;
  virtual void HideStartupStatus() = 0;
  virtual void RefreshMainHeader() = 0;
  // The drawing configuration, header, work cursors and forms follow the
  // current project.
  virtual void ApplyProjectChange() = 0;
  // Every profile of the work project recomputed (or the catalogue cards
  // applied again when they are pending).
  virtual void RecomputeAfterSettingChange() = 0;
  // The network sheet focused when it shows, else opened.
  virtual void ShowNetworkSheet() = 0;
};

struct ProjectListContext {
  database::TDM& dm;
  database::TDP& dp;
  database::MainWindowState& state;
  database::MessageService& messages;
  database::WaitNotice& wait;
  database::TopicChanges& changes;
  database::ViewRegeneration& views;
  // A new project and a new first profile from the defaults of the selected
  // network kind.
  database::ConfigSetContext& configSets;
  database::ProjectCopyContext& copy;
  ProjectListWindow& window;
};

// True when the topic has a project; otherwise the user is asked whether to
// create one, and "Tak" adds it.
bool RequireProject(ProjectListContext& ctx);
// True when the current project has a profile; otherwise (after
// RequireProject) the user is asked whether to create one, and "Tak" adds
// profile 1 with its starting route and shows the network sheet.
bool RequireProfile(ProjectListContext& ctx);

// "Dodaj": a project numbered after the last one, from the defaults of the
// selected network kind, becomes the current project.
void SBDodajClick(ProjectListContext& ctx);
// "Usuń": the current project with every profile and configuration row,
// after one question (two when its route has more than one node); "Nie"
// ends in a silent abort. A topic never stays without a project.
void SBUsunClick(ProjectListContext& ctx);
// "Kopiuj": the current project with every record as the last project,
// which becomes the current one and is recomputed.
void SBKopiujClick(ProjectListContext& ctx);

// The project after the last one, for a new topic: no renumbering and no
// refresh of the window.
void CreateNextProject(database::ConfigSetContext& ctx);

// Deletes every row of a detail of the work project, whatever its filter
// hides: a row left behind would join the project that takes this number
// next.
void DeleteDetailRows(db::Dataset& rows);

namespace project_list_text {
inline constexpr const char* NoProjectCaption = "Brak projektu!";
inline constexpr const char* NoProject1 = "Baza danych nie zawiera żadnego projektu";
inline constexpr const char* NoProject2 = "Czy wprowadzić nowy projekt?";
inline constexpr const char* NoProfileCaption = "Brak profilu!";
inline constexpr const char* NoProfile1 = "Bieżący projekt nie zawiera żadnego profilu";
inline constexpr const char* NoProfile2 = "Czy wprowadzić nowy profil?";
inline constexpr const char* DeleteCaption = "Uwaga !";
inline constexpr const char* DeleteQuestion = "Usunąć projekt nr: ";
inline constexpr const char* ConfirmCaption = "Potwierdzenie usunięcia projektu!";
inline constexpr const char* Confirm1 = "Usunięte zostaną wszystkie profile projektu nr: ";
inline constexpr const char* Confirm2 = "Nie jest możliwe odzyskanie skasowanego projektu.";
inline constexpr const char* Deleting = "Usuwanie danych";
inline constexpr const char* Project = "Projekt ";
inline constexpr const char* Profile = "Profil ";
inline constexpr const char* Copying = "Kopiowanie projektu";
inline constexpr const char* ProjectNr = "Projekt nr ";
}  // namespace project_list_text

}  // namespace shell
