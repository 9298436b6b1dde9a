#pragma once
// The events of the route table (Trasa) and the segment table (Wykopy) of
// the main data module: which edits, insertions and deletions are refused
// where, what is captured before an edit (the route-point snapshots, the
// current-point record, the last node's key), the trench values and texts
// of a segment, the steps after a field change, a post or a delete, and the
// segment filter and seek.
//
// Every handler returns at once while BusyFlag is set and holds it while it
// works, so that what it writes itself triggers no further events. A
// refusal is a db::SilentAbort after its hint or question.

#include <cstdint>
#include <memory>
#include <string>

#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/entry_focus.h"
#include "database/services/entry_form_services.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/message_service.h"
#include "database/services/profile_table_services.h"
#include "database/services/route_table_services.h"
#include "database/services/route_update_services.h"
#include "database/services/status_hint.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "database/tables_config.h"
#include "database/work_cursors.h"
#include "platform/db/handler_chain.h"

namespace database {

class TDM;

struct RouteTableEventsContext {
  TDM& dm;
  TDP& dp;
  MainWindowState& state;
  RouteUpdateState& route;
  MessageService& messages;
  WaitNotice& wait;
  StatusHint& hints;
  ViewRegeneration& views;
  TopicChanges& changes;
  // Which forms are active or visible.
  SheetForms& sheets;
  RouteTableForms& forms;
  RouteFormControls& routeSwitches;
  SegmentsFormControls& segments;
  ObjectsFormControls& objects;
  RouteChangeReport& report;
  // The computation range and status of the main window.
  FileDiagnosticsWindow& status;
  // The blocks folder.
  ProjectTableHost& host;
  RouteUpdate& update;
  RouteTableComputation& computation;
  // The route and segments forms' auto-advance; nothing advances without them.
  EntryFocus* focus = nullptr;
  const ConfigSettings* config = nullptr;
};

class RouteTableEvents {
 public:
  explicit RouteTableEvents(RouteTableEventsContext ctx);
  ~RouteTableEvents();
  RouteTableEvents(const RouteTableEvents&) = delete;
  RouteTableEvents& operator=(const RouteTableEvents&) = delete;

  // Binds the handlers to the main module's route and segment tables, their
  // data sources and field components, after those bound before. The modified
  // mark after a post is the project table events' own.
  void bind();
  void unbind();

  // Copies TrasaPom's record into snapshot slot 0 or 1.
  void TakeRoutePointSnapshot(int slot);
  // The current-point record from slot 1 and TrasaPom's profile key.
  void TakeCurrentPointRecord(int code);
  // Wykopy onto the segment containing the key (cm).
  void SeekSegment(std::int64_t key);
  void ApplyRouteModel();
  // On the first segment of the route, the main collector's project row and
  // the profile row take the edited trench value.
  void PropagateTrenchDefaults(int code);

  // --- the handlers ----------------------------------------------------------
  void TrasaBeforeEdit();
  void TrasaBeforeInsert();
  void TrasaAfterInsert();
  void TrasaBeforeDelete();
  void TrasaAfterDelete();
  void TrasaAfterCancel();
  // A field of a route record changed; the edit code says which.
  void TrasaPktChange();
  void RouteDataChange();
  bool WykopyFilterRecord(db::Dataset& ds);
  void WykopyBeforeEdit();
  void WykopyBeforeInsert();
  void WykopyBeforeDelete();
  void WykopyK1Change();
  void WykopyK3Change();
  void WykopyK4Change();
  void WykopyMatChange();
  void WykopyOK1Change();
  void WykopyRC3Change();
  void WykopyORC1Change();

 private:
  void hintAndRefuse(const std::string& text);
  void captureEditedNode(db::Dataset& userTable);
  void storeLastNodeKey();
  void trenchUpdate();
  void keepSegment(std::int32_t nr);
  // K3/K4 on a segment without trench width: both emptied, with the hint.
  bool refuseAngleWithoutWidth();
  void advance(EntryTable table);

  RouteTableEventsContext ctx_;
  std::unique_ptr<db::HandlerChain> bindings_;
};

namespace route_event_text {
inline constexpr const char* InsertPlace =
    "Nieodpowiednie miejsce polecenia. Dostawienie węzła możliwe jest w tabeli: PRZEBIEG TRASY";
inline constexpr const char* InsertUnavailable = "Dostawienie rekordu niedostępne: ";
inline constexpr const char* NoDistanceAtNode = "Brak odległości przy PZ = ";
inline constexpr const char* NoDistanceAtTerrain = "Brak odległości przy dodatkowym punkcie terenu";
inline constexpr const char* NoNodeName = "Brak nazwy bieżącego PZ";
inline constexpr const char* CoordinateImportLinear = "Pole importu X, Y dostępne jest wyłącznie w modelu przestrzennym.";
inline constexpr const char* DeletePlace =
    "Nieodpowiednie miejsce polecenia. Skasowanie węzła możliwe jest w tabeli: PRZEBIEG TRASY";
inline constexpr const char* FirstPointKept = "Niedozwolone polecenie: Pierwszy punkt nie może być usunięty.";
inline constexpr const char* NotAllowed = "Niedozwolone polecenie:";
inline constexpr const char* JoinedProfiles = "Do tego punktu są włączone inne profile,";
inline constexpr const char* Disconnect = "należy rozłączyć profile lub zmienić ich wyloty.";
inline constexpr const char* DeleteCaption = "Potwierdzenie usunięcia punktu trasy!";
inline constexpr const char* DeletePoint = "Usunięty zostanie punkt: ";
inline constexpr const char* DeleteSegment = " wyznaczający odcinek: ";
inline constexpr const char* DeleteJoin = "Nowy odcinek utworzony zostanie z punktów sąsiednich.";
inline constexpr const char* TerrainUpdate = "Aktualizacja przebiegu terenu";
inline constexpr const char* Correction = "Niezbędna jest korekta lokalizacji ";
inline constexpr const char* OneTerrainPoint = "jednego punktu terenu";
inline constexpr const char* TerrainPoints = " punktów terenu";
inline constexpr const char* OneObject = "jednego obiektu.";
inline constexpr const char* Objects = " obiektów.";
inline constexpr const char* Marked = "   (zaznaczone znakiem: ~ )";
inline constexpr const char* FileNotFound = "Nie odnaleziono pliku:  ";
inline constexpr const char* SegmentInsertPlace =
    "Nieodpowiednie miejsce polecenia. Dostawienie odcinka możliwe jest w grupie TRASA.";
inline constexpr const char* SegmentDeletePlace =
    "Nieodpowiednie miejsce polecenia. Skasowanie odcinka możliwe jest w grupie TRASA.";
inline constexpr const char* NoTrenchWidth = "Obliczenia nie są wykonywane jeżeli szerokość wykopu wynosi zero.";
inline constexpr const char* Pending = "oczekiwane";
}  // namespace route_event_text

// The segment table onto the segment containing the chainage key (cm): a
// negative key its first record, 0 its second.
void SeekSegmentByKey(db::Dataset& wykopy, std::int64_t key);

// The correction hint after a route change: empty when nothing failed to
// follow.
std::string RouteCorrectionHint(int terrainPoints, int objects);

}  // namespace database
