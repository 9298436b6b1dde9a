#pragma once
// The environment panels without their widgets: the workstation panel
// (status hints, autosave, skipping the last file, previous versions), the
// form-layout panel (sheet placement, access rule, form sizes, the
// synchronised arrangement) and the about panel. Their controls edit the one
// row of "CONFIG.DB" directly; what a control writes, and what follows a
// change, is decided here.

#include <cstdint>
#include <optional>
#include <string>

#include "database/tables_config.h"
#include "shell/notice_rules.h"

namespace shell {

class Application;
class MainForm;

namespace panel_text {
inline constexpr const char* LayoutSaved = "Położenie aktywnych formularzy zostało zapamiętane.";
}  // namespace panel_text

// A check box bound to an integer field: the value it stores checked and
// unchecked. It shows checked exactly while the field holds `checked`.
struct ConfigSwitch {
  database::ConfigInt field;
  std::int32_t checked, unchecked;
};

namespace panel_switch {
inline constexpr ConfigSwitch Suggestions{database::cfg::hintKind(1), 1, 0};
inline constexpr ConfigSwitch Tips{database::cfg::hintKind(2), 1, 0};
inline constexpr ConfigSwitch Notices{database::cfg::hintKind(3), 1, 0};
inline constexpr ConfigSwitch Warnings{database::cfg::hintKind(4), 1, 0};
// "W5" 2: the last file is not read at start-up.
inline constexpr ConfigSwitch SkipLastFile{database::cfg::StartMode, 2, 1};
inline constexpr ConfigSwitch KeepPreviousVersion{database::cfg::KeepPreviousVersion, 1, 0};
inline constexpr ConfigSwitch RestorePreviousSession{database::cfg::RestorePreviousSession, 1, 0};
}  // namespace panel_switch

bool SwitchChecked(const database::ConfigSettings& settings, const ConfigSwitch& s);
// Written into the row's pending edit; the panel posts it when it closes.
void WriteSwitch(database::ConfigSettings& settings, const ConfigSwitch& s, bool checked);

// A radio group bound to an integer field whose item i stores i: the item
// the field selects, -1 when it holds none of the `count` items.
int RadioItem(const database::ConfigSettings& settings, database::ConfigInt field, int count);
void WriteRadioItem(database::ConfigSettings& settings, database::ConfigInt field, int item);

// The autosave interval in minutes from the box: empty is 0, and the value
// is kept within 0..60.
std::int32_t AutosaveMinutesFrom(std::optional<std::int32_t> typed);

// What the form-layout panel shows of the switch's effect.
class LayoutPanelView {
 public:
  virtual ~LayoutPanelView() = default;
  // The seven placement groups and the two size groups together.
  virtual void EnableLayoutGroups(bool enabled) = 0;
};

class EnvironmentPanelCommands {
 public:
  EnvironmentPanelCommands(Application& app, MainForm& form) : app_(app), form_(form) {}

  // --- workstation panel ---------------------------------------------------
  // "W1" as the autosave box shows it.
  std::int32_t AutosaveMinutes() const;
  // The box changed: unless bulk work holds the busy flag, "W1" takes the
  // box's value kept within 0..60 and is posted; then the main window's
  // autosave timer follows "W1" (off at 0, else every "W1" minutes). Returns
  // whether "Zapis do pliku:" is enabled.
  bool AutosaveChanged(std::optional<std::int32_t> typed);
  // "Podpowiedzi": the program's tooltips shown exactly while it is checked.
  void SuggestionsClicked(bool checked);

  // --- form-layout panel ---------------------------------------------------
  // "T1" = 1: the arrangement box checked when the panel shows.
  bool SynchroniseChecked() const;
  // The arrangement box clicked: the groups follow it; unless the opening
  // command holds the busy flag, the layout is saved (with the sheets'
  // places while the arrangement was free), "T1" stored, every sheet closed
  // and the layout restored, which reopens the sheets that were open.
  void SynchroniseClicked(bool checked, LayoutPanelView& view);
  // "Odtwarzanie ustawień z poprzedniej sesji" clicked: checked stores
  // "T10" = 1 at once.
  void RestoreSessionClicked(bool checked, bool synchronised, LayoutPanelView& view);
  // "Zapisz": the sheets' places remembered, and the notice says so.
  void SaveLayoutClicked();

  // Every panel's close: a pending edit of the row is posted.
  void PostPendingEdits();

 private:
  database::ConfigSettings* settings() const;

  Application& app_;
  MainForm& form_;
};

// The about panel's filled lines.
struct AboutTexts {
  std::string title, versionTag, release;
};
AboutTexts AboutPanelTexts(const Application& app);

// The maker's web site: the server the version check asks ("Txt6"), without
// blanks and a closing "/"; empty while none is set.
std::string MakerSiteAddress(const Application& app);

// The panels hang under the main window's bar, `offset` pixels from its
// left edge.
PanelPlace EnvironmentPanelPlace(int offset, int mainLeft, int mainTop, int barHeight);

}  // namespace shell
