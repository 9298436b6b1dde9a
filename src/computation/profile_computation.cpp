#include "computation/profile_computation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "computation/description_rows_cursor.h"
#include "computation/manhole_composition.h"
#include "computation/option_bits.h"
#include "computation/point_descriptions_cursor.h"
#include "computation/profile_levels.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/segment_rules_cursor.h"
#include "computation/segment_sizes_cursor.h"
#include "database/level_entry.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

// Gives BusyFlag back as it was found when the computation ends, whichever
// way it ends; the flag is raised by the guard at the computation's start.
class BusyFlagRestore {
 public:
  explicit BusyFlagRestore(database::MainWindowState& state) : state_(state), found_(state.BusyFlag) {}
  ~BusyFlagRestore() { state_.BusyFlag = found_; }
  BusyFlagRestore(const BusyFlagRestore&) = delete;
  BusyFlagRestore& operator=(const BusyFlagRestore&) = delete;

 private:
  database::MainWindowState& state_;
  std::uint8_t found_;
};

std::int32_t int32Of(db::Field& field) { return static_cast<std::int32_t>(field.asInteger()); }

std::int32_t int32Of(db::Dataset& ds, std::string_view field) { return int32Of(ds.field(field)); }

LimitEntries limitEntriesOf(db::Dataset& row) {
  return {row.field("N27").asString(), row.field("N28").asString(), row.field("N29").asString(),
          row.field("N30").asString()};
}

// The fields of a node the levels read, looked up once.
db::FieldKey kN5("N5"), kN6("N6"), kN8("N8"), kN10("N10"), kN12("N12"), kN13("N13"), kN18("N18"), kN19("N19"),
    kN20("N20"), kN21("N21"), kN22("N22"), kN28("N28"), kN34("N34"), kN47("N47"), kN62("N62"), kN63("N63"),
    kN64("N64"), kN65("N65"), kN69("N69"), kN76("N76"), kN83("N83"), kN84("N84"), kN89("N89"), kN91("N91"),
    kN93("N93"), kN103("N103");

ProfileNode readNode(db::Dataset& t) {
  ProfileNode n;
  n.nr = int32Of(kN10.in(t));
  n.obiekt = int32Of(kN5.in(t));
  n.pz = int32Of(kN6.in(t));
  n.mb = kN8.in(t).asFloat();
  n.odl = kN12.in(t).asFloat();
  n.kt = kN13.in(t).asFloat();
  n.rtp = kN18.in(t).asFloat();
  n.rc2 = kN28.in(t).asString();
  n.dn = kN34.in(t).asString();
  n.orc1 = kN62.in(t).asString();
  n.orc2 = kN63.in(t).asString();
  n.orc3 = kN64.in(t).asString();
  n.orc4 = kN65.in(t).asString();
  n.odnText = kN69.in(t).asString();
  n.dx = kN76.in(t).asFloat();
  n.typ = kN83.in(t).asString();
  n.rodz = kN84.in(t).asString();
  n.odn = kN103.in(t).asFloat();
  n.text2 = kN89.in(t).asString();
  n.ozn2 = kN91.in(t).asString();
  n.opis2 = kN93.in(t).asString();
  n.rn1 = optionalFloat(kN19.in(t));
  n.rn2 = optionalFloat(kN20.in(t));
  n.rn3 = optionalFloat(kN21.in(t));
  n.rn4 = optionalFloat(kN22.in(t));
  n.oodl = optionalFloat(kN47.in(t));
  return n;
}

// Keeps the node cursor on the node the passes name, by its place in the
// route and checked by its record number.
class NodeCursor {
 public:
  explicit NodeCursor(db::Dataset& trasaPom) : t_(trasaPom) {}

  std::vector<ProfileNode> load() {
    std::vector<ProfileNode> nodes;
    t_.first();
    const int bound = t_.recordCount();
    nodes.reserve(static_cast<std::size_t>(std::max(bound, 0)));
    while (!t_.eof() && static_cast<int>(nodes.size()) < bound) {
      nodes.push_back(readNode(t_));
      t_.next();
    }
    t_.first();
    at_ = 0;
    return nodes;
  }

  void moveTo(std::size_t index, std::int32_t nr) {
    if (t_.isEditing()) t_.post();
    const int moved = t_.moveBy(static_cast<int>(index) - static_cast<int>(at_));
    at_ = static_cast<std::size_t>(static_cast<int>(at_) + moved);
    if (at_ == index && int32Of(kN10.in(t_)) == nr) return;
    // Something moved the cursor: find the node again from the start.
    t_.first();
    at_ = 0;
    while (!t_.eof() && int32Of(kN10.in(t_)) != nr) {
      t_.next();
      ++at_;
    }
  }

