// The file-locations sheet's decisions: where the folder dialog opens, what
// a confirmed file gives, the length limit of the stored folders, and what a
// button click stores in the run's folders and in "CONFIG.DB".

#include <gtest/gtest.h>

#include <deque>

#include "main_form_fixture.h"
#include "shell/folder_locations.h"

namespace main_form_test {
namespace {

using shell::FolderKind;

// Answers the dialog from a script and records where it opened.
class DialogScript : public shell::FolderDialog {
 public:
  struct Opened {
    std::string folder, fileName;
  };
  std::vector<Opened> opened;
  std::deque<std::optional<std::string>> answers;

  // The call is recorded before it is answered, so a cancelled dialog counts as opened too. Each
  // answer is used once, and an empty queue means the user cancelled.
  std::optional<std::string> ChooseFile(const std::string& folder, const std::string& fileName) override {
    opened.push_back({folder, fileName});
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The last separator and what follows it are cut off, so a path that ends in a separator gives the
// folder it names. For "/rysunek.scr" that cut would leave nothing, hence the root keeps its
// separator.
TEST(FolderOfFile, TheConfirmedFilesFolderWithoutTrailingSeparatorButTheRoot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/jan/Rys/scr/rysunek.scr", "/home/jan/Rys/scr"},
      {"/home/jan/Rys/scr/", "/home/jan/Rys/scr"},
      {"/rysunek.scr", "/"},
      {"/dane/Źródła projektów/projekt.db", "/dane/Źródła projektów"},
  };
  for (auto [file, folder] : cases) EXPECT_EQ(shell::FolderOfFile(file), folder) << file;
}

class ChooseFolderTest : public DataFolder {
 protected:
  support::MessageRecorder hints_;
  DialogScript dialog_;
};

TEST_F(ChooseFolderTest, TheDialogOpensInAnExistingFolderElseInTheDataFolderWithTheKindsSampleFile) {
  const std::string existing = (data_ / "FORMAT").string();
  const std::string gone = (data_ / "USUNIĘTY").string();
  struct Case {
    int kind;
    std::string folder, opensIn, sample;
  };
  // Kinds 1 to 3 share one sample file and go through the three states of a folder: existing,
  // removed and empty. The rest keep an existing folder and vary only the sample name.
  const Case cases[] = {
      {1, existing, existing, "projekt.db"},     {2, gone, data_.string(), "projekt.db"},
      {3, "", data_.string(), "projekt.db"},     {4, existing, existing, "rysunek.scr"},
      {5, existing, existing, "rysunek.cdl"},    {6, existing, existing, "rysunek.mst"},
      {7, existing, existing, "blok.dwg"},       {8, existing, existing, "dane.txt"},
      {9, existing, existing, "trasa.xyz"},      {10, existing, existing, "mapa.dxf"},
  };
  for (const Case& c : cases) {
    // ChooseFolder writes its result through this argument, so it works on a copy that can be
    // compared with the case afterwards. No answer is queued, so each dialog here is cancelled.
    std::string folder = c.folder;
    dialog_.opened.clear();
    shell::ChooseFolder(c.kind, folder, dialog_, data_.string(), &hints_);
    ASSERT_EQ(dialog_.opened.size(), 1u);
    EXPECT_EQ(dialog_.opened[0].folder, c.opensIn) << "kind " << c.kind;
    EXPECT_EQ(dialog_.opened[0].fileName, c.opensIn + "/" + c.sample) << "kind " << c.kind;
    // Cancelled: the folder stays as it was, even one that no longer exists.
    EXPECT_EQ(folder, c.folder);
  }
  // A kind outside the table offers no sample file.
  std::string folder = existing;
  dialog_.opened.clear();
  shell::ChooseFolder(11, folder, dialog_, data_.string(), &hints_);
  // Without a sample the name is the bare folder, with no separator added at its end.
  EXPECT_EQ(dialog_.opened.at(0).fileName, existing);
  EXPECT_TRUE(hints_.calls().empty());
}

TEST_F(ChooseFolderTest, AFolderLongerThanItsFieldIsRefusedWithTheHint) {
  // Characters, not bytes, count: "ś" is two bytes but one character of the
  // field.
  auto folderOf = [](std::size_t characters) {
    // For 255 this builds 254 one-byte characters and then "ś": 255 characters but 256 bytes. A
    // limit counted in bytes would refuse it, though the case expects it to be taken.
    std::string f = "/";
    while (f.size() < characters - 1) f += "a";
    return f + "ś";
  };
  struct Case {
    int kind;
    std::size_t length;
    bool taken;
    const char* hint;
  };
  // Each limit is tried at its last accepted length and one above it; kind 1 is there to show that
  // it has the limit of 255 as well.
  const Case cases[] = {
      {4, 255, true, ""},
      {4, 256, false, "Długość ścieżki dostępu jest ograniczona do 255 znaków"},
      {1, 300, false, "Długość ścieżki dostępu jest ograniczona do 255 znaków"},
      // The CDL field is shorter.
      {5, 225, true, ""},
      {5, 226, false, "Długość ścieżki dostępu jest ograniczona do 225 znaków"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " length " + std::to_string(c.length));
    const std::string chosen = folderOf(c.length);
    std::string folder = "/stary";
    hints_.clear();
    // The file name adds 12 characters, so the accepted folder of 255 arrives as a path of 267.
    // Only the folder part may count against the limit.
    dialog_.answers = {chosen + "/rysunek.scr"};
    shell::ChooseFolder(c.kind, folder, dialog_, data_.string(), &hints_);
    EXPECT_EQ(folder, c.taken ? chosen : "/stary");
    const auto shown = hints_.callsOf(support::CallKind::ShowStatusHint);
    if (c.taken) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].line1, c.hint);
      EXPECT_EQ(shown[0].hint, database::HintKind::Warning);
    }
  }
}

