/*
 * Checks the recorder that stands in for the message interfaces in other tests. A test queues
 * answers first, the code under test then asks its questions and takes them in order, and
 * afterwards the test reads back the recorded calls. A question without a fitting answer is itself
 * reported as a test failure, so those tests wrap the call in EXPECT_NONFATAL_FAILURE to expect
 * it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/message_recorder.h"

namespace {

using database::DialogAnswer;
using support::CallKind;

// A routine of a lower library as the recorder sees it: it only knows the interfaces.
DialogAnswer deleteIfConfirmed(database::MessageService& messages, bool& deleted) {
  const auto answer = messages.AskYesNo("Uwaga !", "Usunąć projekt?", "");
  deleted = answer == DialogAnswer::Yes;
  return answer;
}

TEST(MessageRecorder, AnswersFromTheScriptInOrderAndRecordsTexts) {
  support::MessageRecorder ui;
  ui.answerNext(DialogAnswer::No);
  ui.answerNext(DialogAnswer::Cancel);
  // Starts as true so that the later EXPECT_FALSE proves the routine really wrote it.
  bool deleted = true;
  EXPECT_EQ(deleteIfConfirmed(ui, deleted), DialogAnswer::No);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(ui.AskYesNoCancel("Zapis", "Zapisać zmiany?", "temat"), DialogAnswer::Cancel);
  // A message box takes nothing from the script: both queued answers are used up, yet it returns
  // Ok. It counts among the dialogs but not among the questions.
  EXPECT_EQ(ui.ShowMessageBox("Błąd", "a", "b", database::MessageLogging::Logged), DialogAnswer::Ok);

  const auto dialogs = ui.dialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].kind, CallKind::YesNo);
  EXPECT_EQ(dialogs[0].line1, "Usunąć projekt?");
  EXPECT_EQ(dialogs[1].answer, DialogAnswer::Cancel);
  EXPECT_EQ(dialogs[2].kind, CallKind::Message);
  EXPECT_TRUE(dialogs[2].logged);
  EXPECT_EQ(ui.questions().size(), 2u);
  EXPECT_EQ(ui.unusedAnswers(), 0u);
}

TEST(MessageRecorder, UnscriptedQuestionFailsAndAnswersAsEscape) {
  support::MessageRecorder ui;
  DialogAnswer a{}, b{};
  // The macro passes only if the call reports exactly one nonfatal failure containing this text;
  // the assignment still takes effect, so the fallback answer can be checked below.
  EXPECT_NONFATAL_FAILURE(a = ui.AskYesNo("Uwaga", "?", ""), "unexpected question");
  EXPECT_NONFATAL_FAILURE(b = ui.AskYesNoCancel("Uwaga", "?", ""), "unexpected question");
  EXPECT_EQ(a, DialogAnswer::No);
  EXPECT_EQ(b, DialogAnswer::Cancel);
}

TEST(MessageRecorder, CancelIsNoAnswerToAYesNoQuestion) {
  support::MessageRecorder ui;
  ui.answerNext(DialogAnswer::Cancel);
  DialogAnswer a{};
  EXPECT_NONFATAL_FAILURE(a = ui.AskYesNo("Uwaga", "?", ""), "Cancel for a yes/no");
  EXPECT_EQ(a, DialogAnswer::No);
  // Unlike a queued Cancel, a standing one raises no failure at a yes/no question and simply reads
  // as No.
  ui.answerAllWith(DialogAnswer::Cancel);
  EXPECT_EQ(ui.AskYesNo("Uwaga", "?", ""), DialogAnswer::No);
  EXPECT_EQ(ui.AskYesNoCancel("Uwaga", "?", ""), DialogAnswer::Cancel);
}

TEST(MessageRecorder, WaitNoticeKeepsDashLinesAndClears) {
  support::MessageRecorder ui;
  EXPECT_FALSE(ui.waitNotice());
  // With no notice before it, a dash has no line to keep, and the heading falls back to "Uwaga".
  ui.ShowWaitNotice("-", "Odczyt pliku", "");
  ASSERT_TRUE(ui.waitNotice());
  EXPECT_EQ(ui.waitNotice()->heading, "Uwaga");
  EXPECT_EQ(ui.waitNotice()->line2, "Odczyt pliku");
  EXPECT_EQ(ui.waitNotice()->line3, "");
  ui.ShowWaitNotice("Proszę czekać", "-", "profil 2");
  EXPECT_EQ(ui.waitNotice()->heading, "Proszę czekać");
  EXPECT_EQ(ui.waitNotice()->line2, "Odczyt pliku");
  EXPECT_EQ(ui.waitNotice()->line3, "profil 2");
  ui.CloseWaitNotice();
  EXPECT_FALSE(ui.waitNotice());
  EXPECT_EQ(ui.callsOf(CallKind::ShowWaitNotice).size(), 2u);
}

TEST(MessageRecorder, HintsAndLogsAreRecordedInOrder) {
  support::MessageRecorder ui;
  ui.ShowStatusHint(database::HintKind::Warning, "Brak lokalizacji");
  ui.MessageLog("a", "b", "c");
  ui.AppendServiceLog("d", "e", "f");
  ASSERT_EQ(ui.calls().size(), 3u);
  EXPECT_EQ(ui.calls()[0].hint, database::HintKind::Warning);
  EXPECT_EQ(ui.calls()[0].line1, "Brak lokalizacji");
  EXPECT_EQ(ui.calls()[1].kind, CallKind::MessageLog);
  EXPECT_EQ(ui.calls()[2].kind, CallKind::ServiceLog);
  EXPECT_EQ(::testing::PrintToString(ui.calls()[2]), "AppendServiceLog(\"d\", \"e\", \"f\")");
}

}  // namespace
