/*
 * Asks where to save a project file and returns the cleaned path with an extension, or nothing
 * when the dialog is cancelled.
 */
#include "shell/ui/qt_save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace shell {

std::string QtSaveFileDialog::WithProjectExtension(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  // An extension already there is kept, whatever it is: "road" becomes "road.db", while "road.txt"
  // stays.
  if (!info.suffix().isEmpty()) return path;
  return path + ".db";
}

std::optional<std::string> QtSaveFileDialog::ChooseSaveFile(const database::SaveFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.folder),
                     QStringLiteral("Pliki baz danych (*.db)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("db"));
  // The file layer asks "Plik ... istnieje." itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  // The extension is checked once more here, so the result does not depend on the dialog applying
  // its default suffix.
  return WithProjectExtension(QDir::cleanPath(files.front()).toStdString());
}

}  // namespace shell
