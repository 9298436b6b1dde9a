/*
 * Draws the stored preview of a project onto a canvas, for a screen pane, a printed page or a
 * print preview. RenderView picks the profiles, RenderProfileLayers skips those outside the
 * target, renderLayer walks a layer's entity arrays, and the render functions cull single entities
 * before the draw functions turn them into pixels. The constructor fixes scale, origin, target
 * size and visible box once. The row, slot, layer number, line style and clip flag are members set
 * on the way down, and culling and drawing read them, so an entity must be reached through that
 * path.
 */
#include "views/preview_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "views/render_pass.h"

namespace views {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kDegree = kPi / 180;

// Lines are clipped to this margin around the pane before they reach the
// canvas.
constexpr long double kClipMargin = 20;

// The ends of a range may come in either order, and ranges that merely touch count as overlapping:
// (5, 1) and (5, 9) overlap because they share 5.
bool rangesOverlap(long double a1, long double a2, long double b1, long double b2) {
  return std::max(a1, a2) >= std::min(b1, b2) && std::min(a1, a2) <= std::max(b1, b2);
}

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The vertex indices of a polyline's extremes, the first extreme winning
// ties; a stored index past the vertices is not trusted.
struct Extremes {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
// Returns indices, not coordinates, and leaves them all at 0 for an empty polyline, so a caller
// must check that there are vertices before using them.
Extremes extremesOf(const output::Entycja2& e) {
  Extremes x;
  for (int i = 1; i < static_cast<int>(e.vertices.size()); ++i) {
    const auto& v = e.vertices[static_cast<std::size_t>(i)];
    if (v.X < e.vertices[static_cast<std::size_t>(x.minX)].X) x.minX = i;
    if (v.X > e.vertices[static_cast<std::size_t>(x.maxX)].X) x.maxX = i;
    if (v.Y < e.vertices[static_cast<std::size_t>(x.minY)].Y) x.minY = i;
    if (v.Y > e.vertices[static_cast<std::size_t>(x.maxY)].Y) x.maxY = i;
  }
  return x;
}
// One index out of range discards all four and searches again. Indices within range are taken as
// they are, so code that changes the vertices must keep them up to date.
Extremes storedExtremes(const output::Entycja2& e) {
  const std::size_t n = e.vertices.size();
  if (e.minXIndex >= n || e.maxXIndex >= n || e.minYIndex >= n || e.maxYIndex >= n) return extremesOf(e);
  return {e.minXIndex, e.maxXIndex, e.minYIndex, e.maxYIndex};
}

// These three tests group the kinds by the array that holds their elements. renderIndexEntries
// uses them to choose the array an index points into, so a kind put in the wrong group would fetch
// an unrelated element.
bool isTextKind(int k) { return k == 7 || k == 8 || k == 10 || k == 14; }
bool isPolylineKind(int k) { return k == 2 || k == 3 || k == 13; }
bool isArcKind(int k) { return k == 4 || k == 5 || k == 12; }

// Elements of an array that its count declares valid.
template <typename T>
std::size_t validCount(const std::vector<T>& array, std::int32_t count) {
  // A negative count must be caught before the cast, which would turn it into a huge number. A
  // count of 5 over an array of 3 gives 3, so loops stay inside the array.
  return count <= 0 ? 0 : std::min(array.size(), static_cast<std::size_t>(count));
}

}  // namespace

// Counts the bytes that do not have the form 10xxxxxx, since those continue a character begun
// earlier. The two bytes C5 BC count as one: C5 masked gives C0 and is counted, BC gives 80 and is
// not.
std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Finds the profile whose three keys all match and returns its index in the row, or -1. Default
// keys mean that no profile is chosen, so they give -1 even if a stored profile has the same
// values.
int CurrentProfileSlot(const output::PreviewStore& store, int row, const ProfileKeys& keys) {
  if (keys == ProfileKeys{}) return -1;
  if (row < 0 || row >= static_cast<int>(store.rows.size())) return -1;
  const output::EntycjeProjektu& r = store.rows[static_cast<std::size_t>(row)];
  // highestProfile is an index, not a count, hence the inclusive loop. For a row without profiles
  // the minimum is at most -1 and the loop does not run.
  const int last = std::min<int>(r.highestProfile, static_cast<int>(r.profiles.size()) - 1);
  for (int k = 0; k <= last; ++k) {
    const output::EntycjeProfilu& p = r.profiles[static_cast<std::size_t>(k)];
    if (p.kolektor == keys.kolektor && p.profil == keys.profil && p.trasa == keys.trasa) return k;
  }
  return -1;
}

// At drawing scale the page's own pixels per millimetre count: 2000 px over 200 mm give 10, and a
// preview 500 px wide reduces that to 2.5. Otherwise the screen's view is stretched to the page
// width: 2 px per unit in a pane of 800 px become 5 on a page of 2000 px. Without a pane width the
// screen scale stays.
long double PrintPixelsPerUnit(const Viewport& vp, const PrintTarget& p) {
  const long double ppu = vp.PixelsPerUnit > 0 ? vp.PixelsPerUnit : 1.0L;
  const bool preview = p.previewCanvas && p.previewWidth > 0 && p.pageWidthPx > 0;
  if (p.scale == PrintScale::DrawingScale && p.pageWidthMm > 0) {
    long double scale = p.pageWidthPx / p.pageWidthMm;
    if (preview) scale *= static_cast<long double>(p.previewWidth) / p.pageWidthPx;
    return scale;
  }
  if (vp.PanelView1.width > 0) return ppu * (preview ? p.previewWidth : p.pageWidthPx) / vp.PanelView1.width;
  return ppu;
}

RenderPass::RenderPass(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
                       const RenderSettings& settings)
    : store_(store), vp_(vp), pane_(pane), canvas_(canvas), s_(settings), plan_(vp.isPlan()) {
  const PaneOrigin origin = vp.originOf(pane);
  originX_ = origin.x;
  originY_ = origin.y;
  paneWidth_ = vp.sizeOf(pane).width;
  paneHeight_ = vp.sizeOf(pane).height;
  // A scale of zero or less is replaced by 1, because ppu and scale_ are used as factors and
  // divisors below.
  const long double ppu = vp.PixelsPerUnit > 0 ? vp.PixelsPerUnit : 1.0L;
  scale_ = ppu;
  if (const PrintTarget* p = s_.print) {
    const bool preview = p->previewCanvas && p->previewWidth > 0 && p->pageWidthPx > 0;
    scale_ = PrintPixelsPerUnit(vp, *p);
    paneWidth_ = preview ? p->previewWidth : p->pageWidthPx;
    // The preview keeps the page's proportions: a page of 2000 by 3000 px shown 500 px wide is 750
    // px high. The product is formed in long long so that it cannot overflow an int.
    paneHeight_ = preview && p->pageWidthPx > 0
                      ? static_cast<int>(static_cast<long long>(p->pageHeightPx) * p->previewWidth / p->pageWidthPx)
                      : p->pageHeightPx;
  }

  // The target measured in the screen's pixels: the viewport converts
  // those, and a page or the print preview holds at its own scale what many
  // more (or fewer) screen pixels would.
  long double screenWidth = paneWidth_, screenHeight = paneHeight_;
  // With 2 screen pixels per unit and a print scale of 5, a page 2000 px wide covers what 800
  // screen pixels would. Without this step the box below would be measured at the wrong scale and
  // entities would be culled wrongly.
  if (s_.print && scale_ > 0) {
    screenWidth = paneWidth_ * ppu / scale_;
    screenHeight = paneHeight_ * ppu / scale_;
  }
  // The drawing-unit box of the target and a margin of one unit's pixels; a
  // side where the whole drawing is visible takes the extents and 30 units.
  const long double s = RoundHalfEven(ppu);
  const WorldPoint a = vp.ScreenToWorld({-s, -s}, origin);
  const WorldPoint b = vp.ScreenToWorld({screenWidth + s, screenHeight + s}, origin);
  // Screen y grows downward and drawing y upward, so the top of the box is its larger y. The
  // overlap tests accept either order.
  box_ = {a.x, a.y, b.x, b.y};
  if (originX_ >= 0) box_.left = vp.ExtentMinX - 30;
  if (screenWidth >= vp.DrawingWidthPx + originX_) box_.right = vp.ExtentMaxX + 30;
  if (originY_ >= 0) box_.top = vp.ExtentMaxY + 30;
  if (screenHeight >= vp.DrawingHeightPx + originY_) box_.bottom = vp.ExtentMinY - 30;

  // The target's top left corner is kept twice: in drawing units for unitsToScreen, and in the
  // coordinates the entities are stored in for toScreen. On a profile the two are the same.
  const DrawingPoint topLeft = vp.ScreenToDrawing({0, 0}, origin, ProfileReading{});
  unitLeft_ = topLeft.drawing.x;
  unitTop_ = topLeft.drawing.y;
  if (plan_) {
    leftX_ = topLeft.realX;
    topY_ = topLeft.realY;
  } else {
    leftX_ = topLeft.drawing.x;
    topY_ = topLeft.drawing.y;
  }
}

ScreenXY RenderPass::unitsToScreen(long double x, long double y) const {
  return {scale_ * (x - unitLeft_), scale_ * (unitTop_ - y)};
}

// On the plan a stored distance is divided by the drawing factor before it is scaled: 10 units at
// factor 0.5 and scale 4 give 80 px. The y difference is taken from the top edge down, which flips
// the axis. The result is not rounded yet.
ScreenXY RenderPass::toScreen(long double x, long double y) const {
  if (plan_) return {scale_ * (x - leftX_) / vp_.DrawingFactorX, scale_ * (topY_ - y) / vp_.DrawingFactorY};
  return {scale_ * (x - leftX_), scale_ * (topY_ - y)};
}

// Scales, then rotates counterclockwise, then moves; another order would give another point. With
// insertion point (100, 50), scale 2 and rotation 90, the point (3, 0) becomes (6, 0), then (0,
// 6), then (100, 56). An inactive transform leaves the point alone.
void RenderPass::place(const InsertTransform& t, double& x, double& y) const {
  if (!t.active) return;
  const double sx = x * t.scaleX, sy = y * t.scaleY;
  const double a = t.rotation * static_cast<double>(kDegree);
  x = t.x + sx * std::cos(a) - sy * std::sin(a);
  y = t.y + sx * std::sin(a) + sy * std::cos(a);
}

// The sign of a colour is a flag that drawLine tests separately, so it is dropped here. Colour 0
// takes the layer's colour, with layer 0 standing in for numbers outside 0 to 28. Mono printing
// comes last and so overrides both the entity's and the layer's colour.
Rgb RenderPass::colourOf(std::int32_t c, int layer) const {
  if (c < 0) c = -c;
  if (c < 1 && s_.layers) {
    const int l = (layer < 0 || layer > 28) ? 0 : layer;
    c = (*s_.layers)[static_cast<std::size_t>(l)].colour;
  }
  if (s_.print && s_.print->mono) c = 7;
  return windows::ColorIndexToRGB(c, s_.print == nullptr, s_.window);
}

// Line type names are compared in upper case, so a new one must be added here in capitals. An
// unknown name, a missing layer table or a layer number out of range gives a solid line.
PenStyle RenderPass::layerStyle(int layerNo) const {
  if (!s_.layers || layerNo < 0 || layerNo >= output::kLayerCount) return PenStyle::Solid;
  const std::string t = upper((*s_.layers)[static_cast<std::size_t>(layerNo)].lineType);
  if (t == "DOTTED") return PenStyle::Dotted;
  if (t == "DASHED" || t == "DASHED2") return PenStyle::Dashed;
  if (t == "CENTER" || t == "CENTER2") return PenStyle::DashDot;
  return PenStyle::Solid;
}

// The divisor converts the layer's width to the units of the scale. A divisor of zero gives width
// 0 instead of a division by zero.
long double RenderPass::layerWidthPx(int layerNo, double divisor) const {
  if (!s_.layers || layerNo < 0 || layerNo >= output::kLayerCount || divisor == 0) return 0;
  return scale_ * (*s_.layers)[static_cast<std::size_t>(layerNo)].width / divisor;
}

int RenderPass::widthPx(long double px) const { return std::clamp(PixelOf(px), 0, 1000); }

void RenderPass::RenderView() {
  // This must come before any drawing, since drawPipeRun compares the slot being drawn with it. On
  // a profile the drawing is in row 0, so the keys are looked up there.
  currentSlot_ = CurrentProfileSlot(store_, plan_ ? s_.currentProject : 0, s_.currentProfile);
  if (store_.rows.empty()) return;
  // The map row of the plan and the drawing of the profile.
  {
    const output::EntycjeProjektu& row0 = store_.rows[0];
    const int last = std::min<int>(row0.highestProfile, static_cast<int>(row0.profiles.size()) - 1);
    for (int k = 0; k <= last; ++k) RenderProfileLayers(0, k);
  }
  if (!plan_) return;
  const int j = s_.currentProject;
  // Row 0 has been drawn above, so a project number below 1 has nothing more to add.
  if (j < 1 || j >= static_cast<int>(store_.rows.size())) return;
  // The current project's row, with the layers loaded now: they are its own.
  const output::EntycjeProjektu& row = store_.rows[static_cast<std::size_t>(j)];
  const int last = std::min<int>(row.highestProfile, static_cast<int>(row.profiles.size()) - 1);
  const ProfileKeys& cur = s_.currentProfile;
  for (int k = 0; k <= last; ++k) {
    // With the editor on, every profile of the project is drawn. Otherwise the current one is
    // drawn, and the connected ones too if they are asked for.
    if (k != currentSlot_ && !s_.editorOn) {
      if (!s_.withConnections) continue;
      const output::EntycjeProfilu& p = row.profiles[static_cast<std::size_t>(k)];
      // A zero in the current keys stands for any number above zero. With current keys 3, 0, 0 the
      // profile 3, 2, 1 is connected and 4, 2, 1 is not; with 3, 2, 0 the profile 3, 5, 1 is not.
      const bool connected = p.kolektor == cur.kolektor && (p.profil == cur.profil || (cur.profil == 0 && p.profil > 0)) &&
                             (p.trasa == cur.trasa || (cur.trasa == 0 && p.trasa > 0));
      if (!connected) continue;
    }
    RenderProfileLayers(j, k);
  }
}

void RenderPass::RenderProfileLayers(int row, int slot) {
  const output::EntycjeProfilu& p = store_.rows[static_cast<std::size_t>(row)].profiles[static_cast<std::size_t>(slot)];
  // When the whole drawing fits the target nothing can lie outside it, so the box tests are
  // skipped here and, through clip_, for the single entities.
  const bool larger = scale_ * std::fabs(vp_.ExtentMaxX - vp_.ExtentMinX) > paneWidth_ ||
                      scale_ * std::fabs(vp_.ExtentMaxY - vp_.ExtentMinY) > paneHeight_;
  if (slot > 0 && larger) {
    long double x1 = p.xmin, x2 = p.xmax, y1 = p.ymin, y2 = p.ymax;
    // On the plan a profile's bounds are in map coordinates, while box_ is in drawing units. With
    // offset 1000 and scale factor 0.5, an xmin of 1010 becomes 20.
    if (plan_) {
      x1 = (x1 - vp_.MapOffsetX) / vp_.ScaleFactor, x2 = (x2 - vp_.MapOffsetX) / vp_.ScaleFactor;
      y1 = (y1 - vp_.MapOffsetY) / vp_.ScaleFactor, y2 = (y2 - vp_.MapOffsetY) / vp_.ScaleFactor;
    }
    if (!rangesOverlap(x1, x2, box_.left, box_.right) || !rangesOverlap(y1, y2, box_.bottom, box_.top)) return;
  }
  // These members must be set before the layers are walked: culled and the draw functions read
  // them instead of taking parameters.
  row_ = row;
  slot_ = slot;
  clip_ = larger;
  // For the map row of the plan the layer's own arrays are passed over; what appears there comes
  // from index entries and blocks.
  const bool own = !plan_ || row > 0;
  for (int i = 0; i < static_cast<int>(p.layers.size()); ++i)
    renderLayer(p.layers[static_cast<std::size_t>(i)], i, own);
}

// Draws index entries first, then the layer's own arrays, then its blocks, so later ones cover
// earlier ones. The style is solid for the index entries and changes to the layer's line type once
// an own array has elements; the blocks after it are drawn with whichever style is then set.
void RenderPass::renderLayer(const output::WarstwaEntycji& layer, int layerNo, bool own) {
  layerNo_ = layerNo;
  style_ = PenStyle::Solid;
  renderIndexEntries(layer, layerNo);
  const InsertTransform none;
  if (own) {
    bool any = false;
    for (int k = output::kPipeRunArray; k <= output::kTextArray; ++k) any = any || layer.counts[static_cast<std::size_t>(k)] > 0;
    if (any) {
      style_ = layerStyle(layerNo);
      for (std::size_t i = 0, n = validCount(layer.pipeRuns, layer.counts[output::kPipeRunArray]); i < n; ++i)
        renderPipeRun(layer.pipeRuns[i]);
      for (std::size_t i = 0, n = validCount(layer.lines, layer.counts[output::kLineArray]); i < n; ++i) {
        const auto& e = layer.lines[i];
        // These kinds go straight to drawLine and skip the culling, so they are drawn even when
        // they are smaller than a pixel.
        const bool other = e.kind == 9 || e.kind == 11 || e.kind >= 15;
        other ? drawLine(e, none) : renderLine(e, none);
      }
      for (std::size_t i = 0, n = validCount(layer.polylines, layer.counts[output::kPolylineArray]); i < n; ++i)
        renderPolyline(layer.polylines[i], none);
      for (std::size_t i = 0, n = validCount(layer.arcs, layer.counts[output::kArcArray]); i < n; ++i)
        renderArc(layer.arcs[i], none);
      for (std::size_t i = 0, n = validCount(layer.texts, layer.counts[output::kTextArray]); i < n; ++i)
        renderText(layer.texts[i], none);
    }
  }
  for (std::size_t i = 0, n = validCount(layer.blocks, layer.counts[output::kBlockArray]); i < n; ++i)
    renderBlock(layer.blocks[i]);
}

// An index entry holds no geometry, just a kind and an element number in the same layer of the
// read drawing. The kind chooses the array, and the number is checked against that array's valid
// count, so a stale entry is skipped instead of read out of bounds.
void RenderPass::renderIndexEntries(const output::WarstwaEntycji& layer, int layerNo) {
  const std::size_t n = validCount(layer.indices, layer.counts[output::kIndexArray]);
  if (n == 0 || !s_.dxf || layerNo >= static_cast<int>(s_.dxf->layers.size())) return;
  const output::WarstwaEntycji& src = s_.dxf->layers[static_cast<std::size_t>(layerNo)];
  const InsertTransform none;
  for (std::size_t i = 0; i < n; ++i) {
    const output::EntycjaIndeks& ref = layer.indices[i];
    if (ref.element < 0) continue;
    const auto at = static_cast<std::size_t>(ref.element);
    const int k = ref.kind;
    if (k == 9) {
      if (at < validCount(src.blocks, src.counts[output::kBlockArray])) renderBlock(src.blocks[at]);
    } else if (k == 0) {
      if (at < validCount(src.pipeRuns, src.counts[output::kPipeRunArray])) renderPipeRun(src.pipeRuns[at]);
    } else if (isPolylineKind(k)) {
      if (at < validCount(src.polylines, src.counts[output::kPolylineArray])) renderPolyline(src.polylines[at], none);
    } else if (isArcKind(k)) {
      if (at < validCount(src.arcs, src.counts[output::kArcArray])) renderArc(src.arcs[at], none);
    } else if (isTextKind(k)) {
      if (at < validCount(src.texts, src.counts[output::kTextArray])) renderText(src.texts[at], none);
    } else {
      // Any kind not matched above is looked up among the lines.
      if (at < validCount(src.lines, src.counts[output::kLineArray])) renderLine(src.lines[at], none);
    }
  }
}

// Draws a block's lines, polylines, arcs and texts in the place the marker gives them. The block's
// entities are stored in its own coordinates; values 1 and 2 of the marker are the scales and
// value 3 the rotation in degrees.
void RenderPass::renderBlock(const output::EntycjaBlok& marker) {
  if (!s_.dxf || marker.blockIndex < 0 || marker.blockIndex >= static_cast<int>(s_.dxf->blocks.size())) return;
  const output::BlokEntycji& b = s_.dxf->blocks[static_cast<std::size_t>(marker.blockIndex)].entities;
  InsertTransform t;
  t.active = true;
  t.x = marker.x1;
  t.y = marker.y1;
  t.scaleX = marker.values[1];
  t.scaleY = marker.values[2];
  t.rotation = marker.values[3];
  for (std::size_t i = 0, n = validCount(b.lines, b.counts[output::kLineArray]); i < n; ++i) renderLine(b.lines[i], t);
  // A block's polylines come from a read drawing: their extremes are found,
  // not taken from the stored indices.
  for (std::size_t i = 0, n = validCount(b.polylines, b.counts[output::kPolylineArray]); i < n; ++i)
    renderPolyline(b.polylines[i], t, false);
  for (std::size_t i = 0, n = validCount(b.arcs, b.counts[output::kArcArray]); i < n; ++i) renderArc(b.arcs[i], t);
  for (std::size_t i = 0, n = validCount(b.texts, b.counts[output::kTextArray]); i < n; ++i) renderText(b.texts[i], t);
}

void RenderPass::renderPipeRun(const output::EntycjaTr& e) {
  if (!culled({e.points[0].X, e.points[0].Y, e.points[1].X, e.points[1].Y}, InsertTransform{})) drawPipeRun(e);
}

void RenderPass::renderLine(const output::EntycjaLinia& e, const InsertTransform& t) {
  if (!culled({e.x1, e.y1, e.x2, e.y2}, t)) drawLine(e, t);
}

void RenderPass::renderPolyline(const output::Entycja2& e, const InsertTransform& t, bool trustStoredExtremes) {
  // An empty polyline must stop here: the extremes would point at a vertex that does not exist,
  // and drawPolyline subtracts 1 from the unsigned vertex count.
  if (e.vertices.empty()) return;
  const Extremes x = trustStoredExtremes ? storedExtremes(e) : extremesOf(e);
  const EntityBox box{e.vertices[static_cast<std::size_t>(x.minX)].X, e.vertices[static_cast<std::size_t>(x.minY)].Y,
                      e.vertices[static_cast<std::size_t>(x.maxX)].X, e.vertices[static_cast<std::size_t>(x.maxY)].Y};
  if (!culled(box, t)) drawPolyline(e, t, x.minX, x.maxX, x.minY, x.maxY);
}

void RenderPass::renderArc(const output::EntycjaLuk& e, const InsertTransform& t) {
  const long double hx = e.radius / vp_.DrawingFactorX, hy = e.radius / vp_.DrawingFactorY;
  if (!culled({e.cx - hx, e.cy - hy, e.cx + hx, e.cy + hy}, t)) drawArcEntity(e, t);
}

void RenderPass::renderText(const output::Entycja5& e, const InsertTransform& t) {
  if (!culled({e.x1, e.y1, e.x2, e.y2}, t)) e.kind == 8 ? drawLabel(e, t) : DrawText(e, t);
}

bool RenderPass::culled(EntityBox b, const InsertTransform& t) const {
  if (t.active) b.x1 += t.x, b.x2 += t.x, b.y1 += t.y, b.y2 += t.y;
  if (plan_) {
    b.x1 = (b.x1 - vp_.MapOffsetX) / vp_.DrawingFactorX, b.x2 = (b.x2 - vp_.MapOffsetX) / vp_.DrawingFactorX;
    b.y1 = (b.y1 - vp_.MapOffsetY) / vp_.DrawingFactorY, b.y2 = (b.y2 - vp_.MapOffsetY) / vp_.DrawingFactorY;
  }
  const long double limit = (plan_ && row_ == 0) ? 5 : 1;
  if (scale_ * std::fabs(b.x2 - b.x1) <= limit && scale_ * std::fabs(b.y2 - b.y1) <= limit) return true;
  if (clip_ && (!rangesOverlap(b.x1, b.x2, box_.left, box_.right) || !rangesOverlap(b.y1, b.y2, box_.bottom, box_.top)))
    return true;
  return false;
}

ScreenXY RenderPass::pixelOf(long double x, long double y) const {
  const ScreenXY p = toScreen(x, y);
  return {RoundHalfEven(p.x), RoundHalfEven(p.y)};
}

void RenderPass::DrawClippedLine(long double x1, long double y1, long double x2, long double y2) {
  DrawClippedLine(pixelOf(x1, y1), pixelOf(x2, y2));
}

void RenderPass::DrawClippedLine(const ScreenXY& a, const ScreenXY& b) {
  long double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  // A vertical line has no slope, as the division below would be by zero, so its y values are
  // limited directly.
  if (ax == bx) {
    ay = std::clamp(ay, -kClipMargin, paneHeight_ + kClipMargin);
    by = std::clamp(by, -kClipMargin, paneHeight_ + kClipMargin);
  } else {
    // The ends are moved along the line, not just cut off in x, so its direction is kept. From
    // (-100, 0) to (100, 200) the slope is 1 and the first end becomes (-20, 80). Both new y
    // values are computed from the original first point, so ax and ay must not be overwritten
    // earlier.
    const long double cx1 = std::clamp(ax, -kClipMargin, paneWidth_ + kClipMargin);
    const long double cx2 = std::clamp(bx, -kClipMargin, paneWidth_ + kClipMargin);
    const long double slope = (by - ay) / (bx - ax);
    const long double ny1 = ay + (cx1 - ax) * slope;
    const long double ny2 = ay + (cx2 - ax) * slope;
    ax = cx1, bx = cx2, ay = ny1, by = ny2;
  }
  canvas_.Line(PixelOf(ax), PixelOf(ay), PixelOf(bx), PixelOf(by));
}

bool RenderPass::currentSlotDrawn() const { return row_ == s_.currentProject && slot_ == currentSlot_; }

// The sign of the width chooses the way of drawing. A negative one is drawn by the detail level,
// with its absolute value as the pipe's width; a positive one sets the pen's width; zero takes the
// layer's width, or the thinnest pen on the map row.
void RenderPass::drawPipeRun(const output::EntycjaTr& e) {
  const Rgb colour = colourOf(e.colour, layerNo_);
  const long double x1 = e.points[0].X, y1 = e.points[0].Y, x2 = e.points[1].X, y2 = e.points[1].Y;
  const bool projectRow = plan_ && row_ > 0;
  if (e.width < 0) {
    // While several profiles are shown on the plan, pipes outside the current one become thin
    // dotted lines and skip the detail levels.
    if (plan_ && (s_.editorOn || s_.withConnections) && !currentSlotDrawn()) {
      setPen(colour, 0, PenStyle::Dotted);
      DrawClippedLine(x1, y1, x2, y2);
      return;
    }
    const long double h = std::fabs(e.width) / 2.0L;
    // (dx, dy) is the offset from the axis to a wall, at right angles to the pipe. A level pipe of
    // width 0.4 at scale 10 and factors of 1 has angle 0 and offset (0, 2), so its walls lie 2 px
    // above and below. Reversing the ends merely swaps the walls, so atan is enough; a vertical
    // pipe is set apart to avoid dividing by zero.
    const long double a = x2 == x1 ? kPi / 2 : std::atan((y2 - y1) / (x2 - x1));
    const long double dx = RoundHalfEven(scale_ * h * std::sin(a) / vp_.DrawingFactorX);
    const long double dy = RoundHalfEven(scale_ * h * std::cos(a) / vp_.DrawingFactorY);
    long double px = 0;
    if (projectRow)
      px = s_.editorOn ? 2
           : s_.detailLevel == kDetailDetailed ? scale_ * std::fabs(e.width) / vp_.DrawingFactorX
                                                : layerWidthPx(layerNo_, vp_.DrawingFactorX);
    else if (!plan_)
      px = layerWidthPx(layerNo_, vp_.DrawingFactorY);
    // If the offset rounds to 0 in both directions the walls would fall on the axis, so the pipe
    // is drawn below as a single line.
    if (s_.detailLevel == kDetailReal && (dx != 0 || dy != 0)) {
      const long double lw = plan_ ? layerWidthPx(layerNo_, vp_.DrawingFactorX) : layerWidthPx(layerNo_, vp_.DrawingFactorY);
      setPen(colour, widthPx(lw), style_);
      const ScreenXY a1 = toScreen(x1, y1), b1 = toScreen(x2, y2);
      const long double sx1 = RoundHalfEven(a1.x), sy1 = RoundHalfEven(a1.y);
      const long double sx2 = RoundHalfEven(b1.x), sy2 = RoundHalfEven(b1.y);
      const int cx[4] = {PixelOf(sx1 - dx), PixelOf(sx2 - dx), PixelOf(sx2 + dx), PixelOf(sx1 + dx)};
      const int cy[4] = {PixelOf(sy1 - dy), PixelOf(sy2 - dy), PixelOf(sy2 + dy), PixelOf(sy1 + dy)};
      for (int i = 0; i < 4; ++i) canvas_.Line(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4]);
      return;
    }
    setPen(colour, widthPx(px), style_);
    DrawClippedLine(x1, y1, x2, y2);
    return;
  }
  long double px = 0;
  if (e.width > 0)
    px = scale_ * e.width / vp_.DrawingFactorX;
  else if (!plan_ || projectRow)
    px = layerWidthPx(layerNo_, 1.0);
  setPen(colour, widthPx(px), style_);
  DrawClippedLine(x1, y1, x2, y2);
}

