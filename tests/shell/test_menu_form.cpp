// The popup menus of the main window: their items in order with their
// captions and keys, the buttons that open them, and the file and
// configuration commands behind the items.

#include <gtest/gtest.h>

#include <QMenu>
#include <QShortcut>
#include <deque>
#include <fstream>

#include "database/tables_files.h"
#include "main_window_fixture.h"
#include "shell/ui/instruction_window.h"
#include "forms/ui/network_form.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/sheet_windows.h"
#include "shell/startup.h"
#include "shell/version_check.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

// The fixture adds a menu form to the window and application that the base fixture makes, so the
// form exists only between the base set-up and the base tear-down. The tests reach its items by
// object name through action(), and mostly run them with trigger() as a user's click would.
class MenuForm : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    // The form takes references to the application and the window, so the base set-up has to come
    // first.
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
  }
  void TearDown() override {
    // The form goes before the window and application it was built on.
    menu_.reset();
    MainWindowFolder::TearDown();
  }
  // Appends a project with number n and text id and leaves the table on it. The busy scope lasts
  // to the end of the function, so the append, both field writes and the post all fall under it.
  void addProject(int n, const char* id) {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.append();
    p.field("N0").setAsInteger(n);
    p.field("N9").setAsString(id);
    p.post();
  }
  // Searches the form's whole object tree, so an item of a submenu such as "ZapiszArchiwum" is
  // found just like one of a top menu. A misspelt name is reported by name.
  QAction* action(const char* name) {
    auto* a = menu_->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  std::unique_ptr<shell::TFormMenu> menu_;
};

// One expected menu entry. For a separator only the visibility is compared besides its being a
// separator, so its caption, key and enabled values are fillers.
struct Item {
  const char* name;  // "" for a separator
  const char* caption;
  // An empty sequence states that the item has no shortcut, which is compared like any other key.
  QKeySequence key;
  bool enabled;
  bool visible;
};

// Compares a menu entry by entry, hidden entries included, because actions() lists them too. An
// item that moved, vanished or was added therefore fails the test even when a user would not see
// it.
void expectItems(QMenu* menu, const std::vector<Item>& expected) {
  const QList<QAction*> actions = menu->actions();
  // The sizes must agree before the loop, which uses one index for both lists. A mismatch leaves
  // this helper only; the calling test goes on with its next menu.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size())) << menu->objectName().toStdString();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Item& e = expected[i];
    QAction* a = actions[static_cast<qsizetype>(i)];
    // Failures carry the position and name, for example "3 OstatniPlik" for the fourth entry of
    // the file menu.
    SCOPED_TRACE(std::to_string(i) + " " + e.name);
    if (!*e.name) {
      EXPECT_TRUE(a->isSeparator());
    } else {
      EXPECT_EQ(a->objectName().toStdString(), e.name);
      // The expected captions hold Polish letters as UTF-8 bytes, so they are decoded before the
      // comparison.
      EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
      EXPECT_EQ(a->shortcut(), e.key);
      EXPECT_EQ(a->isEnabled(), e.enabled);
    }
    EXPECT_EQ(a->isVisible(), e.visible);
  }
}

