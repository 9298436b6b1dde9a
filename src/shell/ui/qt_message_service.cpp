/*
 * Puts messages and questions on screen as modal dialogs and gives the user's answer back to the
 * caller. The asking methods differ in the kind of dialog and share run(), which interrupts an
 * open dialog, places the new one and waits for it. During that wait open_ names the innermost
 * dialog, so a request that arrives meanwhile finds the one to push aside. The answer is both
 * returned and stored in the shared window state.
 */
#include "shell/ui/qt_message_service.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/ui/paint_now.h"

namespace shell {

namespace {

// A string_view need not end in a zero, so the length is passed along.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// A dialog pushed aside is not the form the new one belongs to.
QWidget* formBehindDialogs(QWidget* w) {
  while (w && qobject_cast<QuestionDialog*>(w)) w = w->parentWidget();
  return w;
}

ScreenRect rectOf(const QWidget* w) {
  if (!w) return {};
  const QRect r = w->frameGeometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

}  // namespace

QtMessageService::QtMessageService(MessageLogs& logs, database::MainWindowState& state,
                                   NoticeHost host, std::function<bool()> waitNoticeUp)
    : logs_(logs), state_(state), host_(std::move(host)), waitNoticeUp_(std::move(waitNoticeUp)) {}

database::DialogAnswer QtMessageService::ShowMessageBox(std::string_view caption,
                                                        std::string_view line1,
                                                        std::string_view line2,
                                                        database::MessageLogging logging) {
  // A log that cannot be written reports itself; the message shows regardless.
  if (logging == database::MessageLogging::Logged) logs_.appendMessage(caption, line1, line2);
  return run(QuestionKind::Message, caption, line1, line2);
}

database::DialogAnswer QtMessageService::AskYesNo(std::string_view caption,
                                                  std::string_view line1,
                                                  std::string_view line2) {
  return run(QuestionKind::YesNo, caption, line1, line2);
}

database::DialogAnswer QtMessageService::AskYesNoCancel(std::string_view caption,
                                                        std::string_view line1,
                                                        std::string_view line2) {
  return run(QuestionKind::YesNoCancel, caption, line1, line2);
}

void QtMessageService::MessageLog(std::string_view caption, std::string_view line1,
                                  std::string_view line2) {
  logs_.appendMessage(caption, line1, line2);
}

void QtMessageService::AppendServiceLog(std::string_view caption, std::string_view line1,
                                        std::string_view line2) {
  logs_.appendService(caption, line1, line2);
}

database::DialogAnswer QtMessageService::run(QuestionKind kind, std::string_view caption,
                                             std::string_view line1, std::string_view line2) {
  // The earlier run() is still on the stack below this one, so its exec() can return only after
  // this call has finished.
  if (open_) open_->interrupt();
  // The main window shows its latest state behind the question.
  if (QWidget* main = host_.mainWindow()) ui::PaintPendingNow(*main);

  QuestionDialog dialog(kind, qs(caption), qs(line1), qs(line2),
                        formBehindDialogs(host_.activeForm()));
  place(dialog);
  // Whoever reads the state while the dialog is open finds Ok, not the answer to an earlier
  // question.
  state_.DialogAnswer = static_cast<std::int32_t>(database::DialogAnswer::Ok);
  // These locals form a stack: with A open, B becomes open_ and A is put back after B's exec(). A
  // QPointer turns null by itself if its dialog is destroyed meanwhile.
  QPointer<QuestionDialog> outer = open_;
  open_ = &dialog;
  dialog.exec();
  open_ = outer;
  const database::DialogAnswer answer = dialog.answer();
  // Written after exec(), so it replaces what a nested request stored while this dialog waited.
  state_.DialogAnswer = static_cast<std::int32_t>(answer);
  return answer;
}

// Gathers the measures and leaves the arithmetic to placeQuestionDialog(). The labels' heights are
// read from the finished dialog, so it must be built before this call.
void QtMessageService::place(QuestionDialog& dialog) const {
  QWidget* main = host_.mainWindow();
  QWidget* active = formBehindDialogs(host_.activeForm());
  DialogPlacementInput in;
  in.mainWindow = rectOf(main);
  if (!main) {
    // Before the main window exists the dialog stands over the screen's top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect r = screen->availableGeometry();
      in.mainWindow = {r.left(), r.top(), r.width(), r.height()};
    }
  }
  // No active form counts as the main window, and activeForm then repeats its rectangle, which is
  // the screen's when there is no main window.
  in.activeIsMainWindow = !active || active == main;
  in.activeForm = in.activeIsMainWindow ? in.mainWindow : rectOf(active);
  in.waitNoticeUp = waitNoticeUp_ && waitNoticeUp_();
  in.dialogWidth = dialog.frameGeometry().width();
  in.label1Height = dialog.line1Label()->height();
  in.label2Height = dialog.line2Label()->height();
  const DialogGeometry g = placeQuestionDialog(in);
  dialog.move(g.left, g.top);
}

}  // namespace shell

