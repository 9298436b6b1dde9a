#pragma once
// A drawing vertex in drawing units: X, Y and Z, the two flags left 0. The
// polyline primitives take arrays of it and the preview store keeps it, so
// one struct serves the generators, the store and the DXF reader.

#include "database/geometry.h"

namespace output {

using PolyVertex = database::Vertex3D;

inline void SetPolyVertex(PolyVertex& v, double x, double y, double z) {
  database::SetPolyVertex3D(v, x, y, z, 0, 0);
}

}  // namespace output