TEST_F(MenuForm, MenusHoldTheirItemsInOrder) {
  // The usual visible separator. Entries written out as empty names with a false last value are
  // separators that are present but hidden, and they still count as a position.
  const Item sep{"", "", {}, true, true};
  // The window is not started here, so these are the states the items have straight after
  // construction. Counting separators from 0, the archive item is number 11, the index used below
  // to reach its submenu.
  expectItems(menu_->TematMenu,
              {{"Nowy1", "Nowy temat (projekt)", QKeySequence(Qt::CTRL | Qt::Key_F3), true, true},
               sep,
               {"Otwrz1", "Otwórz istniejący temat", QKeySequence(Qt::Key_F3), true, true},
               {"OstatniPlik", "...", {}, true, true},
               sep,
               {"Importpliku1", "Dołącz istniejący temat", {}, true, true},
               sep,
               {"Zapisz1", "Zapisz bieżący temat", QKeySequence(Qt::Key_F2), true, true},
               {"Zapiszjako1", "&Zapisz jako...", {}, true, true},
               {"Eksportbiecegoprojektu1", "Eksport bieżącego projektu ...", {}, true, true},
               sep,
               {"ZapiszwArchiwum1", "Zapisz w Archiwum", {}, true, true},
               sep,
               {"ProfilGDR", "Profil podłużny", QKeySequence(Qt::Key_F4), true, true},
               {"PlanGDR", "Plan sytuacyjny", QKeySequence(Qt::CTRL | Qt::Key_F4), true, true},
               sep,
               {"EksportWodociag", "Eksport do programu obliczeń sieci wodociągowej ...", {}, false, true},
               {"", "", {}, true, false},
               {"Koniec1", "&Koniec", QKeySequence(Qt::ALT | Qt::Key_F4), true, true}});
  // The archive item opens its submenu.
  ASSERT_EQ(menu_->TematMenu->actions()[11]->menu(), menu_->ZapiszwArchiwum1);
  expectItems(menu_->ZapiszwArchiwum1,
              {{"ZapiszArchiwum", "Zapisz bieżący temat", QKeySequence(Qt::CTRL | Qt::Key_F2), true, true},
               {"ZapiszJakoArch", "&Zapisz jako...", {}, true, true}});
  expectItems(menu_->ConfigMenu,
              {{"Path1", "Ścieżki dostępu ...", {}, true, true},
               sep,
               {"Rysunek", "Rysunek", QKeySequence(Qt::CTRL | Qt::Key_F9), true, true},
               {"Opcje", "Opcje", QKeySequence(Qt::CTRL | Qt::Key_F10), true, true},
               {"Tabela", "Tabela", QKeySequence(Qt::CTRL | Qt::Key_F11), true, true},
               {"Wartosci", "Wartości", QKeySequence(Qt::CTRL | Qt::Key_F12), false, false},
               sep,
               {"KonfigStanowiska", "Konfiguracja stanowiska ...", {}, true, true},
               {"Formularze1", "Rozmieszczenie formularzy ...", {}, true, true},
               sep,
               {"Zapisparametrwglobalnych1", "Zapis &parametrów globalnych ...", {}, true, true}});
  // Undo and redo start disabled because there is no restore point yet; saving a point is possible
  // at once.
  expectItems(menu_->EdycjaMenu,
              {{"Zapiszpunktprzywracania1", "Zapisz punkt przywracania", QKeySequence(Qt::CTRL | Qt::Key_Tab), true,
                true},
               {"Cofnij1", "Cofnij", QKeySequence(Qt::ALT | Qt::Key_Backspace), false, true},
               {"Dalej1", "Dalej", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), false, true}});
  expectItems(menu_->ZestawieniaMenu, {{"ZestawienieOpisy", "Zestawienie &opisów", {}, true, true},
                                       sep,
                                       {"Bilans", "&Bilans ilościowy", {}, false, true},
                                       {"Elementy", "Elementy studni", {}, false, false},
                                       {"Wykaz", "&Zestawienie węzłów", {}, false, true},
                                       {"Roboty", "&Roboty ziemne", {}, false, true},
                                       sep,
                                       {"Studnie_typowe1", "Studnie typowe", {}, true, true},
                                       {"Studnie_BS1", "Studnie BS", {}, false, false},
                                       {"Studnie_BEWA1", "Studnie BEWA", {}, false, false},
                                       {"Studnie_Wavin1", "Studnie Wavin", {}, false, false},
                                       {"", "", {}, true, false},
                                       {"Raport1", "Kontrola tematu", {}, true, true},
                                       {"Doweryfikacji1", "Do weryfikacji ...", {}, false, false}});
  // The key names "F1" and "Ctrl+F1" are part of the caption text, spaces included, while the
  // items' own shortcuts are empty.
  expectItems(menu_->PomocMenu,
              {{"Pomoc1", "&Opis programu                             F1", {}, true, true},
               sep,
               {"Instrukcje1", "Instrukcje", {}, false, false},
               {"PlanProgramu1", "&Szybki dostęp                      Ctrl+F1", {}, true, true},
               {"Klawiatura1", "Wykorzystanie &klawiatury", {}, true, true},
               sep,
               {"Start1", "Charakterystyka projektu", {}, true, true},
               {"AutoEdytor1", "Ilustracja &wprowadzania danych ...", {}, true, true},
               {"Instrukcje2", "Folder z instrukcjami w formacie PDF ...", {}, true, true},
               {"Material", "Od czego zacząć - szkolenie na WWW >>", {}, true, true},
               sep,
               {"Aktualnoci1", "Aktualności >>", {}, true, true},
               {"Oprogramie1", "O &programie ...", {}, true, true}});
  // The submenu's item is hidden in the help menu, but its two entries are still built, visible in
  // themselves and disabled.
  expectItems(menu_->Instrukcje1, {{"PodrecznikAdaptacyjny", "Podręcznik Adaptacyjny", {}, false, true},
                                   {"PoradnikProjektanta", "Poradnik Projektanta", {}, false, true}});
}

