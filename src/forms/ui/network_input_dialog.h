#pragma once
// The small modal input dialog TFormEdit ("Uwaga !") of the network
// structure form: a prompt, a text panel and a panel of four numbers
// (project, collector, branch, profile). It is made for one question and
// freed afterwards; on closing it leaves its text and numbers in the
// result it was given, "&Anuluj" with the text "Ç".

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "database/main_window_state.h"
#include "database/work_cursors.h"
#include "forms/network_input.h"

namespace forms {

class TFormEdit : public QDialog {
 public:
  // `owner`: the network form, at whose right edge the dialog opens;
  // `result`: where the dialog leaves its answer.
  TFormEdit(QWidget* owner, InputDialogResult& result, database::TDP& dp, database::MainWindowState& state);

  QLabel* LabelText;  // "Podaj ..."
  QWidget* PanelText;
  QLabel* LabelInfo;
  QLineEdit* Edit1;
  QWidget* PanelNumbers;
  QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4;
  QPushButton *B1, *B3;  // "&OK", "&Anuluj"

  // The four numbers without running their change handlers.
  void PresetNumbers(std::int32_t project, std::int32_t collector, std::int32_t branch, std::int32_t profile);

  void FormShow();
  void FormClose();
  void B3Click();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change() { limitBranch(SpinEdit3); }
  void SpinEdit4Change() { limitBranch(SpinEdit4); }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int r) override;

 private:
  void limitBranch(QSpinBox* spin);
  static void setQuietly(QSpinBox* spin, int value);

  QWidget* owner_;
  InputDialogResult& result_;
  database::TDP& dp_;
  database::MainWindowState& state_;
  bool cancelled_ = false;
};

}  // namespace forms
