/*
 * Builds the popup menus behind the main window's tool buttons and routes their items to the code
 * that does the work. A button click goes through PopupFor, which closes the auxiliary panels and
 * opens the menu; an item then runs its command through FormMenuCommands, the restore points, the
 * sheet commands or a method here. The report, the panels and the instruction form are made on
 * first use and held by QPointers, which turn null when a window is deleted, so the next use makes
 * it again. The form also registers itself and callbacks holding its address with longer-lived
 * objects, and the destructor takes these back.
 */
#include "shell/ui/menu_form.h"

#include <QDesktopServices>
#include <QProcess>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/notice_rules.h"
#include "shell/ui/main_window.h"
#include "shell/ui/environment_panels.h"
#include "shell/ui/folder_sheet.h"
#include "shell/ui/instruction_window.h"
#include "shell/ui/program_guide_host.h"
#include "shell/ui/project_check_window.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_window.h"

namespace shell {

namespace {

// The menu is a child of `parent` and is deleted with it. The object name equals the member's
// name, so the menu can also be found by name.
QMenu* popupMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

// One item; without a command it stays disabled until its part of the
// program exists.
QAction* item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
              std::function<void()> command) {
  // The captions hold Polish letters, so they are decoded as UTF-8; the menu owns the new action.
  auto* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) action->setShortcut(key);
  // A nullptr given as the command arrives as an empty function, and that is what greys the item.
  // A caller that connects such an item itself must enable it again, as buildFileMenu does for
  // OstatniPlik.
  if (command)
    QObject::connect(action, &QAction::triggered, menu, ui::Guarded([command](auto&&...) { command(); }));
  else
    action->setEnabled(false);
  return action;
}

}  // namespace

// The build calls come before the button table because the table copies the menu pointers; a menu
// built later would leave an unset pointer in it. The commands and restore points are made first,
// in the initializer list, since the items' lambdas call them.
TFormMenu::TFormMenu(Application& app, TFormMain& main)
    : app_(app), main_(main), commands_(app, main.form()), restorePoints_(app, main.form(), *this) {
  setObjectName(QStringLiteral("FormMenu"));
  setWindowTitle(QStringLiteral("FormMenu"));
  // Given only what the commands checked (platform/db/trusted_file.h).
  startProgram = [](const std::string& program) { QProcess::startDetached(QString::fromStdString(program), {}); };
  // fromLocalFile treats the string as a path, so characters with a meaning in URLs, such as "#",
  // stay part of the file name.
  handToDesktop = [](const std::string& fileOrFolder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileOrFolder)));
  };
  buildFileMenu();
  buildConfigMenu();
  buildEditMenu();
  buildListingsMenu();
  buildHelpMenu();
  buildCatalogMenus();
  connectHelp();
  // Each button is paired with the menu it opens; the pair is copied into the click handler, so
  // this local table may go when the constructor ends.
  const std::pair<QToolButton*, QMenu*> buttons[] = {{main_.SBTemat, TematMenu},
                                                     {main_.SBEdycja, EdycjaMenu},
                                                     {main_.SBKonfiguracja, ConfigMenu},
                                                     {main_.SBZestawienia, ZestawieniaMenu},
                                                     {main_.SBPomoc, PomocMenu}};
  for (auto [button, menu] : buttons)
    QObject::connect(button, &QToolButton::clicked, this,
                     ui::Guarded([this, button = button, menu = menu](auto&&...) { PopupFor(menu, button); }));
  // The main window's keys of the file menu: Alt+M opens it as "Pliki"
  // does, F2, Ctrl+F2, F3 and Ctrl+F3 run the items that show them. They are
  // off while the main controls are (which switch "Pliki" with them).
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::ALT | Qt::Key_M), [this] { PopupFor(TematMenu, main_.SBTemat); }},
      {QKeySequence(Qt::Key_F2), [this] { Zapisz1->trigger(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { ZapiszArchiwum->trigger(); }},
      {QKeySequence(Qt::Key_F3), [this] { Otwrz1->trigger(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { Nowy1->trigger(); }},
      // The restore points: Ctrl+Tab says when a point cannot be taken yet.
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { restorePoints_.PunktPrzywr1Click(); }},
      {QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { Cofnij1->trigger(); }},
      {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), [this] { Dalej1->trigger(); }}};
  // The shortcuts belong to the main window, where the keys are pressed, but the connections have
  // this form as their context and end with it.
  for (const auto& [key, command] : keys)
    QObject::connect(new QShortcut(key, &main_), &QShortcut::activated, this,
                     ui::Guarded([this, command = command] {
                       // Tested at each key press, not once at setup, so the keys follow the
                       // button as it is switched on and off.
                       if (main_.SBTemat->isEnabled()) command();
                     }));
  // From here on the sheet commands can call CloseAuxPanels and CloseProjectCheckReport on this
  // form; the destructor must undo it.
  main_.sheets().commands().AddAuxiliaryWindows(this);
}

