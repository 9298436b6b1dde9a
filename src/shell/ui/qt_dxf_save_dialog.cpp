/*
 * Asks for a DXF file name in a save dialog and returns nothing when the user cancels.
 */
#include "shell/ui/qt_dxf_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace shell {

std::optional<std::string> QtDxfSaveDialog::chooseDxfFileName(const std::string& folder, const std::string& proposed) {
  // Only the last part of the proposal is kept: "x/plan.dxf" with the folder "out" starts at
  // "out/plan.dxf".
  const QString start = QDir(QString::fromStdString(folder)).filePath(QFileInfo(QString::fromStdString(proposed)).fileName());
  QString chosen = QFileDialog::getSaveFileName(parent_, QStringLiteral("Zapis w formacie DXF"), start,
                                                QStringLiteral("DXF (*.DXF *.dxf)"));
  if (chosen.isEmpty()) return std::nullopt;
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".dxf");
  return chosen.toStdString();
}

}  // namespace shell