// The wells program starts only when it is there; the maker's pages are
// asked of the server the version check uses.
TEST_F(MenuForm, WellsProgramAndMakerPages) {
  showAndStart();
  // The commands are called directly rather than through the items, so that the test can pass its
  // own callbacks and record what would be started or opened.
  shell::FormMenuCommands commands(*app_, window_->form());
  std::vector<std::string> started;
  auto start = [&](const std::string& p) { started.push_back(p); };
  commands.Studnie_typowe1Click(start);
  EXPECT_TRUE(started.empty());
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next click. One byte is enough, since the command is expected only to find the file.
  std::ofstream(data_ / "Welnarok.exe") << "x";
  commands.Studnie_typowe1Click(start);
  // The list was not cleared, so a single entry also shows that the first click started nothing.
  EXPECT_EQ(started, (std::vector<std::string>{(data_ / "Welnarok.exe").string()}));

  std::vector<std::string> pages;
  auto open = [&](const std::string& a) { pages.push_back(a); };
  // With an empty server setting there is no address to build, and the command must not open a
  // bare page name.
  app_->dmc->settings().setText(shell::kVersionServer, "");
  commands.OpenMakerPage(shell::menu_text::NewsPage, open);
  EXPECT_TRUE(pages.empty());
  // The setting ends in a slash and the page name follows it directly, so the expected addresses
  // have one slash between port and page.
  app_->dmc->settings().setText(shell::kVersionServer, "http://serwer.example:8080/");
  commands.OpenMakerPage(shell::menu_text::TrainingPage, open);
  commands.OpenMakerPage(shell::menu_text::NewsPage, open);
  EXPECT_EQ(pages, (std::vector<std::string>{"http://serwer.example:8080/ilustracje.htm",
                                             "http://serwer.example:8080/informacje.htm"}));
}

TEST_F(MenuForm, ToolButtonsOpenTheirMenusBelowTheToolStrip) {
  showAndStart();
  shell::TFormMain& w = *window_;
  // Moving the window off the screen's corner makes a menu placed in window coordinates instead of
  // screen coordinates fail the position checks.
  w.move(40, 60);
  struct Case {
    QToolButton* button;
    QMenu* menu;
  };
  for (Case c : {Case{w.SBTemat, menu_->TematMenu}, Case{w.SBEdycja, menu_->EdycjaMenu},
                 Case{w.SBKonfiguracja, menu_->ConfigMenu}, Case{w.SBZestawienia, menu_->ZestawieniaMenu},
                 Case{w.SBPomoc, menu_->PomocMenu}}) {
    SCOPED_TRACE(c.menu->objectName().toStdString());
    // The start-up texts are shown anew for each button, so every one of the five clicks has to
    // hide them itself.
    w.SetStartupStatus(true, "a", "b");
    c.button->click();
    ASSERT_TRUE(c.menu->isVisible());
    // The menu lines up with the left edge of its button: with the window's inner area at 40 and a
    // button 100 inside it, x is 140.
    EXPECT_EQ(c.menu->pos().x(), w.geometry().left() + c.button->mapTo(&w, QPoint(0, 0)).x());
    // The height is the same for all five menus, 55 - 30 = 25 pixels below the top of the window's
    // inner area; a top of 60 gives 85.
    EXPECT_EQ(c.menu->pos().y(), w.geometry().top() + 55 - 30);
    EXPECT_TRUE(w.StatusApp->isHidden());  // the start-up texts give way
    // Closes the popup so that the next case starts with no menu open.
    c.menu->hide();
  }
  // The form only holds the menus; opening them must not bring up the form itself.
  EXPECT_FALSE(menu_->isVisible());
  // Alt+M opens the file menu too, but not while the main controls are off.
  QShortcut* altM = nullptr;
  // The shortcut has no name to look up, so it is found by its key among the window's children. It
  // stays null if none matches, and the assertion below stops the test before it is used.
  for (QShortcut* s : w.findChildren<QShortcut*>())
    if (s->key() == QKeySequence(Qt::ALT | Qt::Key_M)) altM = s;
  ASSERT_NE(altM, nullptr);
  w.EnableMainControls(false);
  for (QToolButton* b : {w.SBTemat, w.SBEdycja, w.SBKonfiguracja, w.SBZestawienia, w.SBPomoc})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // Emitting the signal runs the connected handler even if the shortcut object is disabled, so
  // this checks that the handler itself leaves the menu closed.
  emit altM->activated();
  EXPECT_FALSE(menu_->TematMenu->isVisible());
  w.EnableMainControls(true);
  emit altM->activated();
  EXPECT_TRUE(menu_->TematMenu->isVisible());
  menu_->TematMenu->hide();
}

