#pragma once
// What the drawing output asks of the windows above it. The shell
// implements these; tests implement them with recorders.

#include <optional>
#include <string>

namespace output {

// Kinds of the hint balloon: " Podpowiedź:", " Wskazówka:", " Komunikat:",
// " Ostrzeżenie:".
enum class HintKind : int { Tip = 1, Advice = 2, Notice = 3, Warning = 4 };

// The status hint (shown only when its kind is switched on; never waits).
class StatusHint {
 public:
  virtual ~StatusHint() = default;
  virtual void showStatusHint(HintKind kind, const std::string& text) = 0;
};

// What opening the output file needs when the file cannot be created.
class OutputFileDialogs {
 public:
  virtual ~OutputFileDialogs() = default;
  // The modal message with one "&Ok" button; with `log` it is first appended
  // to the message log.
  virtual void showMessageBox(const std::string& caption, const std::string& line1,
                              const std::string& line2, bool log) = 0;
  virtual void closeWaitNotice() = 0;
  // The save dialog for DXF files (filter "DXF|*.DXF") in `folder` with
  // `proposed` preset; empty when cancelled.
  virtual std::optional<std::string> chooseDxfFileName(const std::string& folder,
                                                       const std::string& proposed) = 0;
};

}  // namespace output
