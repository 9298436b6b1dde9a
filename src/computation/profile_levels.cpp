#include "computation/profile_levels.h"

#include <algorithm>
#include <cmath>

#include "computation/segment_sizes.h"
#include "database/number_text.h"
#include "database/services/message_service.h"

namespace computation {

namespace {

// A node counts as the route's first by its `Obiekt`, as every rule of the
// passes names it.
bool isFirstNode(const ProfileNode& n) { return n.obiekt <= 0; }

double levelOf(const std::optional<double>& v) { return v.value_or(0.0); }

// The arguments of one node's computation, in the order the passes give them:
// the backward pass hands the end level in as "start" and the start level as
// "end", and this node's half size as "previous".
struct PointArgs {
  std::string_view s, q, e;  // start text, slope text, end text
  int dir = 1;
  double hp = 0, h = 0;      // half sizes of the previous and of this node
  double d = 0;              // pipe size
  double xp = 0;             // level the segment continues from
  double tp = 0, t = 0;      // terrain at the near and at the far end
  double drop = 0, dropNext = 0;
};

// An arrow run: consecutive segments that share one slope.
struct ArrowRun {
  bool open = false;
  std::size_t openedAt = 0;  // node where the run was opened
  double length = 0;         // L
  double startLevel = 0;     // s0
  double drops = 0;          // D
};

class Passes {
 public:
  Passes(std::vector<ProfileNode>& nodes, const ProfileLevelSettings& settings, SegmentComputedHook& hook,
         database::MessageService& messages)
      : nodes_(nodes), s_(settings), hook_(hook), messages_(messages) {
    slopeRules_.limits = settings.limits;
    slopeRules_.computeFromEnd = settings.computeFromEnd;
    slopeRules_.pressureFlow = settings.pressureFlow;
    slopeRules_.roundSlopes = settings.roundSlopes;
    dropRules_.axisLevels = settings.axisLevels;
    dropRules_.levelReferenceLetter = settings.levelReferenceLetter;
  }

  std::optional<InflowSlot2> run() {
    if (nodes_.empty()) return std::nullopt;
    if (s_.computeFromEnd)
      backward();
    else
      forward();
    return slot2_;
  }

 private:
  double rc(double x) const { return RoundToCentimetre(x, s_.roundLevels); }
  double ple(std::string_view text, double base) const {
    return database::ParseLevelEntry(text, base, s_.levelEntryMode);
  }
  // The previous node in route order; the first node is its own previous.
  std::size_t previousOf(std::size_t i) const { return (i == 0 || isFirstNode(nodes_[i])) ? i : i - 1; }
  double drop(const ProfileNode& n, std::string_view kind, std::string_view sizeText, double d, double dp) const {
    return ComputeReferenceOffset(dropRules_, n.orc1, kind, sizeText, d, dp);
  }

  void writeSlot2(const ProfileNode& second, double d, double level) {
    InflowSlot2 slot;
    slot.rw2 = level;
    slot.d2 = d;
    slot.kt2 = second.kt;
    slot.rodz2 = FormatPipeDiameter(second.odnText, s_.profileSizeText, s_.decimalSeparator);
    slot.mat = second.text2;
    slot.mat1 = second.ozn2;
    slot.mat2 = second.opis2;
    slot2_ = slot;
    hook_.InflowSlot2Written(slot);
  }

  void zeroSegmentWarning() {
    const std::string& v = s_.openedFileVersion;
    const std::int32_t n = database::ParseSignedIntText(v.size() > 3 ? v.substr(3, 2) : std::string());
    if (n >= 30) return;
    messages_.ShowMessageBox(
        "Uwaga! Odczyt z wersji 7." + std::to_string(n),
        "Projekt nr: " + std::to_string(s_.projectNumber) + ", Profil nr: " + std::to_string(s_.profileWersja) +
            "   " + s_.profileId,
        "Należy sprawdzić rzędną \"zerowego\" odcinka i rzędną dna pierwszej studni",
        database::MessageLogging::Logged);
  }

