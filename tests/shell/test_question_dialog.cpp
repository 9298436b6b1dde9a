/*
 * Checks the modal question dialog and the message service built on it: which answer each way of
 * closing gives, how texts are laid out, and what reaches the logs and the shared state. A modal
 * call blocks its caller, so a test first schedules an action with whenDialogShows, then opens the
 * dialog; the action runs from the dialog's own event loop and closes it, and only then can the
 * test read the answer. The service tests add a temporary folder for the logs, a stream that
 * collects log errors and a window state that receives the last answer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QFontMetrics>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <sstream>

#include "shell/ui/qt_message_service.h"
#include "shell/ui/question_dialog.h"
#include "qt_test_app.h"

namespace {

using database::DialogAnswer;
using shell::QuestionDialog;
using shell::QuestionKind;

// Acts on the question dialog as soon as it is shown modally. Gives up (and
// fails) when none shows, so a dialog that never appears cannot hang a test.
void whenDialogShows(std::function<void(QuestionDialog&)> act, int triesLeft = 50) {
  // The timer fires only when an event loop runs, so this must be called before the blocking call
  // that opens the dialog. The first look has no delay; up to 50 more follow 10 ms apart, so the
  // failure comes after roughly half a second. The lambda is mutable because a retry moves the
  // action out of the capture.
  QTimer::singleShot(triesLeft == 50 ? 0 : 10, [act = std::move(act), triesLeft]() mutable {
    // With nested dialogs this is the innermost modal one, which lets an action schedule another
    // for a second question.
    auto* dialog = qobject_cast<QuestionDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (triesLeft > 0) {
        whenDialogShows(std::move(act), triesLeft - 1);
      } else {
        ADD_FAILURE() << "no question dialog showed";
      }
      return;
    }
    act(*dialog);
  });
}

// The event goes straight to the given widget and is handled before the call returns. Focus plays
// no part in the delivery: the dialog gets the key itself, not its focused button.
void pressKey(QWidget& w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
}

// The caption must include the mnemonic mark, as in "&Tak", because text() returns it too. Gives
// null when no button matches.
QPushButton* buttonWithCaption(QuestionDialog& d, const char* caption) {
  for (auto* b : d.buttons())
    if (b->text() == QString::fromUtf8(caption)) return b;
  return nullptr;
}

class QuestionDialogTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is constructed, so derived fixtures
  // must call this SetUp as well.
  void SetUp() override { ensureQtApplication(); }
};

struct AnswerCase {
  QuestionKind kind;
  const char* how;  // a button caption, "Esc", "Enter" or "close box"
  DialogAnswer expected;
};

TEST_F(QuestionDialogTest, EveryWayOfClosingEveryButtonSet) {
  // Esc and the close box must agree within a set: Ok for the lone button, No for two buttons,
  // Cancel as soon as there is one. Neither may ever give Yes.
  const AnswerCase cases[] = {
      {QuestionKind::Message, "&Ok", DialogAnswer::Ok},
      {QuestionKind::Message, "Esc", DialogAnswer::Ok},
      {QuestionKind::Message, "close box", DialogAnswer::Ok},
      {QuestionKind::YesNo, "&Tak", DialogAnswer::Yes},
      {QuestionKind::YesNo, "&Nie", DialogAnswer::No},
      {QuestionKind::YesNo, "Esc", DialogAnswer::No},
      {QuestionKind::YesNo, "close box", DialogAnswer::No},
      {QuestionKind::YesNo, "Enter", DialogAnswer::Yes},  // the focus starts on "&Tak"
      {QuestionKind::YesNoCancel, "&Tak", DialogAnswer::Yes},
      {QuestionKind::YesNoCancel, "&Nie", DialogAnswer::No},
      {QuestionKind::YesNoCancel, "&Anuluj", DialogAnswer::Cancel},
      {QuestionKind::YesNoCancel, "Esc", DialogAnswer::Cancel},
      {QuestionKind::YesNoCancel, "close box", DialogAnswer::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " on kind " + std::to_string(static_cast<int>(c.kind)));
    QuestionDialog dialog(c.kind, "Uwaga", "Usunąć projekt?", "");
    const std::string how = c.how;
    whenDialogShows([how](QuestionDialog& d) {
      if (how == "Esc") {
        pressKey(d, Qt::Key_Escape);
      } else if (how == "Enter") {
        pressKey(d, Qt::Key_Return);
      } else if (how == "close box") {
        d.close();
      } else {
        // Any other text in the table is taken as a button caption, so a misspelt one ends up here
        // and fails as a missing button.
        QPushButton* b = buttonWithCaption(d, how.c_str());
        ASSERT_NE(b, nullptr);
        b->click();
      }
    });
    dialog.exec();
    EXPECT_EQ(dialog.answer(), c.expected);
  }
}

TEST_F(QuestionDialogTest, ButtonsTextsAndSizes) {
  QuestionDialog dialog(QuestionKind::YesNoCancel, "Zapis", "Zapisać zmiany?", "");
  EXPECT_EQ(dialog.windowTitle(), "Zapis");
  EXPECT_EQ(dialog.line1Label()->text(), QString::fromUtf8("Zapisać zmiany?"));
  ASSERT_EQ(dialog.buttons().size(), 3u);
  // The heights asserted below add up to 109, which puts the buttons at y = 69, 40 above the
  // bottom edge.
  EXPECT_EQ(dialog.buttons()[0]->geometry(), QRect(90, dialog.clientHeightForTexts() - 40, 80, 27));
  EXPECT_EQ(dialog.buttons()[2]->x(), 290);
  EXPECT_TRUE(dialog.buttons()[0]->isDefault());
  EXPECT_EQ(dialog.width(), 492);
  // An empty second line keeps one line's height.
  EXPECT_EQ(dialog.line2Label()->height(), 20);
  EXPECT_EQ(dialog.clientHeightForTexts(), 17 + 20 + 5 + 20 + 27 + 20);
}

TEST_F(QuestionDialogTest, LongLineWrapsAndGrowsTheDialog) {
  QuestionDialog one(QuestionKind::Message, "Uwaga", "krótko", "");
  QString longText;
  for (int i = 0; i < 40; ++i) longText += QStringLiteral("słowo ");
  QuestionDialog many(QuestionKind::Message, "Uwaga", longText, "");
  EXPECT_GT(many.line1Label()->height(), 20);
  EXPECT_EQ(many.line1Label()->height() % 20, 0);
  // Only the first line differs between the two dialogs, so the whole growth must come from its
  // label: three wrapped lines would be 60 high and add 40.
  EXPECT_EQ(many.clientHeightForTexts() - one.clientHeightForTexts(),
            many.line1Label()->height() - 20);
}

// Every line stands inside the dialog clear of its edges, broken between
// words only: a point name "K4-K4a" is never split at its hyphen, and a
// number of 400 digits typed into a cell is shortened in its middle to what
// the dialog holds, its quotes kept.
TEST_F(QuestionDialogTest, EveryLineFitsTheDialogAndBreaksBetweenWords) {
  // A 1 and 399 zeros make the 400 digits; with the two quotes the word has 402 characters and no
  // space to break at.
  const QString huge = QStringLiteral("'1") + QString(399, QLatin1Char('0')) + QStringLiteral("'");
  const struct {
    const char* what;
    QString line;
  } cases[] = {
      {"node name", QString::fromUtf8("Wymagana jest niepowtarzalna nazwa punktu węzłowego")},
      {"deletion", QString::fromUtf8("Usunięty zostanie punkt: K4a wyznaczający odcinek: K4-K4a")},
      {"deletion, long names", QString::fromUtf8("Usunięty zostanie punkt: K4a-12 wyznaczający odcinek: K4-K4a-12")},
      {"huge number", huge + QString::fromUtf8(" nie jest poprawną liczbą.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same text goes into both lines, so both labels are held to the same wrapping rules.
    QuestionDialog dialog(QuestionKind::YesNo, "Uwaga", c.line, c.line);
    for (QLabel* label : {dialog.line1Label(), dialog.line2Label()}) {
      const QRect place = label->geometry();
      EXPECT_GE(place.left(), 8);
      // QRect::right() is the last pixel inside the rectangle, hence the extra 1: at a width of
      // 492 the label may reach 483.
      EXPECT_LE(place.right(), dialog.width() - 1 - 8);
      const QFontMetrics fm(label->font());
      // The dialog puts its line breaks into the label's text as newlines, so splitting there
      // gives the lines as they are shown.
      const QStringList lines = label->text().split(QLatin1Char('\n'));
      EXPECT_EQ(place.height(), 20 * lines.size());
      EXPECT_LE(fm.height() + fm.lineSpacing() * (lines.size() - 1), place.height()) << "the last line cut";
      QStringList words;
      for (const QString& line : lines) {
        EXPECT_LE(fm.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
        // A break replaces the space between two words. Without stray spaces at the ends,
        // splitting every line at spaces gives back the typed words in order; a word cut at its
        // hyphen would raise the count.
        EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' '))) << line.toStdString();
        words += line.split(QLatin1Char(' '));
      }
      const QStringList typed = c.line.split(QLatin1Char(' '));
      // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
      ASSERT_EQ(words.size(), typed.size()) << label->text().toStdString();
      for (qsizetype i = 0; i < words.size(); ++i) {
        if (typed[i] != huge) {
          EXPECT_EQ(words[i], typed[i]);
          continue;
        }
        EXPECT_TRUE(words[i].startsWith(QStringLiteral("'10"))) << words[i].toStdString();
        EXPECT_TRUE(words[i].endsWith(QStringLiteral("00'"))) << words[i].toStdString();
        EXPECT_TRUE(words[i].contains(QChar(0x2026)));
        // Start, end and the ellipsis (U+2026) alone would also fit a barely shortened number; the
        // limit of 100 shows that most of the 402 characters are gone.
        EXPECT_LT(words[i].size(), 100);
      }
    }
  }
  // A line that fits is shown as it is.
  QuestionDialog fits(QuestionKind::Message, "Uwaga", QString::fromUtf8("Nieodpowiednia wartość"), "");
  EXPECT_EQ(fits.line1Label()->text().toStdString(), "Nieodpowiednia wartość");
  EXPECT_EQ(fits.line1Label()->height(), 20);
}

class MessageServiceTest : public QuestionDialogTest {
 protected:
  void SetUp() override {
    QuestionDialogTest::SetUp();
    // The process id and the test name keep runs that overlap in time from sharing a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("qtmsg-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier process with the same id may have left, so a log found later was
    // written by this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::ostringstream errors_;
  database::MainWindowState state_;
};

TEST_F(MessageServiceTest, CloseBoxNeverAnswersYesAndTheAnswerReachesTheState) {
  shell::MessageLogs logs(dir_, {}, &errors_);
  shell::QtMessageService service(logs, state_, shell::NoticeHost{}, [] { return false; });
  whenDialogShows([](QuestionDialog& d) { d.close(); });
  EXPECT_EQ(service.AskYesNo("Uwaga !", "Usunąć projekt 3?", ""), DialogAnswer::No);
  // The state holds the answer as a number: 2 after No here, 3 after Cancel below.
  EXPECT_EQ(state_.DialogAnswer, 2);
  whenDialogShows([](QuestionDialog& d) { d.close(); });
  EXPECT_EQ(service.AskYesNoCancel("Uwaga !", "Zapisać zmiany?", ""), DialogAnswer::Cancel);
  EXPECT_EQ(state_.DialogAnswer, 3);
  EXPECT_EQ(service.openDialog(), nullptr);
}

TEST_F(MessageServiceTest, MessageShowsEvenWhenItsLogCannotBeWritten) {
  // This subfolder is never created, so opening a log file in it fails.
  shell::MessageLogs logs(dir_ / "no-such-folder", {}, &errors_);
  shell::QtMessageService service(logs, state_, shell::NoticeHost{}, [] { return false; });
  int shown = 0;
  // The second round shows that a failed log stops neither message, and gives a repeated error
  // report the chance to appear.
  for (int i = 0; i < 2; ++i) {
    whenDialogShows([&shown](QuestionDialog& d) {
      EXPECT_EQ(d.line1Label()->text(), "Brak miejsca");
      ++shown;
      d.buttons().front()->click();
    });
    EXPECT_EQ(service.ShowMessageBox("Błąd", "Brak miejsca", "", database::MessageLogging::Logged),
              DialogAnswer::Ok);
  }
  EXPECT_EQ(shown, 2);
  const std::string err = errors_.str();
  EXPECT_NE(err.find("Komunikaty.err"), std::string::npos);
  // First and last occurrence coincide only when the name stands there once. The check above is
  // needed because both searches would also agree on npos.
  EXPECT_EQ(err.find("Komunikaty.err"), err.rfind("Komunikaty.err")) << "reported more than once";
}

TEST_F(MessageServiceTest, LoggedMessageIsWrittenBeforeItShows) {
  shell::MessageLogs logs(dir_, {}, &errors_);
  shell::QtMessageService service(logs, state_, shell::NoticeHost{}, [] { return false; });
  bool loggedBeforeShown = false;
  const auto log = dir_ / "Komunikaty.err";
  whenDialogShows([&](QuestionDialog& d) {
    // Read while the dialog is still open; after the call returned, the file would no longer prove
    // the order. The existence test comes first because file_size throws for a missing file.
    loggedBeforeShown = std::filesystem::exists(log) && std::filesystem::file_size(log) > 0;
    d.buttons().front()->click();
  });
  service.ShowMessageBox("Uwaga", "a", "b", database::MessageLogging::Logged);
  EXPECT_TRUE(loggedBeforeShown);
  EXPECT_TRUE(errors_.str().empty());
}

TEST_F(MessageServiceTest, SecondQuestionGetsItsOwnAnswer) {
  shell::MessageLogs logs(dir_, {}, &errors_);
  shell::QtMessageService service(logs, state_, shell::NoticeHost{}, [] { return false; });
  DialogAnswer inner{};
  QString innerCaption;
  // Runs inside the first question's event loop. The inner action is scheduled before the second
  // question opens, since that call blocks here until "&Tak" is clicked; only then can the first
  // call finish.
  whenDialogShows([&](QuestionDialog& outer) {
    EXPECT_EQ(outer.windowTitle(), "Pierwsze");
    // A timer asks a second question while the first is open; the user
    // answers the second with "&Tak".
    whenDialogShows([&](QuestionDialog& second) {
      innerCaption = second.windowTitle();
      buttonWithCaption(second, "&Tak")->click();
    });
    inner = service.AskYesNoCancel("Drugie", "Kontynuować?", "");
  });
  const DialogAnswer outer = service.AskYesNo("Pierwsze", "Usunąć projekt?", "");
  EXPECT_EQ(innerCaption, "Drugie");
  EXPECT_EQ(inner, DialogAnswer::Yes);
  // The first question was pushed aside unanswered: it answers as Esc, never "&Tak".
  EXPECT_EQ(outer, DialogAnswer::No);
  // The first question returns last, so its No (2) is what remains in the state, although the
  // second was answered Yes.
  EXPECT_EQ(state_.DialogAnswer, 2);
  EXPECT_EQ(service.openDialog(), nullptr);
}

TEST_F(MessageServiceTest, LogCallsWriteWithoutShowingAnything) {
  shell::MessageLogs logs(dir_, {}, &errors_);
  shell::QtMessageService service(logs, state_, shell::NoticeHost{}, [] { return false; });
  // No action is scheduled in this test, so a modal dialog opened by either call would find nobody
  // to close it.
  service.MessageLog("a", "b", "c");
  service.AppendServiceLog("d", "e", "f");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Komunikaty.err"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Serwis.err"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