void RenderPass::drawLine(const output::EntycjaLinia& e, const InsertTransform& t) {
  // A negative colour keeps a line off the print, except on the plan's map row.
  if (e.colour < 0 && printing() && !(plan_ && row_ == 0)) return;
  double x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
  place(t, x1, y1);
  place(t, x2, y2);
  const Rgb colour = colourOf(e.colour, layerNo_);
  if (e.kind == 6) {
    long double px = e.width > 0 ? scale_ * e.width : (!plan_ || row_ > 0) ? layerWidthPx(layerNo_, 1.0) : 0;
    setPen(colour, widthPx(px), style_);
    const ScreenXY a = toScreen(x1, y1), b = toScreen(x2, y2);
    // Corners are held one pixel outside the target, so an edge that lies beyond it stays out of
    // sight and the coordinates stay small.
    const auto clampX = [&](long double v) { return PixelOf(std::clamp<long double>(v, -1, paneWidth_ + 1)); };
    const auto clampY = [&](long double v) { return PixelOf(std::clamp<long double>(v, -1, paneHeight_ + 1)); };
    const int l = clampX(a.x), r = clampX(b.x), top = clampY(a.y), bottom = clampY(b.y);
    // A rectangle less than 2 px wide or high is reduced to one vertical line at its middle x:
    // sides at 10 and 11 give 10.
    if (std::abs(r - l) < 2 || std::abs(bottom - top) < 2) {
      const int mx = (l + r) / 2;
      canvas_.Line(mx, top, mx, bottom);
    } else {
      canvas_.Rectangle(l, top, r, bottom);
    }
    return;
  }
  if (e.colour < 0 && e.width == 0) {
    setPen(colour, 0, PenStyle::Dotted);
  } else {
    long double px = e.width > 0 ? scale_ * e.width : (!plan_ || row_ > 0) ? layerWidthPx(layerNo_, 1.0) : 0;
    setPen(colour, widthPx(px), style_);
  }
  DrawClippedLine(x1, y1, x2, y2);
  if (plan_ && s_.markEnds && !t.active) {
    mark(x1, y1);
    mark(x2, y2);
  }
}

