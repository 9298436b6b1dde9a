#pragma once
// Terrain levels along a route: the searches for entered levels, linear
// interpolation of the existing ("TI") and design ("TP") terrain at a
// chainage, and the reference level of the profile drawing.
//
// This interpolation differs on purpose from the one the profile drawing
// reads (TerrainLevelAt): design terrain tied to the existing terrain needs
// two entered design levels in a row, and it falls back to existing terrain.

#include <string_view>

#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace computation {

// Stops a runaway walk: tells the user and logs it. The caller goes on with
// what it has; the answer is always true.
bool AbortCalculation(database::MessageService& messages, std::string_view reason);

// Step the terrain cursor from its current record (that one included) until
// a record with an entered level of the kind ("TP": design, anything else:
// existing). True when found. More steps than `limit` stop the search with
// AbortCalculation; running off the end answers false.
bool FindTerrainForward(db::Dataset& terenSpr, std::string_view kind, int limit,
                        database::MessageService& messages);
bool FindTerrainBackward(db::Dataset& terenSpr, std::string_view kind, int limit,
                         database::MessageService& messages);

struct TerrainCursor {
  db::Dataset& terenSpr;  // every route record of the profile, in chainage order
  database::MessageService& messages;
  // Project option "Niezależna od terenu istn.": the design terrain is not tied
  // to the existing terrain.
  bool designIndependent = false;
};

// The terrain level of the kind at chainage x. `limit` is the number of
// route records (it bounds every search).
double InterpolateTerrainAt(const TerrainCursor& c, int limit, std::string_view kind, double x);

// The reference level from the existing terrain of the route: lo and hi are
// its smallest and largest level, verticalScale the project's scale
// denominator of the profile drawing.
int ReferenceLevelFromTerrain(double lo, double hi, double verticalScale);

// The reference level in force after a record whose entered step is `step`:
// an absolute level when its magnitude is above 10, otherwise a relative step.
int ReferenceLevelAfterStep(int level, double step);

}  // namespace computation