 private:
  db::Dataset& t_;
  std::size_t at_ = 0;
};

void writeInflowSlot2(db::Dataset& profile, const InflowSlot2& slot) {
  ensureEditing(profile);
  profile.field("N42").setAsFloat(slot.rw2);   // _RW2
  profile.field("N44").setAsFloat(slot.d2);    // _D2
  profile.field("N46").setAsFloat(slot.kt2);   // _Kt2
  profile.field("N48").setAsString(slot.rodz2);  // _Rodz2
  profile.field("N52").setAsString(slot.mat);    // _Mat
  profile.field("N53").setAsString(slot.mat1);   // _Mat1
  profile.field("N54").setAsString(slot.mat2);   // _Mat2
  profile.post();
}

// Rebuilds the segment description of the node just computed and brings
// back what it changed; stores the inflow slot 2 as soon as it is known.
//
// A node the description refresh before the levels went over holds its
// segment description already: the description reads the node's designation,
// entries and previous sizes, the profile's and the project's size and kind
// and the configured rows, none of which the refresh's later steps or the
// levels pass change, and built again from its own result it gives the same.
// What it leaves in the vocabulary (the configured segment copy and the
// description cursor's filter) is built anew by the second refresh, which
// reaches every node from the second on, before anything reads it.
class SegmentDescriptionHook : public SegmentComputedHook {
 public:
  SegmentDescriptionHook(const ProfileComputationCursors& c, ProfileComputationEnvironment& env, NodeCursor& nodes,
                         std::size_t firstDescribed)
      : c_(c), env_(env), nodes_(nodes), firstDescribed_(std::max<std::size_t>(firstDescribed, 1)) {}

  void SegmentComputed(std::size_t index, ProfileNode& node) override {
    // A node described already holds what the nodes were loaded with after
    // the first refresh: the levels write nothing of the route before they
    // end, and change none of these four in the node.
    if (index >= firstDescribed_) return;
    nodes_.moveTo(index, node.nr);
    db::Dataset& t = c_.trasaPom;
    BuildSegmentDescription({t, c_.profilePom, c_.projektyPom, c_.descriptionRows}, env_.vocabulary,
                            env_.optionFlags, env_.decimalSeparator);
    t.post();
    node.odn = kN103.in(t).asFloat();
    node.text2 = kN89.in(t).asString();
    node.ozn2 = kN91.in(t).asString();
    node.opis2 = kN93.in(t).asString();
  }

  void InflowSlot2Written(const InflowSlot2& slot) override {
    if (c_.trasaPom.isEditing()) c_.trasaPom.post();
    writeInflowSlot2(c_.profilePom, slot);
  }

 private:
  const ProfileComputationCursors& c_;
  ProfileComputationEnvironment& env_;
  NodeCursor& nodes_;
  // Nodes from this index on were described by the first refresh.
  std::size_t firstDescribed_;
};

void writeLevels(db::Dataset& t, NodeCursor& cursor, const std::vector<ProfileNode>& nodes) {
  if (t.isEditing()) t.cancel();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ProfileNode& n = nodes[i];
    cursor.moveTo(i, n.nr);
    StoreNodeLevels(t, n);
    t.post();
  }
}