// The instructions folder is the data folder's "INSTRUKCJE", made by the
// start, shown and then named in a hint.
TEST_F(MenuForm, InstructionsFolderIsShownAndNamed) {
  showAndStart();
  // Drops what the start recorded, so that the hint counted below comes from this command alone.
  ui_.clear();
  shell::FormMenuCommands commands(*app_, window_->form());
  std::vector<std::string> opened;
  commands.Instrukcje2Click([&](const std::string& folder) { opened.push_back(folder); });
  const std::string folder = (data_ / "INSTRUKCJE").string();
  EXPECT_EQ(opened, std::vector<std::string>{folder});
  EXPECT_TRUE(fs::is_directory(folder));
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].hint, database::HintKind::Suggestion);
  EXPECT_EQ(hints[0].line1, "Instrukcje w formacie PDF znajdują sie w katalogu: " + folder);
}

// Each file item reaches its file command with its own arguments.
TEST_F(MenuForm, FileItemsRunTheirFileCommands) {
  showAndStart();
  ui_.clear();
  FileActionLog log;
  // Recorders take the place of the real file commands, so no file is read or written and each
  // call is logged as text with its arguments.
  log.install(app_->fileActions);
  // The number passed to SaveAs tells the three items apart: 0 for the plain save, 5 for the
  // export and 1 for the archive. The archive's direct save likewise passes 1 to SaveCurrent.
  const std::pair<const char*, const char*> cases[] = {
      {"Nowy1", "New"},
      {"Otwrz1", "Open()"},
      {"Importpliku1", "Append(0)"},  // no projects: the file is opened instead
      {"Zapisz1", "SaveCommand"},
      {"Zapiszjako1", "SaveAs(0)"},
      {"Eksportbiecegoprojektu1", "SaveAs(5)"},
      {"ZapiszArchiwum", "SaveCurrent(1)"},
      {"ZapiszJakoArch", "SaveAs(1)"}};
  for (auto [name, call] : cases) {
    SCOPED_TRACE(name);
    // Clearing per item lets the comparison with a one-element list prove exactly one call, with
    // nothing left over from the item before.
    log.calls.clear();
    action(name)->trigger();
    EXPECT_EQ(log.calls, std::vector<std::string>{call});
  }
  // The disabled items do nothing even when triggered.
  log.calls.clear();
  for (const char* name : {"EksportWodociag"})
    action(name)->trigger();
  EXPECT_TRUE(log.calls.empty());
  // The record was last cleared before the first item, so this covers the whole run: none of the
  // items above showed or asked anything on its own.
  EXPECT_TRUE(ui_.calls().empty());

  // The main window's keys run the same items, and nothing while its
  // controls are off.
  auto press = [&](const QKeySequence& key) {
    // Fires every shortcut with this key. If two were bound to the same one, the command would be
    // logged twice and the comparison below would fail.
    for (QShortcut* s : window_->findChildren<QShortcut*>())
      if (s->key() == key) emit s->activated();
  };
  const std::pair<QKeySequence, const char*> keys[] = {{QKeySequence(Qt::Key_F2), "SaveCommand"},
                                                       {QKeySequence(Qt::CTRL | Qt::Key_F2), "SaveCurrent(1)"},
                                                       {QKeySequence(Qt::Key_F3), "Open()"},
                                                       {QKeySequence(Qt::CTRL | Qt::Key_F3), "New"}};
  for (const auto& [key, call] : keys) {
    SCOPED_TRACE(call);
    // Each key is pressed with the controls off first and then on. The first press must log
    // nothing, so the second comparison sees only the call made after the controls came back.
    window_->EnableMainControls(false);
    log.calls.clear();
    press(key);
    EXPECT_TRUE(log.calls.empty());
    window_->EnableMainControls(true);
    press(key);
    EXPECT_EQ(log.calls, std::vector<std::string>{call});
  }
}

