#pragma once
// What the regeneration of the working tables and the table-file copies need
// from the modules above the project tables: the auxiliary cursors closed and
// reopened around the file copy, the main window's run settings reset, and
// the main window's closing timer started after a fatal copy failure.

namespace database {

class WorkingTablesServices {
 public:
  virtual ~WorkingTablesServices() = default;

  // The main window's pages and computation range back to their start
  // values; called only while the configuration table is open.
  virtual void ResetRunSettings() = 0;

  // The auxiliary data module's cursors over the same files.
  virtual void CloseWorkCursors() = 0;
  virtual void OpenWorkCursors() = 0;

  // The program ends itself shortly (the main window's closing timer).
  virtual void StartClosingTimer() = 0;
};

}  // namespace database