class FolderButtons : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    run_ = startWith();
    // The commands are built on the run's app and on dialog_, so the run has to be started first.
    commands_ = std::make_unique<shell::FolderLocationCommands>(run_->app, dialog_);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, so that the commands never outlive the app they
    // were built on.
    commands_.reset();
    run_.reset();
    DataFolder::TearDown();
  }
  // The field as a fresh read of the table finds it.
  std::string storedField(const database::ConfigText& field) {
    run_->app.dmc->Config.close();
    run_->app.dmc->OpenConfig();
    return run_->settings().text(field);
  }
  DialogScript dialog_;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<shell::FolderLocationCommands> commands_;
};

TEST_F(FolderButtons, AConfirmedFileSetsTheFolderVariableAndItsFieldAndTheProjectsFolderIsCurrent) {
  const fs::path scr = data_ / "Rys" / "scr";
  fs::create_directories(scr);
  dialog_.answers = {(scr / "rysunek.scr").string()};
  // Starting from another directory makes the later check meaningful: the click itself has to
  // switch to the projects folder.
  fs::current_path(data_);
  EXPECT_EQ(commands_->FolderButtonClick(FolderKind::Script), scr.string());
  EXPECT_EQ(run_->app.runFolders.Script, scr.string());
  // This has to come before storedField, which closes and reopens the table and could hide a
  // record left in edit.
  EXPECT_FALSE(run_->app.dmc->Config.isEditing());
  EXPECT_EQ(storedField(database::cfg::ScriptFolder), scr.string());
  EXPECT_EQ(fs::current_path(), fs::path(run_->app.runFolders.Projects));
  // Only the button's own folder changed.
  EXPECT_EQ(storedField(database::cfg::CdlFolder), run_->app.runFolders.Cdl);
}

TEST_F(FolderButtons, EachButtonWritesItsOwnField) {
  // Projects comes first, so the clicks after it make its new folder F1 the current directory.
  // That works because F1 was created on disk before its click.
  const std::pair<FolderKind, database::ConfigText> buttons[] = {
      {FolderKind::Projects, database::cfg::ProjectsFolder}, {FolderKind::Archive, database::cfg::ArchiveFolder},
      {FolderKind::Backup, database::cfg::BackupFolder},     {FolderKind::Script, database::cfg::ScriptFolder},
      {FolderKind::Cdl, database::cfg::CdlFolder},           {FolderKind::Mst, database::cfg::MstFolder},
      {FolderKind::Symbol, database::cfg::SymbolFolder},     {FolderKind::TextFile, database::cfg::TextFileFolder}};
  int n = 0;
  for (auto [kind, field] : buttons) {
    // Each kind gets a folder of its own, F1 to F8, so a value written to another button's field
    // would leave its own field without the expected path.
    const fs::path folder = data_ / ("F" + std::to_string(++n));
    fs::create_directories(folder);
    dialog_.answers = {(folder / "x.db").string()};
    commands_->FolderButtonClick(kind);
    EXPECT_EQ(commands_->FolderOf(kind), folder.string()) << field.name();
    EXPECT_EQ(storedField(field), folder.string()) << field.name();
  }
}

TEST_F(FolderButtons, ACancelledDialogStoresTheUnchangedFolderAgain) {
  // The field differs from the folder in force (another copy changed it).
  run_->settings().setText(database::cfg::MstFolder, "/inny");
  run_->settings().post();
  const std::string inForce = run_->app.runFolders.Mst;
  // If the two were equal, the last check would pass even when the click stored nothing.
  ASSERT_NE(inForce, "/inny");
  EXPECT_EQ(commands_->FolderButtonClick(FolderKind::Mst), inForce);
  EXPECT_EQ(dialog_.opened.size(), 1u);
  EXPECT_EQ(run_->app.runFolders.Mst, inForce);
  EXPECT_EQ(storedField(database::cfg::MstFolder), inForce);
}

TEST_F(FolderButtons, ARemovedProjectsFolderFailsBeforeTheFieldIsWritten) {
  const std::string before = storedField(database::cfg::BackupFolder);
  fs::path gone = data_ / "ZNIKNIE";
  fs::create_directories(gone);
  // The removed folder is put into the run's folders directly, without a click, so the failure
  // arises only when the Backup button tries to make it current.
  run_->app.runFolders.Projects = gone.string();
  fs::current_path(data_);
  fs::remove_all(gone);
  // The chosen folder is not the removed one, so the exception comes from the projects folder and
  // not from the user's choice.
  dialog_.answers = {(data_ / "FORMAT" / "projekt.db").string()};
  EXPECT_THROW(commands_->FolderButtonClick(FolderKind::Backup), fs::filesystem_error);
  EXPECT_EQ(storedField(database::cfg::BackupFolder), before);
}

TEST(FolderSheetPlace, CentredOnTheMainWindowJustUnderItsBar) {
  // The arguments are the window's left, top and width, the sheet's width and the bar's height.
  // Halving 225 drops the remainder, so left is 10 + 112 = 122; top is 5 + 55 - 1 = 59,
  // overlapping the bar by one pixel.
  const shell::PanelPlace p = shell::FolderSheetPlace(10, 5, 1017, 792, 55);
  EXPECT_EQ(p.left, 10 + 112);  // (1017 - 792) div 2
  EXPECT_EQ(p.top, 5 + 55 - 1);
}

}  // namespace
}  // namespace main_form_test
