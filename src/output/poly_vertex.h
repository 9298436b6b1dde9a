#pragma once
// A drawing vertex in drawing units, passed in arrays to the polyline
// primitives; most callers leave z at 0.

namespace output {

struct PolyVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline void SetPolyVertex(PolyVertex& v, double x, double y, double z) { v = {x, y, z}; }

}  // namespace output
