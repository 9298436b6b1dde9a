// The existing and the design ground lines of a profile: both follow the
// route records point by point, bend around the roads and terrain features
// that cross the profile and step where the comparison level changes; the
// existing line also writes the table values and callouts of the terrain
// points, the design line is drawn only where it differs from the existing.

#include <cmath>
#include <string>
#include <vector>

#include "database/level_entry.h"
#include "generators/cursor_scope.h"
#include "generators/ground_helpers.h"
#include "generators/profile_options.h"
#include "generators/profile_routines.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using output::PolyVertex;

enum class Ground { Existing, Design };

PolyVertex vertex(double x, double y) {
  PolyVertex v{};
  output::SetPolyVertex(v, x, y, 0);
  return v;
}

// One pass over the route records for one ground line. For each record in range, visitRecord first
// inserts the features met since the previous record, then the record's own point, then the table
// values and callouts of the existing line. Vertices gather in points_, and lastX_ and lastY_ hold
// the furthest place reached, against which later points are accepted or left out.
class GroundLine {
 public:
  GroundLine(const ProfileContext& ctx, Ground which)
      : ctx_(ctx),
        s_(ctx.state),
        t_(ctx.cursors.TerenSpr),
        which_(which),
        layer_(which == Ground::Existing ? 2 : 1),
        lineKind_(which == Ground::Existing ? "TI" : "TP"),
        otherKind_(which == Ground::Existing ? "TP" : "TI"),
        dir_(ctx.state.profileDirection) {}

  void draw() {
    // Starting from the edge where the drawing begins lets the crowding test measure the first
    // value in the right direction.
    s_.lastTableValueX = dir_ == 1 ? 0.0 : s_.profileEndX;
    s_.comparisonLevel = s_.initialComparisonLevel;
    previousLevel_ = s_.comparisonLevel;

    // The cursors this walk moves are put back as they were, also when the
    // drawing fails half way.
    db::Dataset& features = ctx_.cursors.OpisyPom;
    // The scopes must be created before the filter is set below, otherwise they would save the new
    // filter as the one to restore. TrasaSpr is included because the table values seek in it.
    const CursorScope featureScope(features, CursorScope::Keep::FilterAndPosition);
    const CursorScope routeScope(t_, CursorScope::Keep::FilterAndPosition);
    const CursorScope nodeScope(ctx_.cursors.TrasaSpr, CursorScope::Keep::FilterAndPosition);
    features.setFilter(std::string(kGroundFeatureFilter));
    features.setFiltered(true);
    const int featureCount = features.recordCount();

    t_.first();
    if (t_.eof()) return;
    // Seeding the previous values from the first record makes that record compare with itself.
    previousRti_ = t_.field("N17").asFloat();
    previousRtp_ = t_.field("N18").asFloat();
    previousX_ = s_.profileStartX;
    previousY_ = ctx_.ElevationToY(ownElevation(previousRti_, previousRtp_));
    startEdgeX_ = dir_ == 1 ? s_.profileStartX : s_.profileEndX;
    lastX_ = startEdgeX_;
    lastY_ = previousY_;

    while (!t_.eof()) {
      visitRecord(featureCount);
      t_.next();
    }
    // Earlier stretches of the design line were drawn where they ended; this draws the last one,
    // or the whole existing line.
    if (which_ == Ground::Existing || !points_.empty()) DrawGroundPolyline(ctx_, layer_, points_);
  }

 private:
  double ownElevation(double rti, double rtp) const { return which_ == Ground::Existing ? rti : rtp; }
  // Multiplying by the direction turns the comparison round: with dir_ = -1, X 40 counts as beyond
  // X 50. Equal values count as reached.
  bool atOrBeyond(double x, double x0) const { return dir_ * x >= dir_ * x0; }
  bool preview() const { return ctx_.target == output::kPreviewTarget; }
  void append(double x, double y) { points_.push_back(vertex(x, y)); }
  void previewLine(double x1, double y1, double x2, double y2) {
    ctx_.SetLayer(layer_);
    ctx_.Line(x1, y1, x2, y2, 0.0, -8);
  }

