#pragma once
// What the message and question dialog shows and answers, and where it
// stands, apart from the window itself.

#include <string_view>
#include <vector>

#include "database/services/message_service.h"

namespace shell {

enum class QuestionKind { Message, YesNo, YesNoCancel };

struct DialogButtonSpec {
  std::string_view caption;
  int left = 0;
  database::DialogAnswer answer{};
};

// The visible buttons, left to right; the first is the default button.
std::vector<DialogButtonSpec> dialogButtons(QuestionKind kind);

// The answer of Esc. Closing the window through its frame answers the same,
// and so does a question that another request pushes aside: never "&Tak",
// so an unanswered "Usunąć projekt…?" deletes nothing.
database::DialogAnswer escapeAnswer(QuestionKind kind);

// Fixed sizes of the dialog, in pixels.
inline constexpr int kDialogClientWidth = 492;
inline constexpr int kDialogTopSpacer = 17;
inline constexpr int kDialogMiddleSpacer = 5;
inline constexpr int kDialogLineHeight = 20;
inline constexpr int kDialogButtonWidth = 80;
inline constexpr int kDialogButtonHeight = 27;

// Height of a text label that wraps to the given count of lines; an empty
// label keeps the height of one line.
int dialogLabelHeight(int wrappedLines);

struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct DialogPlacementInput {
  ScreenRect activeForm;       // the window that was active when the dialog was asked for
  bool activeIsMainWindow = false;
  ScreenRect mainWindow;
  bool waitNoticeUp = false;   // panel or window form
  int dialogWidth = kDialogClientWidth;  // outer width of the dialog
  int label1Height = kDialogLineHeight;
  int label2Height = kDialogLineHeight;
};

struct DialogGeometry {
  int left = 0, top = 0;
  int clientHeight = 0;
  int buttonTop = 0;
};

// Centred over the active form; 250 px below the main window's top (100 while
// the wait notice is up, so both stay readable), or close below a form of
// its own that stands lower on the screen.
DialogGeometry placeQuestionDialog(const DialogPlacementInput& in);

}  // namespace shell
