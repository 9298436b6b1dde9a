#pragma once
// Stand-ins for the service window of database errors and the document
// opener: the window records its report and presses "Zapis do pliku" when the
// test says so.

#include <filesystem>
#include <string>
#include <vector>

#include "database/services/database_error_window.h"

namespace support {

class DatabaseErrorWindowRecorder : public database::DatabaseErrorWindow {
 public:
  bool pressSave = false;  // "Zapis do pliku" instead of "Zamknij"
  std::vector<std::vector<std::string>> reports;
  std::vector<std::string> logNames;

  void ShowReport(const std::vector<std::string>& lines, const std::string& logName,
                  const std::function<void()>& save) override {
    reports.push_back(lines);
    logNames.push_back(logName);
    if (pressSave) save();
  }
};

class DocumentOpenerRecorder : public database::DocumentOpener {
 public:
  std::vector<std::filesystem::path> opened;
  void OpenDocument(const std::filesystem::path& file) override { opened.push_back(file); }
};

}  // namespace support
