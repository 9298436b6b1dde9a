#include "computation/segment_rules_cursor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "computation/record_fields.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

bool isNodeRecord(db::Dataset& ds) {
  const std::string id = ds.field("N9").asString();
  return id == "PZ" || id == "PW";
}

PropagationRecord readPropagationRecord(db::Dataset& ds) {
  PropagationRecord r;
  r.isNode = isNodeRecord(ds);
  r.k4 = optionalFloat(ds, "N26");
  r.kt = ds.field("N13").asFloat();
  r.az = ds.field("N14").asFloat();
  r.odl = ds.field("N12").asFloat();
  r.obiekt = static_cast<std::int32_t>(ds.field("N5").asInteger());
  r.rn1 = optionalFloat(ds, "N19");
  r.rn2 = optionalFloat(ds, "N20");
  r.rn3 = optionalFloat(ds, "N21");
  r.rn4 = optionalFloat(ds, "N22");
  r.ok3 = optionalFloat(ds, "N60");
  r.odwEntry = ds.field("N70").asString();
  r.orodz = ds.field("N68").asString();
  r.innerDiameter = optionalFloat(ds, "N103");
  r.outerHeight = optionalFloat(ds, "N98");
  r.drawingSize = optionalFloat(ds, "N99");
  return r;
}

void writePropagationRecord(db::Dataset& ds, const PropagationRecord& r) {
  ensureEditing(ds);
  if (!r.isNode) {
    setOptionalFloat(ds, "N103", r.innerDiameter);
    setOptionalFloat(ds, "N98", r.outerHeight);
    setOptionalFloat(ds, "N99", r.drawingSize);
  } else {
    setOptionalFloat(ds, "N48", r.okt);
    setOptionalFloat(ds, "N112", r.rw0);
    setOptionalFloat(ds, "N117", r.d0);
    setOptionalFloat(ds, "N54", r.orn1);
    setOptionalFloat(ds, "N55", r.orn2);
    setOptionalFloat(ds, "N56", r.orn3);
    setOptionalFloat(ds, "N57", r.orn4);
  }
  setOptionalFloat(ds, "N61", r.ok4);
  setOptionalFloat(ds, "N104", r.trenchWidth);
  ds.post();
}

const char* inputField(SegmentInput f) {
  switch (f) {
    case SegmentInput::Drop: return "N62";
    case SegmentInput::StartLevel: return "N63";
    case SegmentInput::Slope: return "N64";
    case SegmentInput::EndLevel: break;
  }
  return "N65";
}

// The computed levels of the nodes, found by the record's number.
class PendingLevels {
 public:
  explicit PendingLevels(const std::vector<ProfileNode>* nodes) : nodes_(nodes) {
    if (!nodes_) return;
    byNr_.reserve(nodes_->size());
    for (std::size_t i = 0; i < nodes_->size(); ++i) byNr_.emplace_back((*nodes_)[i].nr, i);
    std::sort(byNr_.begin(), byNr_.end());
    unique_ = std::adjacent_find(byNr_.begin(), byNr_.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }) == byNr_.end();
  }
  bool usable() const { return !nodes_ || unique_; }

  const ProfileNode* of(db::Dataset& ds) const {
    if (!nodes_) return nullptr;
    const auto nr = static_cast<std::int32_t>(ds.field("N10").asInteger());
    const auto it = std::lower_bound(byNr_.begin(), byNr_.end(), std::pair<std::int32_t, std::size_t>{nr, 0});
    if (it == byNr_.end() || it->first != nr) return nullptr;
    return &(*nodes_)[it->second];
  }

 private:
  const std::vector<ProfileNode>* nodes_;
  std::vector<std::pair<std::int32_t, std::size_t>> byNr_;
  bool unique_ = true;
};