// Takes back what other objects hold of this form. The sheets belong to the main window and are
// still used here, so the form has to go before they do.
TFormMenu::~TFormMenu() {
  main_.sheets().commands().RemoveAuxiliaryWindows(this);
  // The guide's and the help's callbacks capture `this`; left in place they would run on a deleted
  // form.
  main_.sheets().guide().menuCommand = nullptr;
  main_.sheets().help().openSettingsForm = nullptr;
  // Cleared only while it still names this form, so that a registration made by another one is
  // kept.
  if (app_.catalogueMenus == this) app_.catalogueMenus = nullptr;
  app_.topicChanges.SetControls(nullptr);
}

// The views are stored before the controls are handed over, so a call coming back through the
// controls already finds them. Either view may be null; the button and counter updates skip it.
void TFormMenu::SetRestorePointViews(views::TFormView* plan, views::TFormView* profile) {
  planView_ = plan;
  profileView_ = profile;
  app_.topicChanges.SetControls(this);
}

// Sets the menu items and the same three buttons in both views from one set of flags, so they
// cannot disagree. With (true, false, false), for instance, a point can be taken but undo and redo
// are grey everywhere.
void TFormMenu::SetRestorePointButtons(bool takePoint, bool undo, bool redo) {
  Zapiszpunktprzywracania1->setEnabled(takePoint);
  Cofnij1->setEnabled(undo);
  Dalej1->setEnabled(redo);
  // The QPointers are read afresh on each call, so a view that has been closed and deleted is
  // passed over.
  for (views::TFormView* v : {planView_.data(), profileView_.data()}) {
    if (!v) continue;
    v->SBPunktPrzywr->setEnabled(takePoint);
    v->SBCofnij->setEnabled(undo);
    v->SBDalej->setEnabled(redo);
  }
}

// The texts arrive ready made and go to the views' labels; the menu has no place for them.
void TFormMenu::ShowRestoreCounters(const std::string& history, const std::string& undo) {
  for (views::TFormView* v : {planView_.data(), profileView_.data()}) {
    if (!v) continue;
    v->LabelHistoria->setText(QString::fromStdString(history));
    v->LabelCofnij->setText(QString::fromStdString(undo));
  }
}

void TFormMenu::RefreshMainHeader() { main_.form().RefreshMainHeader(); }

void TFormMenu::RefreshSheetCaptions() { main_.sheets().commands().RefreshSheetCaptions(); }

// The plan is redrawn first, with no project named, then the profile. `fitProfile` becomes 1 or 0
// and fills both last arguments of the profile call.
void TFormMenu::RegenerateViews(bool fitProfile) {
  app_.views.RegeneratePlanView(std::nullopt, true);
  app_.views.RegenerateProfileView(0, fitProfile ? 1 : 0, fitProfile ? 1 : 0);
}

// The tables are opened only once the copied files have settled.
void TFormMenu::PauseAfterCopy() { QThread::msleep(1000); }

void TFormMenu::Raport1Click() {
  if (!formRaport_) formRaport_ = new TFormRaport(app_, main_);
  FormRaport()->OpenOrRefresh();
}

// The windows are held as plain QWidget pointers, so the header can do with forward declarations.
// The casts are right because each pointer is set in one place, with the type named here; a null
// pointer stays null.
TFormRaport* TFormMenu::FormRaport() const { return static_cast<TFormRaport*>(formRaport_.data()); }
TFormDir* TFormMenu::FormDir() const { return static_cast<TFormDir*>(formDir_.data()); }
TFormPanel1* TFormMenu::FormPanel1() const { return static_cast<TFormPanel1*>(formPanel1_.data()); }
TFormPanel2* TFormMenu::FormPanel2() const { return static_cast<TFormPanel2*>(formPanel2_.data()); }
TFormPanel3* TFormMenu::FormPanel3() const { return static_cast<TFormPanel3*>(formPanel3_.data()); }

