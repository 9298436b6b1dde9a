/*
 * Draws leader notes and dimensions in two stages: the lines on the leader layer, then up to two
 * text blocks, upper and lower, on the record's own layer. Both kinds of record build their blocks
 * from a common template and pass them to DrawMultilineText, which splits the text and emits it
 * line by line. That function sets no layer itself, so its caller must have chosen one. The
 * project's N4 bits decide whether a pair of lines is drawn whole or reduced to one.
 */
#include "generators/annotation_texts.h"

#include <cmath>

#include "generators/multiline_split.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr std::int32_t kLeaderLayer = 28;
constexpr std::int32_t kJoinUpperLines = 4;  // project Wersja: both upper lines as one text
constexpr std::int32_t kJoinLowerLines = 8;

// Without an open, non-empty project table no bit is set, so the line pairs stay unjoined.
std::int32_t descriptionBits(const ProfileContext& ctx) {
  if (!ctx.cursors.ProjektyPom.isOpen() || ctx.cursors.ProjektyPom.isEmpty()) return 0;
  return static_cast<std::int32_t>(ctx.cursors.ProjektyPom.field("N4").asInteger());
}

// The two lines of a note's text: joined into one two-line text with the
// project's bit, else the first line, or the second when the first is empty.
std::string joinedLines(const std::string& first, const std::string& second, bool join) {
  if (join) return first + "|" + second;
  return first.empty() ? second : first;
}

void line(const ProfileContext& ctx, double x1, double y1, double x2, double y2) { ctx.Line(x1, y1, x2, y2, 0.0, 0); }

}  // namespace

void DrawMultilineText(const ProfileContext& ctx, TextBlock b) {
  const MultilineSlots slots = SplitMultilineText(b.text);
  // When the lines advance upwards or to the left, the last one goes first, so that reading order
  // is kept. "A|B" with a positive stepY puts B at the anchor and A above it.
  const bool reversed = slots.hadSeparator && (b.stepX < 0 || b.stepY > 0);
  for (int i = 0; i < kMultilineSlots; ++i) {
    const std::string& text = slots.lines[static_cast<std::size_t>(reversed ? kMultilineSlots - 1 - i : i)];
    // Skipped before the anchors move, so an empty line leaves no gap.
    if (text.empty()) continue;
    if (b.kind == output::kJustifyFitted) {
      const double span = std::fabs(b.rightX - b.leftX);
      const double natural = static_cast<double>(text::win1250Length(text)) * b.height * b.widthFactor;
      // Centres a text that is narrower than its space: a span of 50 and a natural width of 30
      // give an inset of 10 at each end. A longer text gets nearly the whole span.
      const double inset = span > natural ? (span - natural) / 2 : 0.1;
      ctx.view.EmitFittedText(ctx.target, ctx.drawingIndex, ctx.profileIndex, 1, text, b.leftX + inset, b.leftY,
                              b.rightX - inset, b.rightY, b.height, b.style);
    } else {
      // Centred text uses the left anchor, so callers that centre set both anchors to the same
      // point.
      const bool right = b.kind == output::kJustifyRight;
      ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, true, text, right ? b.rightX : b.leftX,
                        right ? b.rightY : b.leftY, b.height, 0, b.rotation, b.kind, b.style);
    }
    // The block is a by-value copy, so moving its anchors does not reach the caller.
    b.leftX += b.stepX;
    b.rightX += b.stepX;
    b.leftY += 0.8 * b.stepY;
    b.rightY += 0.8 * b.stepY;
  }
}

