#pragma once
// Scripted stand-in for the DXF save dialog of the drawing output.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "output/output_services.h"

namespace support {

class DxfSaveDialogScript : public output::DxfSaveDialog {
 public:
  std::optional<std::string> chooseDxfFileName(const std::string& folder,
                                               const std::string& proposed) override {
    shown.push_back(folder + "|" + proposed);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<std::string>> answers;  // results in order; empty = cancel
  std::vector<std::string> shown;                  // folder + "|" + proposed name
};

}  // namespace support
