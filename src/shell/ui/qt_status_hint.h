#pragma once
// The status hint of the running program: a strip at the top of the active
// sheet (below the main window's bar on the open desktop, near the bottom of
// a preview's drawing pane) with the kind word and the text; on a low
// drawing pane, one line at its bottom edge. It goes away by itself after 7
// seconds, or almost at once when the pointer touches the kind word.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "database/services/status_hint.h"
#include "database/services/status_hint_title.h"
#include "shell/notice_rules.h"
#include "shell/shell_timers.h"
#include "shell/ui/notice_host.h"

#include <QFrame>
#include <QLabel>

namespace shell {

class QtStatusHint : public QObject, public database::StatusHint, public database::StatusHintTitle {
  Q_OBJECT

 public:
  // `timer` is the main window's TimerHint, whose handler ends in
  // TimerHintTick; without one the hint runs a timer of its own.
  explicit QtStatusHint(NoticeHost host, QObject* parent = nullptr, ShellTimer* timer = nullptr);
  ~QtStatusHint() override;

  void ShowStatusHint(database::HintKind kind, std::string_view text) override;
  void HideStatusHint() override;
  void SetStatusHintTitle(std::string_view title) override;

  // Keeps the strip that is up for one more period after the current one.
  void KeepOneMorePeriod() { lifetime_.keepOneMorePeriod(); }

  // The main window's hint timer fired (connected to the timer; callable by tests).
  void TimerHintTick();

  QFrame* strip() const { return strip_; }
  QLabel* captionLabel() const { return caption_; }
  QLabel* textLabel() const { return text_; }
  const ShellTimer& timer() const { return *timer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void removeStrip();

  NoticeHost host_;
  HintLifetime lifetime_;
  std::unique_ptr<ShellTimer> ownTimer_;
  ShellTimer* timer_;
  QPointer<QFrame> strip_;
  QPointer<QLabel> caption_;
  QPointer<QLabel> text_;
};

}  // namespace shell