// A dialog set through SetFolderDialog wins and is not owned here, so it must outlive its use.
// Otherwise a TFormPath is made once as a child of the main window.
FolderDialog& TFormMenu::folderDialog() {
  if (folderDialog_) return *folderDialog_;
  if (!formPath_) formPath_ = new TFormPath(&main_);
  return *static_cast<TFormPath*>(formPath_.data());
}

void TFormMenu::Path1Click() {
  // The sheet receives its folder dialog when it is made. A dialog set later reaches it only if
  // the sheet is deleted and made anew.
  if (!formDir_) {
    auto* sheet = new TFormDir(app_, main_, folderDialog());
    // The generator form shows the folder of its format as stored now.
    sheet->OnClosed = [this] {
      // The generator form is looked up when the sheet closes, as it may not have existed when the
      // sheet was made.
      if (database::GeneratorSettingsForm* generator = main_.form().Generator) generator->ShowOutputFolder();
    };
    formDir_ = sheet;
  }
  // A sheet just made is not visible yet, so the first call shows it and a second one closes it.
  if (formDir_->isVisible())
    formDir_->close();
  else
    formDir_->show();
}

void TFormMenu::KonfigStanowiskaClick() {
  if (!formPanel1_) formPanel1_ = new TFormPanel1(app_, main_, main_.form());
  formPanel1_->show();
  // Asked for after show(), so that the keyboard returns to the project grid and does not stay
  // with the new panel.
  main_.FocusProjectGrid();
}

void TFormMenu::Formularze1Click() {
  {
    // The panel's arrangement switch, set as it shows, only greys its groups.
    database::BusyScope busy(app_.state);
    // Making and showing the panel both fall inside the busy scope; it ends with the inner block,
    // before the grid takes the focus.
    if (!formPanel2_) formPanel2_ = new TFormPanel2(app_, main_, main_.form());
    formPanel2_->show();
  }
  main_.FocusProjectGrid();
}

void TFormMenu::Oprogramie1Click() {
  if (!formPanel3_) formPanel3_ = new TFormPanel3(app_, main_, main_.form());
  formPanel3_->show();
  // Paints the panel at once instead of waiting for the event loop; the focus follows 100 ms
  // later. The timer has the main window as its context and is dropped if that window goes first.
  formPanel3_->repaint();
  QTimer::singleShot(100, &main_, ui::Guarded([main = &main_] { main->FocusProjectGrid(); }));
}

// The project check report is left out because it has its own call below. Windows not made yet are
// null and are skipped, as are hidden ones.
void TFormMenu::CloseAuxPanels() {
  for (QWidget* panel :
       {formDir_.data(), formPanel1_.data(), formPanel2_.data(), formPanel3_.data(), formEdytor_.data()})
    if (panel && panel->isVisible()) panel->close();
}

void TFormMenu::CloseProjectCheckReport() {
  if (formRaport_) formRaport_->close();
}

TFormEdytor* TFormMenu::FormEdytor() {
  if (!formEdytor_) {
    auto* form = new TFormEdytor(app_, main_);
    // Stored before FormEdytorMade runs, so a callback that asks for FormEdytor() gets this form
    // and does not make a second one. The callback runs again if the form was deleted and is made
    // anew.
    formEdytor_ = form;
    if (FormEdytorMade) FormEdytorMade(*form);
  }
  return static_cast<TFormEdytor*>(formEdytor_.data());
}

TFormEdytor* TFormMenu::ExistingFormEdytor() const { return static_cast<TFormEdytor*>(formEdytor_.data()); }

void TFormMenu::PopupFor(QMenu* menu, QToolButton* button) {
  main_.sheets().commands().CloseAuxPanels();
  main_.form().HideStartupStatus();
  // Only the button's x is used; the height comes from the bar, so the menus open on one line.
  // With the window's left at 100 and the button 50 inside it, the menu opens at 150. popup()
  // returns at once, without waiting for a choice.
  const int left = main_.geometry().left() + button->mapTo(&main_, QPoint(0, 0)).x();
  const int top = main_.geometry().top() + kMainBarHeight - 30;
  menu->popup(QPoint(left, top));
}

