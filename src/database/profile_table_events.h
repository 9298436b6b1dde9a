#pragma once
// The events of the project table (Projekty) and the profile table (Profile)
// of the main data module: which rows only the program's own commands may
// add or remove, the numbering of a new profile, what deleting a profile
// removes with it, the trench angle and its tangent, the profile parameters
// of the main collector that become the project's, the terrain-shift
// command, the recomputations and redraws that follow a change, and the
// modified mark after every post of a project table. Also the readers of a
// profile value with the project's as default and the profile locator.
//
// Every handler returns at once while BusyFlag is set and holds it while it
// works, so that what it writes itself triggers no further events. A
// refusal is a db::SilentAbort after its hint or question.

#include <cstdint>
#include <memory>
#include <string>

#include "database/config_sets.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/entry_focus.h"
#include "database/services/entry_form_services.h"
#include "database/services/message_service.h"
#include "database/services/profile_table_services.h"
#include "database/services/status_hint.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "database/tables_config.h"
#include "database/work_cursors.h"
#include "platform/db/handler_chain.h"

namespace database {

class TDM;

inline constexpr int kMaxProfilesPerProject = 2000;

struct ProfileTableEventsContext {
  TDM& dm;
  TDP& dp;
  MainWindowState& state;
  MessageService& messages;
  WaitNotice& wait;
  StatusHint& hints;
  ViewRegeneration& views;
  SheetForms& sheets;
  FormsProfileChange& forms;
  TopicChanges& changes;
  ProjectTableHost& host;
  ProfileTableComputation& computation;
  // A new profile's starting route, and the first profile made again when
  // the last one was deleted.
  ConfigSetContext& sets;
  // Option word 14 decides the type letter of a profile without a type.
  const DrawingConfig& drawingConfig;
  // The network form's auto-advance; nothing advances without them.
  EntryFocus* focus = nullptr;
  const ConfigSettings* config = nullptr;
};

// Where the profile last entered for editing, inserted or deleted was
// connected.
struct RememberedProfileKey {
  std::int32_t project = 0, kolektor = 0, profil = 0, trasa = 0;
  std::int32_t pz = 0, odc = 0;  // the receiving profile; 0, 0 for a collector
  std::string id, pkt, stat;
};

// The user's profile table onto profile (kolektor, profil, trasa) of the
// current project, unless all three are 0 or below or it stands there
// already. Holds BusyFlag meanwhile. A profile that is not there: the logged
// "Błąd wewnętrzny !" message, the wait notice closed, and a silent abort.
void LocateProfile(UserView user, MainWindowState& state, MessageService& messages, WaitNotice& wait,
                   std::int32_t kolektor, std::int32_t profil, std::int32_t trasa);

class ProfileTableEvents {
 public:
  explicit ProfileTableEvents(ProfileTableEventsContext ctx);
  // Unbinds what bind() bound.
  ~ProfileTableEvents();
  ProfileTableEvents(const ProfileTableEvents&) = delete;
  ProfileTableEvents& operator=(const ProfileTableEvents&) = delete;

  // Binds the handlers to the main module's tables, data sources and field
  // components. A handler another part bound before on the same event runs
  // first.
  void bind();
  void unbind();

  // --- readers over the user's profile and project rows --------------------
  // Profile field Ni as text unless empty, else the project's Nj.
  std::string ProfileTextOrDefault(int i, int j);
  // Profile Ni when greater than 0, else the project's Nj, with `decimals`.
  std::string ProfileFloatTextOrDefault(int i, int j, int decimals);
  // Profile Ni unless its text is empty, else the project's Nj.
  double ProfileFloatOrDefault(int i, int j);
  std::string CurrentProfileTypeLetter();
  std::string CurrentProfileKindLetter();
  // Kolektor, then "." PZ when PZ > 0, then "." ODC when ODC > 0.
  std::string StructuralProfileLabel();

  void LocateProfile(std::int32_t kolektor, std::int32_t profil, std::int32_t trasa);
  void RememberProfileKey();
  const RememberedProfileKey& rememberedKey() const { return remembered_; }

  // --- the handlers (public so that the forms' commands can run them) ------
  void ProjektyBeforeInsert();
  void ProjektyBeforeDelete();
  void ConfigRowsBeforeChange();
  void MarkModified();
  void DSProjektyDataChange();
  void DSProfileDataChange();
  void ProjectFieldChange(int fieldNumber);
  void ProfileBeforeInsert();
  void ProfileBeforePost();
  void ProfileAfterInsert();
  void ProfileBeforeEdit();
  void ProfileBeforeDelete();
  void ProfileAfterDelete();
  void ProfileFieldChange(int fieldNumber);

 private:
  void projectPkt();
  void projectAngle(bool angleChanged);
  void projectTerrainShift();
  void profileAngle(bool angleChanged);
  void profileDefaultRoute();
  void copyToProject(int code);
  void advanceNetworkFocus();
  void alignWorkProject();
  std::int32_t currentProject();

  ProfileTableEventsContext ctx_;
  RememberedProfileKey remembered_;
  std::unique_ptr<db::HandlerChain> bindings_;
  bool applyingProject_ = false;
};

namespace table_event_text {
inline constexpr const char* ProfileLimit = "Liczba profili w jednym projekcie została ograniczona do 2000";
inline constexpr const char* DeleteCaption = "Potwierdzenie usunięcia profilu!";
inline constexpr const char* DeleteLine1 = "Usunięte zostaną wszystkie dane dotyczące profilu nr: ";
inline constexpr const char* DeleteLine2 = "Nie jest możliwe odzyskanie skasowanego profilu.";
inline constexpr const char* CascadeCaption = "Potwierdzenie usunięcia przyłączy!";
inline constexpr const char* CascadeLine1 = "Czy mają być usunięte wszystkie przyłącza do profilu: ";
inline constexpr const char* CascadeLine2 = "Nie jest możliwe odzyskanie skasowanych profili.";
inline constexpr const char* ProfileNr = "Profil nr ";
inline constexpr const char* FirstProfileAdded =
    "Usunięcie pierwszego profilu powoduje automatyczne wykonanie polecenia: Dodaj profil.";
inline constexpr const char* ProjectDefaults = "Parametry projektu można zapisać jako domyślne dla nowych projektów.";
inline constexpr const char* WrongValue = "Nieodpowiednia wartość!";
inline constexpr const char* NoTitleBlock = "Nie znaleziono pliku tabelki: ";
inline constexpr const char* BlocksFolder = "Aktualny katalog bloków: ";
inline constexpr const char* TitleBlockFound = "Odnaleziono plik tabelki:  ";
inline constexpr const char* EditCaption = "Edycja";
inline constexpr const char* TerrainChange = "Zmiana terenu ";
inline constexpr const char* Existing = "istniejącego";
inline constexpr const char* Designed = "projektowanego";
inline constexpr const char* Raise = "Podwyższenie";
inline constexpr const char* Lower = "Obniżenie";
inline constexpr const char* LevelsBy = " rzędnych o ";
inline constexpr const char* InternalError = "Błąd wewnętrzny !";
inline constexpr const char* LocateFailed = "Nieudana próba ustawienia profilu.";
inline constexpr const char* ProfileNrColon = "Profil nr: ";
}  // namespace table_event_text

}  // namespace database