// "&Koniec" closes the main window through its close question.
TEST_F(MenuForm, EndItemClosesTheMainWindowAfterItsQuestion) {
  showAndStart();
  addProject(1, "K-1");
  // A modified topic gives the window a reason to ask before closing.
  app_->topicChanges.MarkTopicModified(true);
  ui_.clear();
  // The answer is queued before the trigger because the question is asked and answered while the
  // trigger runs.
  ui_.answerNext(DialogAnswer::Cancel);
  action("Koniec1")->trigger();
  EXPECT_TRUE(window_->isVisible());
  // "No" lets the window close, whereas "Cancel" above kept it open.
  ui_.answerNext(DialogAnswer::No);
  action("Koniec1")->trigger();
  EXPECT_FALSE(window_->isVisible());
  // One question for each attempt; the record is not cleared between them.
  ASSERT_EQ(ui_.questions().size(), 2u);
  EXPECT_EQ(ui_.questions()[0].caption, "Zakończenie pracy!");
}

// Appending to a topic of two projects puts the file's projects after
// them; the work cursors end on the current project.
TEST_F(MenuForm, AppendPassesTheProjectCountAndKeepsTheWorkProject) {
  showAndStart();
  addProject(1, "K-1");
  addProject(2, "K-2");
  // Makes project 2 the current one, which is the project the work cursor has to return to.
  app_->dm->Projekty.last();
  FileActionLog log;
  log.install(app_->fileActions);
  // This replaces the recorder's own entry, so it must come after install().
  app_->fileActions.AppendProjectFile = [&](std::int32_t offset) {
    log.calls.push_back("Append(" + std::to_string(offset) + ")");
    app_->dp->LocateWorkProject(1);  // the read leaves the work cursor elsewhere
  };
  action("Importpliku1")->trigger();
  EXPECT_EQ(log.calls, std::vector<std::string>{"Append(2)"});
  // The replaced command left the work cursor on project 1, so a 2 here can only come from the
  // menu command moving it back afterwards.
  EXPECT_EQ(app_->dp->ProjektyPom.field("N0").asInteger(), 2);
}

TEST_F(MenuForm, LastFileOpensThatFileOrSaysItIsMissing) {
  showAndStart();
  ui_.clear();
  FileActionLog log;
  log.install(app_->fileActions);
  // Its initial caption names "....db" in the current directory.
  fs::current_path(data_);
  action("OstatniPlik")->trigger();
  EXPECT_TRUE(log.calls.empty());
  const auto shown = ui_.dialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Uwaga!");
  // The command adds ".db" to the caption: the three dots of "..." and the extension give four
  // dots.
  EXPECT_EQ(shown[0].line1, "....db");
  EXPECT_EQ(shown[0].line2, "Ten plik nie został odnaleziony.");
  EXPECT_TRUE(shown[0].logged);

  const fs::path file = data_ / "ostatni.db";
  { std::ofstream(file) << "x"; }
  // The caption is set without the extension, as the command adds it: a caption ending in
  // "ostatni" has to open the file "ostatni.db".
  action("OstatniPlik")->setText(QString::fromStdString((data_ / "ostatni").string()));
  // Without this the dialog about the missing file would still be listed, and the last check would
  // fail.
  ui_.clear();
  action("OstatniPlik")->trigger();
  EXPECT_EQ(log.calls, std::vector<std::string>{"Open(" + file.string() + ")"});
  EXPECT_TRUE(ui_.dialogs().empty());
}