void TFormMenu::buildFileMenu() {
  QMenu* m = TematMenu = popupMenu(this, "TematMenu");
  // The file commands change the topic; the desktop shows it afterwards.
  auto run = [this](void (FormMenuCommands::*command)()) {
    // Captures the member pointer by value because `run` has returned long before the item is
    // clicked. The desktop is refreshed whatever the command did, as it reports no result.
    return [this, command] {
      (commands_.*command)();
      main_.RefreshDesktop();
    };
  };
  Nowy1 = item(m, "Nowy1", "Nowy temat (projekt)", Qt::CTRL | Qt::Key_F3, run(&FormMenuCommands::Nowy1Click));
  m->addSeparator();
  Otwrz1 = item(m, "Otwrz1", "Otwórz istniejący temat", Qt::Key_F3, run(&FormMenuCommands::Otwrz1Click));
  OstatniPlik = item(m, "OstatniPlik", "...", {}, nullptr);
  // Made without a command because the handler needs the item's own text: the caption at the time
  // of the click is what OstatniPlikClick receives. Whoever changes the caption changes what gets
  // opened.
  OstatniPlik->setEnabled(true);
  QObject::connect(OstatniPlik, &QAction::triggered, m, ui::Guarded([this](auto&&...) {
                     commands_.OstatniPlikClick(OstatniPlik->text().toStdString());
                     main_.RefreshDesktop();
                   }));
  m->addSeparator();
  Importpliku1 = item(m, "Importpliku1", "Dołącz istniejący temat", {}, run(&FormMenuCommands::Importpliku1Click));
  m->addSeparator();
  Zapisz1 = item(m, "Zapisz1", "Zapisz bieżący temat", Qt::Key_F2, run(&FormMenuCommands::Zapisz1Click));
  Zapiszjako1 = item(m, "Zapiszjako1", "&Zapisz jako...", {}, run(&FormMenuCommands::Zapiszjako1Click));
  Eksportbiecegoprojektu1 = item(m, "Eksportbiecegoprojektu1", "Eksport bieżącego projektu ...", {},
                                 run(&FormMenuCommands::Eksportbiecegoprojektu1Click));
  m->addSeparator();
  ZapiszwArchiwum1 = popupMenu(m, "ZapiszwArchiwum1");
  ZapiszwArchiwum1->setTitle(QStringLiteral("Zapisz w Archiwum"));
  // The submenu's entry in the file menu is a separate action; it carries the same object name as
  // the submenu.
  m->addMenu(ZapiszwArchiwum1)->setObjectName(QStringLiteral("ZapiszwArchiwum1"));
  ZapiszArchiwum = item(ZapiszwArchiwum1, "ZapiszArchiwum", "Zapisz bieżący temat", Qt::CTRL | Qt::Key_F2,
                        run(&FormMenuCommands::ZapiszArchiwumClick));
  ZapiszJakoArch = item(ZapiszwArchiwum1, "ZapiszJakoArch", "&Zapisz jako...", {}, run(&FormMenuCommands::ZapiszJakoArchClick));
  m->addSeparator();
  // The main window's F4 and Ctrl+F4 commands (the keys are the window's).
  ProfilGDR = item(m, "ProfilGDR", "Profil podłużny", Qt::Key_F4, [this] { main_.F41Click(); });
  PlanGDR = item(m, "PlanGDR", "Plan sytuacyjny", Qt::CTRL | Qt::Key_F4, [this] { main_.CF41Click(); });
  m->addSeparator();
  EksportWodociag = item(m, "EksportWodociag", "Eksport do programu obliczeń sieci wodociągowej ...", {}, nullptr);
  m->addSeparator()->setVisible(false);
  // close() sends the window a close event, so the window can still refuse.
  Koniec1 = item(m, "Koniec1", "&Koniec", Qt::ALT | Qt::Key_F4, [this] { main_.close(); });
}

void TFormMenu::buildConfigMenu() {
  QMenu* m = ConfigMenu = popupMenu(this, "ConfigMenu");
  Path1 = item(m, "Path1", "Ścieżki dostępu ...", {}, [this] { Path1Click(); });
  m->addSeparator();
  Rysunek = item(m, "Rysunek", "Rysunek", Qt::CTRL | Qt::Key_F9, [this] {
    main_.sheets().commands().SettingsSheetCommand(database::SettingsSheet::DrawingConfig);
  });
  Opcje = item(m, "Opcje", "Opcje", Qt::CTRL | Qt::Key_F10, [this] {
    main_.sheets().commands().SettingsSheetCommand(database::SettingsSheet::DrawingOptions);
  });
  Tabela = item(m, "Tabela", "Tabela", Qt::CTRL | Qt::Key_F11, [this] {
    main_.sheets().commands().SettingsSheetCommand(database::SettingsSheet::TableConfig);
  });
  // Has no command, so it is disabled as well as hidden; its key is set but runs nothing.
  Wartosci = item(m, "Wartosci", "Wartości", Qt::CTRL | Qt::Key_F12, nullptr);
  Wartosci->setVisible(false);
  m->addSeparator();
  KonfigStanowiska =
      item(m, "KonfigStanowiska", "Konfiguracja stanowiska ...", {}, [this] { KonfigStanowiskaClick(); });
  Formularze1 = item(m, "Formularze1", "Rozmieszczenie formularzy ...", {}, [this] { Formularze1Click(); });
  m->addSeparator();
  Zapisparametrwglobalnych1 = item(m, "Zapisparametrwglobalnych1", "Zapis &parametrów globalnych ...", {},
                                   [this] { commands_.Zapisparametrwglobalnych1Click(); });
}

