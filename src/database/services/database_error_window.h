#pragma once
// The service window "Komunikat serwisowy" that lists a database-engine
// error's complete stack, and the opening of a file with the system's
// default application, as the database-error diagnostics need them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace database {

class DatabaseErrorWindow {
 public:
  virtual ~DatabaseErrorWindow() = default;

  // Shows the report lines modally with the note "(może być zapisany do pliku
  // <logName>.err)". "Zapis do pliku" calls `save` and then closes the window;
  // an error that `save` throws is the caller's to handle. Returns when the
  // window is closed; the next report gets a fresh window.
  virtual void ShowReport(const std::vector<std::string>& lines, const std::string& logName,
                          const std::function<void()>& save) = 0;
};

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Opens the file with the system's default application ("open").
  virtual void OpenDocument(const std::filesystem::path& file) = 0;
};

}  // namespace database
