#pragma once
// The save dialog of project files: a file dialog for "*.db" files that adds
// ".db" to a name typed without extension and leaves the question about an
// existing file to the caller.

#include <QWidget>

#include "database/services/save_file_dialog.h"

namespace shell {

class QtSaveFileDialog : public database::SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> ChooseSaveFile(const database::SaveFileRequest& request) override;

  // The name the dialog returns for what the user typed.
  static std::string WithProjectExtension(const std::string& path);

 private:
  QWidget* parent_;
};

}  // namespace shell