void TFormMenu::buildEditMenu() {
  QMenu* m = EdycjaMenu = popupMenu(this, "EdycjaMenu");
  // The item and the window's Ctrl+Tab take different ways in: this one calls
  // Zapiszpunktprzywracania1Click, the key calls PunktPrzywr1Click. A change to one does not reach
  // the other.
  Zapiszpunktprzywracania1 = item(m, "Zapiszpunktprzywracania1", "Zapisz punkt przywracania", Qt::CTRL | Qt::Key_Tab,
                                  [this] { restorePoints_.Zapiszpunktprzywracania1Click(); });
  Cofnij1 = item(m, "Cofnij1", "Cofnij", Qt::ALT | Qt::Key_Backspace, [this] { restorePoints_.Cofnij1Click(); });
  Dalej1 = item(m, "Dalej1", "Dalej", Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, [this] { restorePoints_.Dalej1Click(); });
  // Undo and redo start disabled; the ring keeps them from here on.
  Cofnij1->setEnabled(false);
  Dalej1->setEnabled(false);
}

void TFormMenu::buildListingsMenu() {
  QMenu* m = ZestawieniaMenu = popupMenu(this, "ZestawieniaMenu");
  // The items without a command never had one.
  ZestawienieOpisy = item(m, "ZestawienieOpisy", "Zestawienie &opisów", {},
                          [this] { main_.sheets().ToggleDescriptionsList(); });
  m->addSeparator();
  Bilans = item(m, "Bilans", "&Bilans ilościowy", {}, nullptr);
  Elementy = item(m, "Elementy", "Elementy studni", {}, nullptr);
  Wykaz = item(m, "Wykaz", "&Zestawienie węzłów", {}, nullptr);
  Roboty = item(m, "Roboty", "&Roboty ziemne", {}, nullptr);
  m->addSeparator();
  // The command decides whether and with what program to call back; `startProgram` is looked up
  // then, so a replacement set after the menu was built is used. The test avoids calling an empty
  // function, which would throw.
  Studnie_typowe1 = item(m, "Studnie_typowe1", "Studnie typowe", {}, [this] {
    commands_.Studnie_typowe1Click([this](const std::string& program) {
      if (startProgram) startProgram(program);
    });
  });
  Studnie_BS1 = item(m, "Studnie_BS1", "Studnie BS", {}, nullptr);
  Studnie_BEWA1 = item(m, "Studnie_BEWA1", "Studnie BEWA", {}, nullptr);
  Studnie_Wavin1 = item(m, "Studnie_Wavin1", "Studnie Wavin", {}, nullptr);
  m->addSeparator()->setVisible(false);
  Raport1 = item(m, "Raport1", "Kontrola tematu", {}, [this] { Raport1Click(); });
  Doweryfikacji1 = item(m, "Doweryfikacji1", "Do weryfikacji ...", {}, nullptr);
  // These items stay in the menu under their object names, but hidden.
  for (QAction* hidden : {Elementy, Studnie_BS1, Studnie_BEWA1, Studnie_Wavin1, Doweryfikacji1})
    hidden->setVisible(false);
}