// Draws a cross with arms of 3 px, unless the point is so far outside that no arm would reach the
// target. It sets its own pen, so a caller that draws on afterwards must set its pen again.
void RenderPass::mark(long double x, long double y) {
  const ScreenXY p = toScreen(x, y);
  const int sx = PixelOf(p.x), sy = PixelOf(p.y);
  if (sx < -3 || sy < -3 || sx > paneWidth_ + 3 || sy > paneHeight_ + 3) return;
  canvas_.SetPen(Pen{colourOf(7, layerNo_), 2, PenStyle::Solid});
  canvas_.Line(sx - 3, sy, sx + 3, sy);
  canvas_.Line(sx, sy - 3, sx, sy + 3);
}

void RenderPass::drawPolyline(const output::Entycja2& e, const InsertTransform& t, int, int, int, int) {
  const Rgb colour = colourOf(e.colour, layerNo_);
  const long double px = e.width > 0 ? scale_ * e.width : (!plan_ || row_ > 0) ? layerWidthPx(layerNo_, 1.0) : 0;
  const Pen pen{colour, widthPx(px), style_};
  canvas_.SetPen(pen);
  const std::size_t n = e.vertices.size();
  // Closing adds a segment from the last vertex to the first: 4 vertices give 4 segments closed
  // and 3 open. A closed polyline of 2 vertices is drawn like an open one.
  const std::size_t segments = e.closed == 1 && n > 2 ? n : n - 1;
  const bool markers = s_.editorTableItem == 1 && s_.editorOn;
  // A segment's end is the next one's start: its pixel is rounded once.
  ScreenXY endPixel;
  // n matches no vertex, so the first segment computes its own start. After a skipped segment or
  // an arc the number is not the next start's either, so a stale pixel is never reused.
  std::size_t endPixelOf = n;
  for (std::size_t i = 1; i <= segments; ++i) {
    const auto& from = e.vertices[i - 1];
    const auto& to = e.vertices[i % n];
    double x1 = from.X, y1 = from.Y, x2 = to.X, y2 = to.Y;
    place(t, x1, y1);
    place(t, x2, y2);
    if (clip_) {
      long double bx1 = x1, bx2 = x2, by1 = y1, by2 = y2;
      if (plan_) {
        bx1 = (bx1 - vp_.MapOffsetX) / vp_.DrawingFactorX, bx2 = (bx2 - vp_.MapOffsetX) / vp_.DrawingFactorX;
        by1 = (by1 - vp_.MapOffsetY) / vp_.DrawingFactorY, by2 = (by2 - vp_.MapOffsetY) / vp_.DrawingFactorY;
      }
      if (!rangesOverlap(bx1, bx2, box_.left, box_.right) || !rangesOverlap(by1, by2, box_.bottom, box_.top)) continue;
    }
    const double bulge = output::VertexBulge(from);
    if (bulge != 0 && std::isfinite(bulge)) {
      const long double c = std::hypot(static_cast<long double>(x2) - x1, static_cast<long double>(y2) - y1);
      // With the ends this close together the chord has no usable direction, so no arc can be
      // built on it.
      if (c < 0.0001L) continue;
      const long double phi = std::atan2(static_cast<long double>(y2) - y1, static_cast<long double>(x2) - x1);
      const long double h = c / 2, f = std::fabs(bulge) * h;
      // The bulge is the arc's height over half its chord. From (0, 0) to (4, 0) with bulge 0.5, h
      // is 2, f is 1 and the radius (4 + 1) / 2 = 2.5; theta is then about 1.855, lambda 0.644,
      // and the centre falls at (2, 1.5).
      const long double radius = (h * h + f * f) / (2 * f);
      long double theta = 4 * std::atan(static_cast<long double>(bulge));
      if (bulge > 1) theta = 2 * kPi - theta;
      if (bulge < -1) theta = theta + 2 * kPi;
      const long double lambda = kPi / 2 - std::fabs(theta / 2);
      const long double mu = (bulge >= -1 && bulge < 0) ? phi - lambda : phi + lambda;
      const long double cx = x1 + radius * std::cos(mu), cy = y1 + radius * std::sin(mu);
      const long double a1 = std::atan2(y1 - cy, x1 - cx) / kDegree;
      const long double a2 = std::atan2(y2 - cy, x2 - cx) / kDegree;
      // Polyline arcs are measured in the stored coordinates, so their
      // radius converts like the coordinates do.
      const long double r = scale_ * radius / (plan_ ? vp_.DrawingFactorY : 1.0);
      // drawArc runs counterclockwise from its first angle to its second. A negative bulge turns
      // clockwise, so its ends are swapped to draw the same curve.
      if (bulge >= 0)
        drawArc(cx, cy, r, r, static_cast<double>(a1), static_cast<double>(a2));
      else
        drawArc(cx, cy, r, r, static_cast<double>(a2), static_cast<double>(a1));
      canvas_.SetPen(pen);
    } else {
      const ScreenXY start = endPixelOf == i - 1 ? endPixel : pixelOf(x1, y1);
      endPixel = pixelOf(x2, y2);
      endPixelOf = i % n;
      DrawClippedLine(start, endPixel);
    }
    if (markers && from.Z == 1) {
      const ScreenXY p = toScreen(x1, y1);
      // The square's half side is 5 px above scale 10 and shrinks with the drawing below that:
      // scale 6 gives 3.
      const int half = scale_ > 10 ? 5 : PixelOf(scale_ / 2);
      canvas_.Rectangle(PixelOf(p.x) - half, PixelOf(p.y) - half, PixelOf(p.x) + half, PixelOf(p.y) + half);
    }
  }
  if (plan_ && s_.markEnds && !t.active) {
    for (const auto& v : e.vertices) mark(v.X, v.Y);
    canvas_.SetPen(pen);
  }
}