// "Zapisz bieżący temat" through the project-file layer: an unnamed topic
// asks for a name; a named one is saved in place without a dialog and
// leaves its dated copy in the archive folder.
TEST_F(MenuForm, SaveWritesTheTopicAndItsArchiveCopyOnceNamed) {
  support::SaveDialogScript saveDialog;
  support::OpenDialogScript openDialog;
  // Binds the real project-file commands, with scripted dialogs in place of the file dialogs, so
  // this test writes files. It comes before the start: here the start leaves one project, while in
  // tests that bind nothing the table stays empty.
  window_->form().BindProjectFileCommands(saveDialog, openDialog);
  showAndStart();
  ASSERT_EQ(app_->topicFile.currentPath, "Bez nazwy");
  ASSERT_EQ(app_->dm->Projekty.recordCount(), 1);
  const fs::path archive = app_->dmc->settings().text(database::cfg::ArchiveFolder);
  // Counts the archive files whose names begin with "siec", so the rest of the name may vary. With
  // the error code a missing folder does not throw; it counts as 0.
  auto archived = [&] {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(archive, ec))
      if (e.path().filename().string().rfind("siec", 0) == 0) ++n;
    return n;
  };
  const fs::path file = data_ / "PROJEKTY" / "siec.db";
  // The path is queued before the save, which asks for it while the trigger runs.
  saveDialog.answers.push_back(file.string());
  action("Zapisz1")->trigger();
  ASSERT_EQ(saveDialog.requests.size(), 1u);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(app_->topicFile.currentPath, file.string());

  // The file and the whole archive are removed so that whatever exists afterwards was written by
  // the second save. The folder is made again empty, which is why exactly one copy is expected.
  fs::remove(file);
  fs::remove_all(archive);
  fs::create_directories(archive);
  action("Zapisz1")->trigger();
  EXPECT_EQ(saveDialog.requests.size(), 1u);  // no dialog for a named topic
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(archived(), 1);
}

TEST_F(MenuForm, GlobalParametersAreStoredOnlyWhenConfirmed) {
  showAndStart();
  addProject(1, "K-1");
  // Gives the current project a value of N11 that the stored set does not have, so a copy from
  // project to set can be seen.
  db::Dataset& p = app_->dm->Projekty;
  p.edit();
  p.field("N11").setAsString("BLOK");
  p.post();
  window_->CmBoxConfig->setCurrentIndex(1);  // "Wodociąg": set 2
  // Opens the defaults table afresh at each call and finds the record with key (2, 0), so it reads
  // what was stored and not the state of some cursor still open.
  auto storedN11 = [&] {
    db::Dataset set(app_->dm->session(), app_->dmc->configFolder().string(),
                    std::string(database::files::DrawingDefaults));
    set.open();
    EXPECT_TRUE(set.findKey({db::Value::integer(2), db::Value::integer(0)}));
    return set.field("N11").asString();
  };
  const std::string before = storedN11();
  // If the set already held this value, neither the refusal nor the confirmation could be told
  // from doing nothing.
  ASSERT_NE(before, "BLOK");

  ui_.answerNext(DialogAnswer::No);
  action("Zapisparametrwglobalnych1")->trigger();
  const auto asked = ui_.questions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Uwaga !");
  EXPECT_EQ(asked[0].line1, "Czy zapisać parametry bieżącego projektu");
  EXPECT_EQ(asked[0].line2, "jako domyślne dla zestawu:  Wodociąg");
  // The question alone changes nothing; after "No" the set still has its old value.
  EXPECT_EQ(storedN11(), before);

  ui_.answerNext(DialogAnswer::Yes);
  action("Zapisparametrwglobalnych1")->trigger();
  EXPECT_EQ(storedN11(), "BLOK");
  // The record is never cleared in this test, so one hint over both attempts means that the
  // refused one gave none.
  EXPECT_EQ(ui_.callsOf(support::CallKind::ShowStatusHint).size(), 1u);
}

// Without a project there is nothing to store: the set keeps its values.
TEST_F(MenuForm, GlobalParametersWithoutAProjectLeaveTheSet) {
  showAndStart();
  ASSERT_TRUE(app_->dm->Projekty.isEmpty());
  // Reads the set with key (1, 0), since the set selection is left untouched here.
  auto setRow = [&] {
    db::Dataset set(app_->dm->session(), app_->dmc->configFolder().string(),
                    std::string(database::files::DrawingDefaults));
    set.open();
    EXPECT_TRUE(set.findKey({db::Value::integer(1), db::Value::integer(0)}));
    return set.field("N15").asFloat();
  };
  const double before = setRow();
  // "Yes" is queued so that the missing project, and not a refusal, is what keeps the set
  // unchanged.
  ui_.answerNext(DialogAnswer::Yes);
  action("Zapisparametrwglobalnych1")->trigger();
  // Exact comparison of the doubles is right here, because an untouched record reads back as the
  // same value.
  EXPECT_EQ(setRow(), before);
  EXPECT_TRUE(ui_.callsOf(support::CallKind::ShowStatusHint).empty());
}

