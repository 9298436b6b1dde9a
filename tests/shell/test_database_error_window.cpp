// The service window of database errors: its texts, the report lines, and
// "Zapis do pliku" saving before it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "qt_test_app.h"
#include "shell/ui/database_error_window.h"

namespace {

using shell::DatabaseErrorDialog;

// Has to be called before ShowReport, which returns only once the dialog is closed: the timer
// fires inside the dialog's own event loop. It looks every 10 ms and re-arms itself with one try
// less, so 50 tries give 51 looks, about half a second, before the failure is recorded.
void whenDialogShows(std::function<void(DatabaseErrorDialog&)> act, int triesLeft = 50) {
  // The lambda is mutable because it moves the captured action on to the next try.
  QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
    auto* dialog = qobject_cast<DatabaseErrorDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (triesLeft > 0)
        whenDialogShows(std::move(act), triesLeft - 1);
      else
        ADD_FAILURE() << "no service window showed";
      return;
    }
    act(*dialog);
  });
}

TEST(DatabaseErrorWindow, ShowsTheReportAndSavesBeforeClosing) {
  ensureQtApplication();
  shell::QtDatabaseErrorWindow window;
  int saves = 0;
  bool checked = false;
  whenDialogShows([&](DatabaseErrorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Komunikat serwisowy");
    EXPECT_EQ(d.size(), QSize(522, 436));
    EXPECT_EQ(d.titleLabel()->text(), "Szczegółowy opis błędu dostępu do bazy danych:");
    EXPECT_EQ(d.logLabel()->text(), "(może być zapisany do pliku Profil.err)");
    EXPECT_TRUE(d.memo()->isReadOnly());
    // The empty first string of the report becomes the blank line at the top.
    EXPECT_EQ(d.memo()->toPlainText(), "\nError: Corrupt\nNumber of errors: 1");
    EXPECT_EQ(d.saveButton()->text(), "Zapis do pliku");
    EXPECT_EQ(d.closeButton()->text(), "Zamknij");
    checked = true;
    d.saveButton()->click();
  });
  window.ShowReport({"", "Error: Corrupt", "Number of errors: 1"}, "Profil", [&] { ++saves; });
  // Without this flag the expectations above could be skipped unnoticed if the dialog never
  // showed.
  EXPECT_TRUE(checked);
  EXPECT_EQ(saves, 1);

  // Closing with the other button must not save, so the count stays at 1 from the first window.
  whenDialogShows([&](DatabaseErrorDialog& d) { d.closeButton()->click(); });
  window.ShowReport({"x"}, "Profil", [&] { ++saves; });
  EXPECT_EQ(saves, 1);
}

}  // namespace
