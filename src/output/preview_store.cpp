/*
 * Keeps the entities of the preview in nested arrays: row, profile slot, layer, then one array per
 * entity type. Space is made from the outside in, with EnsureDrawings, EnsureProfiles and
 * EnsureLayers, before entities are appended, because append does not create missing levels. Each
 * append raises a count, lets the matching Grow method enlarge the array if needed, and copies the
 * entity in. Failed allocations become a warning and a false result instead of an exception.
 */
#include "output/preview_store.h"

#include <new>
#include <stdexcept>

namespace output {
namespace {

// The number in brackets tells which level failed: -2 the rows, -1 the profiles, -0 the layers.
// The last two are also shown for an index out of range.
constexpr const char* kRowsMessage = "Wystąpił problem z przydziałem pamięci dla podglądu (-2).";
constexpr const char* kProfilesMessage = "Wystąpił problem z przydziałem pamięci dla podglądu (-1).";
constexpr const char* kLayersMessage = "Wystąpił problem z przydziałem pamięci dla podglądu (-0).";

// Resizes, reporting a failed allocation instead of letting it escape.
template <typename T>
bool tryResize(std::vector<T>& v, std::size_t n) {
  try {
    v.resize(n);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    // Thrown when n is above the vector's max_size(), before any memory is requested.
    return false;
  }
}

}  // namespace

// Position 0, 0, 0 can be used at once. Rows added later start without profiles, and new profiles
// without layers, so those need the Ensure calls.
PreviewStore::PreviewStore(database::StatusHint* hints) : hints_(hints) {
  rows.resize(1);
  rows[0].profiles.resize(1);
  rows[0].profiles[0].layers.resize(1);
}

void PreviewStore::warn(const char* message) {
  // Without a hint service the failure shows only in the return value of the calling method.
  if (hints_ != nullptr) hints_->ShowStatusHint(database::HintKind::Warning, message);
}

// Unlike the two methods below, this one also shrinks: n = 2 leaves exactly three rows, and the
// entities of the dropped ones are lost.
bool PreviewStore::EnsureDrawings(unsigned n) {
  if (!tryResize(rows, static_cast<std::size_t>(n) + 1)) {
    warn(kRowsMessage);
    return false;
  }
  return true;
}

bool PreviewStore::EnsureProfiles(int row, int n) {
  // A negative n has to be refused before the conversion to an unsigned size, where it would
  // become a huge number.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || n < 0) {
    warn(kProfilesMessage);
    return false;
  }
  auto& profiles = rows[static_cast<std::size_t>(row)].profiles;
  const auto want = static_cast<std::size_t>(n) + 1;
  // More slots than wanted are left alone, so a smaller n never discards entities.
  if (profiles.size() >= want) return true;
  if (!tryResize(profiles, want)) {
    warn(kProfilesMessage);
    return false;
  }
  return true;
}

bool PreviewStore::EnsureLayers(int row, int slot, int n) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || slot < 0 ||
      static_cast<std::size_t>(slot) >= rows[static_cast<std::size_t>(row)].profiles.size() || n < 0) {
    warn(kLayersMessage);
    return false;
  }
  auto& layers = rows[static_cast<std::size_t>(row)].profiles[static_cast<std::size_t>(slot)].layers;
  const auto want = static_cast<std::size_t>(n) + 1;
  if (layers.size() >= want) return true;
  // Growing can move the layer records, so a pointer taken earlier from layerAt for this profile
  // must be fetched again.
  if (!tryResize(layers, want)) {
    warn(kLayersMessage);
    return false;
  }
  return true;
}

template <typename T>
bool PreviewStore::grow(WarstwaEntycji& layer, EntityArray which, std::vector<T>& array, const char* message) {
  // The count already includes the entity about to be stored. With 100 elements and a count of 101
  // the array grows to 200; with a count of 100 nothing happens.
  const auto count = static_cast<std::size_t>(layer.counts[which]);
  if (array.size() >= count) return true;
  // The second test catches a count more than one step ahead, where a successful resize would
  // still be too short.
  if (!tryResize(array, array.size() + kGrowthStep) || array.size() < count) {
    warn(message);
    return false;
  }
  return true;
}

