/*
 * Turns lines and pipe lines into stored preview entities or into script, DXF, MST, ZVK or CDL
 * records. The Emit methods split on the target first: the preview keeps the raw values, while a
 * file line has its pen width and band worked out before the format's writer is chosen. A band
 * drawn to its real width becomes a closed four-corner outline. Layer and settings are read from
 * out_ at each call, so both must be set beforehand.
 */
#include <cmath>
#include <numbers>

#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"
#include "output/format_text.h"
#include "platform/text/codepage.h"

namespace output {
namespace {

struct BandOffsets {
  double dx = 0.0, dy = 0.0;
};

// Half of a band's width across the line, in the view's two scales.
BandOffsets bandOffsets(double x1, double y1, double x2, double y2, double band, double fx, double fy) {
  // A vertical line would divide by zero, so its angle is set directly. With band 10 and both
  // scales 1, a horizontal line gives dx 0, dy 5 and a vertical one dx 5, dy nearly 0. The scales
  // must not be zero.
  const double theta = x2 == x1 ? std::numbers::pi / 2 : std::atan((y2 - y1) / (x2 - x1));
  return {std::sin(theta) * (band / 2) / fx, std::cos(theta) * (band / 2) / fy};
}

// The corners go along one side and back along the other, so that joining them in order never
// crosses the band: (0,0)-(100,0) with dy 5 gives (0,5), (100,5), (100,-5), (0,-5).
std::array<PolyVertex, 4> bandCorners(double x1, double y1, double x2, double y2, BandOffsets o, double z1 = 0,
                                      double z2 = 0) {
  std::array<PolyVertex, 4> c{};
  SetPolyVertex(c[0], x1 - o.dx, y1 + o.dy, z1);
  SetPolyVertex(c[1], x2 - o.dx, y2 + o.dy, z2);
  SetPolyVertex(c[2], x2 + o.dx, y2 - o.dy, z2);
  SetPolyVertex(c[3], x1 + o.dx, y1 - o.dy, z1);
  return c;
}

}  // namespace

// The name the DXF LAYER table gives the current layer.
const std::string& DrawingView::dxfLayer() const {
  const std::uint64_t file = out_.file.serial();
  const std::int32_t layer = out_.currentLayer;
  // With no file created yet, or an index the cache has no slot for, the name is looked up
  // directly.
  if (file == 0 || layer < 0 || layer >= kLayerCount) return layerNames_.of(out_.config, layer).upper;
  // The cache belongs to one file serial. Within that file a layer keeps the name it got at first
  // use, even if the configuration changes; a new file clears them all and ends references
  // returned earlier.
  if (dxfLayers_.file != file) {
    dxfLayers_.file = file;
    dxfLayers_.names.assign(static_cast<std::size_t>(kLayerCount), std::nullopt);
  }
  std::optional<std::string>& name = dxfLayers_.names[static_cast<std::size_t>(layer)];
  if (!name) name = layerNames_.of(out_.config, layer).upper;
  return *name;
}

void DrawingView::writeDxfEntityStart(const char* type, const char* subclass) {
  // Only version A carries an owner and a subclass; the handle is taken in either case.
  const bool v2000 = out_.settings.version == FormatVersion::A;
  DxfGroupWriter(out_.file)
      .entityStart(type, out_.takeEntityHandle(), v2000 ? out_.modelSpaceOwner : -1, dxfLayer(),
                   v2000 && subclass != nullptr ? subclass : std::string_view());
}

void DrawingView::writeDxfPoint(int first, double x, double y) { DxfGroupWriter(out_.file).point(first, x, y); }

std::string DrawingView::cdlColourAndLayer() const {
  return database::IntToText(out_.layer().colour) + "," + database::IntToText(out_.currentLayer);
}

std::string DrawingView::mstPoint(double x, double y) const {
  return isZvk(out_.settings) ? fmt::zvkPoint(x, y) : fmt::mstPoint(x, y);
}

// One plain line record in the line syntax of MST, ZVK or CDL (the band's
// sides and lines of those formats).
void DrawingView::writeLineRecord(double x1, double y1, double x2, double y2, double w) {
  const GeneratorSettings& s = out_.settings;
  if (isZvk(s)) {
    out_.line("L 0 0 0 " + mstPoint(x1, y1) + " " + mstPoint(x2, y2));
  } else if (isMstA(s)) {
    out_.line("L " + mstPoint(x1, y1) + " " + mstPoint(x2, y2));
  } else if (isCdl(s)) {
    // The width goes out in whole hundredths: 0.25 becomes 25.
    out_.line("LINE    " + fmt::cdlPoint(x1, y1) + ", " + fmt::cdlPoint(x2, y2) + ", 1," + cdlColourAndLayer() +
              ",1," + database::IntToText(static_cast<std::int32_t>(std::nearbyint(w * 100))) + ",1, 0");
  }
}

void DrawingView::writeOutlineRecords(std::span<const PolyVertex> outline, double w) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The remainder closes the outline: after corner 3 of 4 comes corner 0. An empty outline
    // writes nothing.
    const PolyVertex& to = outline[(i + 1) % outline.size()];
    writeLineRecord(outline[i].X, outline[i].Y, to.X, to.Y, w);
  }
}