void RenderPass::drawArcEntity(const output::EntycjaLuk& e, const InsertTransform& t) {
  double cx = e.cx, cy = e.cy;
  place(t, cx, cy);
  long double rx = 0, ry = 0;
  // Mode 0 scales the radius directly, mode 10 converts it like a stored coordinate. In other
  // modes a tenth of the mode is the ratio of the vertical to the horizontal radius: mode 20 with
  // ry 40 gives rx 20.
  if (e.mode == 0) {
    rx = ry = scale_ * e.radius;
  } else if (e.mode == 10) {
    rx = ry = scale_ * e.radius / vp_.DrawingFactorY;
  } else {
    ry = scale_ * e.radius / vp_.DrawingFactorY;
    rx = ry / (e.mode / 10.0L);
  }
  if (t.active) rx *= t.scaleX, ry *= t.scaleY;
  // A mirrored block has a negative scale, which would otherwise make the radius negative.
  rx = std::fabs(rx), ry = std::fabs(ry);
  const Rgb colour = colourOf(e.colour, layerNo_);
  const long double px = (!plan_ || row_ > 0) ? layerWidthPx(layerNo_, 1.0) : 0;
  setPen(colour, widthPx(px), style_);
  const ScreenXY c = toScreen(cx, cy);
  if (e.kind == 12) {
    canvas_.Ellipse(PixelOf(c.x), PixelOf(c.y), 1, 1);
  } else if (e.kind == 4) {
    // A circle whose radii reach three times the target's width and height is left out.
    if (rx >= 3.0L * paneWidth_ && ry >= 3.0L * paneHeight_) return;
    canvas_.Ellipse(PixelOf(c.x), PixelOf(c.y), PixelOf(rx), PixelOf(ry));
    if (plan_ && s_.markEnds && !t.active) mark(cx, cy);
  } else {
    const double rot = t.active ? t.rotation : 0;
    // The entity's angles are in radians, the block's rotation and drawArc's angles in degrees, so
    // they are converted before they are added.
    const double a1 = e.startAngle / static_cast<double>(kDegree) + rot;
    const double a2 = e.endAngle / static_cast<double>(kDegree) + rot;
    // drawArc works in screen pixels: the centre converts like a point.
    drawArc(cx, cy, rx, ry, a1, a2);
    if (plan_ && s_.markEnds && !t.active) {
      const Pen keep{colour, widthPx(px), style_};
      mark(cx + std::cos(e.startAngle) * e.radius, cy + std::sin(e.startAngle) * e.radius);
      mark(cx + std::cos(e.endAngle) * e.radius, cy + std::sin(e.endAngle) * e.radius);
      canvas_.SetPen(keep);
    }
  }
}

