#pragma once
// The wait notice and the status hint of the application as a drawing run
// reports to them: the notices are made after the windows, so each call goes
// to whatever the application holds at the time, or nowhere.

#include <string_view>

#include "database/services/status_hint.h"
#include "database/services/status_hint_title.h"
#include "database/services/wait_notice.h"
#include "windows/window_context.h"

namespace views {

class ApplicationNotices : public database::WaitNotice,
                           public database::StatusHint,
                           public database::StatusHintTitle {
 public:
  explicit ApplicationNotices(windows::WindowContext& app) : app_(app) {}
  void ShowWaitNotice(std::string_view heading, std::string_view line2, std::string_view line3) override {
    if (app_.waitNotice) app_.waitNotice->ShowWaitNotice(heading, line2, line3);
  }
  void CloseWaitNotice() override {
    if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
  }
  void ShowStatusHint(database::HintKind kind, std::string_view text) override {
    if (app_.statusHint) app_.statusHint->ShowStatusHint(kind, text);
  }
  void HideStatusHint() override {
    if (app_.statusHint) app_.statusHint->HideStatusHint();
  }
  void SetStatusHintTitle(std::string_view title) override {
    if (auto* titled = dynamic_cast<database::StatusHintTitle*>(app_.statusHint)) titled->SetStatusHintTitle(title);
  }

 private:
  windows::WindowContext& app_;
};

}  // namespace views
