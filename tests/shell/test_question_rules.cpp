/*
 * Checks the layout rules of the question dialog: the buttons each kind of question gets, what Esc
 * answers, and where the dialog lands. The button tests compare the returned lists with expected
 * captions, left edges and answers. The placement tests start from one shared input, change a few
 * fields and compare the returned geometry, so each shows what a single condition changes.
 */
#include <gtest/gtest.h>

#include "shell/question_rules.h"

namespace {

using database::DialogAnswer;
using shell::QuestionKind;

struct ButtonCase {
  QuestionKind kind;
  // Entry i describes the same button as answers[i], so both lists must be equally long.
  std::vector<std::pair<std::string, int>> captionsAndLefts;
  std::vector<DialogAnswer> answers;
  DialogAnswer escape;
};

TEST(QuestionDialogButtons, EachSetWithItsPlacesAnswersAndEscape) {
  const ButtonCase cases[] = {
      {QuestionKind::Message, {{"&Ok", 190}}, {DialogAnswer::Ok}, DialogAnswer::Ok},
      {QuestionKind::YesNo,
       {{"&Tak", 150}, {"&Nie", 250}},
       {DialogAnswer::Yes, DialogAnswer::No},
       DialogAnswer::No},
      {QuestionKind::YesNoCancel,
       {{"&Tak", 90}, {"&Nie", 190}, {"&Anuluj", 290}},
       {DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Cancel},
       DialogAnswer::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const auto buttons = shell::dialogButtons(c.kind);
    // Stops the test on a size mismatch, before the loop indexes past the shorter list.
    ASSERT_EQ(buttons.size(), c.captionsAndLefts.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].caption, c.captionsAndLefts[i].first);
      EXPECT_EQ(buttons[i].left, c.captionsAndLefts[i].second);
      EXPECT_EQ(buttons[i].answer, c.answers[i]);
    }
    EXPECT_EQ(shell::escapeAnswer(c.kind), c.escape);
  }
}

TEST(QuestionDialogButtons, AnswerValuesAreTheOnesCallersCompare) {
  EXPECT_EQ(static_cast<int>(DialogAnswer::Ok), 1);
  EXPECT_EQ(static_cast<int>(DialogAnswer::Yes), 1);
  EXPECT_EQ(static_cast<int>(DialogAnswer::No), 2);
  EXPECT_EQ(static_cast<int>(DialogAnswer::Cancel), 3);
}

TEST(QuestionDialogButtons, NoQuestionEscapesToYes) {
  // Message is left out because its Esc answer is Ok, which has the same value 1 as Yes.
  for (auto kind : {QuestionKind::YesNo, QuestionKind::YesNoCancel})
    EXPECT_NE(shell::escapeAnswer(kind), DialogAnswer::Yes);
}

class QuestionPlacement : public ::testing::Test {
 protected:
  // The label heights keep their defaults, which the tests take as one line each.
  shell::DialogPlacementInput overMainWindow() const {
    shell::DialogPlacementInput in;
    in.mainWindow = {0, 10, 1000, 700};
    in.activeForm = in.mainWindow;
    in.activeIsMainWindow = true;
    in.dialogWidth = 498;
    return in;
  }
};

TEST_F(QuestionPlacement, OneLineEachOverTheMainWindow) {
  const auto g = shell::placeQuestionDialog(overMainWindow());
  EXPECT_EQ(g.left, (1000 - 498) / 2);
  EXPECT_EQ(g.top, 10 + 250);
  // Adds up to 109, which puts the buttons at 69.
  EXPECT_EQ(g.clientHeight, 17 + 20 + 5 + 20 + 27 + 20);
  EXPECT_EQ(g.buttonTop, g.clientHeight - 40);
}

TEST_F(QuestionPlacement, ThreeWrappedLinesMakeItFortyPixelsTaller) {
  auto in = overMainWindow();
  const int oneLine = shell::placeQuestionDialog(in).clientHeight;
  in.label1Height = shell::dialogLabelHeight(3);
  const auto g = shell::placeQuestionDialog(in);
  // Two extra lines at 20 each: the height goes from 109 to 149 and the buttons from 69 to 109.
  EXPECT_EQ(g.clientHeight, oneLine + 40);
  EXPECT_EQ(g.buttonTop, g.clientHeight - 40);
}

TEST_F(QuestionPlacement, EmptySecondLineKeepsOneLineOfHeight) {
  EXPECT_EQ(shell::dialogLabelHeight(0), shell::dialogLabelHeight(1));
}

TEST_F(QuestionPlacement, WaitNoticeMovesItUpTo100BelowTheMainWindow) {
  auto in = overMainWindow();
  in.waitNoticeUp = true;
  EXPECT_EQ(shell::placeQuestionDialog(in).top, 10 + 100);
}

// The axes are decided apart: the top comes from the main window (260), while the left still
// centres on the form (300 - 49 = 251).
TEST_F(QuestionPlacement, FormNearTheTopUsesTheMainWindow) {
  auto in = overMainWindow();
  in.activeIsMainWindow = false;
  in.activeForm = {300, 50, 400, 300};
  const auto g = shell::placeQuestionDialog(in);
  EXPECT_EQ(g.top, 10 + 250);
  EXPECT_EQ(g.left, 300 + (400 - 498) / 2);  // truncates toward zero: -49
}

TEST_F(QuestionPlacement, LowerFormPlacesItCloseBelowItsTop) {
  auto in = overMainWindow();
  in.activeIsMainWindow = false;
  in.activeForm = {300, 200, 600, 300};
  EXPECT_EQ(shell::placeQuestionDialog(in).top, 200 + 30);
  in.waitNoticeUp = true;
  // Over a form the notice pushes the dialog down, from 230 to 320; over the main window it lifts
  // it, from 260 to 110.
  EXPECT_EQ(shell::placeQuestionDialog(in).top, 200 + 120);
}

}  // namespace
