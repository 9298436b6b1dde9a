#pragma once
// "Komunikat serwisowy": the service window that lists a database-engine
// error's stack and can append it to the program's error log.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "database/services/database_error_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace shell {

class DatabaseErrorDialog : public QDialog {
  Q_OBJECT

 public:
  DatabaseErrorDialog(const std::vector<std::string>& lines, const std::string& logName,
                      std::function<void()> save, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return label1_; }
  QLabel* logLabel() const { return label2_; }
  QPlainTextEdit* memo() const { return memo_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* saveButton() const { return save_; }

 private:
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* save_ = nullptr;
  std::function<void()> saveReport_;
};

// A fresh dialog for every report, shown modally over `parent`.
class QtDatabaseErrorWindow : public database::DatabaseErrorWindow {
 public:
  explicit QtDatabaseErrorWindow(QWidget* parent = nullptr) : parent_(parent) {}
  void ShowReport(const std::vector<std::string>& lines, const std::string& logName,
                  const std::function<void()>& save) override;

 private:
  QWidget* parent_;
};

}  // namespace shell
