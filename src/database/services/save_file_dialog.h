#pragma once
// The save dialog of project files ("*.db"), as the file layer asks it. The
// shell shows a file dialog; tests answer from a script.

#include <optional>
#include <string>

namespace database {

struct SaveFileRequest {
  std::string title;     // "Zapisanie tematu", ...
  std::string folder;    // where the dialog starts
  std::string fileName;  // offered name ("" offers none)
  bool operator==(const SaveFileRequest&) const = default;
};

class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // The chosen file (full path, ".db" added when the name has no extension),
  // or nullopt when the dialog was cancelled. The dialog does not ask about
  // an existing file: the caller does.
  virtual std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) = 0;
};

}  // namespace database