  // One node: its segment's length, start level and drop, end level and slope.
  void computePointElevations(std::size_t i, const PointArgs& p) {
    ProfileNode& node = nodes_[i];
    const bool first = isFirstNode(node);
    const double length = node.odl - p.h - p.hp;

    double a = 0;
    double r = p.drop;
    if (p.s.empty() && !first) {
      a = p.xp + p.dir * p.drop;
    } else if (!p.s.empty()) {
      a = ple(p.s, p.tp);
      r = p.dir * (a - p.xp);
    } else if (s_.joinedBranch) {
      a = levelOf(node.rn4);
      r = p.xp - a;
    } else if (std::fabs(p.drop) < 0.0001) {
      a = p.xp;
      if (!node.rc2.empty()) {
        const double u = ple(node.rc2, p.xp);
        if (std::fabs(u - p.xp) > 0.0001) {
          if (database::ParseFloatText(node.rc2) > 10) {
            if (u < a && !s_.pressureFlow) {
              a = u;
              r = p.xp - u;
            }
          } else {
            zeroSegmentWarning();
          }
        }
      }
    } else {
      a = p.xp - p.drop;
    }

    double b = 0;
    double v = 0;
    const auto slopeBetween = [&](double end) { return length < 0.001 ? 0.0 : p.dir * (end - a) / length; };
    if (first) {
      b = ple(p.e, p.t);
    } else if (!p.e.empty()) {
      b = ple(p.e, p.t);
      v = slopeBetween(b);
      if (!StartsWithSlopeArrow(node.orc3)) node.orc3.clear();
    } else if (fixedByFirstNode(i, p.q)) {
      const ProfileNode& prev = nodes_[previousOf(i)];
      const double base = !prev.orc4.empty() ? ple(prev.orc4, prev.rtp) : levelOf(prev.rn4);
      b = base + p.dropNext;
      v = slopeBetween(b);
    } else {
      v = ComputeSegmentSlope(slopeRules_, p.q, p.dir, a, p.t, p.tp, p.d, length);
      b = a + p.dir * length * v;
    }

    if (p.dir > 0) {
      node.rn1 = rc(r);
      node.rn2 = rc(a);
      if (!first) {
        node.rn3 = v;
        node.rn4 = rc(b);
      }
    } else {
      if (!first) {
        node.rn2 = rc(b);
        node.rn3 = v;
      }
      node.rn4 = rc(a);
      if (i + 1 < nodes_.size()) nodes_[i + 1].rn1 = r;
    }
    node.oodl = length;
    hook_.SegmentComputed(i, node);
  }

  // Computed from the end, the segment that starts at the first node takes
  // its start from the first node's level when that is fixed: entered, or
  // received from the route a branch joins.
  bool fixedByFirstNode(std::size_t i, std::string_view slopeText) const {
    if (!s_.computeFromEnd || !slopeText.empty()) return false;
    const ProfileNode& prev = nodes_[previousOf(i)];
    return prev.pz == 0 && (s_.branch || !prev.orc4.empty());
  }

