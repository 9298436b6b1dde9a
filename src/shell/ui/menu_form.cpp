#include "shell/ui/menu_form.h"

#include <functional>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/notice_rules.h"
#include "shell/ui/main_window.h"

namespace shell {

namespace {

QMenu* popupMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

// One item; without a command it stays disabled until its part of the
// program exists.
QAction* item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
              std::function<void()> command) {
  auto* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) action->setShortcut(key);
  if (command)
    QObject::connect(action, &QAction::triggered, menu, ui::Guarded([command](auto&&...) { command(); }));
  else
    action->setEnabled(false);
  return action;
}

}  // namespace

TFormMenu::TFormMenu(Application& app, TFormMain& main) : app_(app), main_(main), commands_(app, main.form()) {
  setObjectName(QStringLiteral("FormMenu"));
  setWindowTitle(QStringLiteral("FormMenu"));
  buildFileMenu();
  buildConfigMenu();
  QObject::connect(main_.SBTemat, &QToolButton::clicked, this,
                   ui::Guarded([this](auto&&...) { PopupFor(TematMenu, main_.SBTemat); }));
  QObject::connect(main_.SBKonfiguracja, &QToolButton::clicked, this,
                   ui::Guarded([this](auto&&...) { PopupFor(ConfigMenu, main_.SBKonfiguracja); }));
}

void TFormMenu::PopupFor(QMenu* menu, QToolButton* button) {
  main_.form().HideStartupStatus();
  const int left = main_.geometry().left() + button->mapTo(&main_, QPoint(0, 0)).x();
  const int top = main_.geometry().top() + kMainBarHeight - 30;
  menu->popup(QPoint(left, top));
}

void TFormMenu::buildFileMenu() {
  QMenu* m = TematMenu = popupMenu(this, "TematMenu");
  // The file commands change the topic; the desktop shows it afterwards.
  auto run = [this](void (FormMenuCommands::*command)()) {
    return [this, command] {
      (commands_.*command)();
      main_.RefreshDesktop();
    };
  };
  Nowy1 = item(m, "Nowy1", "Nowy temat (projekt)", Qt::CTRL | Qt::Key_F3, run(&FormMenuCommands::Nowy1Click));
  m->addSeparator();
  Otwrz1 = item(m, "Otwrz1", "Otwórz istniejący temat", Qt::Key_F3, run(&FormMenuCommands::Otwrz1Click));
  OstatniPlik = item(m, "OstatniPlik", "...", {}, nullptr);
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
  m->addMenu(ZapiszwArchiwum1)->setObjectName(QStringLiteral("ZapiszwArchiwum1"));
  ZapiszArchiwum = item(ZapiszwArchiwum1, "ZapiszArchiwum", "Zapisz bieżący temat", Qt::CTRL | Qt::Key_F2,
                        run(&FormMenuCommands::ZapiszArchiwumClick));
  ZapiszJakoArch = item(ZapiszwArchiwum1, "ZapiszJakoArch", "&Zapisz jako...", {}, run(&FormMenuCommands::ZapiszJakoArchClick));
  m->addSeparator();
  // The drawing output is not part of the program yet.
  ProfilGDR = item(m, "ProfilGDR", "Profil podłużny", Qt::Key_F4, nullptr);
  PlanGDR = item(m, "PlanGDR", "Plan sytuacyjny", Qt::CTRL | Qt::Key_F4, nullptr);
  m->addSeparator();
  EksportWodociag = item(m, "EksportWodociag", "Eksport do programu obliczeń sieci wodociągowej ...", {}, nullptr);
  m->addSeparator()->setVisible(false);
  Koniec1 = item(m, "Koniec1", "&Koniec", Qt::ALT | Qt::Key_F4, [this] { main_.close(); });
}

void TFormMenu::buildConfigMenu() {
  QMenu* m = ConfigMenu = popupMenu(this, "ConfigMenu");
  // The file-locations sheet, the settings forms and the environment and
  // layout panels are not part of the program yet.
  Path1 = item(m, "Path1", "Ścieżki dostępu ...", {}, nullptr);
  m->addSeparator();
  Rysunek = item(m, "Rysunek", "Rysunek", Qt::CTRL | Qt::Key_F9, nullptr);
  Opcje = item(m, "Opcje", "Opcje", Qt::CTRL | Qt::Key_F10, nullptr);
  Tabela = item(m, "Tabela", "Tabela", Qt::CTRL | Qt::Key_F11, nullptr);
  Wartosci = item(m, "Wartosci", "Wartości", Qt::CTRL | Qt::Key_F12, nullptr);
  Wartosci->setVisible(false);
  m->addSeparator();
  KonfigStanowiska = item(m, "KonfigStanowiska", "Konfiguracja stanowiska ...", {}, nullptr);
  Formularze1 = item(m, "Formularze1", "Rozmieszczenie formularzy ...", {}, nullptr);
  m->addSeparator();
  Zapisparametrwglobalnych1 = item(m, "Zapisparametrwglobalnych1", "Zapis &parametrów globalnych ...", {},
                                   [this] { commands_.Zapisparametrwglobalnych1Click(); });
}

}  // namespace shell
