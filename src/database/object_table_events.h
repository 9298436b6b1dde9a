#pragma once
// The events of the objects, boreholes and layer-line tables (Obiekty,
// Odwierty, Warstwy) of the main data module: which objects may not be
// edited or deleted, which objects the grid shows beside the route, what is
// remembered when an edit begins, and how a changed position, level or
// description leads to placing the record on the route, recomputing it and
// redrawing.
//
// Every handler returns at once while BusyFlag is set and holds it while it
// works. A refusal is a db::SilentAbort after its hint.

#include <cstdint>
#include <memory>
#include <string>

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/entry_focus.h"
#include "database/services/entry_form_services.h"
#include "database/services/object_table_services.h"
#include "database/services/profile_table_services.h"
#include "database/services/route_table_services.h"
#include "database/services/status_hint.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "database/tables_config.h"
#include "platform/db/handler_chain.h"

namespace database {

class TDM;
class TDP;

struct ObjectTableEventsContext {
  TDM& dm;
  TDP& dp;
  MainWindowState& state;
  StatusHint& hints;
  ViewRegeneration& views;
  TopicChanges& changes;
  // Which forms are visible and active, the objects form's tab and grids.
  SheetForms& sheets;
  ObjectsFormControls& objects;
  // The blocks folder and the symbol extension of the output format.
  ProjectTableHost& host;
  RouteTableForms& forms;
  ObjectTableComputation& computation;
  // The project's option words (roads levelling).
  const DrawingConfig& drawingConfig;
  // The auto-advance; nothing advances without it.
  EntryFocus* focus = nullptr;
  const ConfigSettings* config = nullptr;
};

// The point an object edit began at: the point name and the position of the
// route point its distance is measured from.
struct RememberedObjectPoint {
  std::string pkt;
  double x = 0, y = 0;
};

class ObjectTableEvents {
 public:
  explicit ObjectTableEvents(ObjectTableEventsContext ctx);
  ~ObjectTableEvents();
  ObjectTableEvents(const ObjectTableEvents&) = delete;
  ObjectTableEvents& operator=(const ObjectTableEvents&) = delete;

  void bind();
  void unbind();

  const RememberedObjectPoint& RememberedPoint() const { return point_; }
  const std::string& RememberedKind() const { return deletedKind_; }

  // --- the handlers ----------------------------------------------------------
  bool ObiektyFilterRecord(db::Dataset& ds);
  void ObiektyBeforeEdit();
  void ObiektyBeforeInsert();
  void ObiektyAfterInsert();
  void ObiektyAfterCancel();
  void ObiektyBeforeDelete();
  void ObiektyAfterDelete();
  // Mb, Pkt, Odl (field N8, N11, N12).
  void ObiektyPositionChange(int field);
  // RC1 or RC2 (27, 28).
  void ObiektyLevelChange(int field);
  void ObiektyTypChange();
  void ObiektyOTypChange();

  // Boreholes and layer lines: Mb, Pkt, Odl; their values (borehole RC1,
  // Mat; layer RC1, RC2, Typ); after insert and delete.
  void GeologyPositionChange(bool layers, int field);
  void GeologyValueChange(bool layers, int field);
  void GeologyAfterInsert(bool layers);
  void GeologyAfterDelete();

 private:
  void rememberPoint();
  void advance(EntryTable table);
  void regenerate();
  void commonUpdate(bool levelChange, int field);
  void recomputeCurrent();
  int terrainCount();

  ObjectTableEventsContext ctx_;
  RememberedObjectPoint point_;
  std::string deletedKind_;
  std::unique_ptr<db::HandlerChain> bindings_;
};

namespace object_event_text {
inline constexpr const char* CrossingNotDeleted =
    "Nieodpowiednie polecenie. Skrzyżowanie wyznaczane jest automatycznie i nie może być skasowane.";
inline constexpr const char* DeletePlace = "Nieodpowiednie miejsce polecenia. Skasowanie obiektu możliwe jest w tabeli: OBIEKT";
inline constexpr const char* WideDitch =
    "Rowy i nasypy o szerokości powyżej 10m nie są rysowane. Należy zmienić ukształtowanie terenu.";
inline constexpr const char* DrawingOnly =
    "Zmiana ukształtowania terenu ma charakter wyłącznie rysunkowy. Obliczenia oparte są o tabelę \"TRASA\"";
inline constexpr const char* LevelRoads =
    "Włącz opcję \"Poziomowanie dróg i chodników\"  lub zmień ukształtowanie terenu";
inline constexpr const char* DepthByStatus =
    "Zagłębienie zależy od statusu uzbrojenia: Istn. - liczone od terenu istn., pozostałe - od terenu proj.";
}  // namespace object_event_text

}  // namespace database
