/*
 * Carries clicks on the configuration panels into the open configuration row and applies what
 * follows from them to the main window. Free functions translate between a control's state and a
 * stored integer; the command object adds the effects on the autosave timer, the tooltips and the
 * sheet layout. It reaches the row through settings(), which is null while the table is closed.
 * The handlers that store at once skip the write while the busy flag is set, and hold the flag
 * themselves while they post.
 */
#include "shell/environment_panels.h"

#include <cctype>

#include "database/main_window_state.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/program_names.h"
#include "shell/sheet_commands.h"
#include "shell/version_check.h"

namespace shell {

namespace cfg = database::cfg;

namespace {

constexpr std::int32_t kLongestAutosave = 60;
constexpr int kMinuteMs = 60000;
constexpr int kPanelsBelowBar = 22;

}  // namespace

// An unset field equals no value and so shows unchecked. For SkipLastFile only a stored 2 shows
// checked; 1 and 0 do not.
bool SwitchChecked(const database::ConfigSettings& settings, const ConfigSwitch& s) {
  return settings.integer(s.field) == s.checked;
}

void WriteSwitch(database::ConfigSettings& settings, const ConfigSwitch& s, bool checked) {
  settings.setInteger(s.field, checked ? s.checked : s.unchecked);
}

// With a count of 3, a stored 2 gives item 2, while 3, -1 or an unset field gives -1.
int RadioItem(const database::ConfigSettings& settings, database::ConfigInt field, int count) {
  const std::optional<std::int32_t> value = settings.integer(field);
  return value && *value >= 0 && *value < count ? *value : -1;
}

void WriteRadioItem(database::ConfigSettings& settings, database::ConfigInt field, int item) {
  settings.setInteger(field, item);
}

// An entry of 75 becomes 60 and -5 becomes 0.
std::int32_t AutosaveMinutesFrom(std::optional<std::int32_t> typed) {
  const std::int32_t minutes = typed.value_or(0);
  if (minutes > kLongestAutosave) return kLongestAutosave;
  return minutes < 0 ? 0 : minutes;
}

database::ConfigSettings* EnvironmentPanelCommands::settings() const {
  return app_.dmc && app_.dmc->Config.isOpen() ? &app_.dmc->settings() : nullptr;
}

std::int32_t EnvironmentPanelCommands::AutosaveMinutes() const {
  const database::ConfigSettings* s = settings();
  return s ? s->integerOr(cfg::AutosaveMinutes, 0) : 0;
}

bool EnvironmentPanelCommands::AutosaveChanged(std::optional<std::int32_t> typed) {
  database::ConfigSettings* s = settings();
  if (s && !app_.state.BusyFlag) {
    database::BusyScope busy(app_.state);
    // Another control's pending edit goes first, so that this post stores
    // the interval alone if anything fails.
    if (app_.dmc->Config.isEditing()) s->post();
    s->setInteger(cfg::AutosaveMinutes, AutosaveMinutesFrom(typed));
    s->post();
  }
  // Read back from the row, not from the box: when the write was skipped, the timer still follows
  // the stored interval.
  const std::int32_t minutes = AutosaveMinutes();
  ShellTimer& timer = form_.TimerAutoZTwo;
  if (minutes <= 0) {
    timer.SetEnabled(false);
  } else {
    // The longest interval the box can store, 60 minutes, gives 3600000 ms.
    timer.SetInterval(minutes * kMinuteMs);
    timer.SetEnabled(true);
  }
  app_.form.AutosaveWasRunning = timer.Enabled() ? 1 : 0;
  return minutes > 0;
}

void EnvironmentPanelCommands::SuggestionsClicked(bool checked) { form_.SetToolTipsEnabled(checked); }

bool EnvironmentPanelCommands::SynchroniseChecked() const {
  const database::ConfigSettings* s = settings();
  return s && s->integerOr(cfg::SynchroniseSheetPlacement, 0) == 1;
}

void EnvironmentPanelCommands::SynchroniseClicked(bool checked, LayoutPanelView& view) {
  // Done before the busy check, so the groups match the box even when nothing is stored.
  view.EnableLayoutGroups(checked);
  database::ConfigSettings* s = settings();
  if (app_.state.BusyFlag || !s) return;
  // As at the close of the program: the sheets' places are kept while they
  // stood where the user put them.
  const bool wasFree = s->integerOr(cfg::SynchroniseSheetPlacement, 0) == 0;
  // Has to come before the new value is written and the sheets are closed, since it records the
  // arrangement that the restore at the end brings back.
  if (form_.Sheets) form_.Sheets->SaveWindowLayout(wasFree);
  {
    database::BusyScope busy(app_.state);
    s->setInteger(cfg::SynchroniseSheetPlacement, checked ? 1 : 0);
    s->post();
  }
  if (!form_.Sheets) return;
  // The busy scope above has ended, so the flag it held does not cover the closing and reopening
  // of the sheets.
  form_.Sheets->CloseSheetsForAccess(0);
  form_.Sheets->RestoreWindowLayout(false);
}

void EnvironmentPanelCommands::RestoreSessionClicked(bool checked, bool synchronised, LayoutPanelView& view) {
  database::ConfigSettings* s = settings();
  if (app_.state.BusyFlag || !s) return;
  database::BusyScope busy(app_.state);
  // The groups follow the arrangement setting passed in, not the box that was clicked.
  view.EnableLayoutGroups(synchronised);
  if (!checked) return;
  s->setInteger(panel_switch::RestorePreviousSession.field, panel_switch::RestorePreviousSession.checked);
  s->post();
}

void EnvironmentPanelCommands::SaveLayoutClicked() {
  if (form_.Sheets) form_.Sheets->SaveWindowLayout(true);
  if (app_.statusHint) app_.statusHint->ShowStatusHint(database::HintKind::Notice, panel_text::LayoutSaved);
}

void EnvironmentPanelCommands::PostPendingEdits() {
  if (settings() && app_.dmc->Config.isEditing()) app_.dmc->settings().post();
}

AboutTexts AboutPanelTexts(const Application& app) {
  return {app.programTitle.empty() ? ProgramTitle() : app.programTitle, VersionTag(), kReleaseText};
}

std::string MakerSiteAddress(const Application& app) {
  if (!app.dmc || !app.dmc->Config.isOpen()) return {};
  std::string server = app.dmc->settings().text(kVersionServer);
  while (!server.empty() && (server.back() == ' ' || server.back() == '/')) server.pop_back();
  while (!server.empty() && server.front() == ' ') server.erase(server.begin());
  // Only a web address is handed to the desktop: the setting may live in a
  // folder others share, and a "file:" address there would have the desktop
  // open whatever they put at it.
  std::string scheme = server.substr(0, server.find(':'));
  // Folded only for the comparison; the address returned keeps its own case. Without a colon the
  // scheme is the whole text, which then fails the "://" test. The scheme is a prefix of the
  // address, so the position given to compare is never past its end.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if ((scheme != "http" && scheme != "https") || server.compare(scheme.size(), 3, "://") != 0) return {};
  return server;
}

// With a top of 20 and a bar 30 high the panel starts at 72; an offset of 100 from a left edge at
// 10 gives 110.
PanelPlace EnvironmentPanelPlace(int offset, int mainLeft, int mainTop, int barHeight) {
  return {mainLeft + offset, mainTop + barHeight + kPanelsBelowBar};
}

}  // namespace shell
