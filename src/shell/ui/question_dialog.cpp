#include "shell/ui/question_dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace shell {

namespace {

QFont dialogFont(bool bold) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(17);
  f.setBold(bold);
  return f;
}

}  // namespace

QuestionDialog::QuestionDialog(QuestionKind kind, const QString& caption, const QString& line1,
                               const QString& line2, QWidget* parent)
    : QDialog(parent), kind_(kind) {
  setWindowTitle(caption);
  setModal(true);
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                 ~Qt::WindowContextHelpButtonHint);
  setFont(dialogFont(true));

  auto makeLabel = [this](const QString& text) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(dialogFont(false));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
  };
  label1_ = makeLabel(line1);
  label2_ = makeLabel(line2);

  const int h1 = wrappedHeight(label1_);
  const int h2 = wrappedHeight(label2_);
  int top = kDialogTopSpacer;
  label1_->setGeometry(0, top, kDialogClientWidth, h1);
  top += h1 + kDialogMiddleSpacer;
  label2_->setGeometry(0, top, kDialogClientWidth, h2);

  DialogPlacementInput sizes;
  sizes.label1Height = h1;
  sizes.label2Height = h2;
  const DialogGeometry g = placeQuestionDialog(sizes);
  clientHeight_ = g.clientHeight;

  for (const auto& spec : dialogButtons(kind)) {
    auto* button = new QPushButton(QString::fromUtf8(spec.caption.data(),
                                                     static_cast<int>(spec.caption.size())),
                                   this);
    button->setFont(dialogFont(false));
    button->setGeometry(spec.left, g.buttonTop, kDialogButtonWidth, kDialogButtonHeight);
    const auto answer = spec.answer;
    connect(button, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
    buttons_.push_back(button);
  }
  buttons_.front()->setDefault(true);
  buttons_.front()->setFocus();
  setFixedSize(kDialogClientWidth, clientHeight_);
}

int QuestionDialog::wrappedHeight(const QLabel* label) const {
  if (label->text().isEmpty()) return dialogLabelHeight(0);
  const QFontMetrics fm(label->font());
  const QRect r = fm.boundingRect(QRect(0, 0, kDialogClientWidth, 100000),
                                  Qt::TextWordWrap | Qt::AlignHCenter, label->text());
  const int lines = (r.height() + fm.lineSpacing() - 1) / fm.lineSpacing();
  return dialogLabelHeight(lines);
}

void QuestionDialog::answerWith(database::DialogAnswer answer) {
  answer_ = answer;
  done(static_cast<int>(answer));
}

void QuestionDialog::reject() { answerWith(escapeAnswer(kind_)); }

void QuestionDialog::interrupt() { answerWith(escapeAnswer(kind_)); }

}  // namespace shell
