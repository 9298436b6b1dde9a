#pragma once
// The message and question dialogs of the running program. Each request gets
// a window of its own and its own answer. A request that arrives while a
// dialog is open (from a timer, from the exception handler) pushes the open
// one aside with its escape answer, then shows itself and waits.

#include <QPointer>
#include <functional>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "shell/message_log.h"
#include "shell/ui/notice_host.h"
#include "shell/ui/question_dialog.h"

namespace shell {

class QtMessageService : public database::MessageService {
 public:
  // `state` receives every answer in DialogAnswer; `waitNoticeUp` tells
  // whether a wait notice shows (the dialog then stands higher).
  QtMessageService(MessageLogs& logs, database::MainWindowState& state, NoticeHost host,
                   std::function<bool()> waitNoticeUp);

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

  // The dialog on screen now (the innermost one); null while none is open.
  QuestionDialog* openDialog() const { return open_; }

 private:
  database::DialogAnswer run(QuestionKind kind, std::string_view caption,
                             std::string_view line1, std::string_view line2);
  void place(QuestionDialog& dialog) const;

  MessageLogs& logs_;
  database::MainWindowState& state_;
  NoticeHost host_;
  std::function<bool()> waitNoticeUp_;
  QPointer<QuestionDialog> open_;
};

}  // namespace shell
