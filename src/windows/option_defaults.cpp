/*
 * Copies option rows between a set of defaults and the current project, in either direction.
 * Restoring and saving both ask first and then run the same row copy once per range; only
 * restoring goes on to reload the configuration and refresh what depends on it. The two datasets
 * are stepped together with no key compared, so a differing row order would put values in the
 * wrong rows.
 */
#include "windows/option_defaults.h"

#include <initializer_list>

#include "platform/db/dataset.h"

namespace windows {

namespace {

constexpr int kLastRow = 28;
constexpr int kLastDistanceRow = 10;

void copyField(db::Dataset& from, db::Dataset& to, const char* name) {
  to.field(name).setValue(from.field(name).value());
}

}  // namespace

void CopyDefaultOptions(db::Dataset& defaults, db::Dataset& project, DefaultsDirection direction,
                        std::string_view sectionText, OptionRowRange rows) {
  db::Dataset& from = direction == DefaultsDirection::IntoProject ? defaults : project;
  db::Dataset& to = direction == DefaultsDirection::IntoProject ? project : defaults;
  const bool distances = sectionText == section::Parameters;
  // Both sets from their header row to row 1.
  defaults.first();
  project.first();
  defaults.next();
  project.next();
  for (int row = 1; row <= kLastRow && !defaults.eof() && !project.eof(); ++row) {
    // With "PARAMETRY" and the range 13..19, rows 1 to 10 receive N12, rows 13 to 19 receive N7
    // and N17, and the others are passed over without an edit.
    const bool distance = distances && row <= kLastDistanceRow;
    const bool inRange = row >= rows.first && row <= rows.last;
    if (distance || inRange) {
      to.edit();
      if (distance) copyField(from, to, "N12");
      if (inRange && row > kLastDistanceRow) {
        copyField(from, to, "N7");
        copyField(from, to, "N17");
      }
      to.post();
    }
    defaults.next();
    project.next();
  }
}

void RestoreDefaultOptions(OptionDefaultsHost& host, std::string_view sectionText,
                           std::initializer_list<OptionRowRange> ranges) {
  const std::string text(sectionText);
  if (!host.ConfirmConfigDefaults(true, text)) return;
  for (const OptionRowRange& r : ranges)
    CopyDefaultOptions(host.DefaultRows(), host.ProjectRows(), DefaultsDirection::IntoProject, sectionText, r);
  // The arrays are reloaded before the controls, which are loaded from them; otherwise the window
  // would show the values from before the copy.
  host.ReloadDrawingConfig();
  host.LoadSectionControls(sectionText);
  host.RegenerateAfterRestore(sectionText);
  host.ReportConfigDefaults(true, text);
}

void SaveDefaultOptions(OptionDefaultsHost& host, std::string_view sectionText,
                        std::initializer_list<OptionRowRange> ranges) {
  const std::string text(sectionText);
  if (!host.ConfirmConfigDefaults(false, text)) return;
  for (const OptionRowRange& r : ranges)
    CopyDefaultOptions(host.DefaultRows(), host.ProjectRows(), DefaultsDirection::IntoDefaults, sectionText, r);
  host.ReportConfigDefaults(false, text);
}

}  // namespace windows