  // --- from the start ------------------------------------------------------
  void forward() {
    ProfileNode& firstNode = nodes_[0];
    double tp = firstNode.rtp;
    double hp = firstNode.dx / 2;
    double x = 0;
    if (s_.joinedBranch)
      x = levelOf(firstNode.rn4);
    else if (!firstNode.orc4.empty())
      x = ple(firstNode.orc4, tp);
    else if (nodes_.size() > 1 && !nodes_[1].orc2.empty())
      x = ple(nodes_[1].orc2, tp);
    else
      x = tp - s_.limits.MaxDepth;
    firstNode.rn4 = rc(x);
    firstNode.rn2 = rc(x);

    double dp = firstNode.odn;
    if (dp == 0 && !s_.joinedBranch && nodes_.size() > 1) dp = nodes_[1].odn;
    std::string prevKind = firstNode.typ;
    std::string prevSize = firstNode.dn;

    ArrowRun run;
    const std::size_t last = nodes_.size() - 1;
    for (std::size_t i = 1; i <= last; ++i) {
      ProfileNode& node = nodes_[i];
      const double t = node.rtp;
      const double h = node.dx / 2;
      const double d = node.odn;
      const double w = drop(node, prevKind, prevSize, d, dp);
      computePointElevations(i, {node.orc2, node.orc3, node.orc4, +1, hp, h, d, x, tp, t, w, 0});
      if (i == 1) writeSlot2(node, d, levelOf(node.rn2));
      x = levelOf(node.rn4);

      if (StartsWithSlopeArrow(node.orc3)) {
        if (!run.open || !node.orc2.empty()) {
          run = ArrowRun{true, i, levelOf(node.oodl), levelOf(node.rn2), 0};
        } else {
          run.length += levelOf(node.oodl);
          if (w != 0) run.drops += w;
        }
        if (!node.orc4.empty() || i == last) {
          if (run.length <= 0.00001) run.length = 0.0001;
          if (i == last && node.orc4.empty()) x = t - s_.limits.MinDepth;
          const double z = (x - run.startLevel - run.drops) / run.length;
          for (std::size_t k = run.openedAt; k < i; ++k) {
            ProfileNode& n = nodes_[k];
            n.rn3 = z;
            n.rn4 = rc(levelOf(n.oodl) * z + levelOf(n.rn2));
            x = *n.rn4;
            ProfileNode& following = nodes_[k + 1];
            following.rn2 = rc(levelOf(following.rn1) + x);
            following.rn3 = z;
            if (k + 1 == i && following.orc4.empty())
              following.rn4 = rc(levelOf(following.oodl) * z + *following.rn2);
          }
          run.open = false;
        }
      } else {
        run.open = false;
      }

      tp = t;
      hp = h;
      dp = d;
      x = levelOf(node.rn4);
      prevKind = node.typ;
      prevSize = node.dn;
    }
  }

  // --- from the end --------------------------------------------------------
  void backward() {
    const std::size_t last = nodes_.size() - 1;
    ArrowRun run;
    double x = 0;
    double wNext = 0;
    {
      ProfileNode& node = nodes_[last];
      const ProfileNode& prev = nodes_[previousOf(last)];
      const double tp = prev.rtp;
      const double t = node.rtp;
      const double hp = prev.dx / 2;
      const double h = node.dx / 2;
      const NodeSizeParams size = ReadNodeSizeParams(nodes_, last, s_.joinedBranch);
      const double d = node.odn;
      const double w = drop(node, size.typ, size.sizeText, d, size.odn);
      x = !node.orc4.empty() ? ple(node.orc4, t) : t - s_.limits.MinDepth;
      computePointElevations(last, {node.orc4, node.orc3, node.orc2, -1, h, hp, d, x, t, tp, 0, w});
      x = levelOf(node.rn2);
      if (StartsWithSlopeArrow(node.orc3)) {
        run = ArrowRun{true, last, levelOf(node.oodl), levelOf(node.rn4), 0};
        if (!node.orc2.empty()) {
          node.rn3 = (run.startLevel - x) / std::max(run.length, 0.0001);
          run.open = false;
        }
      }
      wNext = w;
    }

    for (std::size_t j = last; j-- > 0;) {
      ProfileNode& node = nodes_[j];
      const bool first = isFirstNode(node);
      if (first) firstNodeReached(nodes_[j + 1], nodes_[j + 1].odn, node, x);

      const ProfileNode& prev = nodes_[previousOf(j)];
      const double tp = prev.rtp;
      const double hp = prev.dx / 2;
      const NodeSizeParams size = ReadNodeSizeParams(nodes_, j, s_.joinedBranch);
      const double d = node.odn;
      const double w = drop(node, size.typ, size.sizeText, d, size.odn);
      const double t = node.rtp;
      const double h = node.dx / 2;
      computePointElevations(j, {node.orc4, node.orc3, node.orc2, -1, h, hp, d, x, t, tp, wNext, w});
      x = first ? levelOf(node.rn4) : levelOf(node.rn2);

      if (!StartsWithSlopeArrow(node.orc3) && !first) {
        run.open = false;
      } else {
        if (first || (run.open && node.orc4.empty())) {
          run.length += levelOf(node.oodl);
          if (wNext != 0) run.drops += wNext;
        } else {
          run = ArrowRun{true, j, levelOf(node.oodl), levelOf(node.rn4), 0};
        }
        if (run.open && (!node.orc2.empty() || first)) closeBackwardRun(run, j, x);
      }
      wNext = w;
    }
  }