// Takes the centre in stored coordinates but the radii in pixels, so callers must scale the radii
// first. The sines are subtracted because screen y runs downward.
void RenderPass::drawArc(long double cx, long double cy, long double rx, long double ry, double startDeg, double endDeg) {
  const ScreenXY c = toScreen(cx, cy);
  const long double a1 = startDeg * kDegree, a2 = endDeg * kDegree;
  const long double sx = c.x + rx * std::cos(a1), sy = c.y - ry * std::sin(a1);
  const long double ex = c.x + rx * std::cos(a2), ey = c.y - ry * std::sin(a2);
  if (std::max(sx, ex) < 0 || std::min(sx, ex) > paneWidth_ || std::max(sy, ey) < 0 || std::min(sy, ey) > paneHeight_)
    return;
  if (std::hypot(ex - sx, ey - sy) <= 1) return;
  // The sweep is brought above 0 and up to 360, so an arc may pass through angle 0: from 350 to 10
  // the difference is -340 and the sweep 20.
  double sweep = std::fmod(endDeg - startDeg, 360.0);
  if (sweep <= 0) sweep += 360.0;
  canvas_.Arc(PixelOf(c.x), PixelOf(c.y), PixelOf(rx), PixelOf(ry), startDeg, sweep);
  // The ends get small squares once a hundredth of a unit is more than a pixel: at scale 200 and
  // factor 1 their half side is 2 px.
  const long double end = scale_ * 0.01L / vp_.DrawingFactorX;
  if (end > 1) {
    const int h = PixelOf(end);
    canvas_.Rectangle(PixelOf(sx) - h, PixelOf(sy) - h, PixelOf(sx) + h, PixelOf(sy) + h);
    canvas_.Rectangle(PixelOf(ex) - h, PixelOf(ey) - h, PixelOf(ex) + h, PixelOf(ey) + h);
  }
}

