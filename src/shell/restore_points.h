#pragma once
// The restore-point ring: undo and redo over whole states of the topic. A
// point is a copy of the working table files in one of nine slot folders;
// point n lives in slot (n - 1) mod 9 + 1, so undo reaches at most 8 points
// behind the newest. The ring also keeps the topic's modified mark, since a
// change is what makes a new point worth taking.

#include <cstdint>
#include <functional>
#include <string>

#include "database/services/preview_view_services.h"
#include "database/services/topic_changes.h"
#include "database/services/working_tables_services.h"

namespace shell {

class Application;

// Slot 1..9 of point n; 0 for n <= 0.
int RestoreSlot(int n);

// "current/count", and the undo window: "current/count" below 9 points,
// else the position inside the 8 reachable steps, "(current - count + 8)/8".
struct RestoreCounterTexts {
  std::string history, undo;
};
RestoreCounterTexts RestoreCounters(int current, int count);

class RestorePointRing : public database::TopicChanges {
 public:
  bool TopicModified() override { return topicModified_; }
  // Sets or clears the modified mark (either makes the check report stale).
  // A change after a point drops the points above the current one and
  // enables undo and a new point.
  void MarkTopicModified(bool modified) override;
  // Both counters to 0: undo and redo off, a new point allowed.
  void ResetRestorePoints() override;

  // The menu items and both views' buttons and labels; null: none.
  void SetControls(database::RestorePointControls* controls) {
    controls_ = controls;
    show();
  }
  // The project check report's stale byte while the report exists.
  void SetReportStaleMark(std::uint8_t* mark) { reportStale_ = mark; }

  std::int32_t Current() const { return current_; }
  std::int32_t Count() const { return count_; }
  bool ChangedSincePoint() const { return changedSincePoint_; }
  bool TakePointEnabled() const { return takeEnabled_; }
  bool UndoEnabled() const { return undoEnabled_; }
  bool RedoEnabled() const { return redoEnabled_; }

 private:
  friend class RestorePointCommands;
  void show();
  // The working tables now hold a restored point, which the topic's file
  // does not: the topic is modified, its points kept as they are.
  void markRestored();

  std::int32_t current_ = 0, count_ = 0;
  bool changedSincePoint_ = false, topicModified_ = false;
  bool takeEnabled_ = true, undoEnabled_ = false, redoEnabled_ = false;
  database::RestorePointControls* controls_ = nullptr;
  std::uint8_t* reportStale_ = nullptr;
};

// What the commands need of the main window and the views after a restore.
class RestorePointHost {
 public:
  virtual ~RestorePointHost() = default;
  virtual void RefreshMainHeader() = 0;
  // The sheets' captions name the restored topic's current profile.
  virtual void RefreshSheetCaptions() = 0;
  // Both previews again: redo fits the profile view to the drawing.
  virtual void RegenerateViews(bool fitProfile) = 0;
  // The fixed pause after a copy, before the tables are opened again.
  virtual void PauseAfterCopy() = 0;
};

namespace restore_text {
inline constexpr const char* Saving = "Zapis punktu przywracania";
inline constexpr const char* Restoring = "Odtworzenie punktu przywracania nr ";
inline constexpr const char* NotAvailable =
    "Zapis punktu przywracania dostepny jest po wprowadzeniu zmian w projekcie.";
}  // namespace restore_text

// The three commands of the edit menu, the views' buttons and the main
// window's keys.
class RestorePointCommands {
 public:
  RestorePointCommands(Application& app, database::WorkingTablesServices& tables, RestorePointHost& host)
      : app_(app), tables_(tables), host_(host) {}

  // "Zapisz punkt przywracania".
  void Zapiszpunktprzywracania1Click();
  // "Cofnij": back one point; unsaved changes are kept as a further point
  // first, so that redo brings them back.
  void Cofnij1Click();
  // "Dalej".
  void Dalej1Click();
  // Ctrl+Tab of the main window: a point while one may be taken, else the
  // hint that says when.
  void PunktPrzywr1Click();

 private:
  // Copies the working tables into the slot of point n.
  void saveRestorePoint(int n);
  // Copies the slot of point n back as the working tables, the unsaved
  // state first into the slot of point `keepAs` (0: none). A failed copy
  // leaves the working tables as they were (the copy replaces them only
  // once complete) and open, and throws on.
  void restoreFromRestorePoint(int n, int keepAs);
  // `sameProfile`: the tables come back as they were (a point saved), so
  // the user stays on his profile; a restored point goes to the profile its
  // project remembers. A failed copy leaves him where he was.
  void withTablesClosed(const std::function<void()>& copy, bool sameProfile);

  Application& app_;
  database::WorkingTablesServices& tables_;
  RestorePointHost& host_;
};

}  // namespace shell
