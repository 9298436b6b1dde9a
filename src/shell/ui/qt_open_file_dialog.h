#pragma once
// The open dialog of project files: an existing "*.db" file, started on the
// file the topic last named (or on the projects folder).

#include <QWidget>

#include "database/services/open_file_services.h"

namespace shell {

class QtOpenFileDialog : public database::OpenFileDialog {
 public:
  explicit QtOpenFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  // The folder shown when no file is named.
  void setStartFolder(const std::string& folder) { startFolder_ = folder; }
  std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& fileName) override;

 private:
  QWidget* parent_;
  std::string startFolder_;
};

}  // namespace shell
