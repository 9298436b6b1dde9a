#pragma once
// Stand-in for the shell's dialogs, wait notice and status hint in tests.
// It records every call with its texts, answers questions from a script and
// keeps what the wait notice would show. The recorded texts are the oracles:
//
//   support::MessageRecorder ui;
//   ui.answerNext(database::DialogAnswer::No);
//   deleteProject(app, ui);                        // asks "Usunąć projekt…?"
//   EXPECT_EQ(ui.questions().at(0).caption, "Uwaga !");
//
// A question without a scripted answer fails the test and answers as Esc
// would (No, or Cancel where offered), unless answerAllWith() set a default.

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"

namespace support {

enum class CallKind {
  Message,          // ShowMessageBox
  YesNo,            // AskYesNo
  YesNoCancel,      // AskYesNoCancel
  MessageLog,       // MessageLog
  ServiceLog,       // AppendServiceLog
  ShowWaitNotice,   // texts as passed, "-" included
  CloseWaitNotice,
  ShowStatusHint,   // text in line1, kind in hint
  HideStatusHint,
};

struct RecordedCall {
  CallKind kind;
  std::string caption;  // wait notice: its heading
  std::string line1;    // status hint: its text
  std::string line2;
  bool logged = false;  // ShowMessageBox with MessageLogging::Logged
  database::HintKind hint{};
  database::DialogAnswer answer{};  // dialogs only
};

void PrintTo(const RecordedCall& call, std::ostream* os);

class MessageRecorder : public database::MessageService,
                        public database::WaitNotice,
                        public database::StatusHint {
 public:
  // The script: answers of the next questions, in the order asked.
  void answerNext(database::DialogAnswer answer) { script_.push_back(answer); }
  // Answer of every question that finds the script empty.
  void answerAllWith(database::DialogAnswer answer) { fallback_ = answer; }
  // Scripted answers not used yet.
  std::size_t unusedAnswers() const { return script_.size(); }

  // Every call in order, and the dialogs alone (messages and questions).
  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<RecordedCall> dialogs() const;
  std::vector<RecordedCall> questions() const;
  std::vector<RecordedCall> callsOf(CallKind kind) const;
  void clear() { calls_.clear(); }

  // What the wait notice shows now; nullopt while none is up. A fresh notice
  // starts from "Uwaga", "Komunikat", "Proszę czekać...".
  struct WaitLines {
    std::string heading, line2, line3;
  };
  const std::optional<WaitLines>& waitNotice() const { return wait_; }

  // MessageService
  database::DialogAnswer ShowMessageBox(std::string_view caption, std::string_view line1,
                                        std::string_view line2,
                                        database::MessageLogging logging) override;
  database::DialogAnswer AskYesNo(std::string_view caption, std::string_view line1,
                                  std::string_view line2) override;
  database::DialogAnswer AskYesNoCancel(std::string_view caption, std::string_view line1,
                                        std::string_view line2) override;
  void MessageLog(std::string_view caption, std::string_view line1,
                  std::string_view line2) override;
  void AppendServiceLog(std::string_view caption, std::string_view line1,
                        std::string_view line2) override;
  // WaitNotice
  void ShowWaitNotice(std::string_view heading, std::string_view line2,
                      std::string_view line3) override;
  void CloseWaitNotice() override;
  // StatusHint
  void ShowStatusHint(database::HintKind kind, std::string_view text) override;
  void HideStatusHint() override;

 private:
  database::DialogAnswer ask(CallKind kind, std::string_view caption, std::string_view line1,
                             std::string_view line2);

  std::vector<RecordedCall> calls_;
  std::deque<database::DialogAnswer> script_;
  std::optional<database::DialogAnswer> fallback_;
  std::optional<WaitLines> wait_;
};

}  // namespace support
