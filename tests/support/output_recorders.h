#pragma once
// Recorders of the interfaces the drawing output asks of the shell.

#include <optional>
#include <string>
#include <vector>

#include "output/output_services.h"

namespace test_support {

class HintRecorder : public output::StatusHint {
 public:
  struct Hint {
    output::HintKind kind;
    std::string text;
  };
  void showStatusHint(output::HintKind kind, const std::string& text) override {
    hints.push_back({kind, text});
  }
  std::vector<Hint> hints;
};

class OutputDialogRecorder : public output::OutputFileDialogs {
 public:
  struct Message {
    std::string caption, line1, line2;
    bool log;
  };
  void showMessageBox(const std::string& caption, const std::string& line1, const std::string& line2,
                      bool log) override {
    messages.push_back({caption, line1, line2, log});
  }
  void closeWaitNotice() override { ++waitNoticeClosed; }
  std::optional<std::string> chooseDxfFileName(const std::string& folder,
                                               const std::string& proposed) override {
    dialogs.push_back(folder + "|" + proposed);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  std::vector<Message> messages;
  int waitNoticeClosed = 0;
  std::vector<std::string> dialogs;
  std::vector<std::optional<std::string>> answers;  // scripted dialog results
};

}  // namespace test_support
