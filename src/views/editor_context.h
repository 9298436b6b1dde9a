#pragma once
// What the graphical editor of a preview window uses of the application:
// the data modules whose tables it reads and writes (through the same
// table events as an entry on the sheets), the configuration row of its
// settings, the busy flag, the messages and hints, and the few services
// that only the shell can give. The shell fills it when it links the
// windows; a window without it shows the editor and edits nothing.

#include <functional>
#include <memory>
#include <string>

namespace database {
class TDM;
class TDP;
class TDMC;
class StatusHint;
class MessageService;
class ViewRegeneration;
class RouteUpdate;
struct MainWindowState;
struct DrawingConfig;
struct RouteUpdateState;
}  // namespace database

namespace views {

namespace editor {
struct EditorPointState;
}

// The catalogues that "Biblioteka" opens.
enum class EditorCatalogue : int { Nodes = 0, Utilities = 1, Elements = 2 };

struct EditorContext {
  // The pointed positions, one set for both windows.
  std::shared_ptr<editor::EditorPointState> points;
  database::TDM* dm = nullptr;
  database::TDP* dp = nullptr;
  database::TDMC* dmc = nullptr;
  database::MainWindowState* state = nullptr;
  // The drawing configuration the drawings are made with (text styles and
  // option words).
  const database::DrawingConfig* drawingConfig = nullptr;
  database::RouteUpdateState* routeUpdate = nullptr;
  database::MessageService* messages = nullptr;
  // The hints exist once the main window does; asked at each use.
  std::function<database::StatusHint*()> hints;
  database::ViewRegeneration* regeneration = nullptr;
  // The route update of the main data module's events (null until the main
  // window made it).
  std::function<database::RouteUpdate*()> routeUpdater;
  // Opens the catalogue popup at the screen position with the caller text
  // set; `nodeItems` enables the node items of the node catalogue.
  std::function<void(EditorCatalogue catalogue, bool nodeItems, int x, int y, const std::string& caller)>
      openCatalogue;
  // A Ctrl+letter in a kind or subtype cell of an entry grid: the
  // catalogue's shortcut for the column code (the kind or subtype field)
  // with the caller text set; true when the key picked something.
  std::function<bool(EditorCatalogue catalogue, bool nodeItems, int column, const std::string& keyword, char key,
                     const std::string& caller)>
      catalogueShortcut;
  // The data forms follow the target: the route form's terrain preview
  // (`CBTeren`) and the objects form's group (`RGZakres`).
  std::function<void(bool on)> showRouteTerrainPoints;
  std::function<void(int group)> setObjectsGroup;
  // The plan's option box that makes an edit visible ("CBoxTeren",
  // "CBoxObiekt1".."CBoxObiekt3"): switched on when it is off, which stores
  // it and draws the plan again; true then, false when it was on already.
  std::function<bool(const char* box)> switchPlanOptionOn;
};

}  // namespace views
