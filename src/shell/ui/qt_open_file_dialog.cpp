/*
 * Lets the user pick an existing project file and returns its cleaned path, or nothing when the
 * dialog is cancelled.
 */
#include "shell/ui/qt_open_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace shell {

std::optional<std::string> QtOpenFileDialog::ChooseOpenFile(const std::string& title, const std::string& fileName) {
  const QFileInfo named(QString::fromStdString(fileName));
  // For "a/b.db" the dialog opens in the absolute path of "a" with b.db selected; an empty name
  // falls back on startFolder_.
  const QString folder = fileName.empty() ? QString::fromStdString(startFolder_) : named.absolutePath();
  QFileDialog dialog(parent_, QString::fromStdString(title), folder, QStringLiteral("Pliki baz danych (*.db)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("db"));
  if (!fileName.empty()) dialog.selectFile(named.fileName());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return QDir::cleanPath(files.front()).toStdString();
}

}  // namespace shell
