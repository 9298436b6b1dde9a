#pragma once
// The preview entity store of a view window: drawings (rows), their profile
// drawings (slots) and the 29 layers of each, every layer holding seven typed
// entity arrays with their own fill counts. Arrays grow in steps of 100 and
// keep their capacity between regenerations: clearing only resets counts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/services/status_hint.h"
#include "output/poly_vertex.h"

namespace output {

// Reference to another entity (kept for the record layout; nothing fills it).
struct EntycjaIndeks {
  std::uint8_t kind = 0;
  std::int32_t profileSlot = 0;
  std::int32_t element = 0;
};

// Pipe run of the plan.
struct EntycjaTr {
  std::uint8_t kind = 0;
  std::array<PolyVertex, 2> points{};
  float width = 0.0f;
  std::int32_t colour = 0;
};

// Line (kind 1) or cross-section box given by two opposite corners (kind 6).
struct EntycjaLinia {
  std::uint8_t kind = 1;
  float width = 0.0f;  // as given: 0 = layer width, negative = outline band
  std::int32_t colour = 0;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};

// Polyline.
struct Entycja2 {
  std::uint8_t kind = 2;
  std::uint8_t closed = 0;
  std::uint16_t minXIndex = 0;
  std::uint16_t maxXIndex = 0;
  std::uint16_t minYIndex = 0;
  std::uint16_t maxYIndex = 0;
  float width = 0.0f;  // effective width
  std::int32_t colour = 0;
  std::vector<PolyVertex> vertices;
};

// Circle or ellipse (kind 4) or arc (kind 5); angles in radians.
struct EntycjaLuk {
  std::uint8_t kind = 4;
  std::uint8_t mode = 0;
  std::int32_t colour = 0;
  double cx = 0, cy = 0, cz = 0;
  double startAngle = 0, endAngle = 0;
  double radius = 0;
};

// Text (kind 7) or utility label (kind 8).
struct Entycja5 {
  std::uint8_t kind = 7;
  std::uint8_t justification = 0;
  std::int16_t style = 0;
  std::int32_t colour = 0;
  float height = 0.0f;
  float second = 0.0f;
  float rotation = 0.0f;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  std::string text;
};

// Block marker: the view draws the entities of a loaded block definition.
struct EntycjaBlok {
  std::uint8_t kind = 9;
  std::uint8_t subKind = 10;
  std::array<float, 4> values{};
  double x1 = 0, y1 = 0;
  float p1a = 0, p1b = 0;
  double x2 = 0, y2 = 0;
  float p2a = 0, p2b = 0;
  std::int32_t blockIndex = 0;
};

// Index of each array in a layer's counts.
enum EntityArray : int {
  kIndexArray = 0,
  kPipeRunArray = 1,
  kLineArray = 2,
  kPolylineArray = 3,
  kArcArray = 4,
  kTextArray = 5,
  kBlockArray = 6,
};

// One layer: seven fill counts and seven arrays; only the first count
// elements of an array are valid.
struct WarstwaEntycji {
  std::array<std::int32_t, 7> counts{};
  std::vector<EntycjaIndeks> indices;
  std::vector<EntycjaTr> pipeRuns;
  std::vector<EntycjaLinia> lines;
  std::vector<Entycja2> polylines;
  std::vector<EntycjaLuk> arcs;
  std::vector<Entycja5> texts;
  std::vector<EntycjaBlok> blocks;
};

// A block definition read from a DXF drawing holds its entities the same way.
using BlokEntycji = WarstwaEntycji;

// One profile drawing.
struct EntycjeProfilu {
  long double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  std::vector<WarstwaEntycji> layers;
  std::int32_t kolektor = 0;
  std::int32_t profil = 0;
  std::int32_t trasa = 0;
  std::int32_t pz = 0;
  std::int32_t odc = 0;
};

// One drawing.
struct EntycjeProjektu {
  std::uint16_t highestProfile = 0;
  std::vector<EntycjeProfilu> profiles;
};

class PreviewStore {
 public:
  static constexpr int kGrowthStep = 100;

  // A view creates its store with one row, one profile and one layer.
  explicit PreviewStore(database::StatusHint* hints = nullptr);

  // Sets the number of rows to n + 1 (fewer rows discard the rest).
  bool EnsureDrawings(unsigned n);
  // Grows a row's profiles to n + 1 slots when it has n or fewer.
  bool EnsureProfiles(int row, int n);
  // Grows a profile's layers to n + 1 when it has n or fewer.
  bool EnsureLayers(int row, int slot, int n);

  // Raise by 100 an array that its count (already raised by one) has passed.
  bool GrowPipeRuns(WarstwaEntycji& layer);
  bool GrowLines(WarstwaEntycji& layer);
  bool GrowPolylines(WarstwaEntycji& layer);
  bool GrowArcs(WarstwaEntycji& layer);
  bool GrowTexts(WarstwaEntycji& layer);
  bool GrowBlockMarkers(WarstwaEntycji& layer);

  // Empties the layers of one profile, or of every profile of the row when
  // the slot is negative (the row's highest profile index then becomes 0).
  void ClearLayers(int row, int slot);

  void SetProfileExtents(int row, int slot, long double xmin, long double ymin, long double xmax,
                         long double ymax, std::int32_t kolektor, std::int32_t profil, std::int32_t trasa,
                         std::int32_t pz, std::int32_t odc);

  // Appending: the layer record is found by row, slot and layer; false when
  // it does not exist or its array cannot grow (the entity is dropped).
  bool append(int row, int slot, int layer, const EntycjaTr& e);
  bool append(int row, int slot, int layer, const EntycjaLinia& e);
  bool append(int row, int slot, int layer, const Entycja2& e);
  bool append(int row, int slot, int layer, const EntycjaLuk& e);
  bool append(int row, int slot, int layer, const Entycja5& e);
  bool append(int row, int slot, int layer, const EntycjaBlok& e);

  // The layer record, or null when the row, slot or layer does not exist.
  WarstwaEntycji* layerAt(int row, int slot, int layer);
  const WarstwaEntycji* layerAt(int row, int slot, int layer) const;

  std::vector<EntycjeProjektu> rows;

 private:
  template <typename T>
  bool grow(WarstwaEntycji& layer, EntityArray which, std::vector<T>& array, const char* message);
  template <typename T>
  bool appendTo(int row, int slot, int layer, EntityArray which, std::vector<T> WarstwaEntycji::*array,
                bool (PreviewStore::*grower)(WarstwaEntycji&), const T& e);
  void warn(const char* message);

  database::StatusHint* hints_;
};

}  // namespace output