void TFormMenu::connectHelp() {
  // The guide's buttons and the overlay reach the settings forms, the
  // workstation configuration and the file keys through these items.
  main_.sheets().guide().menuCommand = [this](GuideCommand command) {
    // Commands without an item here leave this null and do nothing. F2, for example, gives
    // Zapisz1, whose command saves the topic and then refreshes the desktop, just as a click
    // would.
    QAction* action = nullptr;
    switch (command) {
      case GuideCommand::WorkstationConfiguration: action = KonfigStanowiska; break;
      case GuideCommand::DrawingConfiguration: action = Rysunek; break;
      case GuideCommand::DrawingOptions: action = Opcje; break;
      case GuideCommand::TableConfiguration: action = Tabela; break;
      case GuideCommand::F2: action = Zapisz1; break;
      case GuideCommand::F3: action = Otwrz1; break;
      default: break;
    }
    // A greyed item is not run from the guide either, so it obeys the same state as the menu.
    if (action && action->isEnabled()) action->trigger();
  };
  main_.sheets().help().openSettingsForm = [this](std::int32_t type) {
    // An unknown sheet number ends in null and is ignored. The items are read at the time of the
    // call, so this relies on the menus being built, not on their order.
    QAction* action = type == settings_sheet::DrawingConfiguration ? Rysunek
                      : type == settings_sheet::DrawingOptions     ? Opcje
                      : type == settings_sheet::TableConfiguration ? Tabela
                      : type == settings_sheet::DescriptionsList   ? ZestawienieOpisy
                                                                   : nullptr;
    if (action && action->isEnabled()) action->trigger();
  };
}

void TFormMenu::buildHelpMenu() {
  QMenu* m = PomocMenu = popupMenu(this, "PomocMenu");
  // The key is only text in the caption, padded with spaces; the item itself gets no shortcut.
  // "Szybki dostęp" below does the same.
  Pomoc1 = item(m, "Pomoc1", "&Opis programu                             F1", {},
                [this] { main_.sheets().help().Toggle(); });
  m->addSeparator();
  Instrukcje1 = popupMenu(m, "Instrukcje1");
  Instrukcje1->setTitle(QStringLiteral("Instrukcje"));
  QAction* instructions = m->addMenu(Instrukcje1);
  instructions->setObjectName(QStringLiteral("Instrukcje1"));
  // Hiding the entry's action hides the whole submenu, since the entry is the way into it.
  instructions->setVisible(false);
  item(Instrukcje1, "PodrecznikAdaptacyjny", "Podręcznik Adaptacyjny", {}, nullptr);
  item(Instrukcje1, "PoradnikProjektanta", "Poradnik Projektanta", {}, nullptr);
  PlanProgramu1 = item(m, "PlanProgramu1", "&Szybki dostęp                      Ctrl+F1", {},
                       [this] { main_.sheets().guide().CF11Click(); });
  Klawiatura1 = item(m, "Klawiatura1", "Wykorzystanie &klawiatury", {},
                     [this] { main_.sheets().guide().Klawiatura1Click(); });
  m->addSeparator();
  Start1 = item(m, "Start1", "Charakterystyka projektu", {}, [this] { ShowInstructionPages(*FormEdytor()); });
  AutoEdytor1 = item(m, "AutoEdytor1", "Ilustracja &wprowadzania danych ...", {}, [this] {
    // Tested before FormEdytor() is called, so without `dmc` no instruction form is made.
    if (app_.dmc) ShowDemoList(*FormEdytor(), app_.dmc->settings());
  });
  // The main menu's hidden "Edytor": no caption shown and no key.
  Edytor1 = new QAction(QStringLiteral("Edytor"), this);
  // Belongs to the form and to no menu, so item() cannot make it; it runs when code triggers it.
  Edytor1->setObjectName(QStringLiteral("Edytor1"));
  Edytor1->setVisible(false);
  QObject::connect(Edytor1, &QAction::triggered, this,
                   ui::Guarded([this](auto&&...) { ToggleInstructionForm(*FormEdytor()); }));
  Instrukcje2 = item(m, "Instrukcje2", "Folder z instrukcjami w formacie PDF ...", {}, [this] {
    commands_.Instrukcje2Click([this](const std::string& folder) {
      if (handToDesktop) handToDesktop(folder);
    });
  });
  // Takes a full address, unlike `handToDesktop`, which takes a local path. The items copy this
  // lambda because it is a local of this function.
  auto openPage = [](const std::string& address) { QDesktopServices::openUrl(QUrl(QString::fromStdString(address))); };
  Material = item(m, "Material", "Od czego zacząć - szkolenie na WWW >>", {},
                  [this, openPage] { commands_.OpenMakerPage(menu_text::TrainingPage, openPage); });
  m->addSeparator();
  Aktualnoci1 = item(m, "Aktualnoci1", "Aktualności >>", {},
                     [this, openPage] { commands_.OpenMakerPage(menu_text::NewsPage, openPage); });
  Oprogramie1 = item(m, "Oprogramie1", "O &programie ...", {}, [this] { Oprogramie1Click(); });
}

}  // namespace shell
