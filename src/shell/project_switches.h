#pragma once
// The project switches of the desktop: the network kind, the flow, the
// level reference, the precision, the route model and the cross-section
// kept in the current project's row, and the depth interpretation, the
// terrain binding, the slope display and the description mode packed into
// the project's option words 11 and 14. A change is written at once and the
// profiles are recomputed or the profile drawn again as each switch needs;
// the window only reads its controls and calls the handler of the control.

#include <cstdint>
#include <string_view>

namespace db {
class Dataset;
}
namespace database {
class TDM;
class TDP;
class MessageService;
class StatusHint;
class ViewRegeneration;
struct DrawingConfig;
struct MainWindowState;
}  // namespace database
namespace settings {
struct ProjectSwitchControls;
}

namespace shell {

namespace switch_text {
inline constexpr const char* NeedsConfiguration = "Przełącznik aktywny po włączeniu opcji \"Konfiguracja\"";
inline constexpr const char* KindCaption = "Uwaga !";
inline constexpr const char* KindLine1 = "Zmiana danych konfiguracyjnych projektu nr: ";
inline constexpr const char* KindLine2 = "Przywrócone zostaną wartości domyślne wybranego zestawu.";
inline constexpr const char* SlopeComputed =
    "Spadek na profilu jest wyliczony na podstawie wyświetlonych rzędnych odcinka (nie dotyczy spadków "
    "określonych przez użytkownika)";
inline constexpr const char* SlopeFromData =
    "Spadek na profilu jest pobrany z danych projektu (nie jest zgodny z obliczeniami na podstawie "
    "wyświetlonych rzędnych odcinka)";
inline constexpr const char* SewerNodeType = "Studnia";
}  // namespace switch_text

// The switches kept in the project row, as items of their controls.
struct ProjectRowItems {
  int CmBoxConfig = 0;      // "N8": 1, 2, 3 that item, anything else 0
  int CmBoxSpadek = 0;      // "N7"
  int CmBoxSiec = 0;        // "N13"
  int CmBoxObliczenia = 0;  // "N14"
  int RGModel = 0;          // "N6"
  int RGPrzekr = 0;         // "N5"
  bool operator==(const ProjectRowItems&) const = default;
};
// The items the current record of `projekty` selects (below 1 item 0, else
// item 1; the network kind by its number).
ProjectRowItems ProjectRowItemsOf(db::Dataset& projekty);

// The switches of the project row.
enum class RowSwitch : std::uint8_t { CmBoxSpadek, CmBoxSiec, CmBoxObliczenia, RGModel, RGPrzekr };

// What a change asks of the program beyond the tables.
class ProjectSwitchHost {
 public:
  virtual ~ProjectSwitchHost() = default;
  virtual void RefreshMainHeader() = 0;
  virtual void RecomputeAfterSettingChange() = 0;
  // The current profile's connection texts on the desktop.
  virtual void ShowProfileConnection() = 0;
  // The route model applied to the route sheet.
  virtual void ApplyRouteModel() = 0;
  // The option controls of the main window, the geology and segments
  // sheets and the plan view loaded from the option words.
  virtual void LoadOptionControls() = 0;
  // The switches of the project row shown again.
  virtual void ShowProjectSwitches() = 0;
  // The window's focused control given up, so that the next arrow key does
  // not turn the switch just changed.
  virtual void ClearActiveControl() = 0;
};

struct ProjectSwitchContext {
  database::MainWindowState& state;
  database::TDM& dm;
  database::TDP& dp;
  database::DrawingConfig& config;
  database::MessageService& messages;
  database::StatusHint& hint;
  database::ViewRegeneration& views;
  ProjectSwitchHost& host;
};

// A switch of the project row turned to `item`.
void RowSwitchChanged(ProjectSwitchContext& ctx, RowSwitch which, int item);

// `StoreProjectOptionWord`: word 11 packed from `controls` (bit value 1 as
// the current word has it: the profile view's check box stores it itself),
// word 14 from RG1401; posted to the project's drawing-configuration row.
void StoreProjectOptionWord(ProjectSwitchContext& ctx, int row, const settings::ProjectSwitchControls& controls);

// A switch of option word 11 or 14 by its control name ("CmBoxZg",
// "CmBoxTeren", "CmBoxSp", "CB1103", "CB1120Sp", "RG1104", "CB1106",
// "CB1107", "RG1401"); `controls` as they are after the change. RG1401 is
// taken only while `configurationOn` ("Konfiguracja" checked); false when
// the change was refused, so the control goes back to the stored word.
bool OptionSwitchChanged(ProjectSwitchContext& ctx, std::string_view control,
                         const settings::ProjectSwitchControls& controls, bool configurationOn);

// The network kind turned to `item` (0 sewer, 1 water, 2 heating, 3 gas):
// after the question the project takes the defaults of that kind, its flow
// and level reference, and its drawing configuration anew. False when the
// user answered "Nie" (the list goes back to the project's kind).
bool NetworkKindChanged(ProjectSwitchContext& ctx, int item);

// The enabling of the switches that need "Konfiguracja".
struct SwitchAvailability {
  bool configurationSwitches = false;  // CmBoxConfig, CmBoxSpadek, CmBoxSiec, RG1401
  bool precision = false;              // CmBoxObliczenia
};
SwitchAvailability SwitchAvailabilityOf(bool projectExists, bool configurationOn);

}  // namespace shell
