/*
 * Builds the four-number input dialog in code, corrects its numbers while the user changes them
 * and writes the answer into the caller's result as it closes. A change of project puts the
 * collector back to 1 and branch and profile to 0; a change of collector first moves the work
 * project cursor. OK, cancel and Esc meet in done(), which calls FormClose() before the base class
 * ends the dialog. The result, the work cursors and the state are held by reference and must
 * outlive the dialog.
 */
#include "forms/ui/network_input_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/event_guard.h"

namespace forms {
namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kNumberLimit = 99999;
constexpr int kBelowOwnerTop = 50;

QSpinBox* spin(const char* name, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  // The range reaches below zero, so a negative entry gets through to the change handlers, which
  // correct it.
  s->setRange(-kNumberLimit, kNumberLimit);
  return s;
}

}  // namespace

TFormEdit::TFormEdit(QWidget* owner, InputDialogResult& result, database::TDP& dp, database::MainWindowState& state)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(owner),
      result_(result),
      dp_(dp),
      state_(state) {
  setObjectName(QStringLiteral("FormEdit"));
  setWindowTitle(qs(input_text::Caption));
  setModal(true);
  auto* root = new QVBoxLayout(this);
  LabelText = new QLabel(qs(input_text::DefaultPrompt), this);
  LabelText->setObjectName(QStringLiteral("LabelText"));
  root->addWidget(LabelText);

  PanelText = new QWidget(this);
  PanelText->setObjectName(QStringLiteral("PanelText"));
  auto* text = new QHBoxLayout(PanelText);
  text->setContentsMargins(0, 0, 0, 0);
  LabelInfo = new QLabel(PanelText);
  LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
  Edit1 = new QLineEdit(PanelText);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  text->addWidget(LabelInfo);
  text->addWidget(Edit1, 1);
  root->addWidget(PanelText);

  PanelNumbers = new QWidget(this);
  PanelNumbers->setObjectName(QStringLiteral("PanelNumbers"));
  auto* numbers = new QFormLayout(PanelNumbers);
  numbers->setContentsMargins(0, 0, 0, 0);
  SpinEdit1 = spin("SpinEdit1", PanelNumbers);
  SpinEdit2 = spin("SpinEdit2", PanelNumbers);
  SpinEdit3 = spin("SpinEdit3", PanelNumbers);
  SpinEdit4 = spin("SpinEdit4", PanelNumbers);
  numbers->addRow(qs(input_text::Project), SpinEdit1);
  numbers->addRow(qs(input_text::Collector), SpinEdit2);
  numbers->addRow(qs(input_text::Branch), SpinEdit3);
  numbers->addRow(qs(input_text::Profile), SpinEdit4);
  root->addWidget(PanelNumbers);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  B1 = new QPushButton(qs(input_text::Ok), this);
  B1->setObjectName(QStringLiteral("B1"));
  B1->setDefault(true);
  B3 = new QPushButton(qs(input_text::Cancel), this);
  B3->setObjectName(QStringLiteral("B3"));
  buttons->addWidget(B1);
  buttons->addWidget(B3);
  root->addLayout(buttons);

  // accept() leads to done() with Accepted, so cancelled_ stays false and the text is handed over.
  connect(B1, &QPushButton::clicked, this, [this] { accept(); });
  connect(B3, &QPushButton::clicked, this, ui::Guarded([this](bool) { B3Click(); }));
  connect(SpinEdit1, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { SpinEdit1Change(); }));
  connect(SpinEdit2, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { SpinEdit2Change(); }));
  connect(SpinEdit3, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { SpinEdit3Change(); }));
  connect(SpinEdit4, &QSpinBox::valueChanged, this, ui::Guarded([this](int) { SpinEdit4Change(); }));
}

// Blocking the signals lets a handler correct its own spin box without being called again.
// setValue() still clamps to the spin box's range.
void TFormEdit::setQuietly(QSpinBox* spin, int value) {
  const QSignalBlocker quiet(spin);
  spin->setValue(value);
}

void TFormEdit::PresetNumbers(std::int32_t project, std::int32_t collector, std::int32_t branch,
                              std::int32_t profile) {
  setQuietly(SpinEdit1, project);
  setQuietly(SpinEdit2, collector);
  setQuietly(SpinEdit3, branch);
  setQuietly(SpinEdit4, profile);
}

void TFormEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::RunGuarded([this] { FormShow(); });
}

// Runs at each showing, so a text put into Edit1 beforehand is lost. With the text panel hidden by
// the caller, the focus goes to the collector number.
void TFormEdit::FormShow() {
  Edit1->clear();
  if (PanelText->isVisible()) {
    Edit1->setFocus();
  } else {
    SpinEdit2->setFocus();
  }
  if (owner_) {
    const QRect form = owner_->frameGeometry();
    // Lines up the right edges: an owner at left 100 and 800 wide with a dialog 300 wide gives 100
    // + 800 - 300 = 600.
    move(form.left() + form.width() - frameGeometry().width(), form.top() + kBelowOwnerTop);
  }
}

void TFormEdit::B3Click() {
  cancelled_ = true;
  reject();
}

// Esc counts as "&Anuluj": a dialog closed without OK never answers.
void TFormEdit::done(int r) {
  if (r != QDialog::Accepted) cancelled_ = true;
  // The answer has to be written before QDialog::done(), which ends the modal loop and returns
  // control to the caller.
  ui::RunGuarded([this] { FormClose(); });
  QDialog::done(r);
}

// The numbers are written after a cancel too, so the caller must compare the text with
// kInputCancelled before using them. An empty text means OK with nothing typed.
void TFormEdit::FormClose() {
  result_.text = cancelled_ ? std::string(kInputCancelled) : Edit1->text().toStdString();
  result_.projekt = SpinEdit1->value();
  result_.kolektor = SpinEdit2->value();
  result_.odgalezienie = SpinEdit3->value();
  result_.profil = SpinEdit4->value();
}

void TFormEdit::SpinEdit1Change() {
  database::BusyScope busy(state_);
  setQuietly(SpinEdit1, LimitProjectNumber(SpinEdit1->value(), HighestProjectNumber(dp_)));
  // Set quietly, so SpinEdit2Change() and limitBranch() do not run for these resets.
  setQuietly(SpinEdit2, 1);
  setQuietly(SpinEdit3, 0);
  setQuietly(SpinEdit4, 0);
}

void TFormEdit::SpinEdit2Change() {
  database::BusyScope busy(state_);
  // The work cursor goes to the chosen project before the highest collector is asked for.
  dp_.LocateWorkProject(SpinEdit1->value());
  setQuietly(SpinEdit2, LimitCollectorNumber(SpinEdit2->value(), HighestCollectorNumber(dp_)));
}

void TFormEdit::limitBranch(QSpinBox* spin) {
  // Zero is left alone; a value such as -1 is replaced by what LimitBranchNumber() returns.
  if (spin->value() < 0) setQuietly(spin, LimitBranchNumber(spin->value()));
}

}  // namespace forms
