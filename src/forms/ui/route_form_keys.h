#pragma once
// The route form's keys, Alt+X and the coordinate paste field as they reach
// the form: the key events mapped onto the key dispatch, the form and the
// main window answering what the dispatch asks, and the paste field read as
// soon as its text changes.

#include <QKeyEvent>
#include <QMetaObject>
#include <functional>
#include <vector>

#include "database/services/route_update_services.h"
#include "forms/coordinate_paste.h"
#include "forms/route_keys.h"

namespace windows {
struct WindowContext;
}
namespace ui {
class DataGrid;
}

namespace forms {

class TFormTrasa;

// Insert, arrows, pages, Enter and letters with their Ctrl/Alt/Shift state;
// every other key is RouteKeyCode::Other.
RouteKeyPress RouteKeyPressOf(const QKeyEvent& event);

// What the keys need of the main window beyond the sheet services.
struct RouteKeyLinks {
  std::function<bool()> GeodeticXY;  // "Wsp. geodezyjne"
  // After a run copy: "wszystkie" checked again, or the current profile
  // recomputed quietly.
  std::function<void()> RecomputeAllProfiles;
  std::function<void()> RecomputeProfileAfterCopy;
  // The route update of the running program (none before the tables are
  // bound).
  std::function<database::RouteUpdate*()> RouteUpdate;
};

class RouteFormKeys : public RouteKeyHost {
 public:
  // Hooks itself into the form's key handler, Alt+X, the import switch and
  // the paste field; unhooks when it goes.
  RouteFormKeys(TFormTrasa& form, windows::WindowContext& app, RouteKeyLinks links);
  ~RouteFormKeys() override;
  RouteFormKeys(const RouteFormKeys&) = delete;
  RouteFormKeys& operator=(const RouteFormKeys&) = delete;

  void KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void MenuXY1Click();
  void CBEditXYClick();
  void EditXYChange();
  void EditXYExit();

  // RouteKeyHost
  void MarkAutoValues() override;
  void SelectPage(database::RoutePage page) override;
  void PrepareActiveSheet() override;
  void RefreshHelpOverlay() override;
  bool CatalogueShortcut(char letter, const std::string& computedType) override;
  void ToggleAutoAdvance() override;
  bool ConfirmCopyDown() override;
  bool ConfirmCopyUp() override;
  void RecomputeAllProfiles() override;
  void RecomputeProfileAfterCopy() override;

 private:
  RouteFormData data();
  void hidePasteField();

  TFormTrasa& form_;
  windows::WindowContext& app_;
  RouteKeyLinks links_;

 public:
  const RouteKeyLinks& Links() const { return links_; }
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace forms
