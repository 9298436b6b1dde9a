#pragma once
// The template data module TDMT: the description template libraries (a set
// table and the rows of each set, linked on NrZest; the active set's name
// begins with "+") and the window-placement table "CONFIG4.DB", all in the
// configuration folder.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace database {

class TDMT {
 public:
  explicit TDMT(std::shared_ptr<db::Session> session = {});
  ~TDMT();
  TDMT(const TDMT&) = delete;
  TDMT& operator=(const TDMT&) = delete;
  db::Session& session() { return *session_; }

  // The application object hands these over once it has them; until then
  // the handlers refuse without a message and keep a busy flag of their own.
  void bind(MainWindowState* state, MessageService* messages) {
    state_ = state;
    messages_ = messages;
  }

 private:
  std::shared_ptr<db::Session> session_;

 public:
  db::Dataset Zestaw, Dane, Wymiary;
  db::DataSource DSZestaw, DSDane;

  // Binds the three tables to the configuration folder of the data folder.
  void OpenSetTablesFolder(const std::filesystem::path& dataFolder);

  // Points Zestaw and Dane (closed first) at library pair 0..6; pair 0 is
  // "Config2.DB"/"Config3.DB". They are left closed.
  void UseLibrary(std::size_t pair);

  // Handlers (bound in the constructor).
  void DaneBeforeInsert(db::Dataset& dane);
  void DaneBeforeEdit(db::Dataset& dane);
  void ZestawNrZestChange(db::Field& field);

 private:
  MainWindowState& busyState() { return state_ ? *state_ : ownState_; }

  MainWindowState* state_ = nullptr;
  MainWindowState ownState_;  // until the application's state is bound
  MessageService* messages_ = nullptr;
};

// A template row that cannot be edited: kind 2 or 3 with Opis2 "---".
bool isFixedTemplateRow(std::int64_t kind, const std::string& opis2);

}  // namespace database