// A branch's first node is refreshed with the others only when it is a
// fitting that belongs to the branch itself.
bool refreshFromSecondNode(db::Dataset& profilePom, db::Dataset& trasaPom) {
  if (int32Of(profilePom, "N2") <= 0) return false;
  trasaPom.first();
  const std::string typ = trasaPom.field("N83").asString();
  static constexpr std::array<std::string_view, 4> kOwnFittings = {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA"};
  for (std::string_view k : kOwnFittings)
    if (typ == k) return false;
  return true;
}

// Returns the index of the first node refreshed: the refresh goes on from it
// to the last node.
std::size_t refreshNodeDescriptions(const ProfileComputationCursors& c, PointDescriptionRefresh& refresh,
                                    std::int32_t lastPZ) {
  db::Dataset& t = c.trasaPom;
  const bool fromSecond = refreshFromSecondNode(c.profilePom, t);
  t.first();
  if (fromSecond) t.next();
  const int bound = t.recordCount();
  for (int steps = 0; !t.eof() && steps < bound; ++steps) {
    refresh.RefreshPointDescriptions(lastPZ);
    if (t.isEditing()) t.post();
    t.next();
  }
  return fromSecond ? 1 : 0;
}

// Counts the look-ups of configured rows and keeps the last one asked: the
// rows' cursor keeps the filter of the last look-up.
class CountedDescriptionRows : public ConfiguredDescriptionSource {
 public:
  struct Lookup {
    int kind = 0;
    std::optional<int> letterIndex;
  };
  explicit CountedDescriptionRows(ConfiguredDescriptionSource& rows) : rows_(rows) {}
  std::vector<ConfiguredDescription> filtered(int kind, std::optional<int> letterIndex) override {
    ++lookups_;
    last_ = {kind, letterIndex};
    return rows_.filtered(kind, letterIndex);
  }
  std::uint64_t lookups() const { return lookups_; }
  const Lookup& last() const { return last_; }

 private:
  ConfiguredDescriptionSource& rows_;
  std::uint64_t lookups_ = 0;
  Lookup last_;
};

// The fields of a node its refresh reads before it writes them: the manhole
// make-up reads the node size, the size entry, the level entries and the
// make-up entries the refresh before left, and the dimensions may empty the
// size entry. Every other field the refresh writes it computes before it
// reads it, from fields it never writes.
db::FieldKey kFedBackN27("N27"), kFedBackN28("N28"), kFedBackN34("N34"), kFedBackN85("N85");
const std::array<db::FieldKey*, 4> kFedBack = {&kFedBackN27, &kFedBackN28, &kFedBackN34, &kFedBackN85};
constexpr int kFedBackEntries = 10;  // SK1..SK10
db::FieldKey kFedBackSK[kFedBackEntries] = {db::FieldKey("SK1"), db::FieldKey("SK2"), db::FieldKey("SK3"),
                                            db::FieldKey("SK4"), db::FieldKey("SK5"), db::FieldKey("SK6"),
                                            db::FieldKey("SK7"), db::FieldKey("SK8"), db::FieldKey("SK9"),
                                            db::FieldKey("SK10")};

// Whether two states of one node hold the same values in the fields its
// refresh reads before it writes them.
bool sameFedBackFields(db::Dataset& t, const db::PackedRecord& a, const db::PackedRecord& b) {
  auto same = [&](db::FieldKey& key) {
    const auto i = static_cast<std::size_t>(key.in(t).index());
    return a.view(i) == b.view(i);
  };
  for (db::FieldKey* key : kFedBack)
    if (!same(*key)) return false;
  for (db::FieldKey& key : kFedBackSK)
    if (!same(key)) return false;
  return true;
}

// The description side's refresh of the node under the work route cursor.
// What it reads of the profile and the project is read once: the
// recomputation writes neither the project nor those fields of the profile
// (the profile gets only its inflow slot).
//
// The second refresh passes over a node when running it again could change
// nothing: the node is still exactly as the first refresh left it, and the
// first refresh changed none of the fields it reads before it writes them,
// so a run on what it left reads what the first run read and writes what
// the first run wrote. Every other thing the refresh reads is as it was (the
// profile and the project, the segment description it leaves alone, and
// what it takes of the vocabulary, which each node's refresh sets before
// reading). The last node always runs, so the vocabulary ends as the
// refresh leaves it; the rows' cursor is left on the filter of the last
// look-up the whole pass would have made, which a passed-over node makes as
// it made it in the first refresh.
class WorkRoutePointRefresh : public PointDescriptionRefresh {
 public:
  WorkRoutePointRefresh(const ProfileComputationCursors& c, ProfileComputationEnvironment& env)
      : facts_(ProfileDescriptionFactsOf(c.profilePom, c.projektyPom)),
        rows_(c.descriptionRows),
        ctx_{c.trasaPom,          c.obiektyPom,        c.profilePom,
             c.projektyPom,       rows_,               env.vocabulary,
             env.results.placementFactors, env.optionFlags, env.decimalSeparator} {
    ctx_.facts = &facts_;
    const auto count = static_cast<std::size_t>(std::max(c.trasaPom.recordCount(), 0));
    nodes_.reserve(count);
    saved_.reserve(count * kSavedWordsPerNode);
  }
  void RefreshPointDescriptions(std::int32_t lastNodePZ) override {
    db::Dataset& t = ctx_.trasaPom;
    const std::int64_t nr = kNr.in(t).asInteger();
    if (!ctx_.segmentsDescribed) {
      const std::uint64_t version = t.viewVersion().store;
      const std::uint64_t lookups = rows_.lookups();
      NodePass& node = nodes_.emplace_back();
      node.nr = nr;
      node.row = t.currentRow();
      if (node.row) before_.assignReusing(node.row->values, beforeCapacity_);
      ctx_.composed = &node.composition;
      computation::RefreshPointDescriptions(ctx_, lastNodePZ);
      node.composed = true;
      if (t.isEditing()) t.post();
      node.lookedUp = rows_.lookups() != lookups;
      node.lastLookup = rows_.last();
      node.settled = node.row && t.currentRow() == node.row &&
                     (t.viewVersion().store == version || sameFedBackFields(t, before_, node.row->values));
      if (node.settled) {
        node.savedAt = saved_.size();
        node.row->values.appendWords(saved_);
        node.savedWords = saved_.size() - node.savedAt;
      }
      return;
    }
    // The second refresh meets the nodes in the order of the first.
    const NodePass* first = next_ < nodes_.size() && nodes_[next_].nr == nr ? &nodes_[next_] : nullptr;
    const bool last = next_ + 1 >= nodes_.size();
    ++next_;
    if (first && first->settled && !last && !t.isEditing() && KeepsSegmentDescription(ctx_) &&
        t.currentRow() == first->row && first->row->values.holdsWords(saved_.data() + first->savedAt, first->savedWords)) {
      if (first->lookedUp) passedOverLookup_ = first->lastLookup;
      return;
    }
    ctx_.composed = nullptr;
    ctx_.heldComposition = first && first->composed ? &first->composition : nullptr;
    const std::uint64_t lookups = rows_.lookups();
    try {
      computation::RefreshPointDescriptions(ctx_, lastNodePZ);
    } catch (...) {
      if (rows_.lookups() == lookups) replayPassedOverLookup();
      throw;
    }
    if (rows_.lookups() != lookups) passedOverLookup_.reset();
  }
  // The end of the second refresh.
  void secondRefreshDone() { replayPassedOverLookup(); }
  // The second refresh reaches only nodes the first one described, and the
  // segment description reads nothing the steps between them write: the
  // levels (and the levels pass's own descriptions), the propagated values of
  // the next segment and the trench width. Nor do those steps write the
  // manhole make-up, so what the first refresh composed is still held.
  void segmentsDescribed() { ctx_.segmentsDescribed = true; }

 private:
  // What the first refresh left of a node, for the second.
  struct NodePass {
    std::int64_t nr = 0;     // the node's number, which the second refresh checks
    bool composed = false;   // the refresh composed the node without failing
    bool settled = false;    // a refresh of what it left would write the same
    bool lookedUp = false;   // the refresh looked up configured rows
    CountedDescriptionRows::Lookup lastLookup;
    db::RowPtr row;
    // Where the node as the refresh left it lies in the saved words, when settled.
    std::size_t savedAt = 0, savedWords = 0;
    NodeComposition composition;
  };
  // A node passed over after the last node that looked rows up: its last
  // look-up is made again, for the filter the rows' cursor keeps.
  void replayPassedOverLookup() {
    if (!passedOverLookup_) return;
    const CountedDescriptionRows::Lookup lookup = *passedOverLookup_;
    passedOverLookup_.reset();
    rows_.filtered(lookup.kind, lookup.letterIndex);
  }
  inline static db::FieldKey kNr{"N10"};
  // About what a computed node's record takes.
  static constexpr std::size_t kSavedWordsPerNode = 256;
  ProfileDescriptionFacts facts_;
  CountedDescriptionRows rows_;
  PointDescriptionContext ctx_;
  std::vector<NodePass> nodes_;
  std::size_t next_ = 0;
  db::PackedRecord before_;  // the node the first refresh is on, as it found it
  std::size_t beforeCapacity_ = 0;
  // The settled nodes' records side by side: a record in storage of its own
  // for each node of each profile would spread the heap.
  std::vector<std::uint64_t> saved_;
  std::optional<CountedDescriptionRows::Lookup> passedOverLookup_;
};

ProfileLevelSettings levelSettings(const ProfileComputationCursors& c, const ProfileComputationEnvironment& env,
                                   const SlopeLimits& limits) {
  db::Dataset& profile = c.profilePom;
  db::Dataset& project = c.projektyPom;
  ProfileLevelSettings s;
  s.limits = limits;
  s.computeFromEnd = database::TypeLetterOf(profile, env.optionFlags) == "K";
  s.axisLevels = database::Round(project.field("N13").asFloat()) != 0;
  s.roundLevels = database::Round(project.field("N14").asFloat()) >= 1;
  s.pressureFlow = int32Of(project, "N7") > 0;
  s.roundSlopes = option::isSet(env.optionFlags, option::CB1120Sp);
  s.levelReferenceLetter = env.levelReferenceLetter;
  s.levelEntryMode = database::LevelEntryModeOf(env.optionFlags);
  const ProfileRole role = profileRoleOf(profile);
  s.joinedBranch = isJoinedBranch(role);
  s.branch = isBranchProfile(role);
  s.profileSizeText = database::ProfileOrProjectText(profile, project, 34, 34);
  s.decimalSeparator = env.decimalSeparator;
  s.openedFileVersion = env.openedFileVersion;
  s.projectNumber = int32Of(project, "N0");
  s.profileWersja = int32Of(profile, "N4");
  s.profileId = profile.field("N9").asString();
  return s;
}

}  // namespace

