#pragma once
// The profile sheet generator: which profiles a profile drawing shows, in
// which order, where each one goes on the sheets (horizontal factor,
// comparison level, direction, chainage base, column and row of the sheet
// grid), the profile routines called for each in a fixed order, the sheet
// frames and the length of the drawing. The same run draws the preview of
// the profile view and the profile CAD file.

#include <cstdint>
#include <string>

#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"
#include "database/work_cursors.h"
#include "generators/profile_context.h"
#include "generators/profile_drawing_state.h"
#include "output/drawing_rounding.h"
#include "output/drawing_view.h"

namespace generators {

// The drawing controls of the profile view that a generation reads.
struct ProfileViewChoice {
  // "Profil" 0: the current profile; "Odgał." 1: its branches (or
  // connections); "Projekt" 2: every profile of the project.
  std::int32_t scope = 0;             // RGTrasa
  bool fromCurrent = false;           // CBBiezacy "Rysuj od bieżącego"
  bool exactRange = false;            // CBPZ "Dokładnie"
  std::string rangeFirst, rangeLast;  // CmBoxPZ1/2: point names, or version bounds when scope > 0
  std::int32_t plotBoundary = 0;      // RGGranica: 0 "Całość", 1 "do gr. dz.", 2 "od gr. dz."
  bool variant = false;               // CBTrasa "Wariantowo", checked and enabled
  std::int32_t perRow = 0;            // SNrKol: profiles per row, 0 = one unbroken row
  std::int32_t rowsPerSheet = 1;      // SNrRow: 1..3
  bool reportLength = false;          // CBInfo "Długość ramki"
};

// What a generation asks of the program around it.
class ProfileGenerationHost {
 public:
  virtual ~ProfileGenerationHost() = default;
  // The description labels of the project's description mode.
  virtual void InitDescriptionLabels() = 0;
  // The vertical description records of the work profile, rebuilt.
  virtual void RebuildVerticalDescriptions() = 0;
  // Posts the main module's project record when it is being edited.
  virtual void PostPendingProjectEdit() = 0;
  // The profile view is the active window (its hint balloon then goes).
  virtual bool ProfileViewActive() = 0;
};

// One profile drawing run: the view and its store, the drawing state, the
// work cursors and the view's choice.
struct ProfileSheetRun {
  ProfileSheetRun(output::DrawingView& view, ProfileDrawingState& state, database::TDP& cursors,
                  database::WaitNotice& wait, database::StatusHint& hints, ProfileGenerationHost& host)
      : view(view), state(state), cursors(cursors), wait(wait), hints(hints), host(host),
        rounding(view.output().options.optionFlags[1]) {}

  output::DrawingView& view;
  ProfileDrawingState& state;
  database::TDP& cursors;
  database::WaitNotice& wait;
  database::StatusHint& hints;
  ProfileGenerationHost& host;
  ProfileViewChoice choice;
  // What the profile routines print or read of the program around them
  // (version, user, file name, geodetic axes); every profile gets it.
  ProfileShellInfo shell;
  output::OptionWordRounding rounding;

  // What the last run chose: the information text ("wszystkie profile",
  // "Profile: 1-5", ...) and the number of profiles drawn.
  std::string information;
  std::int32_t drawnProfiles = 0;
};

// One generation into the preview store of the view (drawing `drawing`,
// 0 for the profile view) or into the open output file. Leaves the work
// cursors on the project and profile they stood on.
void GenerateProfileDrawing(ProfileSheetRun& run, output::DrawTarget target, std::int32_t drawing);

// Draws the work profile (ProfilePom) as the ordinal-th profile of the run;
// with `full` clear the fittings, crossings, elements and boreholes are left
// out.
void DrawProfileColumn(ProfileSheetRun& run, output::DrawTarget target, bool full, std::int32_t drawing,
                       std::int32_t ordinal);

// The drawing options as the profile routines read them, taken from the
// loaded drawing configuration (option words, values, distances and the
// table rows' switches and heights).
void SyncDrawingOptions(output::DrawingOutput& out);

// The profile view's factors from the work project: vertical Y / 1000 and
// horizontal X / 1000, 0.1 for a scale below 1.
void UpdateProfileDrawingScale(output::DrawingView& view, database::TDP& cursors);

// --- regeneration of the profile preview --------------------------------

// What the regeneration asks of the profile view window.
class ProfilePreviewHost {
 public:
  virtual ~ProfilePreviewHost() = default;
  virtual bool RegenerationSuspended() = 0;          // bulk edits hold regenerations
  virtual bool DescriptionsFormExists() = 0;         // TFormOpisy
  virtual bool DrawingPanelShown() = 0;              // PanelAll
  virtual bool WaitNoticeShown() = 0;                // one is up on the main window
  virtual void RefreshSheetCaptions() = 0;
  virtual void ComputeExtents(bool refitX, bool refitY) = 0;
  virtual void RepaintProfileView() = 0;             // PB01 and Image1
};

struct ProfilePreview {
  bool regenerationPending = false;
};

// Regenerates the profile preview: marks it pending, and unless the
// regeneration is held or the panel is hidden sizes the store, draws, and
// refits and repaints the view.
void RegenerateProfileView(ProfileSheetRun& run, ProfilePreview& preview, ProfilePreviewHost& host, bool refitX,
                           bool refitY);

}  // namespace generators
