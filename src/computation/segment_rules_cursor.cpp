/*
 * Runs the segment rules over the route tables: it reads a record into plain values, lets the rule
 * compute, and writes the result back. Propagation takes its start from the last record of
 * TrasaPom and then walks TrasaAll from end to start, because each record depends on the node
 * after it. When freshly computed levels are passed in, they are stored on each matching node
 * during the same walk. Clearing a competing level input is a separate path that works on TrasaPom
 * and may move its cursor to a neighbour.
 */
#include "computation/segment_rules_cursor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "computation/record_fields.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

// The fields the propagation reads and writes, looked up once: it walks
// every record of the route, twice on the open of a topic.
db::FieldKey kPropN5("N5"), kPropN9("N9"), kPropN10("N10"), kPropN12("N12"), kPropN13("N13"), kPropN14("N14"), kPropN19("N19"), kPropN20("N20"),
    kPropN21("N21"), kPropN22("N22"), kPropN26("N26"), kPropN47("N47"), kPropN48("N48"), kPropN54("N54"), kPropN55("N55"), kPropN56("N56"),
    kPropN57("N57"), kPropN60("N60"), kPropN61("N61"), kPropN64("N64"), kPropN68("N68"), kPropN70("N70"), kPropN98("N98"), kPropN99("N99"),
    kPropN103("N103"), kPropN104("N104"), kPropN112("N112"), kPropN117("N117");

bool isNodeRecord(db::Dataset& ds) {
  const std::string id = kPropN9.in(ds).asString();
  return id == "PZ" || id == "PW";
}

// Fields read through optionalFloat keep "empty" apart from zero. This matters for N26, where an
// empty value falls back to the slope of the profile while an entered 0 means vertical walls.
PropagationRecord readPropagationRecord(db::Dataset& ds) {
  PropagationRecord r;
  r.isNode = isNodeRecord(ds);
  r.k4 = optionalFloat(kPropN26.in(ds));
  r.kt = kPropN13.in(ds).asFloat();
  r.az = kPropN14.in(ds).asFloat();
  r.odl = kPropN12.in(ds).asFloat();
  r.obiekt = static_cast<std::int32_t>(kPropN5.in(ds).asInteger());
  r.rn1 = optionalFloat(kPropN19.in(ds));
  r.rn2 = optionalFloat(kPropN20.in(ds));
  r.rn3 = optionalFloat(kPropN21.in(ds));
  r.rn4 = optionalFloat(kPropN22.in(ds));
  r.ok3 = optionalFloat(kPropN60.in(ds));
  r.odwEntry = kPropN70.in(ds).asString();
  r.orodz = kPropN68.in(ds).asString();
  r.innerDiameter = optionalFloat(kPropN103.in(ds));
  r.outerHeight = optionalFloat(kPropN98.in(ds));
  r.drawingSize = optionalFloat(kPropN99.in(ds));
  return r;
}

