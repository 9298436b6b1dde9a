#pragma once
// The save dialog of DXF drawing files that the output driver offers when
// the proposed file cannot be made.

#include <QWidget>

#include "output/output_services.h"

namespace shell {

class QtDxfSaveDialog : public output::DxfSaveDialog {
 public:
  explicit QtDxfSaveDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> chooseDxfFileName(const std::string& folder, const std::string& proposed) override;

 private:
  QWidget* parent_;
};

}  // namespace shell
