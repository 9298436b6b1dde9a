/*
 * Walks the work profile's object records, reads the "elem" records into plain values and draws
 * those in range with their labels and table values. For an element the comparison level is
 * settled first, then the text orientation, the route segment under it, the label's anchor and
 * width, and finally the shape by type. The order matters because the elevation transform reads
 * the comparison level from the shared profile state. The walk also moves the object and route
 * cursors.
 */
#include "generators/profile_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "database/number_text.h"
#include "database/option_bits.h"
#include "generators/annotation_texts.h"
#include "generators/ground_helpers.h"
#include "generators/pipe_side_view.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr int kPipeLayer = 11;      // "Rury ochronne"
constexpr int kBandLayer = 12;      // "Podsypki, obsypki"
constexpr int kNoteLayer = 26;      // "Odnośniki, Teksty"
constexpr int kDimensionLayer = 27;  // "Wymiary"
constexpr database::OptionBit kVerticalNotes = database::option::RG2201;  // RG2201 "Odnośniki" = "Pionowe"
constexpr database::OptionBit kVerticalTexts = database::option::RG2202;  // RG2202 "Teksty" = "Pionowe"

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Characters of a label line up to its first "|".
double lineLength(const std::string& line) {
  return static_cast<double>(text::win1250Length(std::string_view(line).substr(0, line.find('|'))));
}

struct Element {
  double s = 0, shift = 0, z = 0, length = 0, dx = 0, dy = 0, size = 0, insertHeight = 0, terrain = 0;
  std::string type, variant, heightText, show, rc3;
  std::array<std::string, 4> lines;
};

Element readElement(db::Dataset& o, std::int32_t wersja) {
  auto num = [&](int n) { return o.field("N" + std::to_string(n)).asFloat(); };
  auto text = [&](int n) { return o.field("N" + std::to_string(n)).asString(); };
  Element e;
  e.s = num(8);
  e.shift = num(43);
  e.z = num(78);
  e.length = num(81);
  e.dx = num(76) * 10;
  e.dy = num(77) * 10;
  e.type = text(83);
  e.variant = text(84);
  e.heightText = text(34);
  e.size = num(85);
  e.insertHeight = num(86);
  e.show = text::upperWin1250(text(35));
  e.rc3 = text(29);
  e.terrain = num(18);
  // Bit 0 of wersja switches from N88 and N89 to the four fields N90 to N93, bit 1 picks which
  // pair comes first, and bits 2 and 3 admit the third and fourth line. For example 7 gives N92,
  // N93, N90 and an empty line.
  if ((wersja & 0x1) == 0) {
    e.lines = {text(88), text(89), "", ""};
  } else {
    const bool opis = (wersja & 0x2) != 0;
    e.lines[0] = opis ? text(92) : text(90);
    e.lines[1] = opis ? text(93) : text(91);
    if (wersja & 0x4) e.lines[2] = opis ? text(90) : text(92);
    if (wersja & 0x8) e.lines[3] = opis ? text(91) : text(93);
  }
  return e;
}

// These types hang below their reference elevation; OBSYPKA is left out because it is drawn
// upwards from it.
bool isBand(const std::string& t) { return t == "PODSYPKA" || t == "FUNDAMENT" || t == "BLOK" || t == "TLUCZEN"; }

}  // namespace