  void visitRecord(int featureCount) {
    double mb = t_.field("N8").asFloat();
    const double x = ctx_.ChainageToX(mb);
    if (s_.hasLevelChanges) {
      // Moves TerenSpr to the last record at this chainage; the walk goes on
      // from there, so records sharing a chainage are visited once.
      s_.comparisonLevel = ComparisonLevelAt(ctx_, mb);
      // The jump is the new level minus the old one: from 100 to 95 it is -5.
      s_.levelJump = s_.comparisonLevel - previousLevel_;
      previousLevel_ = s_.comparisonLevel;
      mb = t_.field("N8").asFloat();
    } else {
      s_.levelJump = 0;
    }
    const double rti = t_.field("N17").asFloat();
    const double rtp = t_.field("N18").asFloat();
    const bool designEntered = !t_.field("N53").isNull();
    // The previous record counts too, so the point where the grounds meet again still belongs to
    // the line and closes it. The design line uses a tolerance, while the existing line also
    // counts an entered design level that equals the ground.
    const bool differs = which_ == Ground::Existing
                             ? designEntered || rtp != rti || previousRtp_ != previousRti_
                             : std::abs(rtp - rti) > 0.0001 || std::abs(previousRtp_ - previousRti_) > 0.0001;
    const bool outside = (s_.rangeStartSet && mb < s_.startChainage) || (s_.rangeEndSet && mb > s_.endChainage);
    if (!outside) {
      // Features go in before the record's own point because they lie between the previous record
      // and this one.
      const bool inserted = featureCount > 0 && (atOrBeyond(x, startEdgeX_) || atOrBeyond(x, lastX_)) &&
                            insertFeatures(differs, mb);
      ownPoint(x, rti, rtp, differs, inserted);
      if (which_ == Ground::Existing) {
        const std::string id = t_.field("N9").asString();
        if (id != "PZ" && id != "PW") terrainPointExtras(x, rti, rtp);
      }
      // Only records in range are counted, so counter_ == 1 marks the first one drawn.
      ++counter_;
    }
    // Records outside the range update these as well, so the first one in range is compared with
    // its real predecessor.
    previousMb_ = mb;
    previousRti_ = rti;
    previousRtp_ = rtp;
    previousX_ = x;
    previousY_ = ctx_.ElevationToY(ownElevation(rti, rtp));
  }

  // Inserts the outlines of the features of this line between the previous
  // record and this one; true when any was inserted.
  bool insertFeatures(bool differs, double mb) {
    db::Dataset& f = ctx_.cursors.OpisyPom;
    // The search restarts for each record; the previous and current chainages decide which
    // features are new. Features of the other line are stepped over, while "EXIT" or an empty
    // answer ends the loop.
    f.first();
    bool inserted = false;
    for (;;) {
      const std::string kind = SelectGroundFeature(ctx_, differs, previousMb_, mb);
      if (kind == lineKind_) {
        insertFeature(mb);
        inserted = true;
      } else if (kind != otherKind_) {
        break;
      }
      f.next();
    }
    // No further feature can replace the held road edge now, so it must go in before the record's
    // own point.
    if (held_) {
      append(heldX_, heldY_);
      lastX_ = heldX_;
      lastY_ = heldY_;
      held_ = false;
    }
    return inserted;
  }

