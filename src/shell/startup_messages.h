#pragma once
// What the start-up has to tell the user before any form of the program
// exists. The shell's windows implement it with message boxes; tests record.

#include <string>

namespace shell {

class StartupMessages {
 public:
  virtual ~StartupMessages() = default;
  // A warning of the program's message dialog: caption and one line.
  virtual void ShowWarning(const std::string& caption, const std::string& line) = 0;
  // The program's message dialog with two lines.
  virtual void ShowMessage(const std::string& caption, const std::string& line1, const std::string& line2) = 0;
  // The plain system message box with an OK button; no program dialog can
  // be made yet.
  virtual void ShowPlainMessage(const std::string& text, const std::string& caption) = 0;
};

}  // namespace shell
