#include "shell/menu_commands.h"

#include <filesystem>
#include <system_error>

#include "database/tables_config.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "shell/application.h"
#include "shell/environment_panels.h"
#include "shell/main_form.h"
#include "shell/main_form_project_list.h"
#include "shell/version_check.h"
#include "platform/db/trusted_file.h"

namespace shell {

namespace {

bool HasCurrentRow(db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty(); }

}  // namespace

void TellNotUsed(database::MessageService& messages, const char* refusal, const db::TrustedFile& file) {
  messages.ShowMessageBox(db::not_used::Caption, refusal + file.asked(), db::DistrustReason(file),
                          database::MessageLogging::Logged);
}

void FormMenuCommands::Nowy1Click() { app_.fileActions.NewProjectFile(); }

void FormMenuCommands::Otwrz1Click() { app_.fileActions.OpenProjectFile(""); }

void FormMenuCommands::OstatniPlikClick(const std::string& caption) {
  const std::string path = caption + menu_text::TopicExtension;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    app_.fileActions.OpenProjectFile(path);
    return;
  }
  app_.boundMessages().ShowMessageBox(menu_text::LastFileCaption, path, menu_text::LastFileMissing,
                                      database::MessageLogging::Logged);
}

void FormMenuCommands::Importpliku1Click() {
  // With no projects the offset is 0 and the chosen file is opened instead.
  const auto offset =
      app_.dm && app_.dm->Projekty.isOpen() ? static_cast<std::int32_t>(app_.dm->Projekty.recordCount()) : 0;
  app_.fileActions.AppendProjectFile(offset);
  if (!app_.dm || !app_.dp) return;
  db::Dataset& current = app_.dm->Projekty;
  db::Dataset& work = app_.dp->ProjektyPom;
  if (HasCurrentRow(current)) {
    const auto n = static_cast<std::int32_t>(current.field("N0").asInteger());
    if (!HasCurrentRow(work) || work.field("N0").asInteger() != n) app_.dp->LocateWorkProject(n);
  }
  if (HasCurrentRow(work)) app_.dp->LocateWorkProfile(0, 0, 0);
}

void FormMenuCommands::Zapisz1Click() { app_.fileActions.SaveCommand(); }

void FormMenuCommands::Zapiszjako1Click() { app_.fileActions.SaveProjectFileAs(0); }

void FormMenuCommands::Eksportbiecegoprojektu1Click() { app_.fileActions.SaveProjectFileAs(5); }

void FormMenuCommands::ZapiszArchiwumClick() { app_.fileActions.SaveCurrentFile(1); }

void FormMenuCommands::ZapiszJakoArchClick() { app_.fileActions.SaveProjectFileAs(1); }

void FormMenuCommands::Zapisparametrwglobalnych1Click() {
  const std::string line2 = std::string(menu_text::GlobalQuestion2) + form_.ConfigItemText();
  if (app_.boundMessages().AskYesNo(menu_text::GlobalCaption, menu_text::GlobalQuestion1, line2) !=
      database::DialogAnswer::Yes)
    return;
  // Without a current project there are no parameters to store; the set
  // keeps its defaults rather than being blanked.
  if (!app_.dm || !HasCurrentRow(app_.dm->Projekty)) return;
  if (MainFormProjectList* list = form_.ProjectList()) list->StoreConfigSet();
}

void FormMenuCommands::Instrukcje2Click(const std::function<void(const std::string& folder)>& openFolder) {
  const std::string folder = (std::filesystem::path(app_.folders.Data) / database::kInstructionsFolder).string();
  // The desktop opens what it is handed with whatever it chooses: a folder
  // others may change is not handed over.
  const db::TrustedFile checked(folder, db::TrustedFile::Kind::Folder);
  if (!checked.trusted()) {
    TellNotUsed(app_.boundMessages(), db::not_used::Folder, checked);
    return;
  }
  openFolder(checked.path());
  if (app_.statusHint)
    app_.statusHint->ShowStatusHint(database::HintKind::Suggestion, menu_text::InstructionsHint + folder);
}

void FormMenuCommands::OpenMakerPage(const char* page,
                                     const std::function<void(const std::string& address)>& openPage) {
  const std::string server = MakerSiteAddress(app_);
  if (server.empty()) return;
  openPage(server + "/" + page);
}

void FormMenuCommands::Studnie_typowe1Click(const std::function<void(const std::string& program)>& start) {
  const std::filesystem::path program = std::filesystem::path(app_.folders.Data) / menu_text::WellsProgram;
  const db::TrustedFile checked(program.string());
  if (checked.verdict() == db::Distrust::Missing) return;
  if (!checked.trusted()) {
    TellNotUsed(app_.boundMessages(), db::not_used::Program, checked);
    return;
  }
  // Started by the checked path (not the descriptor held): the program sees
  // its true name and folder, and nobody but the user and the administrator
  // may change a name along that path between the check and the start.
  start(checked.path());
}

}  // namespace shell