  // The first node is met: the first segment becomes the profile's inflow
  // slot 2, and the first node's start level follows the level `x` at which
  // the second node's segment starts.
  void firstNodeReached(const ProfileNode& second, double d, ProfileNode& firstNode, double x) {
    writeSlot2(second, d, x);
    if (!s_.joinedBranch) firstNode.rn2 = rc(x);
  }

  // The run closes on node `closedAt`: its fixed start level (or the first
  // node's level) and the level where the run was opened give the common
  // slope. The closing node takes the slope too, unless it is the first node,
  // which carries no segment of its own; the node before each run node ends
  // at that node's start level less the drop between them.
  void closeBackwardRun(ArrowRun& run, std::size_t closedAt, double& x) {
    run.length = std::max(run.length, 0.0001);
    ProfileNode& closing = nodes_[closedAt];
    const bool onFirst = isFirstNode(closing);
    if (onFirst && !s_.joinedBranch && !closing.orc4.empty()) x = ple(closing.orc4, closing.rtp);
    const double z = (run.startLevel - x - run.drops) / run.length;
    const std::size_t lowest = onFirst ? closedAt + 1 : closedAt;
    for (std::size_t k = run.openedAt; k >= lowest && k > 0; --k) {
      ProfileNode& n = nodes_[k];
      n.rn3 = z;
      n.rn2 = rc(levelOf(n.rn4) - levelOf(n.oodl) * z);
      x = *n.rn2;
      ProfileNode& before = nodes_[k - 1];
      if (isFirstNode(before)) {
        if (n.orc1.empty()) n.rn1 = rc(*n.rn2 - levelOf(before.rn4));
        firstNodeReached(n, n.odn, before, x);
      } else {
        before.rn4 = rc(x - levelOf(n.rn1));
        before.rn3 = z;
      }
    }
    run.open = false;
  }

  std::vector<ProfileNode>& nodes_;
  const ProfileLevelSettings& s_;
  SegmentComputedHook& hook_;
  database::MessageService& messages_;
  SlopeRules slopeRules_;
  DropRules dropRules_;
  std::optional<InflowSlot2> slot2_;
};

}  // namespace

std::string FormatPipeDiameter(std::string_view odnText, std::string_view profileSizeText, char decimalSeparator) {
  const std::string_view text = odnText.empty() ? profileSizeText : odnText;
  return database::SeparatorToDot(DisplayDesignation(text), decimalSeparator);
}

NodeSizeParams ReadNodeSizeParams(const std::vector<ProfileNode>& nodes, std::size_t index, bool joinedBranch) {
  const ProfileNode& node = nodes[index];
  if (!isFirstNode(node) && index > 0) {
    const ProfileNode& prev = nodes[index - 1];
    if (joinedBranch || !isFirstNode(prev) || prev.odn != 0) return {prev.odn, prev.typ, prev.rodz};
  }
  return {node.odn, node.typ, node.rodz};
}

std::optional<InflowSlot2> ComputeProfileLevels(std::vector<ProfileNode>& nodes, const ProfileLevelSettings& settings,
                                                SegmentComputedHook& hook, database::MessageService& messages) {
  return Passes(nodes, settings, hook, messages).run();
}

}  // namespace computation