void DrawProfileElements(const ProfileContext& ctx, double& top) {
  ProfileDrawingState& s = ctx.state;
  database::TDP& dp = ctx.cursors;
  const auto& config = ctx.config();
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = s.profileDirection;
  const auto wersja = static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
  const int terrainCount = dp.TerenSpr.recordCount();
  // The level may have been stepped by an earlier walk, and the loop sets it again only for
  // profiles with level changes.
  s.comparisonLevel = s.initialComparisonLevel;
  s.levelJump = 0;
  db::Dataset& objects = dp.ObiektyPom;
  // The scan needs the unfiltered records and picks its own by N9; the filter is not put back
  // afterwards.
  if (objects.filtered()) objects.setFiltered(false);

  for (objects.first(); !objects.eof(); objects.next()) {
    if (objects.field("N9").asString() != "elem") continue;
    const Element e = readElement(objects, wersja);
    // Only the start chainage is tested: an element starting before the range is skipped even if
    // it reaches into it, and one starting inside keeps its full length.
    if ((s.rangeStartSet && e.s < s.startChainage) || (s.rangeEndSet && e.s > s.endChainage)) continue;
    // This has to come before any ElevationToY call for the element, since the result depends on
    // the level in force.
    if (s.hasLevelChanges) s.comparisonLevel = ComparisonLevelAt(ctx, e.s);

    // AROT is drawn as a circle and has no length. For the others zero becomes 0.0001, which stays
    // below the 0.0002 limit used further down, so the label width is then taken from the text.
    double L = e.length;
    if (e.variant == "AROT")
      L = 0;
    else if (L == 0)
      L = 0.0001;

    const std::string prefix = text::upperWin1250(std::string_view(e.type).substr(0, 3));
    const std::string kind = prefix == "TEK" ? "TEKST" : prefix == "WYM" ? "WYMIAR" : "ODNOSNIK";
    const int styleNo = kind == "TEKST" ? 26 : kind == "WYMIAR" ? 27 : 25;
    const std::string variantUpper = text::upperWin1250(e.variant);
    std::string orientation;
    // The element's own variant or a leading "|" wins over the project's options. Dimensions
    // follow the same option as notes; only texts have their own.
    if (startsWith(variantUpper, "PIO") || startsWith(e.rc3, "|"))
      orientation = "PIONOWY";
    else if (startsWith(variantUpper, "POZ"))
      orientation = "POZIOMY";
    else
      orientation = database::IsOptionSet(config.optionFlags, kind == "TEKST" ? kVerticalTexts : kVerticalNotes)
                        ? "PIONOWY"
                        : "POZIOMY";
    const bool vertical = orientation == "PIONOWY";
    const auto& style = config.textStyleTable[static_cast<std::size_t>(styleNo)];
    double h = style.height;
    const double w = style.widthFactor;

    // The segment the element lies on.
    dp.SeekRoutePointAfter(database::Round(e.s * 100));
    db::Dataset& seg = dp.TrasaSpr;
    double slope = 0, bedding = 0, carried = 0, carriedOuter = 0;
    // With no route record found, the slope and sizes stay 0 and the element is drawn level.
    if (!seg.eof()) {
      // Protective pipes on KERAMO segments are dropped whole: no label, no table values, no
      // effect on top.
      if (e.type == "RURA" && text::upperWin1250(seg.field("N66").asString()) == "KERAMO") {
        if (ctx.view.hints != nullptr)
          ctx.view.hints->ShowStatusHint(database::HintKind::Tip,
                                         "Rury ochronne na kanałach kamionkowych są pomijane.");
        continue;
      }
      slope = seg.field("N21").asFloat();
      // Only a missing N23 falls back to the profile or project value; a stored 0 is kept.
      bedding = seg.field("N23").isNull() ? dp.ProfileOrProjectValue(23) : seg.field("N23").asFloat();
      carried = seg.field("N103").asFloat();
      carriedOuter = seg.field("N99").asFloat();
    }

    const double x0 = ctx.ChainageToX(e.s);
    const double x1 = x0 + dir * L / fx;
    const double z = e.z, z1 = z + L * slope;
    const double d = e.size;
    // Brings the level to the carried pipe's axis: for invert levels (invertFactor 0) a size of
    // 0.4 adds 0.2, for axis levels (0.5) it adds nothing.
    const double axis = dp.InvertLevelAt(e.s) + (0.5 - s.invertFactor) * carried;
    top = std::max(top, ctx.ElevationToY(z));

    // The label's anchor and length.
    double xl = x0 + e.shift / fx, zl = z, W = 0;
    const bool pipe = e.type == "RURA" || e.type == "SACZEK";
    if (pipe || isBand(e.type) || e.type == "OBSYPKA") {
      // Pipe labels attach to the outer edge at mid-length, bands at half their thickness. A RURA
      // label takes the upper edge only when its leader goes up.
      const bool above = (e.type == "RURA" && e.dy > 0) || e.type == "SACZEK" || e.type == "OBSYPKA";
      zl = (above ? z + d / 2 : z - d / 2) + (L / 2 + e.shift) * slope;
      xl = x0 + dir * L / fx / 2 + e.shift / fx;
    } else if (e.type != "WEKTOR") {
      // The length serves directly as the label's shelf in drawing units; only dimensions are
      // converted by scale below.
      W = L;
      if (!e.heightText.empty() && d > 0) h = d;
    }
    const double dimensionLength = vertical ? L / fy : L / fx;
    if (W < 0.0002) {
      if (kind == "WYMIAR" && L > 0.0002) {
        W = dimensionLength;
      } else {
        // Estimates the width from the longer of the first two lines: 10 characters at height 2
        // and width factor 1 give 16. Lines three and four do not count.
        W = std::max(lineLength(e.lines[0]), lineLength(e.lines[1])) * h * w * 0.8;
        // A negative shelf runs to the same side as a leader that goes left, or down for vertical
        // notes.
        if (kind == "ODNOSNIK" && ((e.dx < 0 && !vertical) || (e.dy < 0 && vertical))) W = -W;
      }
    } else if (kind == "WYMIAR") {
      W = dimensionLength;
    }

    const bool anyLine =
        std::any_of(e.lines.begin(), e.lines.end(), [](const std::string& l) { return !l.empty(); });
    // An ODNOSNIK is drawn even without text, so its leader still appears.
    if (anyLine || e.type == "ODNOSNIK") {
      if (kind == "WYMIAR") {
        DimensionRecord dim;
        dim.a = dim.b = e.dy;
        dim.c = e.dx;
        dim.d = W;
        dim.elevation = zl;
        dim.x = xl;
        dim.widthFactor = w;
        dim.height = h;
        dim.style = styleNo;
        dim.layer = kDimensionLayer;
        dim.upper1 = e.lines[0];
        dim.upper2 = e.lines[2];
        dim.lower1 = e.lines[1];
        dim.lower2 = e.lines[3];
        dim.orientation = orientation;
        dim.kind = kind;
        DrawDimension(ctx, dim);
      } else {
        ReferenceNoteRecord note;
        note.leaderDY = e.dy;
        note.leaderDX = e.dx;
        note.shelf = W;
        note.elevation = zl;
        note.x = xl;
        note.widthFactor = w;
        note.height = h;
        note.style = styleNo;
        note.layer = kNoteLayer;
        note.upper1 = e.lines[0];
        note.upper2 = e.lines[2];
        note.lower1 = e.lines[1];
        note.lower2 = e.lines[3];
        note.orientation = orientation;
        note.kind = kind;
        note.subkind = e.type;
        DrawReferenceNote(ctx, note);
      }
    }

    if (e.show != "NIE")
      DrawPointTableValues(ctx, pipe ? 32 : -32, e.show, x0, carried, carriedOuter, bedding, objects, true);

    // Without a positive size only the label, the table values and a WEKTOR are drawn.
    if (d > 0) {
      if (e.variant == "AROT") {
        ctx.SetLayer(kPipeLayer);
        DrawCrossingCircle(ctx, kPipeLayer, x0, ctx.ElevationToY(z), d / 2, d / 2, 0.0, fx);
      } else if (pipe) {
        ctx.SetLayer(kPipeLayer);
        DrawPipePiece(ctx, -1, x0, ctx.ElevationToY(z), x1, ctx.ElevationToY(z1), ctx.ElevationToY(z1), d, d / 20,
                      static_cast<std::int8_t>(e.type == "RURA" ? 2 : -2));
        // Set again so that the lines below do not depend on the layer the pipe helper left
        // current.
        ctx.SetLayer(kPipeLayer);
        if (e.type == "SACZEK" || (e.type == "RURA" && e.variant == "RURA-S")) {
          // The vertical line rises from the crown at the higher end to the terrain. The far end
          // needs a terrain lookup, while the near end uses the level stored in the record; equal
          // ends take the near one.
          if (z < z1)
            ctx.Line(x1, ctx.ElevationToY(z1 + d / 2), x1,
                     ctx.ElevationToY(dp.TerrainLevelAt(terrainCount, "TP", e.s + L)), 1.0);
          else
            ctx.Line(x0, ctx.ElevationToY(z + d / 2), x0, ctx.ElevationToY(e.terrain), 1.0);
        }
        if (e.type == "RURA" && e.variant == "RURA-W") {
          // The arrow goes to the lower end, at the pipe's bottom edge; with equal ends it stays
          // at the start.
          if (z > z1)
            DrawDirectionArrow(ctx, 1, x1, ctx.ElevationToY(z1 - d / 2), 2.0, 180, 0.1);
          else
            DrawDirectionArrow(ctx, 1, x0, ctx.ElevationToY(z - d / 2), 2.0, 180, 0.1);
        }
        if (ctx.view.detailLevel >= 2) {
          ctx.SetLayer(kPipeLayer);
          // The carried pipe's axis is extended with the slope of the segment at the element's
          // start. End lines then close the gap to the outer pipe, above for both types and below
          // for RURA only.
          const double a1 = axis + L * slope;
          ctx.Line(x0, ctx.ElevationToY(z + d / 2), x0, ctx.ElevationToY(axis + carriedOuter / 2));
          ctx.Line(x1, ctx.ElevationToY(z1 + d / 2), x1, ctx.ElevationToY(a1 + carriedOuter / 2));
          if (e.type == "RURA") {
            ctx.Line(x0, ctx.ElevationToY(z - d / 2), x0, ctx.ElevationToY(axis - carriedOuter / 2));
            ctx.Line(x1, ctx.ElevationToY(z1 - d / 2), x1, ctx.ElevationToY(a1 - carriedOuter / 2));
          }
        }
      } else if (isBand(e.type) || e.type == "OBSYPKA") {
        ctx.SetLayer(kBandLayer);
        // The sign sets the direction: positive builds OBSYPKA up from z, negative hangs the other
        // bands below it.
        const double thickness = (e.type == "OBSYPKA" ? 1 : -1) * d / fy;
        ctx.view.EmitRectangle(ctx.target, ctx.drawingIndex, ctx.profileIndex, 0, 0, x0, ctx.ElevationToY(z), x1,
                               ctx.ElevationToY(z1), thickness);
      } else if (e.type == "PLIK") {
        ctx.view.InsertSymbol(ctx.target, ctx.drawingIndex, ctx.profileIndex, 3, e.variant, x0, ctx.ElevationToY(z),
                              std::fabs(d), std::fabs(e.insertHeight));
      }
    }
    // Kept outside the size test, so a vector with size 0 is still drawn.
    if (e.type == "WEKTOR") DrawVerticalMarker(ctx, 1, x0, ctx.ElevationToY(z), dir * L, d, orientation);
  }
}

}  // namespace generators
