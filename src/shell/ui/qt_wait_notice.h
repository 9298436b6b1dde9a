#pragma once
// The wait notice of the running program: a panel drawn in the middle of the
// sheet the user works on, or a small borderless window below the main
// window's top when no sheet is active. Both may exist at once (a window
// shown over a dialog, a panel on a sheet); closing removes both.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

#include "database/services/wait_notice.h"
#include "shell/ui/notice_host.h"

#include <QFrame>
#include <QLabel>

namespace shell {

// The window form: 417 x 123, a heading and two lines.
class WaitWindow : public QWidget {
  Q_OBJECT

 public:
  explicit WaitWindow(QWidget* mainWindow);
  std::array<QLabel*, 3> lines() const { return lines_; }

 private:
  std::array<QLabel*, 3> lines_{};
};

class QtWaitNotice : public database::WaitNotice {
 public:
  explicit QtWaitNotice(NoticeHost host);
  ~QtWaitNotice() override;

  void ShowWaitNotice(std::string_view heading, std::string_view line2,
                      std::string_view line3) override;
  void CloseWaitNotice() override;

  // A notice shows in either form (the dialogs then stand higher).
  bool isUp() const { return panel_ || window_; }
  QFrame* panel() const { return panel_; }
  WaitWindow* window() const { return window_; }
  // The three texts of each form; empty while that form does not exist.
  QStringList panelLines() const;
  QStringList windowLines() const;

 private:
  void showOnPanel(QWidget* sheet, const std::array<std::string_view, 3>& texts);
  void showInWindow(const std::array<std::string_view, 3>& texts);

  NoticeHost host_;
  QPointer<QFrame> panel_;
  std::array<QPointer<QLabel>, 3> panelLabels_{};
  QPointer<WaitWindow> window_;
};

}  // namespace shell