// The instruction form from the help menu and the hidden "Edytor" item: its
// pages, its list of demonstration steps at the stored speed, and the slider
// storing the speed in the configuration.
TEST_F(MenuForm, InstructionFormComesFromTheHelpMenuAndTheHiddenEditorItem) {
  showAndStart();
  EXPECT_FALSE(menu_->Edytor1->isVisible());
  EXPECT_TRUE(menu_->Edytor1->shortcut().isEmpty());
  // The speed is stored before the form is first shown, so that the slider has a known value to
  // take over.
  app_->dmc->settings().setInteger(database::cfg::DemoSpeed, 6);
  app_->dmc->settings().post();
  action("Start1")->trigger();
  shell::TFormEdytor* form = menu_->FormEdytor();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->size(), QSize(792, 498));
  // isHidden() tells the panel's own state, whereas isVisible() would also depend on the windows
  // around it.
  EXPECT_TRUE(form->PanelAutoEdytor->isHidden());
  // The page count is asserted because the loop below reads the captions by index.
  ASSERT_EQ(form->PageControlInstr->count(), 4);
  const char* pages[] = {"Rozpoczęcie pracy", "Określenie trasy profilu", "Obiekty profilu", "Rozszerzenie projektu"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->PageControlInstr->tabText(i), QString::fromUtf8(pages[i]));
  EXPECT_EQ(form->PageControlInstr->currentIndex(), 0);
  EXPECT_EQ(form->SBAutoEdytor->toolTip(), QString::fromUtf8("Wykaz edycji automatycznej"));

  // "Edytor" closes the shown form; the list item on a hidden form shows it
  // with the list at the stored speed.
  menu_->Edytor1->trigger();
  EXPECT_FALSE(form->isVisible());
  action("AutoEdytor1")->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->PanelAutoEdytor->isHidden());
  EXPECT_TRUE(form->SBAutoEdytor->isChecked());
  EXPECT_EQ(form->SBAutoEdytor->toolTip(), QString::fromUtf8("Wyłączenie wykazu edycji automatycznej"));
  // The slider shows the 6 stored above.
  EXPECT_EQ(form->TrackBar1->value(), 6);
  for (const char* step : {"SBInsertTrasa", "SBInsertRO", "SBInsertWG", "SBInsertWektory", "SBInsertTabFirm"})
    EXPECT_NE(form->findChild<QToolButton*>(QLatin1String(step)), nullptr) << step;

  // Moving the slider is enough to store the speed; no button or closing of the form is needed.
  form->TrackBar1->setValue(10);
  EXPECT_EQ(app_->dmc->settings().integer(database::cfg::DemoSpeed), 10);

  // The toggle button hides the list again; the pages item keeps it hidden.
  form->SBAutoEdytor->click();
  EXPECT_TRUE(form->PanelAutoEdytor->isHidden());
  EXPECT_FALSE(form->SBAutoEdytor->isChecked());
  // The item works as a toggle: on a shown form it closes it, and the next trigger shows it again.
  // The list stays hidden because it was hidden last.
  action("Start1")->trigger();
  EXPECT_FALSE(form->isVisible());
  action("Start1")->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->PanelAutoEdytor->isHidden());
}

// "Cofnij" undoes to a restore point, so edits alone, however many, leave
// it off until a point is saved ("Zapisz punkt przywracania", Ctrl+Tab);
// the first edit after a point turns it on, as its redo partner "Dalej"
// stays off.
TEST_F(MenuForm, CofnijWaitsForARestorePointAndComesOnWithTheEditAfterIt) {
  // The folders for restore points are made under the test's data folder, which is then also set
  // as the data folder to save from and restore to.
  app_->folders = shell::CreateRestorePointFolders(data_.string());
  app_->folders.Data = data_.string();
  menu_->SetRestorePointViews(nullptr, nullptr);
  // The table events that mark the topic changed come with the file
  // commands.
  support::SaveDialogScript save;
  support::OpenDialogScript open;
  // Starts from an empty set of file commands, which the next line fills with the real ones.
  app_->fileActions = shell::ProjectFileActions{};
  window_->form().BindProjectFileCommands(save, open);
  showAndStart();
  settle();
  if (app_->dm->Projekty.isEmpty()) addProject(1, "P1");
  // Forgets the points and changes that the start may have left, so that the counting begins with
  // the edits below.
  app_->topicChanges.ResetRestorePoints();
  db::Dataset& p = app_->dm->Projekty;
  ASSERT_FALSE(p.isEmpty());
  // One complete edit: posting raises the table events, and settle() runs before the item states
  // are read.
  const auto edit = [&](const std::string& text) {
    p.edit();
    p.field("N39").setAsString(text);
    p.post();
    settle();
  };
  for (int i = 0; i < 5; ++i) edit("opis " + std::to_string(i));
  EXPECT_FALSE(action("Cofnij1")->isEnabled());
  EXPECT_FALSE(action("Dalej1")->isEnabled());
  ASSERT_TRUE(action("Zapiszpunktprzywracania1")->isEnabled());

  action("Zapiszpunktprzywracania1")->trigger();
  settle();
  // The first point after the reset has number 1.
  EXPECT_EQ(app_->topicChanges.Current(), 1);
  // Directly after a save there is nothing new to store and nothing to go back from, so both
  // saving and undo are off until the next edit.
  EXPECT_FALSE(action("Zapiszpunktprzywracania1")->isEnabled());
  EXPECT_FALSE(action("Cofnij1")->isEnabled());

  edit("opis po punkcie");
  EXPECT_TRUE(action("Cofnij1")->isEnabled());
  EXPECT_FALSE(action("Dalej1")->isEnabled());
  EXPECT_TRUE(action("Zapiszpunktprzywracania1")->isEnabled());
}

