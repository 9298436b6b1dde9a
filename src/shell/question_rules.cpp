/*
 * Works out the buttons, the Esc answer and the position of the question dialog from plain values,
 * without touching a window.
 */
#include "shell/question_rules.h"

#include <algorithm>
#include <cstdlib>

namespace shell {

using database::DialogAnswer;

// Lefts are 100 px apart, which leaves 20 px between buttons of kDialogButtonWidth.
std::vector<DialogButtonSpec> dialogButtons(QuestionKind kind) {
  switch (kind) {
    case QuestionKind::Message:
      return {{"&Ok", 190, DialogAnswer::Ok}};
    case QuestionKind::YesNo:
      return {{"&Tak", 150, DialogAnswer::Yes}, {"&Nie", 250, DialogAnswer::No}};
    case QuestionKind::YesNoCancel:
      return {{"&Tak", 90, DialogAnswer::Yes},
              {"&Nie", 190, DialogAnswer::No},
              {"&Anuluj", 290, DialogAnswer::Cancel}};
  }
  return {};
}

DialogAnswer escapeAnswer(QuestionKind kind) {
  switch (kind) {
    case QuestionKind::Message: return DialogAnswer::Ok;
    case QuestionKind::YesNo: return DialogAnswer::No;
    case QuestionKind::YesNoCancel: return DialogAnswer::Cancel;
  }
  return DialogAnswer::Cancel;
}

int dialogLabelHeight(int wrappedLines) {
  return std::max(1, wrappedLines) * kDialogLineHeight;
}

DialogGeometry placeQuestionDialog(const DialogPlacementInput& in) {
  DialogGeometry g;
  // Integer division truncates toward zero, also for a form narrower than the dialog.
  g.left = in.activeForm.left + (in.activeForm.width - in.dialogWidth) / 2;
  const int offset = in.waitNoticeUp ? 100 : 250;
  // With two one-line labels this is 17 + 20 + 5 + 20 + 27 + 20 = 109, so the buttons start at 69
  // and 13 px remain below them.
  g.clientHeight = kDialogTopSpacer + in.label1Height + kDialogMiddleSpacer + in.label2Height +
                   kDialogButtonHeight + 20;
  g.buttonTop = g.clientHeight - 40;
  // A form nearer than 100 px to the screen top is treated like the main window. Otherwise the
  // dialog stands 30 px below the form's top, or 120 px with the wait notice up.
  if (in.activeIsMainWindow || in.activeForm.top < 100)
    g.top = in.mainWindow.top + offset;
  else
    g.top = in.activeForm.top + std::abs(offset - 220);
  return g;
}

}  // namespace shell