  void insertFeature(double mb) {
    db::Dataset& f = ctx_.cursors.OpisyPom;
    const bool road = f.field("N9").asString() == "droga";
    const double width = f.field("N85").asFloat();
    const double centre = f.field("N8").asFloat();
    // The outline is a trapezoid whose outer edges match the reach used by SelectGroundFeature. A
    // road 8 m wide has its edges 6 m and its flat part 4 m from the centre; a terrain feature of
    // that width has 4 m and 2 m.
    const double outer = (road ? 0.75 : 0.5) * width;
    const double inner = (road ? 0.5 : 0.25) * width;
    const double middle = f.field("N78").asFloat();
    const double startEdge = f.field("N79").asFloat();
    const double endEdge = f.field("N80").asFloat();
    // The first edge met in the drawing direction lies at the feature's
    // lower chainage in both directions, so the whole outline goes in.
    if (counter_ == 1) lastX_ = ctx_.ChainageToX(centre - outer);
    // A design stretch that opens with a feature starts from the last place reached, so it joins
    // the ground it leaves.
    if (which_ == Ground::Design && points_.empty() && mb > 0) append(lastX_, lastY_);
    const double jump = s_.levelJump;
    const std::array<std::pair<double, double>, 4> outline{std::pair{centre - outer, startEdge},
                                                           std::pair{centre - inner, middle},
                                                           std::pair{centre + inner, middle},
                                                           std::pair{centre + outer, endEdge}};
    bool behindBefore = false;
    double behindX = 0, behindY = 0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
      const double px = ctx_.ChainageToX(outline[k].first);
      // The feature lies before the level step, so its elevations get the jump in metres, as
      // yArrive gets it in drawing units.
      const double py = ctx_.ElevationToY(outline[k].second + jump);
      if (held_ && k == 0) {
        // The previous road's end edge goes in only when this feature starts
        // beyond it; otherwise this feature's outline replaces it.
        if (atOrBeyond(px, heldX_) && px != heldX_) {
          append(heldX_, heldY_);
          lastX_ = heldX_;
          lastY_ = heldY_;
        }
        held_ = false;
      }
      if (atOrBeyond(px, lastX_)) {
        // A road's end edge is held back because the next feature may begin before it.
        if (road && k == 3) {
          held_ = true;
          heldX_ = px;
          heldY_ = py;
        } else {
          append(px, py);
          lastX_ = px;
          lastY_ = py;
        }
        behindBefore = false;
      } else {
        // Outline points behind the furthest place reached stay out of the polyline, which would
        // otherwise double back. The preview still shows them, joining neighbouring ones with
        // separate lines.
        if (behindBefore && preview()) previewLine(behindX, behindY, px, py);
        behindBefore = true;
        behindX = px;
        behindY = py;
      }
    }
  }

  void ownPoint(double x, double rti, double rtp, bool differs, bool inserted) {
    const double y = ctx_.ElevationToY(ownElevation(rti, rtp));
    const double jumpY = s_.levelJump != 0 ? s_.levelJump / ctx_.view.drawingFactorY : 0.0;
    // y is reckoned from the new comparison level, while the line arrives at the old one. With a
    // jump of -5 and a Y factor of 0.1, yArrive is 50 less than y.
    const double yArrive = y + jumpY;
    if (counter_ == 1 && !inserted) {
      if (which_ == Ground::Existing || differs) append(x, y);
      lastX_ = x;
      lastY_ = y;
      return;
    }
    // Where the design ground rejoins the existing one, the stretch collected so far is drawn and
    // dropped. lastX_ and lastY_ still move on, so the next stretch can start from here.
    if (which_ == Ground::Design && !differs) {
      if (points_.size() > 1) DrawGroundPolyline(ctx_, layer_, points_);
      points_.clear();
      lastX_ = x;
      lastY_ = y;
      return;
    }
    // A feature outline already reaches past this record, so its point is left out and lastX_
    // stays at the feature's edge.
    if (!atOrBeyond(x, lastX_)) {
      if (preview() && counter_ > 1) previewLine(x, yArrive, previousX_, previousY_);
      return;
    }
    if (which_ == Ground::Design && points_.empty() && ctx_.cursors.TerenSpr.field("N8").asFloat() > 0 &&
        ctx_.ElevationToY(rtp) != ctx_.ElevationToY(rti))
      append(lastX_, lastY_ + jumpY);
    // This must be worked out before lastX_ and lastY_ change. It is false when a feature came
    // between the records, and the preview then also shows the direct line between them.
    const bool joinedToPrevious = lastX_ == previousX_ && lastY_ == previousY_;
    append(x, yArrive);
    // Two vertices at the same X draw the vertical step to the new level.
    if (s_.levelJump != 0) append(x, y);
    if (preview() && !joinedToPrevious && counter_ > 1) previewLine(x, yArrive, previousX_, previousY_);
    lastX_ = x;
    lastY_ = y;
  }

  void terrainPointExtras(double x, double rti, double rtp) {
    const std::string show = text::upperWin1250(t_.field("N35").asString());
    if (show != "NIE") {
      const double h2 = ctx_.config().textStyleTable[2].height;
      const double odl = t_.field("N12").asFloat();
      // The kind is negated when the point is close to the preceding node: with h2 = 2, N12 = 1.5
      // and an X factor of 0.5, the distance is 3 and does not exceed 4.
      const std::int32_t kind = 2 * h2 >= odl / ctx_.view.drawingFactorX ? -table_kind::kAdditionalPoint
                                                                          : table_kind::kAdditionalPoint;
      const double bedding =
          t_.field("N23").isNull() ? ctx_.cursors.ProfileOrProjectValue(23) : t_.field("N23").asFloat();
      DrawPointTableValues(ctx_, kind, show, x, t_.field("N103").asFloat(), t_.field("N99").asFloat(), bedding, t_,
                           true);
    }
    const auto side = database::ConfigOffsetPoint(ctx_.options.optionValues, 1, dir_);
    if (atOrBeyond(x, startEdgeX_) && !t_.field("N53").isNull() && IsSet(ctx_.options, opt::kDesignGroundCallout) &&
        rtp != rti) {
      // A relative callout gives the height above the existing ground: 101.5 over 100 reads 1.5.
      const bool relative = IsSet(ctx_.options, opt::kCalloutRelative);
      DrawElevationCallout(ctx_, relative ? 1 : 0, false, x, ctx_.ElevationToY(rtp), 0, 0,
                           relative ? rtp - rti : rtp, side.dx, side.dy);
    }
    // ownPoint has already run, so lastX_ equals x for an accepted point. A point hidden behind a
    // feature's edge gets no callout.
    if (atOrBeyond(x, lastX_) && !t_.field("N52").isNull() && IsSet(ctx_.options, opt::kExistingGroundCallout))
      DrawElevationCallout(ctx_, 0, false, x, ctx_.ElevationToY(rti), 0, 0, rti, side.dx, side.dy);
  }

  const ProfileContext& ctx_;
  ProfileDrawingState& s_;
  db::Dataset& t_;
  const Ground which_;
  const std::int32_t layer_;
  const std::string lineKind_, otherKind_;
  const int dir_;

  std::vector<PolyVertex> points_;
  std::int32_t previousLevel_ = 0;
  // The start value -9999 lies before any real chainage, so features ahead of the first record
  // count as stepped over.
  double previousMb_ = -9999, previousRti_ = 0, previousRtp_ = 0, previousX_ = 0, previousY_ = 0;
  double startEdgeX_ = 0, lastX_ = 0, lastY_ = 0;
  int counter_ = 1;
  // While set, heldX_ and heldY_ keep a road's end edge that is not yet in points_.
  bool held_ = false;
  double heldX_ = 0, heldY_ = 0;
};

}  // namespace

// Each call builds a fresh GroundLine, so the two lines share only the context and its drawing
// state.
void DrawDesignTerrain(const ProfileContext& ctx) { GroundLine(ctx, Ground::Design).draw(); }
void DrawExistingTerrain(const ProfileContext& ctx) { GroundLine(ctx, Ground::Existing).draw(); }

}  // namespace generators
