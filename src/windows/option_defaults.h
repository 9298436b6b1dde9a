#pragma once
// The defaults of the drawing options: each network kind has its 29 rows in
// "CONFIG1.DB", and a settings window copies a section of the options from
// them into the current project (restore) or back (save). The rows of the
// two sets are matched by position, the n-th after each set's header.

#include <initializer_list>
#include <string>
#include <string_view>

namespace db {
class Dataset;
}

namespace windows {

// The section texts the confirmation and the report name.
namespace section {
inline constexpr std::string_view Parameters = "PARAMETRY";
inline constexpr std::string_view Descriptions = "OPISY";
inline constexpr std::string_view Plan = "PLAN";
}  // namespace section

// Rows first..last of a section.
struct OptionRowRange {
  int first;
  int last;
};

// The rows the buttons of the windows copy.
inline constexpr OptionRowRange kPlanRows{25, 26};
inline constexpr OptionRowRange kProjectSwitchRows{11, 11};
inline constexpr OptionRowRange kDrawingParameterRows{13, 19};
inline constexpr OptionRowRange kDrawingParameterSaveRows{11, 12};

enum class DefaultsDirection { IntoProject, IntoDefaults };

// Copies, for the rows 1..28 of the two sets: with the section
// "PARAMETRY", the frame distance ("N12") of rows 1..10; within the range,
// the word ("N7") and value ("N17") of the rows above 10. `defaults` holds
// the rows of one network kind (filtered), `project` the current project's
// rows (CfgDwgAll); both start at their header row. A set that ends early
// ends the copy.
void CopyDefaultOptions(db::Dataset& defaults, db::Dataset& project, DefaultsDirection direction,
                        std::string_view sectionText, OptionRowRange rows);

// What a restore or save asks of the program around the copy.
class OptionDefaultsHost {
 public:
  virtual ~OptionDefaultsHost() = default;
  // `ConfirmConfigDefaults`: false when the user declines.
  virtual bool ConfirmConfigDefaults(bool take, const std::string& sectionText) = 0;
  // `ReportConfigDefaults`: the status hint, and a restored project marked
  // modified.
  virtual void ReportConfigDefaults(bool taken, const std::string& sectionText) = 0;
  // The rows of the current network kind (CfgDwgAdm filtered on it) and of
  // the current project (CfgDwgAll).
  virtual db::Dataset& DefaultRows() = 0;
  virtual db::Dataset& ProjectRows() = 0;
  // After a restore: the arrays reloaded (`LoadDrawingConfig`), the
  // controls of the section's window loaded from them, the previews
  // regenerated.
  virtual void ReloadDrawingConfig() = 0;
  virtual void LoadSectionControls(std::string_view sectionText) = 0;
  virtual void RegenerateAfterRestore(std::string_view sectionText) = 0;
};

// `RestoreDefaultOptions` and `SaveDefaultOptions` for a button that copies
// one or more ranges of a section: nothing without the confirmation; the
// ranges are copied in turn; a restore then reloads and regenerates; the
// report closes both.
void RestoreDefaultOptions(OptionDefaultsHost& host, std::string_view sectionText,
                           std::initializer_list<OptionRowRange> ranges);
void SaveDefaultOptions(OptionDefaultsHost& host, std::string_view sectionText,
                        std::initializer_list<OptionRowRange> ranges);

}  // namespace windows
