#pragma once
// Diagnostics of a failed connection to the project tables: plain advice for
// the usual causes of a failed network initialisation of the table driver,
// then the engine's complete error stack in the service window, from which
// the user may append it to the log "<program name>.err" in the data folder.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/services/database_error_window.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "platform/db/engine_error.h"

namespace database {

struct ErrorAdvice {
  std::string caption, line1, line2;
};

// The advice for an error whose message says "Network initialization
// failed"; nullopt for any other error.
std::optional<ErrorAdvice> DatabaseErrorAdvice(const std::string& message);

// The service window's lines: an empty line, "Error: " + message, "Number of
// errors: " + n, an empty line, six lines per stacked entry, an empty line.
std::vector<std::string> DatabaseErrorReport(const db::EngineError& error);

struct ErrorLogTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
ErrorLogTime LocalErrorLogTime(std::chrono::system_clock::time_point when);

// One log entry as written: the line "2012-5-7   9:5 : 3:42" (no leading
// zeros), then every report line; Windows-1250 with CR LF line ends.
std::string FormatErrorLogEntry(const ErrorLogTime& when, const std::vector<std::string>& lines);

// dataFolder/<programName>.err
std::filesystem::path ErrorLogPath(const std::filesystem::path& dataFolder, const std::string& programName);

// Appends the entry to the error log (created when missing).
// Throws std::system_error when the file cannot be written.
void AppendErrorLog(const std::filesystem::path& dataFolder, const std::string& programName,
                    const std::vector<std::string>& lines, const ErrorLogTime& when);

// The video of the driver settings: data folder/FORMAT/ustawienia/
// "ustawienia bazy danych.wmv".
std::filesystem::path DriverSettingsVideo(const std::filesystem::path& dataFolder);

struct DatabaseErrorContext {
  MessageService& messages;
  DatabaseErrorWindow& window;
  DocumentOpener& opener;
  StatusHint& hint;  // says that the error log could not be written
  std::filesystem::path dataFolder;
  std::string programName;
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
};

// Advice (logged), the service window, and for initialisation failures the
// instruction video when it is installed. A log that cannot be written (a
// link or a fifo another user put at its name) is said in a warning hint.
void ShowDatabaseError(const db::EngineError& error, DatabaseErrorContext& ctx);

}  // namespace database
