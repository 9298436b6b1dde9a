#pragma once
// The roads that follow a move to another profile or project: the
// navigators of the desktop, the keys F5..F8 (profiles) and Ctrl+F5..Ctrl+F8
// (projects), the refresh of the forms and views after a profile change and
// the drawing configuration, settings sheets and work cursors after a
// project change. Every move first recomputes the profile being left when an
// edit awaits it.

#include <cstdint>

#include "computation/terrain_object_relocation.h"
#include "database/drawing_config.h"
#include "database/services/entry_form_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/settings_sheet_services.h"
#include "database/services/status_hint.h"
#include "shell/profile_recompute.h"

namespace shell {

// What the refresh after a profile change needs of the main window, its
// tables and the views beyond their shared interfaces.
class ProfileChangeHost {
 public:
  virtual ~ProfileChangeHost() = default;
  // The connection texts of the current profile on the desktop.
  virtual void ShowProfileConnection() = 0;
  virtual void RebuildSheetCaptions() = 0;
  // The excavation table Wykopy filtered again for the new profile.
  virtual void FilterTrenches() = 0;
  // The profile view's route range RGTrasa, and its start and end point
  // lists CmBoxPZ1, CmBoxPZ2 cleared.
  virtual int ProfileRangeItem() = 0;
  virtual void ClearProfileRangePoints() = 0;
  virtual bool ViewVisible(database::PreviewWindow view) = 0;
  // The profile view's paint box repainted (its drawing kept).
  virtual void RepaintProfilePaintBox() = 0;
  // CONFIG.DB posted when it is being edited.
  virtual void PostConfigIfEditing() = 0;
  // The descriptions table Opisy re-read.
  virtual void RefreshDescriptionsTable() = 0;
  // The help overlay, when it exists, refreshed for the current sheet; the
  // host keeps this from nesting.
  virtual void RefreshHelpOverlay() = 0;
};

struct ProfileChangeContext {
  database::TDP& dp;
  db::Dataset& profile;  // the user's profile table (TDM.Profile)
  std::int32_t& currentProjectNumber;
  database::StatusHint& hint;
  database::FormsProfileChange& forms;
  database::ViewsProfileChange& views;
  database::ViewRegeneration& regeneration;
  ProfileChangeHost& host;
};

// The forms, the work cursors, the captions and the views follow the
// current profile.
void RefreshAfterProfileChange(ProfileChangeContext& ctx);

// An empty hook before every profile change.
inline void BeforeProfileChange() {}

// What the project change needs beyond the shared interfaces.
class ProjectChangeHost {
 public:
  virtual ~ProjectChangeHost() = default;
  // The drawing-configuration tables CfgDwg1, CfgDwg2 filtered to the
  // current project, then the configuration loaded from them.
  virtual void FilterDrawingConfigTables() = 0;
  virtual void LoadDrawingConfig() = 0;
  // The profile the current project remembers made current.
  virtual void RestoreCurrentProfile() = 0;
  virtual void RefreshMainHeader() = 0;
  virtual void HideStartupStatus() = 0;
};

struct ProjectChangeContext {
  database::MainWindowState& state;
  database::TDP& dp;
  db::Dataset& projekty;  // the user's project table (TDM.Projekty)
  const database::DrawingConfig& drawingConfig;
  database::SettingsSheets& sheets;
  database::ListingsForm& listings;
  computation::FlaggedObjectRelocation& relocation;
  ProjectChangeHost& host;
  ProfileChangeContext& profileChange;
};

// After the current project changed (and after a project was added or
// deleted).
void ApplyProjectChange(ProjectChangeContext& ctx);

// The objects whose type begins with "!" placed again in every profile of
// the work project; the work profile back on the current one.
void RelocateFlaggedObjectsAll(database::TDP& dp, computation::FlaggedObjectRelocation& relocation);

// The record numbers ("Nr") of the current rows of Trasa, Wykopy, Obiekty,
// Odwierty and Warstwy, kept across a restore point.
struct RememberedRows {
  std::int32_t trasa = 0, wykopy = 0, obiekty = 0, odwierty = 0, warstwy = 0;
};
struct RowTables {
  db::Dataset &trasa, &wykopy, &obiekty, &odwierty, &warstwy;
};
RememberedRows RememberRowsByNr(RowTables tables);
// After the working tables were replaced by a restore point: the profile
// scope of the work cursors back on the whole project, then each table
// whose remembered number is above 0 onto the first row with that number
// (at its end when none has it).
void RefindRowsByNr(database::TDP& dp, RowTables tables, const RememberedRows& rows);

// The moves of the navigators and the function keys.
enum class TableMove : std::uint8_t { First, Prior, Next, Last };

struct NavigationContext {
  RecomputeContext& recompute;
  ProfileChangeContext& profileChange;
  db::Dataset& projekty;  // the user's project table (TDM.Projekty)
};

// F5, F6, F7, F8: nothing at the beginning (First, Prior) or the end (Next,
// Last) of the profile table. Otherwise the profile left is recomputed when
// it awaits that, the table moves, and the forms and views follow only when
// the move reached a profile further in that direction.
void MoveProfile(NavigationContext& ctx, TableMove move);
// Ctrl+F5 .. Ctrl+F8: the profile left is recomputed when it awaits that,
// then the project table moves unless it is at that end already. The project
// change itself follows from the table's data change.
void MoveProject(NavigationContext& ctx, TableMove move);

// The navigators, after their button has moved the table: the projects
// navigator recomputes the current profile when the status asks for it; the
// profiles navigator does so and then refreshes the forms and views.
void ProjectNavigatorClick(NavigationContext& ctx);
void ProfileNavigatorClick(NavigationContext& ctx);

}  // namespace shell
