#pragma once
// The application's exception handler: every error that no routine catches
// ends here (the event guard hands it over). The message text decides what
// the user is told, whether the run can go on, whether the table connection
// is repaired and whether the program ends; then the busy state is reset so
// that the user gets control back.
//
// DecideAppError is the table of known messages as a pure function;
// AppExceptionHandler carries out the decision over the application object
// and the main window's logic. Windows it cannot reach from here (sheets,
// views, the desktop's controls, the end of the message loop) come through
// AppExceptionHooks, which the window that installs the handler fills in.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "database/services/message_service.h"

namespace shell {

class Application;
class MainForm;

namespace app_error_text {
inline constexpr const char* ProgramErrorPrefix = "Błąd programu ";
inline constexpr const char* ReadOnlyCaption = "Brak dostępu do bazy danych !";
inline constexpr const char* ReadOnly1 = "Należy udostępnić bieżącemu użytkownikowi folder:";
inline constexpr const char* InvalidValueCaption = "Nieodpowiednia wartość!";
inline constexpr const char* InvalidFormatCaption = "Nieodpowiednia wartość !";
inline constexpr const char* InvalidFileName2 = "Podano błędny format nazwy pliku";
inline constexpr const char* AccessDenied1 = "Błąd zewnętrzny!";
inline constexpr const char* AccessDenied2 = "Zabroniony dostęp do pliku.";
inline constexpr const char* FloatingPoint1 = "Obliczenia niedokończone:";
inline constexpr const char* FloatingPoint2 = "Nieprawidłowe działanie na liczbie rzeczywistej.";
inline constexpr const char* MasterMissing1 = "Operacja niedokończona:";
inline constexpr const char* MasterMissing2 = "Nieustalone zagubienie rekordu.";
inline constexpr const char* InvalidFormat1 = "Wartość w tym polu posiada określony format zapisu:";
inline constexpr const char* ClosedDataset1 = "Nieudana próba dostępu do bazy danych.";
inline constexpr const char* WrongFormat1 = "Niewłaściwy format bazy danych.";
inline constexpr const char* RecordDeleted1 = "Błąd odczytu bazy danych o nieustalonej przyczynie.";
inline constexpr const char* NoAccess1 = "Brak dostępu do bazy danych o nieustalonej przyczynie.";
inline constexpr const char* InstallationNeeded2 = "Wymagana jest instalacja bazy danych.";
inline constexpr const char* AfterRegeneration2 = "Praca programu będzie kontynuowana po regeneracji bazy danych.";
inline constexpr const char* AfterRestore2 = "Praca programu będzie kontynuowana po odtworzeniu plików.";
inline constexpr const char* RelocationKey1 = "Nieustalone powtórzenie rekordu podczas obliczeń.";
inline constexpr const char* RelocationKey2 = "Praca programu nie może być kontynuowana.";
inline constexpr const char* KeyViolation1 = "Istnieje już rekord o takich wartościach kluczowych.";
inline constexpr const char* KeyViolation2 = "Należy poprawić wartość lub nacisnąć ESC.";
inline constexpr const char* DisabledFocus1 = "Niezidentyfikowany błąd wewnętrzny:";
inline constexpr const char* Other1 = "Wystąpił następujący błąd:";
inline constexpr const char* Reopening1 = "Regeneracja bazy danych";
inline constexpr const char* Reopening2 = "Proszę czekać";
inline constexpr const char* RestoreNeeded1 = "Wymagane odtworzenie plików";
inline constexpr const char* RestoreNeeded2 = "Naciśnij przycisk";
inline constexpr const char* RestartCaption = "Uwaga!";
inline constexpr const char* Restart1 = "Należy zapisać dane i uruchomić program ponownie.";
inline constexpr const char* Restart2 = "Wskazane jest zapisanie pliku pod inną nazwą.";
}  // namespace app_error_text

// The rows of the message table, tried from the top.
enum class AppErrorRow : std::uint8_t {
  EmptyDataset = 1,
  ReadOnlyDataset,
  InvalidFileName,
  FileAccessDenied,
  FloatingPoint,
  MasterMissing,
  InvalidValue,
  Database,
  KeyViolationWhileRelocating,
  KeyViolation,
  DisabledFocus,
  Other,
};

// What the database group does about the table connection.
enum class DatabaseRepair : std::uint8_t {
  None,
  // The tables of both data modules closed and opened again.
  ReopenTables,
  // The regeneration button offered: the files must be restored.
  OfferRegeneration,
};

struct AppErrorDecision {
  AppErrorRow row = AppErrorRow::Other;
  bool showMessage = true;
  std::string caption, line1, line2;
  database::MessageLogging logging = database::MessageLogging::Logged;
  bool terminate = false;       // TerminateRequested := 1
  bool adviseRestart = false;   // RestartAdvised := 1
  bool endRelocation = false;   // ObjectRelocationRunning := 0
  DatabaseRepair repair = DatabaseRepair::None;
};

// The engine's refusal of a typed value ("... is not a valid ...") in the
// program's own Polish words.
std::string InvalidValueInPolish(std::string_view message);

// The decision for one message. `title` is the program's title,
// `dataFolder` the data folder (its table folder is named to the user when
// the tables are read-only).
AppErrorDecision DecideAppError(std::string_view message, std::string_view title, const std::string& dataFolder,
                                bool objectRelocationRunning);

// The cancel command's part on the tables: every pending edit or insert of
// the user's tables, and of the template tables when they are open, is
// cancelled.
void CancelPendingTableEdits(Application& app);

// What the handler reaches through the window that installs it. Each hook
// may stay empty: its step is then skipped.
struct AppExceptionHooks {
  // Ends the message loop without the close questions.
  std::function<void()> Terminate;
  // The startup status stands in place of the project grid on the visible
  // desktop.
  std::function<bool()> StartupStatusInPlaceOfGrid;
  // Closes every working sheet, the reports that speak of them, and
  // rebuilds the captions (the sheet command for an access to the topic).
  std::function<void()> CloseAllSheets;
  // Closes the plan view and the profile view where shown.
  std::function<void()> CloseViews;
  // The cancel command's part on the windows (coordinate edits, catalogue
  // panel) and the auxiliary panels.
  std::function<void()> CancelWindowEdits;
  // The project switches, the description controls and the desktop group
  // enabled again.
  std::function<void()> EnableDesktopControls;
};

class AppExceptionHandler {
 public:
  AppExceptionHandler(Application& app, MainForm& form);

  AppExceptionHooks hooks;

  void AppException(const std::exception& error) { AppException(std::string_view(error.what())); }
  void AppException(std::string_view message);

  // The message of the last error that ended in the recovery; empty after
  // the same error came twice in a row.
  const std::string& LastErrorMessage() const { return lastErrorMessage_; }

 private:
  void prepare();
  void repairDatabase(const AppErrorDecision& decision);
  void reopenTables();
  void recover(std::string_view message);

  Application& app_;
  MainForm& form_;
  std::string lastErrorMessage_;
};

}  // namespace shell
