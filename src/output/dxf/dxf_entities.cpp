// The entity parsers of the DXF reader: each reads the groups of one entity
// and appends its preview records to the block, or counts it as skipped.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "database/geometry.h"
#include "output/dxf/dxf_parse_state.h"
#include "output/drawing_view.h"
#include "platform/text/codepage.h"

namespace output::dxf {
namespace {

constexpr int kMaxCodeLines = 10001;    // an entity longer than this ends there
constexpr int kRejectCodeLines = 1000;  // an arc or text this long is refused
constexpr int kMaxVertexLines = 1001;
constexpr double kSamePoint = 0.0001;
// Counted in bytes of the raw text, before textOf decodes it.
constexpr std::size_t kMaxTextPiece = 255;
constexpr int kMaxTextLines = 10000;
constexpr double kPi = 3.14159265358979323846;

// Collected while the groups of one entity are read. The defaults mean "not mirrored" and "no line
// weight", so an entity without the 230 and 370 groups keeps its coordinates and width.
struct EntityState {
  EntityStyle style;
  std::int32_t extrusionZ = 1;
  std::int32_t lineWeight = 0;
};

// The block's count, not the vector's size, tells how many records are valid: the array grows with
// 100 spare entries. The first record of an empty array sets the count to 1 and the size to 101.
template <typename T>
void appendRecord(BlokEntycji& b, EntityArray which, std::vector<T>& array, T rec) {
  std::int32_t& n = b.counts[static_cast<std::size_t>(which)];
  ++n;
  if (static_cast<std::size_t>(n) > array.size()) array.resize(static_cast<std::size_t>(n) + 100);
  array[static_cast<std::size_t>(n - 1)] = std::move(rec);
}

// The product is formed in 64 bits and clamped, so an extreme colour number from the file cannot
// overflow when its sign is applied.
std::int32_t signedColour(const EntityStyle& s) {
  const std::int64_t c = static_cast<std::int64_t>(s.colour) * s.sign;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(c, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The group loop of every kind: the common groups, extrusion and line
// weight, then the kind's own codes. Returns the number of code lines read.
template <typename Own>
int groupLoop(ParseContext& ctx, EntityState& st, bool shortVariant, std::string_view endLine, Own own) {
  int count = 0;
  for (;;) {
    const std::string_view code = ctx.lines.next();
    // The end line is consumed, so the next read gives the line after it.
    if (ctx.lines.atEnd() || code == endLine) break;
    if (++count >= kMaxCodeLines) break;
    if (ReadDxfCommonGroup(ctx, code, st.style, shortVariant)) continue;
    if (code == "230") {
      st.extrusionZ = DxfRounded(DxfReal(ctx.lines.next()));
    } else if (code == "370") {
      st.lineWeight = DxfSignedInt(ctx.lines.next());
    } else {
      // The handler must read the value line of a code it knows. The value of a code it ignores
      // stays unread, comes round as the next "code" and adds to the count, so the limits count
      // such lines too.
      own(code);
    }
  }
  return count;
}

// X, the " 20" code skipped, Y.
void readXY(ParseContext& ctx, double& x, double& y) {
  // Reads by position: the line between the two values is dropped unchecked, so Y has to follow X
  // directly in the file.
  x = DxfReal(ctx.lines.next());
  ctx.lines.next();
  y = DxfReal(ctx.lines.next());
}

// A Z group when the next code line is `zCode`; any other line is left to
// the group loop (two-dimensional drawings leave the Z groups out).
void readOptionalZ(ParseContext& ctx, std::string_view zCode, double& z) {
  if (ctx.lines.next() == zCode)
    z = DxfReal(ctx.lines.next());
  else
    ctx.lines.back();
}

// Compares with the last kept vertex in plan only; a point that differs just in height counts as a
// repeat. An empty list has no predecessor, so a first vertex is kept.
bool nearPrevious(const std::vector<PolyVertex>& v, double x, double y) {
  return !v.empty() && std::fabs(v.back().X - x) <= kSamePoint && std::fabs(v.back().Y - y) <= kSamePoint;
}

// A coordinate of the file as the block keeps it: an entity drawn with the
// extrusion (0, 0, -1) is mirrored in X, then the insertion base is taken off.
struct Placement {
  // With base 3, X 10 becomes 7, or -13 when mirrored: the sign changes before the base is
  // subtracted. Y is never mirrored.
  double baseX, baseY;
  bool mirrored;
  double x(double v) const { return (mirrored ? -v : v) - baseX; }
  double y(double v) const { return v - baseY; }
};

// To be called after the group loop: the extrusion may follow the coordinates in the file, so the
// readers keep raw values until the mirror is known.
Placement placementOf(const ParseContext& ctx, const EntityState& st) {
  return {ctx.baseX, ctx.baseY, st.extrusionZ == -1};
}

// Line weight is in hundredths, so 25 gives 0.25, and it wins over a width found elsewhere. Zero
// or a negative value leaves the width alone.
void setWidthFromLineWeight(const EntityState& st, double& width) {
  if (st.lineWeight > 0) width = st.lineWeight / 100.0;
}

std::string textOf(const ParseContext& ctx, std::string_view raw) {
  return ctx.utf8Texts ? std::string(raw) : text::fromWin1250(raw);
}

// Strips spaces only, and returns a view into the caller's text, not a copy.
std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void reject(ParseContext& ctx) { ++ctx.report.rejected; }

// --- LINE ---------------------------------------------------------------------------

void readLine(ParseContext& ctx) {
  EntityState st;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  groupLoop(ctx, st, false, "  0", [&](std::string_view code) {
    if (code != " 10") return;
    readXY(ctx, x1, y1);
    // Without a Z group the line just read was already the " 11" code, so both paths arrive at the
    // end point's X value. The whole line is thus read from its " 10" group, in file order.
    if (ctx.lines.next() == " 30") {
      z1 = DxfReal(ctx.lines.next());
      ctx.lines.next();  // " 11"
    }
    readXY(ctx, x2, y2);
    readOptionalZ(ctx, " 31", z2);
  });
  // ReadDxfEntity sets the index to -1 before the entity is read. If it is still negative after
  // the groups, the entity is dropped without being counted as loaded or rejected.
  if (ctx.layerIndex < 0) return;
  // Height is not compared: a line that runs straight up has no length in plan and is rejected.
  if (std::fabs(x1 - x2) <= kSamePoint && std::fabs(y1 - y2) <= kSamePoint) return reject(ctx);
  const Placement p = placementOf(ctx, st);
  EntycjaLinia e;
  e.kind = 1;
  double width = st.style.width;
  setWidthFromLineWeight(st, width);
  e.width = static_cast<float>(width);
  e.colour = signedColour(st.style);
  e.x1 = p.x(x1), e.y1 = p.y(y1), e.z1 = z1;
  e.x2 = p.x(x2), e.y2 = p.y(y2), e.z2 = z2;
  appendRecord(ctx.block, kLineArray, ctx.block.lines, e);
  ++ctx.report.loaded;
}

// --- polylines ------------------------------------------------------------------------

void appendPolyline(ParseContext& ctx, const EntityState& st, std::uint8_t kind, bool closed, double width,
                    std::vector<PolyVertex> vertices) {
  // Vertices arrive in file coordinates and are mirrored and shifted here, once; a caller must not
  // place them beforehand.
  const Placement p = placementOf(ctx, st);
  for (PolyVertex& v : vertices) v.X = p.x(v.X), v.Y = p.y(v.Y);
  Entycja2 e;
  e.kind = kind;
  e.closed = closed ? 1 : 0;
  setWidthFromLineWeight(st, width);
  e.width = static_cast<float>(width);
  e.colour = signedColour(st.style);
  e.vertices = std::move(vertices);
  appendRecord(ctx.block, kPolylineArray, ctx.block.polylines, std::move(e));
  ++ctx.report.loaded;
}

void appendVertex(std::vector<PolyVertex>& v, double x, double y, double z) {
  PolyVertex p{};
  SetPolyVertex(p, x, y, z);
  v.push_back(p);
}

// Reads the header and the VERTEX entities after it in one loop, which therefore ends on "SEQEND"
// and not on "  0". The vertices become one polyline, or the edges of a polyface mesh when at
// least two face records were found.
void readPolyline(ParseContext& ctx) {
  EntityState st;
  double width = st.style.width;
  bool closed = false;
  std::vector<PolyVertex> vertices;
  // Vertex number of the file (1-based) -> appended vertex: a vertex that
  // repeats its predecessor stands for that one.
  std::vector<std::size_t> numbered;
  std::vector<std::array<std::int64_t, 4>> faces;
  bool faceSeen = false;

  // Reads one VERTEX. Its closing "  0" is consumed, so the outer loop next sees "VERTEX" or
  // "SEQEND" as a code.
  auto vertexRun = [&] {
    bool face = false;
    bool numberedHere = false, appendedHere = false;
    for (int n = 0; n < kMaxVertexLines; ++n) {
      const std::string_view line = ctx.lines.next();
      if (ctx.lines.atEnd() || line == "  0") return;
      if (line == "SEQEND") {
        ctx.lines.back();  // the polyline's loop ends on it
        return;
      }
      // After the first face record no more points are taken, since the coordinates in a face
      // record are not a corner of the mesh.
      if (line == " 10" && !faceSeen) {
        double x = 0, y = 0, z = 0;
        readXY(ctx, x, y);
        readOptionalZ(ctx, " 30", z);
        appendedHere = !nearPrevious(vertices, x, y);
        if (appendedHere) appendVertex(vertices, x, y, z);
        // A dropped repeat still takes a number, or the faces' references would shift. If the
        // file's second vertex repeats the first, vertices 1, 2, 3 map to indices 0, 0, 1.
        if (!vertices.empty()) numbered.push_back(vertices.size() - 1), numberedHere = true;
      } else if (line == "AcDbFaceRecord" && !face) {
        face = faceSeen = true;
        faces.push_back({});
      } else if (line == " 70" && !face) {
        // Drawings without subclass markers tell a face record by its flags
        // (128 without 64): what its " 10" added is no vertex.
        const std::int32_t flags = DxfInt(ctx.lines.next());
        // Flags 128 mean a face, while 192 (128 + 64) is a mesh vertex and keeps its point. The
        // number is taken back even when the point was a repeat and only the number had been
        // added.
        if ((flags & 128) != 0 && (flags & 64) == 0) {
          if (appendedHere) vertices.pop_back();
          if (numberedHere) numbered.pop_back();
          appendedHere = numberedHere = false;
          face = faceSeen = true;
          faces.push_back({});
        }
      } else if (face && (line == " 71" || line == " 72" || line == " 73" || line == " 74")) {
        // The last digit of the code picks the corner, " 71" giving index 0 and " 74" index 3. The
        // sign, which marks an invisible edge, is dropped, so such edges are drawn too.
        faces.back()[static_cast<std::size_t>(line[2] - '1')] = std::llabs(DxfSignedInt(ctx.lines.next()));
      } else if (line == " 42" && appendedHere && !face) {
        // Only for a vertex appended in this run; otherwise the bulge would land on the
        // predecessor that the repeat stands for.
        SetVertexBulge(vertices.back(), DxfReal(ctx.lines.next()));
      }
    }
  };

  groupLoop(ctx, st, false, "SEQEND", [&](std::string_view code) {
    if (code == " 40") {
      const double w = DxfReal(ctx.lines.next());
      // A zero width does not replace the one already held. Widths inside a VERTEX do not get
      // here, as vertexRun passes over them.
      if (w > 0) width = w;
    } else if (code == " 70") {
      closed = (DxfInt(ctx.lines.next()) & 1) != 0;
    } else if (code == "VERTEX") {
      vertexRun();
    }
  });
  if (ctx.layerIndex < 0) return;
  if (vertices.size() < 2) return reject(ctx);
  // With no face record or a single one, the points are drawn as an ordinary polyline.
  if (faces.size() < 2) return appendPolyline(ctx, st, 2, closed, width, std::move(vertices));

  // A polyface mesh: two lines of each face. A triangle (no fourth vertex)
  // closes on its third; a number naming no vertex draws nothing.
  const Placement p = placementOf(ctx, st);
  double lineWidth = width;
  setWidthFromLineWeight(st, lineWidth);
  bool any = false;
  // Turns a file number into the kept vertex. 0 and numbers past the end give null, so a damaged
  // face loses an edge instead of reading outside the list.
  auto vertexOf = [&](std::int64_t number) -> const PolyVertex* {
    if (number < 1 || static_cast<std::size_t>(number) > numbered.size()) return nullptr;
    return &vertices[numbered[static_cast<std::size_t>(number - 1)]];
  };
  for (const auto& f : faces) {
    const std::int64_t d = f[3] != 0 ? f[3] : f[2];
    for (auto [from, to] : {std::pair{f[0], d}, std::pair{f[1], f[2]}}) {
      const PolyVertex* a = vertexOf(from);
      const PolyVertex* b = vertexOf(to);
      if (!a || !b || (std::fabs(a->X - b->X) <= kSamePoint && std::fabs(a->Y - b->Y) <= kSamePoint)) continue;
      EntycjaLinia e;
      e.kind = 1;
      e.width = static_cast<float>(lineWidth);
      e.colour = signedColour(st.style);
      e.x1 = p.x(a->X), e.y1 = p.y(a->Y), e.z1 = a->Z;
      e.x2 = p.x(b->X), e.y2 = p.y(b->Y), e.z2 = b->Z;
      appendRecord(ctx.block, kLineArray, ctx.block.lines, e);
      any = true;
    }
  }
  // A mesh counts as one loaded entity however many lines it gave; one that gave none is counted
  // neither as loaded nor as rejected.
  if (any) ++ctx.report.loaded;
}

void readLwPolyline(ParseContext& ctx) {
  EntityState st;
  double width = st.style.width, elevation = 0;
  bool closed = false, lastAppended = false;
  std::vector<PolyVertex> vertices;
  groupLoop(ctx, st, false, "  0", [&](std::string_view code) {
    if (code == " 38") {
      // Applies to the vertices read after it; those already appended keep their height.
      elevation = DxfReal(ctx.lines.next());
    } else if (code == " 43") {
      const double w = DxfReal(ctx.lines.next());
      if (w > 0) width = w;
    } else if (code == " 70") {
      closed = (DxfInt(ctx.lines.next()) & 1) != 0;
    } else if (code == " 10") {
      double x = 0, y = 0;
      readXY(ctx, x, y);
      lastAppended = !nearPrevious(vertices, x, y);
      if (lastAppended) appendVertex(vertices, x, y, elevation);
    } else if (code == " 42") {
      // The value is read even when the vertex was dropped as a repeat, and is then discarded.
      const double bulge = DxfReal(ctx.lines.next());
      if (lastAppended) SetVertexBulge(vertices.back(), bulge);
    }
  });
  if (ctx.layerIndex < 0) return;
  if (vertices.size() < 2) return reject(ctx);
  appendPolyline(ctx, st, 2, closed, width, std::move(vertices));
}

// The curve is not evaluated: the points of the " 10" groups become the vertices of a kind 3
// record, at height 0, for the view to draw.
void readSpline(ParseContext& ctx) {
  EntityState st;
  bool closed = false;
  std::vector<PolyVertex> vertices;
  groupLoop(ctx, st, false, "  0", [&](std::string_view code) {
    if (code == " 70") {
      closed = (DxfInt(ctx.lines.next()) & 1) != 0;
    } else if (code == " 10") {
      double x = 0, y = 0;
      readXY(ctx, x, y);
      if (!nearPrevious(vertices, x, y)) appendVertex(vertices, x, y, 0);
    }
  });
  if (ctx.layerIndex < 0) return;
  if (vertices.size() < 2) return reject(ctx);
  appendPolyline(ctx, st, 3, closed, st.style.width, std::move(vertices));
}

// --- circles, arcs, points ----------------------------------------------------------------

void appendArc(ParseContext& ctx, const EntityState& st, std::uint8_t kind, double cx, double cy, double cz,
               double start, double end, double radius) {
  // Mirrors the centre only. Angles are in radians and must already be turned by the caller, as
  // readArc does; circles and points pass 0 for both.
  const Placement p = placementOf(ctx, st);
  EntycjaLuk e;
  e.kind = kind;
  e.mode = 0;
  e.colour = signedColour(st.style);
  e.cx = p.x(cx), e.cy = p.y(cy), e.cz = cz;
  e.startAngle = start, e.endAngle = end;
  e.radius = radius;
  appendRecord(ctx.block, kArcArray, ctx.block.arcs, e);
  ++ctx.report.loaded;
}

void readCircle(ParseContext& ctx) {
  EntityState st;
  double cx = 0, cy = 0, cz = 0, r = 0;
  groupLoop(ctx, st, true, "  0", [&](std::string_view code) {
    if (code == " 10") {
      readXY(ctx, cx, cy);
      readOptionalZ(ctx, " 30", cz);
    } else if (code == " 40") {
      r = DxfReal(ctx.lines.next());
    }
  });
  if (ctx.layerIndex < 0) return;
  appendArc(ctx, st, 4, cx, cy, cz, 0, 0, r);
}

void readArc(ParseContext& ctx) {
  EntityState st;
  double cx = 0, cy = 0, cz = 0, r = 0, start = 0, end = 0;
  const int count = groupLoop(ctx, st, false, "  0", [&](std::string_view code) {
    if (code == " 39") {
      // Consumes the value so that it does not come round as a code.
      ctx.lines.next();
    } else if (code == " 10") {
      readXY(ctx, cx, cy);
      readOptionalZ(ctx, " 30", cz);
    } else if (code == " 40") {
      r = DxfReal(ctx.lines.next());
    } else if (code == " 50") {
      start = database::DegToRad(DxfReal(ctx.lines.next()));
    } else if (code == " 51") {
      end = database::DegToRad(DxfReal(ctx.lines.next()));
    }
  });
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!(r > 0) || count >= kRejectCodeLines) return reject(ctx);
  if (start == end || ctx.layerIndex < 0) return;
  // Mirroring in X turns an angle a into 180° - a and reverses the direction, so the ends also
  // change places: an arc from 0° to 90° becomes one from 90° to 180°.
  if (st.extrusionZ == -1) {
    const double s = start;
    start = kPi - end;
    end = kPi - s;
  }
  appendArc(ctx, st, 5, cx, cy, cz, start, end, r);
}

void readPoint(ParseContext& ctx) {
  EntityState st;
  double x = 0, y = 0, r = 0;
  groupLoop(ctx, st, true, "  0", [&](std::string_view code) {
    if (code == " 10") {
      readXY(ctx, x, y);
      // A point is shown as a small circle of this radius.
      r = 0.1;
    }
  });
  if (ctx.layerIndex < 0) return;
  appendArc(ctx, st, 12, x, y, 0, 0, 0, r);
}

// --- texts ------------------------------------------------------------------------------

struct TextLine {
  // Holds the direction twice: theta places the base line, while the rounded degrees go into the
  // record and decide whether the text counts as horizontal.
  double x, y;          // after the base and the mirror
  double height, widthFactor;
  double theta;         // radians
  std::int32_t degrees;
  std::int32_t justification;
};

// One text record placed by its justification: start and end of its base line.
void appendText(ParseContext& ctx, const EntityState& st, std::uint8_t kind, const TextLine& t,
                std::string_view raw) {
  const std::string text = textOf(ctx, raw.substr(0, kMaxTextPiece));
  // An estimate from the character count, not from font metrics: 10 characters of height 2 and
  // width factor 0.8 give 16.
  const double length = static_cast<double>(text::win1250Length(text)) * t.height * t.widthFactor;
  // A direction that rounds to 0 degrees is laid exactly flat, so a slight tilt such as 0.3°
  // disappears.
  const double c = t.degrees != 0 ? std::cos(t.theta) : 1.0, s = t.degrees != 0 ? std::sin(t.theta) : 0.0;
  double sx = t.x, sy = t.y, ex = t.x + c * length, ey = t.y + s * length;
  // For a flat text of length 16 at X 100, centred runs from 92 to 108, right-justified from 84 to
  // 100 and left-justified from 100 to 116.
  if (t.justification == kJustifyCentre) {
    sx = t.x - c * length / 2, sy = t.y - s * length / 2, ex = t.x + c * length / 2, ey = t.y + s * length / 2;
  } else if (t.justification == kJustifyRight) {
    sx = t.x - c * length, sy = t.y - s * length, ex = t.x, ey = t.y;
  }
  Entycja5 e;
  e.kind = kind;
  // The justification is already worked into the two end points, so the record is stored without
  // one.
  e.justification = 0;
  e.style = 2;
  e.colour = st.style.colour;
  e.height = static_cast<float>(t.height);
  e.second = static_cast<float>(t.widthFactor);
  e.rotation = static_cast<float>(t.degrees);
  e.x1 = sx, e.y1 = sy, e.x2 = ex, e.y2 = ey;
  e.text = text;
  appendRecord(ctx.block, kTextArray, ctx.block.texts, std::move(e));
}

void readText(ParseContext& ctx) {
  EntityState st;
  double x = 0, y = 0, height = 2.0, widthFactor = 1.0;
  std::int32_t degrees = 0;
  std::string_view raw;
  const int count = groupLoop(ctx, st, true, "  0", [&](std::string_view code) {
    if (code == " 10") {
      readXY(ctx, x, y);
    } else if (code == " 40") {
      height = DxfReal(ctx.lines.next());
    } else if (code == " 41") {
      widthFactor = DxfReal(ctx.lines.next());
    } else if (code == "  1") {
      // A view, not a copy: it is used after the loop, so the reader's lines must outlive the
      // later reads. If the group repeats, the last one counts.
      raw = ctx.lines.next();
    } else if (code == " 50") {
      degrees = DxfRounded(DxfReal(ctx.lines.next()));
    } else if (code == " 72") {
      ctx.lines.next();
    }
  });
  if (trimmedBlanks(raw).empty() || count >= kRejectCodeLines) return reject(ctx);
  if (ctx.layerIndex < 0) return;
  const Placement p = placementOf(ctx, st);
  // Only the angle for sine and cosine is reduced to one turn; the record keeps the rounded
  // number, so 450 is stored as 450 and placed as 90°.
  const TextLine t{p.x(x), p.y(y), height, widthFactor, database::DegToRad(degrees % 360), degrees, kJustifyLeft};
  appendText(ctx, st, 7, t, raw);
  ++ctx.report.loaded;
}

// One chunk of a multi-line text added to the collected text: formatting
// in braces and before the last ";" is dropped, "\W" sets the width factor.
void addMTextChunk(std::string& collected, std::string_view chunk, double& widthFactor) {
  // Takes three characters after "\W", so "{\W0.8;Abc}" gives the factor 0.8 and the text "Abc".
  // Zero or a factor above 3 becomes 0.2. A chunk without "\W" sets 0.8 again, so the last chunk
  // decides for the whole text.
  if (const auto w = chunk.find("\\W"); w != std::string_view::npos) {
    widthFactor = DxfReal(chunk.substr(w + 2, 3));
    if (widthFactor == 0 || widthFactor > 3) widthFactor = 0.2;
  } else {
    widthFactor = 0.8;
  }
  if (const auto brace = chunk.find('{'); brace != std::string_view::npos)
    collected = std::string(chunk.substr(0, brace));
  const auto semi = chunk.rfind(';');
  collected += std::string(semi == std::string_view::npos ? chunk : chunk.substr(semi + 1));
  if (const auto close = collected.find('}'); close != std::string::npos) collected.resize(close);
}

void readMText(ParseContext& ctx) {
  EntityState st;
  double x = 0, y = 0, height = 2.0, widthFactor = 0.8, refWidth = 0, dirX = 0, dirY = 1;
  std::int32_t attachment = 0;
  std::string collected;
  const int count = groupLoop(ctx, st, true, "  0", [&](std::string_view code) {
    if (code == " 10") {
      readXY(ctx, x, y);
    } else if (code == " 40") {
      height = DxfReal(ctx.lines.next());
    } else if (code == " 41") {
      refWidth = DxfReal(ctx.lines.next());
    } else if (code == "  3" || code == "  1") {
      addMTextChunk(collected, ctx.lines.next(), widthFactor);
    } else if (code == " 11") {
      dirX = DxfReal(ctx.lines.next());
    } else if (code == " 21") {
      dirY = DxfReal(ctx.lines.next());
    } else if (code == " 71") {
      attachment = DxfInt(ctx.lines.next());
    }
  });
  if (trimmedBlanks(collected).empty() || count >= kRejectCodeLines) return reject(ctx);
  if (ctx.layerIndex < 0) return;

  TextLine t{};
  // The attachment point counts 1 to 9 in rows of three, so the column gives the justification.
  // The row is not used: the text hangs down from its insertion point in any case.
  t.justification = (attachment == 2 || attachment == 5 || attachment == 8)   ? kJustifyCentre
                    : (attachment == 3 || attachment == 6 || attachment == 9) ? kJustifyRight
                                                                              : kJustifyLeft;
  double theta = 0;
  // atan covers only the right half-plane, hence the added half turn: the direction (-1, 1) gives
  // -45° + 180° = 135°. Without a direction vector dirX stays 0 and the text lies flat.
  if (dirX != 0) theta = std::atan(dirY / dirX) + (dirX < 0 ? kPi : 0.0);
  if (st.extrusionZ == -1) theta = kPi - theta;
  t.degrees = DxfRounded(database::RadToDeg(theta));
  t.theta = theta;
  t.height = height;
  t.widthFactor = widthFactor;
  const Placement p = placementOf(ctx, st);
  // Moves from the top of the text to its first base line, one height at right angles to the
  // writing direction; at 0° and height 2, Y drops by 2.
  t.x = p.x(x) + std::sin(theta) * height;
  t.y = p.y(y) - std::cos(theta) * height;

  // With no reference width the whole text fits the room, so only "\P" breaks lines.
  std::size_t perLine = collected.size();
  if (refWidth > 0) {
    // Width 40, height 2 and factor 0.8 give 40 / 1.28, so 31 characters a line. A zero height
    // makes the quotient infinite and falls to 1, and the cap keeps the cast in range.
    const double n = std::nearbyint(refWidth / (height * widthFactor * 0.8));
    perLine = std::isfinite(n) && n >= 1 ? static_cast<std::size_t>(std::min(n, 1e6)) : 1;
  }
  bool any = false;
  // Steps down 1.5 heights even for a blank line, which writes no record but keeps its place. It
  // changes t, so the order of the calls fixes the order of the lines.
  auto emit = [&](std::string_view line) {
    if (line.substr(0, 2) == "\\L") line.remove_prefix(2);
    if (!trimmedBlanks(line).empty()) {
      appendText(ctx, st, 14, t, line);
      any = true;
    }
    t.x += std::sin(theta) * 1.5 * height;
    t.y -= std::cos(theta) * 1.5 * height;
  };
  std::string_view rest = collected;
  // Runs while the rest is too long or still holds a "\P"; the last piece is written after the
  // loop. With room for 4, "ab cd\Pef" gives "ab", then "cd", then "ef".
  for (int lines = 0; lines < kMaxTextLines && (rest.size() > perLine || rest.find("\\P") != std::string_view::npos);
       ++lines) {
    const std::size_t paragraph = rest.find("\\P");
    // The blank is sought only within the line's room, the paragraph end in all of the rest, so
    // the latter can lie beyond the room.
    const std::size_t blank = rest.substr(0, perLine).rfind(' ');
    if (paragraph != std::string_view::npos && paragraph <= perLine && paragraph > 0) {
      // A paragraph end within the line's room ends the line there, not at
      // an earlier blank.
      emit(rest.substr(0, paragraph));
      rest.remove_prefix(paragraph + 2);
    } else if (blank == std::string_view::npos) {
      // With no blank in the room, a word is not split: the line runs past the reference width up
      // to the next "\P", or takes the rest, up to 255 bytes, and ends the text.
      if (paragraph == std::string_view::npos) {
        emit(rest.substr(0, kMaxTextPiece));
        rest = {};
      } else if (paragraph == 0) {
        // An empty paragraph: one line down, and the text goes on after it.
        emit({});
        rest.remove_prefix(2);
      } else {
        emit(rest.substr(0, paragraph));
        rest.remove_prefix(paragraph + 2);
      }
    } else if (paragraph != std::string_view::npos && paragraph < blank) {
      // Reached when the rest starts with "\P" and has a blank in its room: the empty piece only
      // moves one line down.
      emit(rest.substr(0, paragraph));
      rest.remove_prefix(paragraph + 2);
    } else {
      emit(rest.substr(0, blank));
      // The blank that ends the line is dropped, so the next line does not start with it.
      rest.remove_prefix(blank + 1);
    }
  }
  if (!rest.empty()) emit(rest);
  if (any) ++ctx.report.loaded;
}

}  // namespace

// Expects the reader to stand on the entity's name. The layer is reset first, so that an entity
// without one cannot inherit its predecessor's.
void ReadDxfEntity(ParseContext& ctx) {
  const std::string_view name = ctx.lines.current();
  ++ctx.report.found;
  ctx.layerIndex = -1;
  if (name == "LINE") return readLine(ctx);
  if (name == "POLYLINE") return readPolyline(ctx);
  if (name == "LWPOLYLINE") return readLwPolyline(ctx);
  if (name == "SPLINE") return readSpline(ctx);
  if (name == "CIRCLE") return readCircle(ctx);
  if (name == "ARC") return readArc(ctx);
  if (name == "POINT") return readPoint(ctx);
  if (name == "TEXT") return readText(ctx);
  if (name == "MTEXT") return readMText(ctx);
  // Nothing of an unsupported entity has been read here; its groups are left to the caller to pass
  // over.
  ++ctx.report.unsupported;
}

}  // namespace output::dxf
