// The listings in the running program: Ctrl+Shift+T opens "Ustawienia
// drukowania" with the text file chosen, "Wykonaj" writes the network
// structure of the current topic into the text folder and closes the
// dialog; the descriptions list's buttons reach the same commands, and help
// sheet 4 lays its callouts over the dialog's panel on the main window.
// LISTING_SHOT_DIR=<folder> takes a screenshot of the screen (run under
// Xvfb with the xcb platform) while the dialog shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "forms/ui/help_callouts.h"
#include "main_window_fixture.h"
#include "shell/ui/listings_window.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

class ListingsWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    settle();
  }
  // Runs `inDialog` once the modal dialog shows, then lets the command end.
  void whileDialogShows(QAction* command, const std::function<void(settings::TFormPrint&)>& inDialog) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      settings::TFormPrint* form = window_->sheets().listings().form();
      ASSERT_NE(form, nullptr);
      ASSERT_TRUE(form->isVisible());
      seen = true;
      inDialog(*form);
      if (form->isVisible()) form->close();
    });
    command->trigger();
    settle();
    EXPECT_TRUE(seen);
  }
  QAction* action(const char* name) { return window_->findChild<QAction*>(QString::fromLatin1(name)); }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

TEST_F(ListingsWindow, TextCommandWritesTheNetworkStructureIntoTheTextFolder) {
  ASSERT_NE(action("Print1"), nullptr);
  ASSERT_NE(action("GDR1"), nullptr);
  ASSERT_EQ(action("Text1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
  EXPECT_EQ(action("Print1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  const std::filesystem::path folder = app_->runFolders.TextFile;
  ASSERT_FALSE(folder.empty());
  std::filesystem::create_directories(folder);
  whileDialogShows(action("Text1"), [&](settings::TFormPrint& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), "Ustawienia drukowania");
    EXPECT_EQ(form.RGZapis->itemIndex(), 2);
    EXPECT_TRUE(form.GBOpcjeTxt->isVisible());
    EXPECT_FALSE(form.GBOpcjePrint->isVisible());
    EXPECT_TRUE(form.FileEdit->isEnabled());
    if (const char* dir = std::getenv("LISTING_SHOT_DIR")) {
      form.raise();
      settle();
      std::system((std::string("import -window root '") + dir + "/dialog.png'").c_str());
    }
    form.FileEdit->setText("lista");
    form.RGZawartosc->setItemIndex(0);  // "Sieć"
    form.Boxes[0][0]->click();          // "Struktura" stored in D1
    form.BBOK->click();
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app_->dmc->settings().integerOr(database::cfg::listingGroup(1), 0) & 0x1, 0x1);
  const std::filesystem::path file = folder / "lista.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("\r\nSTRUKTURA PROFILI\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(window_->sheets().listings().form(), nullptr);  // freed when closed
}

// The descriptions list's "Drukowanie", "GDR" and "TXT" run the three
// commands; while the list exists the dialog runs group 8, which has no
// listing, so the run ends with the notice that no table is chosen.
TEST_F(ListingsWindow, DescriptionsListButtonsOpenTheDialog) {
  window_->sheets().ToggleDescriptionsList();
  settle();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  for (QToolButton* b : {list->BBDrukuj, list->BBGDR, list->BBTXT}) EXPECT_TRUE(b->isEnabled());
  bool seen = false;
  QTimer::singleShot(0, [&] {
    settings::TFormPrint* form = window_->sheets().listings().form();
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_EQ(form->RGZapis->itemIndex(), 2);
    form->BBOK->click();
  });
  list->BBTXT->click();
  settle();
  EXPECT_TRUE(seen);
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, "Bieżące ustawienia zapisu nie wskazują żadnej tabeli");
  list->close();
  settle();
}

TEST_F(ListingsWindow, HelpSheetFourExplainsTheDialogOnTheMainWindow) {
  shell::SheetHelpOverlay& overlay = window_->sheets().help();
  shell::MainListings& listings = window_->sheets().listings();
  window_->NrArkusza->setValue(4);
  overlay.Toggle();  // F1
  settle();
  ASSERT_TRUE(listings.Exists());
  forms::HelpCallouts& callouts = overlay.callouts();
  settings::TFormPrint* form = window_->sheets().listings().form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(callouts.attachedTo(), form->PanelAll);
  EXPECT_EQ(callouts.label(6)->text().toStdString(), "Wybór tabel do jednoczesnego wydrukowania");
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Opcje wydruku");
  if (const char* dir = std::getenv("LISTING_SHOT_DIR")) {
    window_->raise();
    settle();
    std::system((std::string("import -window root '") + dir + "/help4.png'").c_str());
  }
  overlay.Toggle();  // F1 again: the overlay goes, and the dialog's panel with it
  settle();
  EXPECT_FALSE(listings.Exists());
}

}  // namespace
}  // namespace main_form_test
