/*
 * Supplies the object routines with project settings, four-decimal rounding and a terrain lookup;
 * settings and terrain are read from the cursors at each call, not cached.
 */
#include "computation/object_computation.h"

#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

std::int32_t ObjectComputationContext::projectWersja() const {
  return static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
}

PlacementFactors ObjectComputationContext::placement() const { return ProjectPlacementFactors(dp.ProjektyPom); }

PlacementFactors ProjectPlacementFactors(db::Dataset& project) {
  return PlacementFactorsFor(database::Round(project.field("N13").asFloat()) != 0);
}

double RoundTo4(double v) { return static_cast<double>(database::Round(v * 10000.0)) / 10000.0; }

std::int32_t ComparisonLevelAt(db::Dataset& t, double chainage) {
  t.first();
  if (t.eof()) return 0;
  while (!t.eof() && t.field("N8").asFloat() <= chainage + 0.0001) t.next();
  // The walk stops one record past the wanted one, or at the end. The 0.0001 tolerance keeps a
  // record lying exactly at the chainage from being missed through floating-point noise.
  if (t.eof())
    t.last();
  else
    t.moveBy(-1);  // stays on the first record when none lies before
  return static_cast<std::int32_t>(t.field("N42").asInteger());
}

}  // namespace computation