void DrawReferenceNote(const ProfileContext& ctx, ReferenceNoteRecord n) {
  const double h = n.height;
  const double y0 = ctx.ElevationToY(n.elevation);
  const int dir = n.shelf >= 0 ? 1 : -1;
  const std::int32_t justification = dir > 0 ? output::kJustifyLeft : output::kJustifyRight;
  const bool vertical = n.orientation == "PIONOWY";
  const std::int32_t rotation = vertical ? 90 : 0;
  // Texts start 2 units along the shelf and stand clear of it by 0.5 plus a quarter of the height,
  // which is 1 for a height of 2. The vertical form swaps the axes and puts the upper text on the
  // left.
  const double ox = vertical ? -0.5 - 0.25 * h : 2.0 * dir;
  const double oy = vertical ? 2.0 * dir : 0.25 * h + 0.5;
  const double shelfX = vertical ? 0.0 : n.shelf;
  const double shelfY = vertical ? n.shelf : 0.0;

  ctx.SetLayer(kLeaderLayer);
  const double ex = n.x + n.leaderDX;
  const double ey = y0 + n.leaderDY;
  if (n.kind != "TEKST") {
    line(ctx, n.x, y0, ex, ey);
    const bool anyText = !n.upper1.empty() || !n.upper2.empty() || !n.lower1.empty() || !n.lower2.empty();
    // The shelf is drawn from the leader's end, and its sign gives the side.
    if (anyText || n.subkind == "ODNOSNIK") line(ctx, ex, ey, ex + shelfX, ey + shelfY);
  }
  ctx.SetLayer(n.layer);

  const std::int32_t bits = descriptionBits(ctx);
  TextBlock t;
  t.kind = justification;
  t.rotation = rotation;
  t.widthFactor = n.widthFactor;
  t.height = h;
  t.style = n.style;
  t.layer = n.layer;
  if (!n.upper1.empty() || !n.upper2.empty()) {
    TextBlock up = t;
    up.leftX = up.rightX = ex + ox;
    up.leftY = up.rightY = ey + oy;
    up.stepX = vertical ? -2 * h : 0.0;
    up.stepY = vertical ? 0.0 : 2 * h;
    up.text = joinedLines(n.upper1, n.upper2, (bits & kJoinUpperLines) != 0);
    DrawMultilineText(ctx, up);
  }
  if (!n.lower1.empty() || !n.lower2.empty()) {
    TextBlock low = t;
    // The lower block starts two heights across the shelf from the upper one: with a height of 2
    // the upper anchor is at +1 and the lower at -3.
    low.leftX = low.rightX = ex + ox + (vertical ? 2 * h : 0.0);
    low.leftY = low.rightY = ey + oy + (vertical ? 0.0 : -2 * h);
    low.stepX = vertical ? 2 * h : 0.0;
    low.stepY = vertical ? 0.0 : -2 * h;
    low.text = joinedLines(n.lower1, n.lower2, (bits & kJoinLowerLines) != 0);
    DrawMultilineText(ctx, low);
  }
}

void DrawDimension(const ProfileContext& ctx, DimensionRecord m) {
  const double h = m.height;
  const double y0 = ctx.ElevationToY(m.elevation);
  const int dir = ctx.state.profileDirection;
  const bool vertical = m.orientation == "PIONOWY";
  const double x = m.x;

  ctx.SetLayer(kLeaderLayer);
  double cx = 0, cy = 0;  // centre of the texts
  if (!vertical) {
    // Only the length follows the profile direction: x = 100, c = 2, d = 10 and direction -1 draw
    // the line from 102 to 92.
    const double d = m.d * dir;
    line(ctx, x + m.c, y0, x + m.c + d, y0);
    line(ctx, x, y0 - m.b, x + m.c, y0);
    line(ctx, x + d, y0 - m.a, x + d + m.c, y0);
    // The ticks are diagonals one unit wide and high, centred on the two ends.
    line(ctx, x + m.c - 0.5, y0 - 0.5, x + m.c + 0.5, y0 + 0.5);
    line(ctx, x + d + m.c - 0.5, y0 - 0.5, x + d + m.c + 0.5, y0 + 0.5);
    cx = x + m.c + d / 2;
    cy = y0 + 0.25 * h + 0.5;
  } else {
    // Here the direction mirrors c instead, which decides on which side of the line the feet lie.
    const double c = m.c * dir;
    line(ctx, x, y0 + m.b, x, y0 + m.d + m.a);
    line(ctx, x - c, y0, x, y0 + m.b);
    line(ctx, x - c, y0 + m.d, x, y0 + m.d + m.a);
    // Each tick crosses its own end of the dimension line.
    line(ctx, x - 0.5, y0 + m.b + 0.5, x + 0.5, y0 + m.b - 0.5);
    line(ctx, x - 0.5, y0 + m.d + m.a + 0.5, x + 0.5, y0 + m.d + m.a - 0.5);
    cx = x - 0.5 - 0.25 * h;
    cy = y0 + m.b + m.d / 2;
  }
  ctx.SetLayer(m.layer);

  const std::int32_t bits = descriptionBits(ctx);
  TextBlock t;
  t.kind = output::kJustifyCentre;
  t.rotation = vertical ? 90 : 0;
  t.widthFactor = m.widthFactor;
  t.height = h;
  t.style = m.style;
  t.layer = m.layer;
  if (!m.upper1.empty() || !m.upper2.empty()) {
    TextBlock up = t;
    up.leftX = up.rightX = cx;
    up.leftY = up.rightY = cy;
    up.stepX = vertical ? -2 * h : 0.0;
    up.stepY = vertical ? 0.0 : 2 * h;
    up.text = joinedLines(m.upper1, m.upper2, (bits & kJoinUpperLines) != 0);
    DrawMultilineText(ctx, up);
  }
  if (!m.lower1.empty() || !m.lower2.empty()) {
    TextBlock low = t;
    // Same spacing as in a reference note: two heights from the upper anchor, with further lines
    // leading away from it.
    low.leftX = low.rightX = cx + (vertical ? 2 * h : 0.0);
    low.leftY = low.rightY = cy + (vertical ? 0.0 : -2 * h);
    low.stepX = vertical ? 2 * h : 0.0;
    low.stepY = vertical ? 0.0 : -2 * h;
    low.text = joinedLines(m.lower1, m.lower2, (bits & kJoinLowerLines) != 0);
    DrawMultilineText(ctx, low);
  }
}

}  // namespace generators
