/*
 * Errors from the event loop end here: notify runs each event under RunGuarded, which passes what
 * it catches to HandleException, and that calls the one handler kept for the whole process or,
 * when none is set, the message box.
 */
#include "platform/ui/event_guard.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

namespace ui {

namespace {

void showInMessageBox(const std::exception& error) {
  // A message box needs a live application object; before it exists or after it is gone, stderr is
  // the only way out.
  if (!qApp) {
    std::fprintf(stderr, "%s\n", error.what());
    return;
  }
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromUtf8(error.what()), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

ExceptionHandler& installedHandler() {
  static ExceptionHandler handler;
  return handler;
}

}  // namespace

ExceptionHandler SetExceptionHandler(ExceptionHandler handler) {
  ExceptionHandler previous = std::move(installedHandler());
  // Needed even for an empty handler: the move above leaves the stored function in an unspecified
  // state.
  installedHandler() = std::move(handler);
  return previous;
}

void HandleException(const std::exception& error) noexcept {
  try {
    if (installedHandler())
      installedHandler()(error);
    else
      showInMessageBox(error);
  } catch (const std::exception& nested) {
    // Must not throw, being noexcept: a failing handler ends in plain stderr output, with the
    // original error first.
    std::fprintf(stderr, "%s\n(%s)\n", error.what(), nested.what());
  } catch (...) {
    std::fprintf(stderr, "%s\n", error.what());
  }
}

void HandleUnknownException() noexcept {
  HandleException(std::runtime_error("Nieoczekiwany błąd programu."));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // Stays false when the receiver throws, so Qt is told the event was not handled.
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace ui