void ReportCalculationCondition(database::MainWindowState& state, database::MessageService& messages,
                                std::string_view text) {
  if (state.BusyFlag != 0) return;
  messages.ShowMessageBox("Wewnętrzny komunikat serwisowy:", "Kontrolowana korekta obliczeń",
                          "Nieprawidłowe warunki wywołania: " + std::string(text), database::MessageLogging::Logged);
  state.BusyFlag = 1;
}

SlopeLimits ReadSlopeLimits(db::Dataset& profilePom, db::Dataset& projektyPom) {
  return SlopeLimitsFrom(limitEntriesOf(profilePom), limitEntriesOf(projektyPom));
}

void RecalculateProfile(const ProfileComputationCursors& c, ProfileComputationEnvironment& env,
                        RecalculationCaller caller) {
  db::Dataset& t = c.trasaPom;
  if (t.isEmpty()) return;
  const BusyFlagRestore busy(env.state);
  ReportCalculationCondition(env.state, env.messages,
                             "Przebieg Trasy - " + std::to_string(static_cast<int>(caller)));

  const ProfileLevelSettings settings = levelSettings(c, env, ReadSlopeLimits(c.profilePom, c.projektyPom));
  env.results.placementFactors = PlacementFactorsFor(settings.axisLevels);
  env.results.slopeLimits = settings.limits;
  std::optional<WorkRoutePointRefresh> ownRefresh;
  if (!env.pointDescriptions) ownRefresh.emplace(c, env);
  PointDescriptionRefresh& refresh = env.pointDescriptions ? *env.pointDescriptions : *ownRefresh;

  t.last();
  const std::int32_t lastPZ = int32Of(t, "N6");
  const std::size_t refreshedFrom = refreshNodeDescriptions(c, refresh, lastPZ);
  // Only the description side's own refresh builds the segment descriptions.
  const std::size_t firstDescribed = env.pointDescriptions ? std::numeric_limits<std::size_t>::max() : refreshedFrom;

  NodeCursor cursor(t);
  std::vector<ProfileNode> nodes = cursor.load();
  SegmentDescriptionHook hook(c, env, cursor, firstDescribed);
  try {
    ComputeProfileLevels(nodes, settings, hook, env.messages);
  } catch (...) {
    writeLevels(t, cursor, nodes);
    throw;
  }

  // The levels go into each node with its propagated values, in one post. A
  // failed propagation leaves every level stored, as a pass of its own would.
  if (t.isEditing()) t.cancel();
  std::optional<std::size_t> stored;
  try {
    stored = PropagateSegmentValuesWithLevels({t, c.trasaAll, c.profilePom, c.projektyPom}, nodes);
  } catch (...) {
    c.trasaAll.cancel();
    writeLevels(t, cursor, nodes);
    throw;
  }
  if (!stored) {
    writeLevels(t, cursor, nodes);
    PropagateSegmentValues({t, c.trasaAll, c.profilePom, c.projektyPom});
  } else if (*stored != nodes.size()) {
    writeLevels(t, cursor, nodes);
  }
  if (ownRefresh) ownRefresh->segmentsDescribed();
  refreshNodeDescriptions(c, refresh, lastPZ);
  if (ownRefresh) ownRefresh->secondRefreshDone();
  t.first();
  if (c.trasaSpr) c.trasaSpr->refresh();
}

void RecalculateProfile(database::TDP& dp, ProfileComputationEnvironment& env, RecalculationCaller caller) {
  CursorDescriptionRows rows(dp.CfgTxtPom);
  env.levelReferenceLetter = dp.LevelReferenceLetter(env.optionFlags);
  RecalculateProfile({dp.ProjektyPom, dp.ProfilePom, dp.TrasaPom, dp.TrasaAll, dp.ObiektyPom, rows, &dp.TrasaSpr}, env,
                     caller);
}

}  // namespace computation
