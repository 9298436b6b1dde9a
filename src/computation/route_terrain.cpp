/*
 * Finds terrain levels along a route by moving a cursor between records with an entered level, and
 * derives the reference level from terrain heights. InterpolateTerrainAt locates the entered
 * levels on both sides of a chainage with the two search functions and interpolates linearly
 * between them. Design terrain that cannot be determined falls back to existing terrain. Searches
 * move the cursor and do not restore it, and a step limit bounds each of them.
 */
#include "computation/route_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "database/geometry.h"
#include "database/number_text.h"

namespace computation {

namespace {

constexpr const char* kMb = "N8";
constexpr const char* kRTi = "N17";
constexpr const char* kRTp = "N18";
constexpr const char* kORTi = "N52";
constexpr const char* kORTp = "N53";

bool isDesign(std::string_view kind) { return kind == "TP"; }

// Only null means not entered; a stored level of 0 counts as a real level.
bool hasEnteredLevel(db::Dataset& ds, std::string_view kind) {
  return !ds.field(isDesign(kind) ? kORTp : kORTi).isNull();
}

double levelOf(db::Dataset& ds, std::string_view kind) {
  return ds.field(isDesign(kind) ? kRTp : kRTi).asFloat();
}

double chainageOf(db::Dataset& ds) { return ds.field(kMb).asFloat(); }

}  // namespace

// Only reports and returns true; it does not throw, so each caller has to end its own loop.
bool AbortCalculation(database::MessageService& messages, std::string_view reason) {
  messages.ShowMessageBox("Kontrolowane przerwanie obliczeń", reason, "Należy sprawdzić poprawność danych!",
                          database::MessageLogging::Logged);
  return true;
}

// The current record counts too, so a level entered there is found without a move. With a limit of
// 2, a third move that still lands on a record gives the message; running out of records returns
// false silently.
bool FindTerrainForward(db::Dataset& terenSpr, std::string_view kind, int limit,
                        database::MessageService& messages) {
  if (terenSpr.isEmpty()) return false;
  int steps = 0;
  while (!hasEnteredLevel(terenSpr, kind)) {
    terenSpr.next();
    if (terenSpr.eof()) return false;
    if (++steps > limit) {
      AbortCalculation(messages, "Przekroczony zakres przeszukiwania terenu +1.");
      return false;
    }
  }
  return true;
}

bool FindTerrainBackward(db::Dataset& terenSpr, std::string_view kind, int limit,
                         database::MessageService& messages) {
  if (terenSpr.isEmpty()) return false;
  int steps = 0;
  while (!hasEnteredLevel(terenSpr, kind)) {
    terenSpr.prior();
    if (terenSpr.bof()) return false;
    if (++steps > limit) {
      AbortCalculation(messages, "Przekroczony zakres przeszukiwania terenu -1.");
      return false;
    }
  }
  return true;
}

double InterpolateTerrainAt(const TerrainCursor& c, int limit, std::string_view kind, double x) {
  db::Dataset& t = c.terenSpr;
  const bool design = isDesign(kind);
  // Tied design terrain is valid only inside an unbroken run of design levels, which the loop
  // tracks.
  const bool tied = design && !c.designIndependent;
  // Design terrain falls back to the existing terrain, existing terrain to
  // the level of the record the cursor stands on.
  auto fallback = [&]() {
    // Recurses once at most, because the call with "TI" is not design and ends with the current
    // record's N17.
    return design ? InterpolateTerrainAt(c, limit, "TI", x) : t.field(kRTi).asFloat();
  };
  if (limit <= 0) return fallback();
  t.first();
  if (!FindTerrainForward(t, kind, limit, c.messages)) return fallback();
  double mb = chainageOf(t);
  if (x <= mb && !design) return levelOf(t, kind);  // flat before the first entered level

  // One record without a design level is tolerated, but two in a row clear both flags. After such
  // a gap the first design level sets run and the second sets previousRun, so two are needed
  // before the result counts.
  bool run = true, previousRun = true;
  auto markEntered = [&]() {
    if (run) previousRun = true;
    if (!previousRun) run = true;
  };
  int steps = 0;
  bool stopped = false;
  while (!t.eof() && x >= mb && !stopped) {
    if (++steps > limit) {
      AbortCalculation(c.messages, "Przekroczony zakres przeszukiwania terenu +1.");
      break;
    }
    if (tied) {
      t.next();
      if (!t.eof()) {
        if (hasEnteredLevel(t, "TP")) {
          markEntered();
        } else {
          t.next();
          if (!t.eof()) {
            if (hasEnteredLevel(t, "TP"))
              markEntered();
            else
              run = previousRun = false;
          }
        }
      }
    } else {
      t.next();
      if (!FindTerrainForward(t, kind, limit, c.messages)) {
        // Nothing entered lies ahead, so the cursor goes back to the last entered level and the
        // loop ends there.
        FindTerrainBackward(t, kind, limit, c.messages);
        stopped = true;
      }
    }
    mb = chainageOf(t);
  }
  if (tied && !(run && previousRun)) return fallback();
  // No step was taken, so x lies before the first design level; existing terrain has already
  // returned above.
  if (steps == 0) return fallback();
  if (x >= mb) return design ? fallback() : levelOf(t, kind);  // flat after the last entered level

  double m1 = 0, h1 = 0;
  t.prior();
  if (FindTerrainBackward(t, kind, limit, c.messages)) {
    m1 = chainageOf(t);
    h1 = levelOf(t, kind);
    t.next();
    FindTerrainForward(t, kind, limit, c.messages);
  } else {
    // With no entered level behind, both ends are read from the same record, so the width is zero
    // and h2 is returned.
    t.next();
    FindTerrainForward(t, kind, limit, c.messages);
    m1 = chainageOf(t);
    h1 = levelOf(t, kind);
  }
  const double m2 = chainageOf(t);
  const double h2 = levelOf(t, kind);
  // Keeps the division below away from two levels at practically the same chainage.
  if (m2 - m1 <= 0.0001) return h2;
  // Levels of 100 at 10 and 102 at 20 give 101 at 15.
  return h1 + (h2 - h1) * (x - m1) / (m2 - m1);
}

int ReferenceLevelFromTerrain(double lo, double hi, double verticalScale) {
  if (lo == 0 && hi == 0) return -10;
  const double s = verticalScale >= 1 ? verticalScale / 100.0 : 1.0;
  // Scales below 100 shrink the step by the square root only: 25 gives s = 0.25 but k = 0.5, while
  // 400 gives 4 for both.
  const double k = s >= 1 ? s : std::sqrt(s);
  const auto a = database::Trunc(lo - database::ReduceModulo(lo, 5 * k) - 5 * k);
  const auto b = database::Trunc(hi - database::ReduceModulo(hi, 5 * k) - 10 * k);
  return static_cast<int>(std::min(a, b));
}

int ReferenceLevelAfterStep(int level, double step) {
  if (step == 0) return level;
  // A step larger than 10 either way is the new level itself. From level 95, a step of 3 gives 98,
  // 10 gives 105 and 120 gives 120.
  if (std::fabs(step) > 10) return static_cast<int>(database::Trunc(step));
  return level + static_cast<int>(database::Trunc(step));
}

}  // namespace computation