// For a label, height and second are not text sizes but the lengths of a stroke ahead of and
// behind the point. At x 0 without rotation, 5 ahead and 2 behind draw a line from -2 to 5 and set
// the text at 6, which is 1.2 times the length ahead.
void RenderPass::drawLabel(const output::Entycja5& e, const InsertTransform& t) {
  double x = e.x1, y = e.y1;
  place(t, x, y);
  const long double a = (e.rotation + (t.active ? t.rotation : 0)) * kDegree;
  const long double ahead = e.height, behind = e.second;
  const long double dx = std::cos(a), dy = std::sin(a);
  setPen(colourOf(e.colour, layerNo_), widthPx((!plan_ || row_ > 0) ? layerWidthPx(layerNo_, 1.0) : 0), style_);
  DrawClippedLine(x - behind * dx, y - behind * dy, x + ahead * dx, y + ahead * dy);
  output::Entycja5 text = e;
  text.kind = 7;
  text.height = 0;  // the style's height and width factor
  text.second = 0;
  text.x1 = x + 1.2L * ahead * dx;
  text.y1 = y + 1.2L * ahead * dy;
  text.x2 = text.x1, text.y2 = text.y1;
  text.rotation = static_cast<float>(e.rotation + (t.active ? t.rotation : 0));
  if (plan_ && row_ > 0 && e.justification == 2) text.rotation -= 180.0f;
  // The copy already holds the placed point and the full rotation, so it is passed with an
  // inactive transform; the block's would move and turn it a second time.
  DrawText(text, InsertTransform{});
}

void RenderView(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
                const RenderSettings& settings) {
  RenderPass(store, vp, pane, canvas, settings).RenderView();
}

void DrawFrameAndGrid(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
                      const RenderSettings& settings) {
  RenderPass(store, vp, pane, canvas, settings).DrawFrameAndGrid();
}

// Each call builds its own RenderPass, so no drawing state passes between the panes. The frame and
// grid follow the views and so lie on top of them. The split pane needs both a canvas and
// SplitShown.
void RenderPanes(const output::PreviewStore& store, const Viewport& vp, const RenderSettings& settings,
                 RenderCanvas& main, RenderCanvas* split) {
  RenderView(store, vp, Pane::Main, main, settings);
  if (split && vp.SplitShown) RenderView(store, vp, Pane::Split, *split, settings);
  DrawFrameAndGrid(store, vp, Pane::Main, main, settings);
  if (split && vp.SplitShown) DrawFrameAndGrid(store, vp, Pane::Split, *split, settings);
}

}  // namespace views
