#pragma once
// The commands behind the items of the file and configuration popup menus.
// Each handler is named after its item; the menus themselves are widgets
// (ui/menu_form.h) that only call these.

#include <functional>
#include <string>

namespace db {
class TrustedFile;
}
namespace database {
class MessageService;
}

namespace shell {

class Application;
class MainForm;

namespace menu_text {
inline constexpr const char* LastFileCaption = "Uwaga!";
inline constexpr const char* LastFileMissing = "Ten plik nie został odnaleziony.";
inline constexpr const char* GlobalCaption = "Uwaga !";
inline constexpr const char* GlobalQuestion1 = "Czy zapisać parametry bieżącego projektu";
inline constexpr const char* GlobalQuestion2 = "jako domyślne dla zestawu:  ";
inline constexpr const char* InstructionsHint = "Instrukcje w formacie PDF znajdują sie w katalogu: ";
// The separate wells program in the data folder.
inline constexpr const char* WellsProgram = "Welnarok.exe";
// The pages of the maker's web site, on the server the version check asks.
inline constexpr const char* TrainingPage = "ilustracje.htm";
inline constexpr const char* NewsPage = "informacje.htm";
// The extension the last-file item adds to its caption.
inline constexpr const char* TopicExtension = ".db";
}  // namespace menu_text

// Tells the user that `file` was not started, loaded or handed over
// (`refusal`, one of db::not_used, and its name) and why.
void TellNotUsed(database::MessageService& messages, const char* refusal, const db::TrustedFile& file);

class FormMenuCommands {
 public:
  FormMenuCommands(Application& app, MainForm& form) : app_(app), form_(form) {}

  // --- file menu -------------------------------------------------------------
  void Nowy1Click();
  void Otwrz1Click();
  // `caption` is the item's caption: the file's path without ".db".
  void OstatniPlikClick(const std::string& caption);
  void Importpliku1Click();
  void Zapisz1Click();
  void Zapiszjako1Click();
  void Eksportbiecegoprojektu1Click();
  void ZapiszArchiwumClick();
  void ZapiszJakoArchClick();

  // --- configuration menu ----------------------------------------------------
  void Zapisparametrwglobalnych1Click();

  // --- help menu -------------------------------------------------------------
  // The instructions folder of the data folder, shown by `openFolder` and
  // then named in a hint; a folder that is missing or that others may change
  // is not handed over, and the user is told why.
  void Instrukcje2Click(const std::function<void(const std::string& folder)>& openFolder);
  // "Od czego zacząć" and "Aktualności": the page's address on the maker's
  // server, given to `openPage` (nothing while no server is set).
  void OpenMakerPage(const char* page, const std::function<void(const std::string& address)>& openPage);

  // --- listings menu ---------------------------------------------------------
  // "Studnie typowe": the wells program of the data folder, started without
  // waiting for it; nothing when it is missing; refused with the reason when
  // it, or a folder above it, is not the user's or the administrator's alone.
  void Studnie_typowe1Click(const std::function<void(const std::string& program)>& start);

 private:
  Application& app_;
  MainForm& form_;
};

}  // namespace shell