// Returns the count of nodes whose levels were stored, or nothing when the
// levels cannot be told apart by their numbers.
std::optional<std::size_t> propagate(const SegmentPropagationCursors& c, const std::vector<ProfileNode>* levels) {
  const PendingLevels pending(levels);
  if (!pending.usable()) return std::nullopt;
  std::size_t stored = 0;
  const double profileK4 = database::ProfileOrProjectValue(c.profilePom, c.projektyPom, 26);
  c.trasaPom.refresh();
  PropagationRecord lastNode;
  if (!c.trasaPom.isEmpty()) {
    c.trasaPom.last();
    lastNode = readPropagationRecord(c.trasaPom);
    if (const ProfileNode* n = pending.of(c.trasaPom)) {
      lastNode.rn1 = n->rn1;
      lastNode.rn2 = n->rn2;
      lastNode.rn3 = n->rn3;
      lastNode.rn4 = n->rn4;
    }
  }
  NextNodeValues next = PropagationStart(lastNode);
  bool firstNodeMet = false;

  db::Dataset& all = c.trasaAll;
  if (!all.isEmpty()) {
    // Bounded by the record count: each step moves back by one record.
    const int bound = all.recordCount() + 1;
    int steps = 0;
    all.last();
    do {
      if (isNodeRecord(all))
        if (const ProfileNode* n = pending.of(all)) {
          StoreNodeLevels(all, *n);
          ++stored;
        }
      PropagationRecord r = readPropagationRecord(all);
      PropagateRecord(r, next, firstNodeMet, profileK4);
      writePropagationRecord(all, r);
      all.prior();
    } while (!all.bof() && ++steps < bound);
  }
  c.trasaPom.refresh();
  return stored;
}

}  // namespace

void StoreNodeLevels(db::Dataset& ds, const ProfileNode& n) {
  ensureEditing(ds);
  setOptionalFloat(ds, "N19", n.rn1);
  setOptionalFloat(ds, "N20", n.rn2);
  setOptionalFloat(ds, "N21", n.rn3);
  setOptionalFloat(ds, "N22", n.rn4);
  setOptionalFloat(ds, "N47", n.oodl);
  storeText(ds.field("N64"), n.orc3);
}

void PropagateSegmentValues(const SegmentPropagationCursors& c) { propagate(c, nullptr); }

std::optional<std::size_t> PropagateSegmentValuesWithLevels(const SegmentPropagationCursors& c,
                                                            const std::vector<ProfileNode>& levels) {
  return propagate(c, &levels);
}

void ReconcileSegmentInputs(SegmentInput edited, db::Dataset& trasaPom, char profileType) {
  SegmentInputs node;
  node.orc1 = trasaPom.field("N62").asString();
  node.orc2 = trasaPom.field("N63").asString();
  node.orc3 = trasaPom.field("N64").asString();
  node.orc4 = trasaPom.field("N65").asString();
  node.obiekt = static_cast<std::int32_t>(trasaPom.field("N5").asInteger());
  if (node.get(edited).empty()) return;

  // The two rules that reach a neighbour go there first, as the cursor walk does.
  std::optional<std::int32_t> previousObiekt;
  bool hasNext = false;
  const bool fromEnd = profileType == 'K';
  if (fromEnd && edited == SegmentInput::Drop) {
    if (trasaPom.moveBy(-1) == -1) previousObiekt = static_cast<std::int32_t>(trasaPom.field("N5").asInteger());
  } else if (fromEnd && edited == SegmentInput::EndLevel && node.obiekt > 0) {
    hasNext = trasaPom.moveBy(1) == 1;
  }
  const auto clearing = ReconcileSegmentInput(edited, node, profileType, previousObiekt, hasNext);
  if (!clearing) return;
  ensureEditing(trasaPom);
  trasaPom.field(inputField(clearing->field)).clear();
  trasaPom.post();
}

void PropagateSegmentValues(database::TDP& dp) {
  PropagateSegmentValues({dp.TrasaPom, dp.TrasaAll, dp.ProfilePom, dp.ProjektyPom});
}

void ReconcileSegmentInputs(SegmentInput edited, database::TDP& dp, char profileType) {
  ReconcileSegmentInputs(edited, dp.TrasaPom, profileType);
}

}  // namespace computation
