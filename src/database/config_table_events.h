#pragma once
// The events of the drawing-configuration views (CfgDwg1, CfgDwg2) and the
// description configuration (CfgTxt) of the main data module: which rows the
// two views show, the rules that keep layer, style and hatching names valid
// and unique, and what a changed field reloads and redraws.
//
// Every field handler returns at once while BusyFlag is set and holds it
// while it works. A refused edit is cancelled after its message.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/preview_view_services.h"
#include "database/services/settings_sheet_services.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "platform/db/handler_chain.h"

namespace database {

class TDM;

struct ConfigTableEventsContext {
  TDM& dm;
  MainWindowState& state;
  MessageService& messages;
  TopicChanges& changes;
  ViewRegeneration& views;
  // The drawing configuration of the current project loaded again from its
  // rows into the tables every drawing reads.
  std::function<void()> reloadDrawingConfig;
  // The settings sheets and the views' scales, once they exist.
  SettingsSheets* settings = nullptr;
  ViewScales* scales = nullptr;
};

// The names a configuration row carries: layer (N9), profile text style
// (N11), hatching (N31), plan text style (N35).
enum class ConfigName : int { Layer = 1, TextStyle = 2, Hatching = 3, PlanStyle = 4 };

class ConfigTableEvents {
 public:
  explicit ConfigTableEvents(ConfigTableEventsContext ctx);
  ~ConfigTableEvents();
  ConfigTableEvents(const ConfigTableEvents&) = delete;
  ConfigTableEvents& operator=(const ConfigTableEvents&) = delete;

  // Binds the handlers and the two views' record filters (and filters them).
  void bind();
  void unbind();

  // Whether a row of the current project other than `row` (the header row
  // skipped) carries the name, compared exactly.
  bool IsConfigNameTaken(ConfigName kind, std::int64_t row, std::string_view name);

  bool CfgDwg1FilterRecord(db::Dataset& ds);
  bool CfgDwg2FilterRecord(db::Dataset& ds);
  void ConfigAfterPost();
  void NameChange(db::Dataset& table, int field);
  void RowHeightChange();
  void ColourChange(db::Dataset& table);
  void DrawingPropertyChange(db::Dataset& table);
  void RowCaptionChange();
  void CfgTxtBeforeEdit();

 private:
  void reload();
  void post(db::Dataset& table);
  std::int64_t currentProject();

  ConfigTableEventsContext ctx_;
  std::unique_ptr<db::HandlerChain> bindings_;
};

}  // namespace database
