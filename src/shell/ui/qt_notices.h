#pragma once
// The dialogs, the wait notice and the status hint of the running program,
// wired to each other (a question stands higher while the wait notice is up)
// and to the logs in the data folder. The application object owns one and
// hands its three interfaces to the routines of the lower libraries.

#include <filesystem>
#include <memory>
#include <string>

#include "database/main_window_state.h"
#include "shell/message_log.h"
#include "shell/ui/notice_host.h"
#include "shell/ui/qt_message_service.h"
#include "shell/ui/qt_status_hint.h"
#include "shell/ui/qt_wait_notice.h"

namespace shell {

class QtNotices {
 public:
  // `hintTimer`: the main window's TimerHint (null: the hint's own timer).
  QtNotices(const std::filesystem::path& dataFolder, database::MainWindowState& state,
            NoticeHost host, ShellTimer* hintTimer = nullptr)
      : logs_(dataFolder),
        wait_(host),
        hint_(host, nullptr, hintTimer),
        messages_(logs_, state, host, [this] { return wait_.isUp(); }) {
    // A log the program cannot keep is not lost without a word; the hint
    // logs nothing, so showing it cannot fail again.
    logs_.setFailureNotice(
        [this](const std::string& text) { hint_.ShowStatusHint(database::HintKind::Warning, text); });
  }

  database::MessageService& messages() { return messages_; }
  database::WaitNotice& waitNotice() { return wait_; }
  database::StatusHint& statusHint() { return hint_; }

  MessageLogs& logs() { return logs_; }
  QtWaitNotice& qtWaitNotice() { return wait_; }
  QtStatusHint& qtStatusHint() { return hint_; }
  QtMessageService& qtMessages() { return messages_; }

 private:
  MessageLogs logs_;
  QtWaitNotice wait_;
  QtStatusHint hint_;
  QtMessageService messages_;
};

}  // namespace shell