void writePropagationRecord(db::Dataset& ds, const PropagationRecord& r) {
  ensureEditing(ds);
  // The two groups must not mix: on a node N103, N98 and N99 are the source of the pass, and on a
  // terrain point they are its result.
  if (!r.isNode) {
    storeOptionalFloat(kPropN103.in(ds), r.innerDiameter);
    storeOptionalFloat(kPropN98.in(ds), r.outerHeight);
    storeOptionalFloat(kPropN99.in(ds), r.drawingSize);
  } else {
    storeOptionalFloat(kPropN48.in(ds), r.okt);
    storeOptionalFloat(kPropN112.in(ds), r.rw0);
    storeOptionalFloat(kPropN117.in(ds), r.d0);
    storeOptionalFloat(kPropN54.in(ds), r.orn1);
    storeOptionalFloat(kPropN55.in(ds), r.orn2);
    storeOptionalFloat(kPropN56.in(ds), r.orn3);
    storeOptionalFloat(kPropN57.in(ds), r.orn4);
  }
  storeOptionalFloat(kPropN61.in(ds), r.ok4);
  storeOptionalFloat(kPropN104.in(ds), r.trenchWidth);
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
  // Keeps only a pointer to the nodes, so the vector must outlive this object and stay unchanged.
  // Sorting puts equal numbers side by side, which lets one pass over neighbours detect
  // duplicates.
  explicit PendingLevels(const std::vector<ProfileNode>* nodes) : nodes_(nodes) {
    if (!nodes_) return;
    byNr_.reserve(nodes_->size());
    for (std::size_t i = 0; i < nodes_->size(); ++i) byNr_.emplace_back((*nodes_)[i].nr, i);
    std::sort(byNr_.begin(), byNr_.end());
    unique_ = std::adjacent_find(byNr_.begin(), byNr_.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }) == byNr_.end();
  }
  // Without levels there is nothing to match, so duplicates matter only when a vector was given.
  bool usable() const { return !nodes_ || unique_; }

  const ProfileNode* of(db::Dataset& ds) const {
    if (!nodes_) return nullptr;
    const auto nr = static_cast<std::int32_t>(kPropN10.in(ds).asInteger());
    // Index 0 is the smallest second member, so the search lands on the first entry with this
    // number or, if there is none, on the next higher one, which the check below rejects.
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
  // Checked before anything is written, so a refusal leaves the tables as they were.
  if (!pending.usable()) return std::nullopt;
  std::size_t stored = 0;
  const double profileK4 = database::ProfileOrProjectValue(c.profilePom, c.projektyPom, 26);
  c.trasaPom.refresh();
  PropagationRecord lastNode;
  if (!c.trasaPom.isEmpty()) {
    c.trasaPom.last();
    lastNode = readPropagationRecord(c.trasaPom);
    // The new levels are not in the table yet at this point. Without this overlay the pass would
    // start from the old rn4 of the last node and write it into that node's orn2.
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
      // Levels go into the record before it is read, so the slope and the values handed to earlier
      // records come from the new ones. The edit opened here is posted by writePropagationRecord
      // below. A node without a match keeps its stored levels and is not counted.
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
  // The walk wrote through the other cursor, so TrasaPom is refreshed to show the new values.
  c.trasaPom.refresh();
  return stored;
}

}  // namespace

// Leaves the record in edit state: the caller has to post it.
void StoreNodeLevels(db::Dataset& ds, const ProfileNode& n) {
  ensureEditing(ds);
  storeOptionalFloat(kPropN19.in(ds), n.rn1);
  storeOptionalFloat(kPropN20.in(ds), n.rn2);
  storeOptionalFloat(kPropN21.in(ds), n.rn3);
  storeOptionalFloat(kPropN22.in(ds), n.rn4);
  storeOptionalFloat(kPropN47.in(ds), n.oodl);
  storeText(kPropN64.in(ds), n.orc3);
}

void PropagateSegmentValues(const SegmentPropagationCursors& c) { propagate(c, nullptr); }

// Returns the number of nodes that received levels; comparing it with levels.size() shows whether
// all found their record. Nothing is returned, and nothing written, when two entries share a
// number.
std::optional<std::size_t> PropagateSegmentValuesWithLevels(const SegmentPropagationCursors& c,
                                                            const std::vector<ProfileNode>& levels) {
  return propagate(c, &levels);
}

// TrasaPom must stand on the edited node. The inputs are copied first because the cursor may leave
// that record before the rule is asked.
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
  // The previous node matters only for a drop computed from the end, the next one only for an end
  // level with Obiekt above 0. moveBy returns the distance really moved, so anything else than the
  // full step means there is no such neighbour. The cursor is not moved back, even if nothing is
  // cleared afterwards.
  if (fromEnd && edited == SegmentInput::Drop) {
    if (trasaPom.moveBy(-1) == -1) previousObiekt = static_cast<std::int32_t>(trasaPom.field("N5").asInteger());
  } else if (fromEnd && edited == SegmentInput::EndLevel && node.obiekt > 0) {
    hasNext = trasaPom.moveBy(1) == 1;
  }
  const auto clearing = ReconcileSegmentInput(edited, node, profileType, previousObiekt, hasNext);
  if (!clearing) return;
  // The node in the answer is not consulted: the clearing goes to the record under the cursor. The
  // moves above must therefore match the rule. For type 'K', a drop entered after a node with
  // Obiekt 2 clears N65 there, on the previous record.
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
