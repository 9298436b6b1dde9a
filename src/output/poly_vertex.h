#pragma once
// A drawing vertex in drawing units: X, Y and Z, the two flags left 0. The
// polyline primitives take arrays of it and the preview store keeps it, so
// one struct serves the generators, the store and the DXF reader.

#include <cstdint>
#include <cstring>

#include "database/geometry.h"

namespace output {

using PolyVertex = database::Vertex3D;

inline void SetPolyVertex(PolyVertex& v, double x, double y, double z) {
  database::SetPolyVertex3D(v, x, y, z, 0, 0);
}

}  // namespace output

namespace output {

// The bulge of a polyline vertex (tangent of a quarter of the arc's angle to
// the next vertex): the DXF reader packs it into the two flag words, which
// the primitives leave 0 for a straight segment.
inline double VertexBulge(const PolyVertex& v) {
  const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.Flag1)) |
                             static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.Flag2)) << 32;
  double bulge = 0;
  std::memcpy(&bulge, &bits, sizeof bulge);
  return bulge;
}

inline void SetVertexBulge(PolyVertex& v, double bulge) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &bulge, sizeof bits);
  v.Flag1 = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  v.Flag2 = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace output