// Each of these methods ties a count index to its array and message. The compiler does not check
// that index and array belong together, so a wrong pair would grow one array by the count of
// another. Pipe runs and lines share message number 1.
bool PreviewStore::GrowPipeRuns(WarstwaEntycji& l) {
  return grow(l, kPipeRunArray, l.pipeRuns, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (1).");
}
bool PreviewStore::GrowLines(WarstwaEntycji& l) {
  return grow(l, kLineArray, l.lines, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (1).");
}
bool PreviewStore::GrowPolylines(WarstwaEntycji& l) {
  return grow(l, kPolylineArray, l.polylines, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (2).");
}
bool PreviewStore::GrowArcs(WarstwaEntycji& l) {
  return grow(l, kArcArray, l.arcs, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (3).");
}
bool PreviewStore::GrowTexts(WarstwaEntycji& l) {
  return grow(l, kTextArray, l.texts, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (5).");
}
bool PreviewStore::GrowBlockMarkers(WarstwaEntycji& l) {
  return grow(l, kBlockArray, l.blocks, "Wystąpił problem z przydziałem pamięci dla podglądu profilu (6).");
}

void PreviewStore::ClearLayers(int row, int slot) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  auto& drawing = rows[static_cast<std::size_t>(row)];
  auto clearProfile = [](EntycjeProfilu& p) {
    // The old elements stay in the arrays, including vertices and texts, until they are
    // overwritten, so readers must stop at the count and not at size().
    for (auto& layer : p.layers) layer.counts.fill(0);
  };
  if (slot < 0) {
    for (auto& p : drawing.profiles) clearProfile(p);
    drawing.highestProfile = 0;
  } else if (static_cast<std::size_t>(slot) < drawing.profiles.size()) {
    // Clearing a single slot leaves the row's highest profile index as it is.
    clearProfile(drawing.profiles[static_cast<std::size_t>(slot)]);
  }
}

void PreviewStore::SetProfileExtents(int row, int slot, long double xmin, long double ymin, long double xmax,
                                     long double ymax, std::int32_t kolektor, std::int32_t profil,
                                     std::int32_t trasa, std::int32_t pz, std::int32_t odc) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  auto& drawing = rows[static_cast<std::size_t>(row)];
  if (slot < 0 || static_cast<std::size_t>(slot) >= drawing.profiles.size()) return;
  // The index only rises here: slot 3 followed by slot 1 leaves it at 3. Clearing the whole row
  // resets it.
  if (slot > drawing.highestProfile) drawing.highestProfile = static_cast<std::uint16_t>(slot);
  auto& p = drawing.profiles[static_cast<std::size_t>(slot)];
  p.xmin = xmin;
  p.ymin = ymin;
  p.xmax = xmax;
  p.ymax = ymax;
  p.kolektor = kolektor;
  p.profil = profil;
  p.trasa = trasa;
  p.pz = pz;
  p.odc = odc;
}

// Each index is checked against its own level before the next level is touched, since rows and
// profiles may differ in size.
WarstwaEntycji* PreviewStore::layerAt(int row, int slot, int layer) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
  auto& profiles = rows[static_cast<std::size_t>(row)].profiles;
  if (slot < 0 || static_cast<std::size_t>(slot) >= profiles.size()) return nullptr;
  auto& layers = profiles[static_cast<std::size_t>(slot)].layers;
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return nullptr;
  return &layers[static_cast<std::size_t>(layer)];
}

const WarstwaEntycji* PreviewStore::layerAt(int row, int slot, int layer) const {
  // The lookup changes nothing, and the result becomes const again on return.
  return const_cast<PreviewStore*>(this)->layerAt(row, slot, layer);
}

template <typename T>
bool PreviewStore::appendTo(int row, int slot, int layerIndex, EntityArray which,
                            std::vector<T> WarstwaEntycji::*array, bool (PreviewStore::*grower)(WarstwaEntycji&),
                            const T& e) {
  WarstwaEntycji* layer = layerAt(row, slot, layerIndex);
  if (layer == nullptr) return false;
  // The count goes up first because the grower compares the array size with the new count. The
  // entity then lands at count - 1: the 101st goes to index 100.
  ++layer->counts[which];
  if (!(this->*grower)(*layer)) {
    // Taken back so that the count does not cover an element that was never written.
    --layer->counts[which];
    return false;
  }
  ((*layer).*array)[static_cast<std::size_t>(layer->counts[which] - 1)] = e;
  return true;
}

// The entity's type selects the overload, which names the count index, the array and the grower;
// the three must belong to the same array.
bool PreviewStore::append(int row, int slot, int layer, const EntycjaTr& e) {
  return appendTo(row, slot, layer, kPipeRunArray, &WarstwaEntycji::pipeRuns, &PreviewStore::GrowPipeRuns, e);
}
// Lines and section boxes both arrive here and are told apart later by their kind.
bool PreviewStore::append(int row, int slot, int layer, const EntycjaLinia& e) {
  return appendTo(row, slot, layer, kLineArray, &WarstwaEntycji::lines, &PreviewStore::GrowLines, e);
}
bool PreviewStore::append(int row, int slot, int layer, const Entycja2& e) {
  return appendTo(row, slot, layer, kPolylineArray, &WarstwaEntycji::polylines, &PreviewStore::GrowPolylines, e);
}
bool PreviewStore::append(int row, int slot, int layer, const EntycjaLuk& e) {
  return appendTo(row, slot, layer, kArcArray, &WarstwaEntycji::arcs, &PreviewStore::GrowArcs, e);
}
bool PreviewStore::append(int row, int slot, int layer, const Entycja5& e) {
  return appendTo(row, slot, layer, kTextArray, &WarstwaEntycji::texts, &PreviewStore::GrowTexts, e);
}
bool PreviewStore::append(int row, int slot, int layer, const EntycjaBlok& e) {
  return appendTo(row, slot, layer, kBlockArray, &WarstwaEntycji::blocks, &PreviewStore::GrowBlockMarkers, e);
}

}  // namespace output
