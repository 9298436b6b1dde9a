#pragma once
// The one modal window of every message and question: a caption, two
// centred lines that wrap, and the buttons of its kind. Esc and the window's
// close box answer as the kind's escape button; nothing but "&Tak" itself
// answers Yes.

#include <QDialog>
#include <QString>
#include <vector>

#include "database/services/message_service.h"
#include "shell/question_rules.h"

class QLabel;
class QPushButton;

namespace shell {

class QuestionDialog : public QDialog {
  Q_OBJECT

 public:
  QuestionDialog(QuestionKind kind, const QString& caption, const QString& line1,
                 const QString& line2, QWidget* parent = nullptr);

  QuestionKind kind() const { return kind_; }
  database::DialogAnswer answer() const { return answer_; }
  // The buttons in the order of dialogButtons(kind).
  const std::vector<QPushButton*>& buttons() const { return buttons_; }
  QLabel* line1Label() const { return label1_; }
  QLabel* line2Label() const { return label2_; }

  // Client height and button tops for the wrapped texts (recomputed here,
  // the place on the screen is the caller's: see placeQuestionDialog).
  int clientHeightForTexts() const { return clientHeight_; }

  // Ends the dialog with the escape answer: another request pushed it aside.
  void interrupt();

  // Esc and the close box.
  void reject() override;

 private:
  void answerWith(database::DialogAnswer answer);
  int wrappedHeight(const QLabel* label) const;

  QuestionKind kind_;
  database::DialogAnswer answer_ = database::DialogAnswer::Ok;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  std::vector<QPushButton*> buttons_;
  int clientHeight_ = 0;
};

}  // namespace shell
