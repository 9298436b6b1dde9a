#pragma once
// The three environment panels under the main window's bar: the workstation
// (TFormPanel1), the form layout (TFormPanel2) and the about panel
// (TFormPanel3). They are borderless, edit the row of "CONFIG.DB" through
// controls bound to its fields, post a pending edit when they close and
// free themselves then.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "platform/ui/radio_group.h"
#include "shell/environment_panels.h"

namespace shell {

class Application;
class MainForm;

// What the three share: the money-green inner panel, the place under the
// bar and the close that brings the main window to the front.
class EnvironmentPanel : public QWidget {
 public:
  EnvironmentPanel(Application& app, QWidget& mainWindow, const char* name, const char* innerName, int width,
                   int height, int leftOffset);

  QWidget* inner() const { return inner_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  virtual void FormShow() {}
  virtual void FormClose() {}

  Application& app_;
  QWidget& main_;

 private:
  QWidget* inner_;
  int leftOffset_;
};

// A check box bound to a switch of the row.
class ConfigCheckBox : public QCheckBox {
 public:
  ConfigCheckBox(Application& app, const char* name, const char* caption, ConfigSwitch bound, QWidget* parent);
  // Shows the field's value.
  void ReadField();

 private:
  Application& app_;
  ConfigSwitch bound_;
};

// A radio group whose item i stores i in its field.
class ConfigRadioGroup : public ui::RadioGroup {
 public:
  ConfigRadioGroup(Application& app, const char* name, const char* title, const QStringList& items,
                   database::ConfigInt field, QWidget* parent, bool horizontal = false);
  void ReadField();

 private:
  Application& app_;
  database::ConfigInt field_;
};

class TFormPanel1 : public EnvironmentPanel {
 public:
  TFormPanel1(Application& app, QWidget& mainWindow, MainForm& form);

  QGroupBox *GroupPomoc, *GroupW5, *GroupAutozapis;
  ConfigCheckBox *DBCBPodpowiedzi, *DBCBHint, *DBCBInfo, *DBCBAlert, *DBCBW5, *DBCBBackup;
  QSpinBox* SpinEdit1;
  QLabel* LAutoZapis;

  void SpinEdit1Change();

 protected:
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnvironmentPanelCommands commands_;
};

class TFormPanel2 : public EnvironmentPanel, private LayoutPanelView {
 public:
  TFormPanel2(Application& app, QWidget& mainWindow, MainForm& form);

  QCheckBox* CBoxSynchro;
  ConfigRadioGroup *DBRSiec, *DBRTrasa, *DBROdcinki, *DBRObiekty, *DBRGeologia, *DBRPlan, *DBRProfil;
  ConfigRadioGroup *DBRTabel, *DBRRozmiar, *DBRRozmiarCfg;
  QGroupBox* GroupRozmiar;
  ConfigCheckBox* DBCBMonitor;
  QPushButton* SBZerowanie;

  void CBoxSynchroClick();
  void EnableLayoutGroups(bool enabled) override;

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  EnvironmentPanelCommands commands_;
};

class TFormPanel3 : public EnvironmentPanel {
 public:
  TFormPanel3(Application& app, QWidget& mainWindow, MainForm& form);

  QLabel *LabelPP, *Numer, *Data, *Label4;

  // The web-address line: the maker's site in the default browser.
  void Label4Click();

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnvironmentPanelCommands commands_;
};

}  // namespace shell
