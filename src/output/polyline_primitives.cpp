/*
 * Turns outlines into output, either as records in the preview store or as text in the drawing
 * file in the format the settings name. EmitPolyline finds the extreme points and passes them to
 * EmitPolylineEx, which picks the target and then the format. Section boxes and rectangles are
 * reduced to four corners, or to one thick line when a script draws them filled. The layer current
 * at the time of the call goes into the preview record, so callers set the layer first. A script
 * hatch refers to the last drawn entity and so has to follow its polyline directly.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "output/drawing_view.h"
#include "output/format_text.h"

namespace output {
namespace {

// Counts segments, not points: a full piece of 100 segments has 101 points.
constexpr std::size_t kSegmentsPerPiece = 100;

// The sign of the row is ignored here, so 3 and -3 give the same entry; writeScrHatch reads the
// sign as a turn of the pattern. Row 0 means no hatch, and numbers above kHatchRowCount also give
// null, so callers must test the result.
const HatchRow* hatchRowOf(const DrawingOutput& out, std::int32_t row) {
  const auto n = static_cast<std::size_t>(std::abs(row));
  if (row == 0 || n > static_cast<std::size_t>(kHatchRowCount)) return nullptr;
  return &out.config.hatchTable[n];
}

// The format's own point function is passed in, so one loop serves both record styles. There is no
// space at either end; callers add the separators.
std::string pointTexts(std::span<const PolyVertex> points, std::string (*point)(double, double)) {
  std::string t;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) t.push_back(' ');
    t += point(points[i].X, points[i].Y);
  }
  return t;
}

}  // namespace

// "_hatch " + pattern + scale + angle + " _last " after a closed script
// polyline, on layer 0 when the panel asks for it.
void DrawingView::writeScrHatch(std::int32_t hatchRow, bool scaleZeroStays) {
  const GeneratorSettings& s = out_.settings;
  if (s.sectionMode != SectionMode::Hatched) return;
  const HatchRow* row = hatchRowOf(out_, hatchRow);
  if (row == nullptr) return;
  // The pattern is tested after cleaning, because a name that cleans to nothing would leave the
  // script command without its pattern word.
  const std::string pattern = CleanCadName(row->pattern);
  if (pattern.empty()) return;
  double scale = 0.1 * row->scale;
  if (scale == 0.0) {
    // A hatch of scale 0 would make the CAD program stop the script; a
    // section box is then left unhatched, a polyline takes 0.5.
    if (scaleZeroStays) return;
    // The density division below still applies to this substitute: at medium density 0.5 becomes
    // 0.1.
    scale = 0.5;
  }
  // A table scale of 5 gives 0.5 at first, then 0.1 at medium density or 0.025 at high. A smaller
  // scale draws the pattern lines closer together.
  if (s.hatchDensity == HatchDensity::Medium) scale /= 5;
  if (s.hatchDensity == HatchDensity::High) scale /= 20;
  // A negative row turns the pattern a quarter turn: row -3 with a table angle of 45 is written as
  // 135.
  const double angle = row->angle + (hatchRow < 0 ? 90.0 : 0.0);
  // Kept so that the layer can be put back after the hatch; otherwise later entities would land on
  // layer 0.
  const std::int32_t previous = out_.currentLayer;
  if (s.hatchOnLayerZero) SetDrawingLayer(kFileTarget, 0);
  out_.line("_hatch " + ScriptWord(pattern) + ScientificToken(scale) + ScientificToken(angle) + " _last ");
  if (s.hatchOnLayerZero) SetDrawingLayer(kFileTarget, previous);
}

// Script polyline lines. An open polyline is cut into pieces of at most 100
// segments sharing their boundary points; a closed one stays one line, so
// that its outline stays closed and can be hatched.
void DrawingView::writeScrPolyline(std::span<const PolyVertex> points, bool closed, double w, std::int32_t hatchRow,
                                   bool scaleZeroStays, bool withZ) {
  const GeneratorSettings& s = out_.settings;
  // An empty span must stop here, since size() - 1 below would wrap to a huge unsigned number and
  // the loop would read past the points.
  if (points.size() < 2) return;
  const std::string wt = fmt::num(w, 2);
  auto pt = [&](const PolyVertex& v) { return withZ ? fmt::scrPoint3(v.X, v.Y, v.Z) : fmt::scrPoint(v.X, v.Y); };
  const std::size_t n = points.size() - 1;
  // With 250 open points n is 249 and the pieces run 0 to 100, 100 to 200 and 200 to 249. When
  // closed, the step equals n, so the loop runs once.
  const std::size_t piece = closed ? n : kSegmentsPerPiece;
  for (std::size_t first = 0; first < n; first += piece) {
    const std::size_t last = std::min(first + piece, n);
    std::string line = std::string(scrPolylineWord(s)) + pt(points[first]) + " _w " + wt + " " + wt + " ";
    for (std::size_t i = first + 1; i <= last; ++i) {
      // The head of the line already ends in a space, so the separator starts with the second
      // point after it.
      if (i > first + 1) line.push_back(' ');
      line += pt(points[i]);
    }
    line += closed ? " _close" : scrLineEnd(s);
    out_.line(line);
    if (closed) writeScrHatch(hatchRow, scaleZeroStays);
  }
}

// Version A gets one LWPOLYLINE that carries its points itself, with their count in group 90.
// Otherwise a POLYLINE is followed by one VERTEX per point and a closing SEQEND, each taking its
// own entity handle. Both 1 and -1 mean closed.
void DrawingView::WriteDxfPolyline(std::span<const PolyVertex> points, std::int32_t closed, double width) {
  const bool isClosed = std::abs(closed) == 1;
  DxfGroupWriter g(out_.file);
  if (out_.settings.version == FormatVersion::A) {
    writeDxfEntityStart("LWPOLYLINE", "AcDbPolyline");
    g.group(90, "       " + database::IntToText(static_cast<std::int32_t>(points.size())));
    if (isClosed) g.group(70, "     1");
    g.number(43, width, 1);
    for (const auto& p : points) {
      g.number(10, p.X, 3);
      g.number(20, p.Y, 3);
    }
    return;
  }
  // Read once, so that the vertices and the SEQEND name the same layer.
  const std::string layer = dxfLayer();
  writeDxfEntityStart("POLYLINE", nullptr);
  g.group(66, "     1");
  if (width > 0) {
    g.number(40, width, 1);
    g.number(41, width, 1);
  }
  if (isClosed) g.group(70, "     1");
  // The header repeats the first vertex; the test for an empty span keeps points[0] from being
  // read when there is none.
  g.point(10, points.empty() ? 0.0 : points[0].X, points.empty() ? 0.0 : points[0].Y);
  for (const auto& p : points) {
    g.group(0, "VERTEX");
    g.handle(5, out_.takeEntityHandle());
    g.group(8, layer);
    g.point(10, p.X, p.Y);
  }
  g.group(0, "SEQEND");
  g.handle(5, out_.takeEntityHandle());
  g.group(8, layer);
}

void DrawingView::EmitPolyline(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                               std::int32_t hatchRow, std::int32_t closed, std::span<const PolyVertex> points,
                               std::int32_t colour, double width) {
  if (points.size() < 2) return;
  // These are indices, not coordinates. The strict comparisons keep the first of equal points, so
  // in a box starting at its lower left corner minX and minY both stay 0.
  std::size_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].X < points[minX].X) minX = i;
    if (points[i].X > points[maxX].X) maxX = i;
    if (points[i].Y < points[minY].Y) minY = i;
    if (points[i].Y > points[maxY].Y) maxY = i;
  }
  // The order is both minima, then both maxima. All four have the same type, so a swap would
  // compile unnoticed.
  EmitPolylineEx(target, drawingIndex, profileIndex, hatchRow, closed, points, minX, minY, maxX, maxY, colour,
                 width);
}

void DrawingView::EmitPolylineEx(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                 std::int32_t hatchRow, std::int32_t closed, std::span<const PolyVertex> points,
                                 std::size_t minX, std::size_t minY, std::size_t maxX, std::size_t maxY,
                                 std::int32_t colour, double width) {
  if (points.empty()) return;
  // A width of 0 or less stands for the layer's width; the preview record stores the resolved
  // value.
  const double w = width > 0 ? width : layerWidth();
  const bool isClosed = std::abs(closed) == 1;
  if (target == kPreviewTarget) {
    Entycja2 e;
    e.closed = isClosed ? 1 : 0;
    e.minXIndex = static_cast<std::uint16_t>(minX);
    e.maxXIndex = static_cast<std::uint16_t>(maxX);
    e.minYIndex = static_cast<std::uint16_t>(minY);
    e.maxYIndex = static_cast<std::uint16_t>(maxY);
    e.width = static_cast<float>(w);
    e.colour = colour;
    // The record gets its own copy of the points, so the caller's array may be a local one.
    e.vertices.assign(points.begin(), points.end());
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  const GeneratorSettings& s = out_.settings;
  const std::size_t n = points.size() - 1;
  if (isScr(s)) {
    writeScrPolyline(points, isClosed, w, hatchRow, false);
  } else if (s.format == DrawingFormat::Mst) {
    const bool zvk = isZvk(s);
    auto point = zvk ? &fmt::zvkPoint : &fmt::mstPoint;
    const char* open = zvk ? "L 0 0 0 " : "S 0 0 0 ";
    // The start of a closed record depends on the section mode. For row 3 with a pattern it is "S
    // 1 1 0 " when filled and "S 1 1 3 " when hatched; without a usable row or in empty mode it is
    // "S 1 0 0 ". A negative row keeps its sign in the text.
    auto closedPrefix = [&]() -> std::string {
      const std::string k = zvk ? "L " : "S ";
      const HatchRow* row = hatchRowOf(out_, hatchRow);
      if (s.sectionMode != SectionMode::Empty && row != nullptr && !row->pattern.empty())
        return s.sectionMode == SectionMode::Filled ? k + "1 1 0 " : k + "1 1 " + database::IntToText(hatchRow) + " ";
      return k + "1 0 0 ";
    };
    if (isClosed) {
      // One record, the first point repeated at its end: the outline stays
      // closed and filled however many points it has.
      out_.line(closedPrefix() + pointTexts(points, point) + " " + point(points[0].X, points[0].Y));
    } else if (zvk) {
      out_.line(open + pointTexts(points, point));
    } else {
      for (std::size_t k = 0; k <= n / kSegmentsPerPiece; ++k) {
        const std::size_t first = k * kSegmentsPerPiece;
        const std::size_t last = std::min(first + kSegmentsPerPiece, n);
        out_.line(open + pointTexts(points.subspan(first, last - first + 1), point));
      }
    }
  } else if (isDxf(s)) {
    WriteDxfPolyline(points, closed, w);
  } else if (isCdl(s)) {
    // This format gets separate lines, so neither the width nor the hatch row is passed on. The
    // closing line from the last point to the first has to be added by hand.
    for (std::size_t i = 1; i <= n; ++i)
      EmitLine(target, drawingIndex, profileIndex, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, 0.0, 0);
    if (isClosed) EmitLine(target, drawingIndex, profileIndex, points[n].X, points[n].Y, points[0].X, points[0].Y, 0.0, 0);
  }
}

void DrawingView::EmitSectionBox(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                 std::int32_t hatchRow, std::int32_t fill, double x1, double y1, double x2,
                                 double y2) {
  if (target == kPreviewTarget) {
    EntycjaLinia e;
    // Kind 6 marks a box given by two corners; it shares the line record and its array.
    e.kind = 6;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  const GeneratorSettings& s = out_.settings;
  const double h = y2 - y1;
  std::array<PolyVertex, 4> box{};
  SetPolyVertex(box[0], x1, y1, 0);
  SetPolyVertex(box[1], x2, y1, 0);
  SetPolyVertex(box[2], x2, y2, 0);
  SetPolyVertex(box[3], x1, y2, 0);
  if (isScr(s)) {
    // A filled box is one horizontal line at half height, as wide as the box is high: y from 2 to
    // 6 gives a line at 4 with width 4. Otherwise the outline is drawn, and its hatch is left out
    // when the table scale is 0.
    if (s.sectionMode == SectionMode::Filled && fill == 1)
      EmitLine(target, drawingIndex, profileIndex, x1, y1 + h / 2, x2, y1 + h / 2, h, 0);
    else
      writeScrPolyline(box, true, layerWidth(), hatchRow, true);
  } else if (s.format == DrawingFormat::Mst) {
    // The record holds the two lower corners and the height instead of four points.
    const std::string r = mstPoint(x1, y1) + " " + mstPoint(x2, y1) + " " + fmt::num(h, 3);
    if (hatchRow == 0 || s.sectionMode == SectionMode::Empty)
      out_.line("P 0 0 " + r);
    else if (s.sectionMode == SectionMode::Filled)
      out_.line("P 1 0 " + r);
    else
      out_.line("P 1 " + database::IntToText(hatchRow) + " " + r);
  } else if (isDxf(s)) {
    WriteDxfPolyline(box, 1, layerWidth());
  } else if (isCdl(s)) {
    for (std::size_t i = 0; i < 4; ++i)
      EmitLine(target, drawingIndex, profileIndex, box[i].X, box[i].Y, box[(i + 1) % 4].X, box[(i + 1) % 4].Y, 0.0, 0);
  }
}

void DrawingView::EmitSection(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                              std::int32_t hatchRow, std::int32_t fill, double a, double b, double c, double d,
                              double e, double f) {
  // Values other than 1 and -1 count as 1, which allows the filled line in a script.
  const std::int32_t fillFlag = (fill == 1 || fill == -1) ? fill : 1;
  if (f == 0.0) {
    EmitSectionBox(target, drawingIndex, profileIndex, hatchRow, fillFlag, a, b, c, d + e);
    return;
  }
  // A non-zero f splits the section at mid-width into two boxes at different heights. With a = 0,
  // c = 10, b = d = 0, e = 2 and f = 1, the left box covers x 0 to 5 and y 1 to 3, the right one x
  // 5 to 10 and y 0 to 2.
  const double m = (a + c) / 2;
  EmitSectionBox(target, drawingIndex, profileIndex, hatchRow, fillFlag, a, b + f, m, b + e + f);
  EmitSectionBox(target, drawingIndex, profileIndex, hatchRow, fillFlag, m, b, c, d + e);
}

void DrawingView::EmitRectangle(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                std::int32_t hatchRow, std::int32_t fill, double x1, double y1, double x2, double y2,
                                double height) {
  const GeneratorSettings& s = out_.settings;
  const bool filled = s.sectionMode == SectionMode::Filled && fill == 1;
  // The format is tested before the target, so the preview also gets the thick line when this
  // format is set. The line runs at half height and may slope, because y1 and y2 can differ.
  if (s.format == DrawingFormat::Scr1 && filled) {
    EmitLine(target, drawingIndex, profileIndex, x1, y1 + height / 2, x2, y2 + height / 2, height, 0);
    return;
  }
  std::array<PolyVertex, 4> p{};
  SetPolyVertex(p[0], x1, y1, 0);
  SetPolyVertex(p[1], x2, y2, 0);
  SetPolyVertex(p[2], x2, y2 + height, 0);
  SetPolyVertex(p[3], x1, y1 + height, 0);
  // When filled, -1 replaces the caller's row. A row of 0 would otherwise find no table entry and
  // give an unfilled Mst record; row 1 must have a pattern for the fill to appear.
  EmitPolyline(target, drawingIndex, profileIndex, filled ? -1 : hatchRow, 1, p, 0, 0.0);
}

}  // namespace output
