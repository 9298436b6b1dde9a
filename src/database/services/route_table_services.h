#pragma once
// What the route and segment table events of the main data module ask of
// the layers above the database: the route and segments forms' pages,
// selected column and entry helpers (the shell implements RouteTableForms)
// and the network computation's steps on the work cursors (the computation
// implements RouteTableComputation).

#include <cstdint>
#include <string>

namespace database {

// Pages of the route form.
enum class RoutePage : std::uint8_t {
  Course,      // "PRZEBIEG" (the route grid or its narrow twin)
  Nodes,       // "WĘZŁY"
  Dimensions,  // "WYMIARY" (manhole dimensions)
  Other,
};

class RouteTableForms {
 public:
  virtual ~RouteTableForms() = default;
  virtual RoutePage RouteFormPage() = 0;
  // Field number (1-based) of the selected column of the route form's grid.
  virtual int RouteSelectedFieldNumber() = 0;
  // The route form's point kind item: 0 "---", 1 "&węzłowy", 2 "t&erenu".
  virtual int RoutePointKind() = 0;
  // Focus on a route grid column by its field role ("Odl", "Pkt", "X", "Y").
  virtual void FocusRouteField(const std::string& role) = 0;
  // The route form's coordinate-import edit shown (repainted, focused) or
  // hidden.
  virtual void ShowCoordinateImport(bool show) = 0;
  virtual void RepaintRouteForm() = 0;
  // Whether the segments form shows its first page ("SPADEK").
  virtual bool SegmentsFirstPage() = 0;
  // The extension of a symbol file in the current output format (".dwg").
  virtual std::string SymbolFileExtension() = 0;
  // The main window's route model item (RGModel): 0 or less linear.
  virtual int RouteModelItem() = 0;
};

class RouteTableComputation {
 public:
  virtual ~RouteTableComputation() = default;
  // Trench values and trench description texts of the segment record on
  // which WykopyPom stands, posted.
  virtual void RebuildTrenchValues() = 0;
  // Steps after a route record was deleted, each on the work cursors as they
  // stand (the work profile located).
  virtual void RelocateTerrainAndObjects() = 0;
  virtual void RebuildRouteChainage() = 0;
  virtual void InitDescriptionLabels() = 0;
  virtual void ComputeSegmentGeometry() = 0;
  // Mode 1: the following points moved, terrain points and objects follow,
  // from the edited node's key to the last node's.
  virtual void UpdateObjectPositions(int mode, std::int32_t fromKey, std::int32_t toKey) = 0;
  virtual void PropagateSegmentValues() = 0;
  virtual void InterpolateRouteTerrain(int limit, bool force) = 0;
  virtual void ComputeReferenceLevel() = 0;
  virtual void RecalculateProfile(int callerCode) = 0;
};

}  // namespace database
