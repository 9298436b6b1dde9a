// A log the running program cannot write, because another user of the shared
// data folder put a fifo or a link at its name, is said in a warning hint,
// once while it stays unwritable, with the windows and their links as the
// start-up makes them. The error log that the service window of a database
// error saves to is said the same way, and raises no exception box.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/db/engine_error.h"
#include "program_windows_fixture.h"
#include "shell/ui/database_error_window.h"
#include "support/planting_copy.h"

namespace main_form_test {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user at the program's modal windows: the service window of a database
// error is left with "Zapis do pliku", every other one with Esc, its title
// noted.
class SavingUser : public QObject {
 public:
  SavingUser() { QCoreApplication::instance()->installEventFilter(this); }
  ~SavingUser() override { QCoreApplication::instance()->removeEventFilter(this); }
  int reportsSaved = 0;
  std::vector<std::string> others;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    if (auto* report = qobject_cast<shell::DatabaseErrorDialog*>(window)) {
      QTimer::singleShot(0, report, [this, report] {
        ++reportsSaved;
        report->saveButton()->click();
      });
      // A save that raised left the window up; it goes as "Zamknij" would.
      QTimer::singleShot(0, report, [report] {
        if (report->isVisible()) report->reject();
      });
      return false;
    }
    others.push_back(window->windowTitle().toStdString());
    QTimer::singleShot(0, window, [window] { DismissModal(window); });
    return false;
  }
};

class UnwritableLogHint : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    startOnNewTopic();
    // The wait notice of the new topic goes as the program's loop would let it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The data folder is shared: another user may put things into it.
    fs::permissions(data_, fs::perms::all);
    ours_ = data_ / "nasze.txt";
    std::ofstream(ours_) << "nasze";
  }

  // Another user puts a fifo or a link to a file of ours at the name, in
  // place of whatever stood there.
  void plant(const fs::path& name, bool fifo) {
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
      ::unlink(name.c_str());
      return fifo ? ::mkfifo(name.c_str(), 0666) == 0 : ::symlink(ours_.c_str(), name.c_str()) == 0;
    })) << name;
  }

  // The hint in sight: its kind word and its text; empty without one.
  std::string shownHint() {
    const shell::QtStatusHint& hint = wiring_->notices().qtStatusHint();
    if (!hint.strip() || !hint.strip()->isVisible()) return "";
    return (hint.captionLabel()->text() + "|" + hint.textLabel()->text()).toStdString();
  }
  std::string warningOf(const std::string& logName) const {
    return " Ostrzeżenie:|Nie można zapisać pliku " + (data_ / logName).string();
  }
  void hideHint() {
    wiring_->notices().statusHint().HideStatusHint();
    ASSERT_EQ(wiring_->notices().qtStatusHint().strip(), nullptr);
  }

  fs::path ours_;
};

TEST_F(UnwritableLogHint, MessageAndServiceLogsAreSaidOnceWhileTheyStayUnwritable) {
  plant(data_ / "Komunikaty.err", true);
  plant(data_ / "Serwis.err", false);
  SavingUser user;
  database::MessageService& messages = *app_->messages;
  const struct {
    const char* log;
    std::function<void()> write;
  } cases[] = {
      {"Komunikaty.err",
       [&] { messages.ShowMessageBox("Uwaga", "Sprawdzenie", "", database::MessageLogging::Logged); }},
      {"Serwis.err", [&] { messages.AppendServiceLog("Obliczenia", "profil 1", ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    hideHint();
    c.write();
    EXPECT_EQ(shownHint(), warningOf(c.log));
    hideHint();
    c.write();
    EXPECT_EQ(shownHint(), "") << "said again while the log stayed unwritable";
  }
  EXPECT_EQ(user.others, (std::vector<std::string>{"Uwaga", "Uwaga"}));
  struct stat st {};
  ASSERT_EQ(::lstat((data_ / "Komunikaty.err").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(contentsOf(ours_), "nasze");
}

TEST_F(UnwritableLogHint, ErrorLogTheServiceWindowSavesToIsSaidWithoutAnExceptionBox) {
  const std::string logName = app_->programName + ".err";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "link");
    plant(data_ / logName, fifo);
    hideHint();
    SavingUser user;
    mainWindow().form().ShowDatabaseError(db::EngineError("Corrupt"));
    EXPECT_EQ(user.reportsSaved, 1);
    EXPECT_EQ(user.others, std::vector<std::string>{}) << "a window other than the report";
    EXPECT_EQ(shownHint(), warningOf(logName));
  }
  EXPECT_EQ(contentsOf(ours_), "nasze");
}

}  // namespace
}  // namespace main_form_test
