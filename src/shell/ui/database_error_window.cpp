/*
 * Shows the lines of a database error in a modal window of fixed size and lets the user run a save
 * action supplied by the caller. ShowReport makes one dialog per call and waits in exec() until it
 * closes. The constructor does all the set-up: it joins the lines into one read-only text and
 * keeps its own copy of the save action for the save button.
 */
#include "shell/ui/database_error_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

DatabaseErrorDialog::DatabaseErrorDialog(const std::vector<std::string>& lines, const std::string& logName,
                                         std::function<void()> save, QWidget* parent)
    : QDialog(parent), saveReport_(std::move(save)) {
  setWindowTitle(QStringLiteral("Komunikat serwisowy"));
  setFixedSize(522, 436);
  setModal(true);

  label1_ = new QLabel(QStringLiteral("Szczegółowy opis błędu dostępu do bazy danych:"), this);
  QFont font = label1_->font();
  font.setPixelSize(16);
  label1_->setFont(font);
  label1_->setStyleSheet(QStringLiteral("color: navy"));
  label2_ = new QLabel(QStringLiteral("(może być zapisany do pliku %1.err)").arg(QString::fromStdString(logName)), this);

  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setStyleSheet(QStringLiteral("background: palette(tooltip-base)"));
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  memo_->setPlainText(text.join(QLatin1Char('\n')));

  close_ = new QPushButton(QStringLiteral("Zamknij"), this);
  save_ = new QPushButton(QStringLiteral("Zapis do pliku"), this);
  // The result 2 is neither QDialog::Rejected (0) nor QDialog::Accepted (1); ShowReport does not
  // look at it.
  connect(close_, &QPushButton::clicked, this, [this] { done(2); });
  connect(save_, &QPushButton::clicked, this, [this] {
    // The window closes after the save; an error of the save goes on to the
    // caller's handler.
    if (saveReport_) saveReport_();
    done(2);
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_);
  layout->addWidget(label2_);
  // The stretch factor of 1 gives the text box the height left over by the labels and buttons.
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
}

void QtDatabaseErrorWindow::ShowReport(const std::vector<std::string>& lines, const std::string& logName,
                                       const std::function<void()>& save) {
  // The dialog lives on the stack, so it is gone when ShowReport returns, whatever parent it has.
  DatabaseErrorDialog dialog(lines, logName, save, parent_);
  dialog.exec();
}

}  // namespace shell
