/*
 * Builds a modal dialog of fixed size from two texts and a kind, and turns each way of ending it
 * into a DialogAnswer. The constructor's order matters: the texts are wrapped first, their line
 * counts give the label heights, and those heights give the button row and the client height.
 * Button clicks, Esc and interrupt all end in answerWith, which records the answer and closes the
 * dialog.
 */
#include "shell/ui/question_dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include "forms/ui/text_fit.h"

namespace shell {

namespace {

QFont dialogFont(bool bold) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(17);
  f.setBold(bold);
  return f;
}

// The lines keep clear of the dialog's edges.
constexpr int kTextMargin = 12;
constexpr int kTextWidth = kDialogClientWidth - 2 * kTextMargin;

// A line as the dialog shows it: broken between words only (never after a
// hyphen, so "K4-K4a" stays whole), a word wider than the dialog (a number
// of 400 digits typed in a cell) shortened in its middle to what fits.
QString shownLines(const QFontMetrics& fm, const QString& line) {
  // Splitting at single spaces keeps runs of them: "a  b" gives "a", "" and "b", which join back
  // unchanged.
  QStringList words = line.split(QLatin1Char(' '));
  for (QString& word : words)
    if (fm.horizontalAdvance(word) > kTextWidth) word = fm.elidedText(word, Qt::ElideMiddle, kTextWidth);
  return forms::WrapText(fm, words.join(QLatin1Char(' ')), kTextWidth);
}

}  // namespace

QuestionDialog::QuestionDialog(QuestionKind kind, const QString& caption, const QString& line1,
                               const QString& line2, QWidget* parent)
    : QDialog(parent), kind_(kind) {
  setWindowTitle(caption);
  setModal(true);
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                 ~Qt::WindowContextHelpButtonHint);
  // Child widgets would inherit this bold font, so the labels and buttons set the plain one
  // themselves.
  setFont(dialogFont(true));

  auto makeLabel = [this](const QString& text) {
    auto* label = new QLabel(this);
    // Plain text keeps characters such as "<" in a message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The font must be set before the text, because the wrapping measures with the label's own
    // metrics.
    label->setFont(dialogFont(false));
    label->setText(shownLines(label->fontMetrics(), text));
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
  label1_->setGeometry(kTextMargin, top, kTextWidth, h1);
  top += h1 + kDialogMiddleSpacer;
  label2_->setGeometry(kTextMargin, top, kTextWidth, h2);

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
    // Copied because the click comes long after the loop's spec is gone.
    const auto answer = spec.answer;
    connect(button, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
    buttons_.push_back(button);
  }
  // front() needs at least one element, so dialogButtons must give a button for every kind.
  buttons_.front()->setDefault(true);
  buttons_.front()->setFocus();
  setFixedSize(kDialogClientWidth, clientHeight_);
}

// Counts the line breaks already in the label's text: two breaks mean three lines, and an empty
// text counts as none.
int QuestionDialog::wrappedHeight(const QLabel* label) const {
  if (label->text().isEmpty()) return dialogLabelHeight(0);
  return dialogLabelHeight(static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1);
}

void QuestionDialog::answerWith(database::DialogAnswer answer) {
  // Stored before done, which ends a running exec and emits finished, so whoever reads answer()
  // from there on gets the final value.
  answer_ = answer;
  done(static_cast<int>(answer));
}

// QDialog also sends its close box here. The base version would end with the plain Rejected code
// and leave answer_ at its initial Ok.
void QuestionDialog::reject() { answerWith(escapeAnswer(kind_)); }

void QuestionDialog::interrupt() { answerWith(escapeAnswer(kind_)); }

}  // namespace shell