// Undo (Alt+Backspace) brings back a deleted profile and the profile the
// project remembers: the open sheets' captions name that profile, not the
// one they showed before.
TEST_F(MenuForm, UndoOfADeletedProfileRebuildsTheSheetCaptions) {
  app_->folders = shell::CreateRestorePointFolders(data_.string());
  app_->folders.Data = data_.string();
  menu_->SetRestorePointViews(nullptr, nullptr);
  support::SaveDialogScript save;
  support::OpenDialogScript open;
  app_->fileActions = shell::ProjectFileActions{};
  window_->form().BindProjectFileCommands(save, open);
  showAndStart();
  settle();
  std::unique_ptr<forms::TFormSiec> network = shell::CreateNetworkForm(*app_, *window_);
  // The window gets a plain pointer while this test owns the form.
  window_->sheets().RegisterSheet(shell::sheet::Network, network.get());
  db::Dataset& profiles = app_->dm->Profile;
  ASSERT_FALSE(profiles.isEmpty());
  // The two profiles get different N4 values, 1 here and 2 for the appended one, so the caption
  // shows which profile it names.
  profiles.edit();
  profiles.field("N4").setAsInteger(1);
  profiles.post();
  appendProfileTwo();
  profiles.edit();
  profiles.field("N4").setAsInteger(2);
  profiles.post();
  window_->SBSiec->click();
  ASSERT_TRUE(network->isVisible());
  window_->form().Recompute()->RefreshAfterProfileChange();
  auto caption = [&] { return network->windowTitle().toStdString(); };
  // The caption has to name profile 2 now; otherwise finding profile 1 at the end would prove
  // nothing about the undo.
  ASSERT_NE(caption().find("Profil: 2  (2)"), std::string::npos) << caption();

  app_->topicChanges.ResetRestorePoints();
  // The change is marked by hand, so the item for saving a point has something to store.
  app_->topicChanges.MarkTopicModified(true);
  action("Zapiszpunktprzywracania1")->trigger();
  settle();
  ASSERT_EQ(app_->topicChanges.Current(), 1);
  {
    // The scope covers only the deletion and ends with this block, so the mark that follows is
    // made outside it.
    database::BusyScope busy(app_->state);
    profiles.deleteRecord();
  }
  app_->topicChanges.MarkTopicModified(true);
  ASSERT_TRUE(action("Cofnij1")->isEnabled());
  QShortcut* undo = nullptr;
  for (QShortcut* s : window_->findChildren<QShortcut*>())
    if (s->key() == QKeySequence(Qt::ALT | Qt::Key_Backspace)) undo = s;
  ASSERT_NE(undo, nullptr);
  // Undo is run through the main window's key instead of the menu item, so the shortcut's
  // connection is tested as well.
  emit undo->activated();
  settle();

  // Both profiles are back, the project's remembered one is current.
  ASSERT_EQ(profiles.recordCount(), 2);
  // Profile 2 was current when the point was saved, yet profile 1 is expected here: the undo goes
  // by the project's record and not by the last cursor position.
  ASSERT_EQ(profiles.field("N1").asInteger(), 1);
  EXPECT_NE(caption().find("Profil: 1  (1)"), std::string::npos) << caption();
  // The local form is destroyed when the test ends, before the fixture takes down the window, so
  // the window must let go of its pointer first.
  window_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
}

}  // namespace
}  // namespace main_form_test
