#pragma once
// TFormMenu: the never-shown form that holds the popup menus the main
// window's tool buttons open, and the main window's keys of the file menu.
// Items whose commands exist run them through FormMenuCommands; the others
// are there, disabled, and do nothing.

#include <functional>
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <QPointer>

#include "shell/catalog_picks.h"
#include "shell/folder_locations.h"
#include "shell/menu_commands.h"
#include "shell/restore_points.h"
#include "shell/sheet_commands.h"

namespace views {
class TFormView;
}

namespace shell {

class Application;
class TFormMain;
class TFormRaport;
class TFormDir;
class TFormPanel1;
class TFormPanel2;
class TFormPanel3;
class TFormEdytor;

class TFormMenu : public QWidget,
                  public CatalogueMenus,
                  private AuxiliaryWindows,
                  private database::RestorePointControls,
                  private RestorePointHost {
 public:
  // Builds the menus and makes the main window's tool buttons open them;
  // lives as long as the main window.
  TFormMenu(Application& app, TFormMain& main);
  ~TFormMenu() override;

  // Opens `menu` where the group buttons open theirs: at the main window's
  // left plus the button's left, just below the tool strip.
  void PopupFor(QMenu* menu, QToolButton* button);

  // The views whose restore-point buttons and counters follow the ring.
  void SetRestorePointViews(views::TFormView* plan, views::TFormView* profile);
  RestorePointCommands& restorePoints() { return restorePoints_; }

  // "Kontrola tematu": the report window, made on first use.
  void Raport1Click();
  TFormRaport* FormRaport() const;

  // "Ścieżki dostępu ...": the file-locations sheet closed when it shows,
  // else shown (made first when missing).
  void Path1Click();
  // "Konfiguracja stanowiska ...", "Rozmieszczenie formularzy ..." and
  // "O programie ...": the environment panels, made when missing and shown.
  void KonfigStanowiskaClick();
  void Formularze1Click();
  void Oprogramie1Click();
  // The windows while they exist (null otherwise).
  TFormDir* FormDir() const;
  TFormPanel1* FormPanel1() const;
  TFormPanel2* FormPanel2() const;
  TFormPanel3* FormPanel3() const;
  // Starts a program without waiting for it ("Studnie typowe"), and hands a
  // file or folder to the desktop ("Folder z instrukcjami"): by default
  // QProcess and QDesktopServices; a test sets its own.
  std::function<void(const std::string& program)> startProgram;
  std::function<void(const std::string& fileOrFolder)> handToDesktop;
  // The dialog the folders are picked with; by default the save dialog of
  // TFormPath, made on first use.
  void SetFolderDialog(FolderDialog* dialog) { folderDialog_ = dialog; }
  // The instruction form, made on first use: the hidden main-menu item
  // "Edytor" (Edytor1) and the help menu's Start1 and AutoEdytor1.
  TFormEdytor* FormEdytor();
  // The instruction form when it has been made, else null.
  TFormEdytor* ExistingFormEdytor() const;
  // Runs once the instruction form is made (its demonstration connected).
  std::function<void(TFormEdytor&)> FormEdytorMade;
  QAction* Edytor1;

  // File menu.
  QMenu* TematMenu;
  QAction *Nowy1, *Otwrz1, *OstatniPlik, *Importpliku1, *Zapisz1, *Zapiszjako1, *Eksportbiecegoprojektu1;
  QMenu* ZapiszwArchiwum1;
  QAction *ZapiszArchiwum, *ZapiszJakoArch, *ProfilGDR, *PlanGDR, *EksportWodociag, *Koniec1;
  // Configuration menu.
  QMenu* ConfigMenu;
  QAction *Path1, *Rysunek, *Opcje, *Tabela, *Wartosci, *KonfigStanowiska, *Formularze1, *Zapisparametrwglobalnych1;
  // Restore points.
  QMenu* EdycjaMenu;
  QAction *Zapiszpunktprzywracania1, *Cofnij1, *Dalej1;
  // Listings and checks.
  QMenu* ZestawieniaMenu;
  QAction *ZestawienieOpisy, *Bilans, *Elementy, *Wykaz, *Roboty, *Studnie_typowe1, *Studnie_BS1, *Studnie_BEWA1,
      *Studnie_Wavin1, *Raport1, *Doweryfikacji1;
  // The object-kind catalogues.
  QMenu *UzbrMenu, *WezlyMenu, *ElementyMenu;
  // An item of a catalogue menu by its captions, "/" between the levels
  // ("Kab&el/&NN"); null when there is none.
  static QAction* CatalogItem(QMenu* menu, const QString& path);
  void OpenCatalogueMenu(CatalogueMenu menu, bool nodeSubmenus, int x, int y) override;

  // Help.
  QMenu* PomocMenu;
  QAction *Pomoc1, *PlanProgramu1, *Klawiatura1, *Start1, *AutoEdytor1, *Instrukcje2, *Material, *Aktualnoci1,
      *Oprogramie1;
  QMenu* Instrukcje1;

 private:
  void buildFileMenu();
  void buildConfigMenu();
  void buildEditMenu();
  void buildListingsMenu();
  void buildHelpMenu();
  void buildCatalogMenus();
  void connectHelp();

  // RestorePointControls: the menu items, both views' buttons and labels.
  void SetRestorePointButtons(bool takePoint, bool undo, bool redo) override;
  void ShowRestoreCounters(const std::string& history, const std::string& undo) override;
  // AuxiliaryWindows
  void CloseAuxPanels() override;
  void CloseProjectCheckReport() override;
  FolderDialog& folderDialog();
  // RestorePointHost
  void RefreshMainHeader() override;
  void RefreshSheetCaptions() override;
  void RegenerateViews(bool fitProfile) override;
  void PauseAfterCopy() override;

  Application& app_;
  TFormMain& main_;
  FormMenuCommands commands_;
  RestorePointCommands restorePoints_;
  QPointer<views::TFormView> planView_, profileView_;
  // Owned by the main window, whose children they are.
  QPointer<QWidget> formRaport_;
  QPointer<QWidget> formDir_, formPanel1_, formPanel2_, formPanel3_, formPath_;
  FolderDialog* folderDialog_ = nullptr;
  QPointer<QWidget> formEdytor_;
};

}  // namespace shell
