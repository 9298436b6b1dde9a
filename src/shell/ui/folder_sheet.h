#pragma once
// TFormDir, the file-locations sheet: one button per folder and beside it
// the folder its field of "CONFIG.DB" holds. It hangs under the main
// window's bar, borderless, and frees itself when it closes. TFormPath is the
// holder of the save dialog the folders are picked with; it is never shown.

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "shell/folder_locations.h"

namespace shell {

class Application;

class TFormPath : public QWidget, public FolderDialog {
 public:
  explicit TFormPath(QWidget* parent);
  std::optional<std::string> ChooseFile(const std::string& folder, const std::string& fileName) override;

  QFileDialog* DirDialog;
};

class TFormDir : public QWidget {
 public:
  // `mainWindow` places the sheet; `dialog` picks the folders.
  TFormDir(Application& app, QWidget& mainWindow, FolderDialog& dialog);
  ~TFormDir() override;

  // After the sheet has closed: the generator form shows the folder of its
  // format again.
  std::function<void()> OnClosed;

  QWidget *PanelAll, *PanelDir;
  QLabel *LabelPliki, *LabelGenerator, *LabelWymiana, *LabelMapy;
  QPushButton *SBProjekty, *SBArchiwum, *SBBackup, *SBSCR, *SBCDL, *SBZVK, *SBBLK, *SBZapis, *SBTrasy, *SBMapy;
  QLabel *DBTxtProjekty, *DBTxtArch, *DBTxtBackup, *DBTxtSCR, *DBTxtCDL, *DBTxtZVK, *DBTxtBLK, *DBTxtZapis,
      *DBTxtTrasy, *DBTxtMapy;

  // The data-aware texts read their fields again.
  void RefreshTexts();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void FormClose();
  void buttonClick(FolderKind kind, QLabel* text);
  void showField(QLabel* text, const database::ConfigText& field);

  Application& app_;
  QWidget& main_;
  FolderLocationCommands commands_;
};

}  // namespace shell