void DrawingView::EmitLine(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1,
                           double y1, double x2, double y2, double width, std::int32_t colour) {
  EmitLineEx(target, drawingIndex, profileIndex, x1, y1, 0.0, x2, y2, 0.0, width, colour);
}

void DrawingView::EmitLineEx(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1,
                             double y1, double z1, double x2, double y2, double z2, double width,
                             std::int32_t colour) {
  if (target == kPreviewTarget) {
    // The preview entity keeps the sign of the width and a negative colour, as both are
    // interpreted only for files below.
    EntycjaLinia e;
    e.kind = 1;
    e.width = static_cast<float>(width);
    e.colour = colour;
    e.x1 = x1, e.y1 = y1, e.z1 = z1, e.x2 = x2, e.y2 = y2, e.z2 = z2;
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  // A negative width means a band: -50 gives band 50 drawn with the layer's pen width. Zero also
  // takes the layer's width, but has no band.
  const double w = width > 0 ? width : layerWidth();
  const double band = width < 0 ? -width : 0.0;
  if (colour < 0) return;
  const GeneratorSettings& s = out_.settings;
  if (band > 0 && detailLevel > 1) {
    const auto c = bandCorners(x1, y1, x2, y2, bandOffsets(x1, y1, x2, y2, band, drawingFactorX, drawingFactorY));
    if (isScr(s)) {
      writeScrPolyline(c, true, w, 0, false);
    } else if (isDxf(s)) {
      WriteDxfPolyline(c, 1, w);
    } else {
      writeOutlineRecords(c, w);
    }
    return;
  }
  if (isScr(s)) {
    // Below 0.01 a plain line is enough; a wider one needs a polyline, which carries the width.
    // The heights z1 and z2 reach only the preview.
    if (w < 0.01) {
      out_.line("_line " + fmt::scrPoint(x1, y1) + " " + fmt::scrPoint(x2, y2) + scrLineEnd(s));
    } else {
      std::array<PolyVertex, 2> p{};
      SetPolyVertex(p[0], x1, y1, 0);
      SetPolyVertex(p[1], x2, y2, 0);
      writeScrPolyline(p, false, w, 0, false);
    }
  } else if (isDxf(s)) {
    if (w < 0.01) {
      writeDxfEntityStart("LINE", "AcDbLine");
      writeDxfPoint(10, x1, y1);
      writeDxfPoint(11, x2, y2);
    } else {
      std::array<PolyVertex, 2> p{};
      SetPolyVertex(p[0], x1, y1, 0);
      SetPolyVertex(p[1], x2, y2, 0);
      WriteDxfPolyline(p, 0, w);
    }
  } else {
    writeLineRecord(x1, y1, x2, y2, w);
  }
}

void DrawingView::EmitPipeLine(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1,
                               double y1, double x2, double y2, double width, std::int32_t colour, long double z1,
                               long double z2) {
  const bool sizeSet = !profilePipeOuterSize.empty();
  // A pipe size set for the profile overrides the width argument, for the preview as well.
  const double band = sizeSet ? database::ParseFloatText(profilePipeOuterSize) : (width < 0 ? -width : 0.0);
  if (target == kPreviewTarget) {
    EntycjaTr e;
    SetPolyVertex(e.points[0], x1, y1, static_cast<double>(z1));
    SetPolyVertex(e.points[1], x2, y2, static_cast<double>(z2));
    e.width = static_cast<float>(sizeSet ? band : width);
    e.colour = colour;
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  const GeneratorSettings& s = out_.settings;
  // Only the pen width is rescaled here, not the band. A set size of 110 becomes 110000 at Scale1,
  // or 2.2 from a view with factor 50; a zero factor leaves it alone.
  double w = sizeSet ? band : (detailLevel == 2 ? band : layerWidth());
  if (s.planScale == PlanScale::Scale1)
    w *= 1000.0;
  else if (s.planScale == PlanScale::FromView && drawingScaleFactor != 0.0)
    w /= drawingScaleFactor;
  const BandOffsets o = bandOffsets(x1, y1, x2, y2, band, drawingFactorX, drawingFactorY);
  const double za = s.route3d ? static_cast<double>(z1) : 0.0;
  const double zb = s.route3d ? static_cast<double>(z2) : 0.0;
  if (colour < 0) return;
  const bool bandDrawn = band > 0 && detailLevel == 3;
  std::array<PolyVertex, 2> ends{};
  SetPolyVertex(ends[0], x1, y1, za);
  SetPolyVertex(ends[1], x2, y2, zb);

  if (isScr(s)) {
    // With a set size the pen width already shows the pipe, so the centre line is drawn instead of
    // an outline.
    if (bandDrawn && !sizeSet) {
      writeScrPolyline(bandCorners(x1, y1, x2, y2, o), true, w, 0, false);
    } else if (!s.route3d || detailLevel >= 2) {
      if (w < 0.01)
        out_.line("_line " + fmt::scrPoint(x1, y1) + " " + fmt::scrPoint(x2, y2) + scrLineEnd(s));
      else
        writeScrPolyline(std::array<PolyVertex, 2>{ends[0], ends[1]}, false, w, 0, false, false);
    } else {
      if (w < 0.01)
        out_.line("_line " + fmt::scrPoint3(x1, y1, za) + " " + fmt::scrPoint3(x2, y2, zb) + scrLineEnd(s));
      else
        writeScrPolyline(ends, false, w, 0, false, true);
    }
  } else if (isZvk(s)) {
    // ZVK line records hold no width, so here the outline is drawn even when the size is set.
    if (bandDrawn)
      writeOutlineRecords(bandCorners(x1, y1, x2, y2, o), w);
    else
      writeLineRecord(x1, y1, x2, y2, w);
  } else if (isDxf(s)) {
    if (bandDrawn && !sizeSet) {
      WriteDxfPolyline(bandCorners(x1, y1, x2, y2, o, za, zb), 1, w);
    } else if (w < 0.01 && !s.route3d) {
      // Passing width 0 makes EmitLineEx take the layer's width again, which then decides between
      // a LINE and a polyline. Colour 0 passes its test for negative colours.
      EmitLine(target, drawingIndex, profileIndex, x1, y1, x2, y2, 0.0, 0);
    } else {
      WriteDxfPolyline(ends, 0, w);
    }
  } else {  // MST version A and CDL
    if (bandDrawn && !sizeSet)
      writeOutlineRecords(bandCorners(x1, y1, x2, y2, o), w);
    else
      writeLineRecord(x1, y1, x2, y2, w);
  }
}

}  // namespace output
