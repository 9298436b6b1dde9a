/*
 * Moves a node's make-up between the current route record and plain structs. On the way in, the
 * record's fields, with vocabulary texts standing in for empty entries, become the inputs of
 * ComposeNode, and its result is written back field by field, leaving out the values the record is
 * said to hold already. On the way out, the drawing gets the same columns as a NodeRecord, with
 * the stack lengths turned into drawing units. Storing and loading share the field keys declared
 * at namespace scope, and the record stays in edit state after storing until the caller posts it.
 */
#include "computation/manhole_composition_cursor.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "computation/option_bits.h"
#include "computation/point_types.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "database/drawing_config.h"

namespace computation {

namespace {

std::string text(db::Dataset& ds, std::string_view field) { return ds.field(field).asString(); }
double number(db::Dataset& ds, std::string_view field) { return ds.field(field).asFloat(); }
std::string text(db::Dataset& ds, db::FieldKey& field) { return field.in(ds).asString(); }
double number(db::Dataset& ds, db::FieldKey& field) { return field.in(ds).asFloat(); }

// Only a truly empty field gives way to the configured text; an entry of blanks still counts as
// typed.
std::string entryOr(db::Dataset& ds, db::FieldKey& field, const std::string& configured) {
  std::string e = text(ds, field);
  return e.empty() ? configured : e;
}

std::string series(const char* prefix, int n) { return prefix + std::to_string(n); }

// The numbered fields of a node's composition, looked up once: the
// description refresh stores some seventy of them for every node.
class SeriesKeys {
 public:
  // Key 0 is built too, so that a field's number is also its index. No range check follows in
  // `in`, so n must lie between 0 and `last`.
  SeriesKeys(const char* prefix, int last) {
    for (int n = 0; n <= last; ++n) keys_.emplace_back(series(prefix, n));
  }
  db::Field& in(db::Dataset& ds, int n) { return keys_[static_cast<std::size_t>(n)].in(ds); }

 private:
  std::vector<db::FieldKey> keys_;
};

SeriesKeys kSK("SK", 40), kW("W", 10), kSm("Sm", 10);
db::FieldKey kN6("N6"), kN18("N18"), kN21("N21"), kN22("N22"), kN27("N27"), kN28("N28"), kN31("N31"), kN34("N34"),
    kN36("N36"), kN56("N56"), kN78("N78"), kN79("N79"), kN80("N80"), kN81("N81"), kN83("N83"), kN84("N84"),
    kN85("N85"), kN103("N103"), kN112("N112"), kN117("N117");

// Systems whose SK27 is only scaled on loading; for the others LoadNodeRecord first shifts it by
// the chamber depth.
bool storedAsIs(std::string_view system) {
  return system == kSystemPrefabricated || system == kSystemBS || system == kSystemBEWA;
}

}  // namespace

void ComposeNodeDescription(const PointDescriptionContext& ctx, int /*first*/, bool axisMode,
                            const ManholeElementCatalog& catalog) {
  db::Dataset& t = ctx.trasaPom;
  const DescriptionConfigTexts& pointType = ctx.vocabulary.pointTypeConfig;
  const DescriptionConfigTexts& nodeSize = ctx.vocabulary.diameterConfig;

  NodeCompositionInputs in;
  in.system = text(t, kN31);
  in.nodeType = text(t, kN83);
  in.nodeKind = text(t, kN84);
  in.terrain = number(t, kN18);
  in.levelA = number(t, kN22);
  in.sizeA = number(t, kN103);
  in.slopeA = number(t, kN21);
  in.levelB = optionalFloat(kN112.in(t));
  in.sizeB = optionalFloat(kN117.in(t));
  in.slopeB = number(t, kN56);
  in.nodeSize = number(t, kN85);
  in.sizeText = text(t, kN34);
  in.coverEntry = entryOr(t, kN27, pointType.rc1);
  in.bottomEntry = entryOr(t, kN28, pointType.rc2);
  // The node-size copy keeps its stack defaults in fields named for other things, so the position
  // alone decides: place i serves SK(i+1). For example SK6 (i = 5) falls back on `typ` and SK8 on
  // `rodz`. SK5 and SK7 have no default and stay empty when nothing was typed.
  const std::string* defaults[10] = {&nodeSize.rc1, &nodeSize.rc2, &nodeSize.rc3, &nodeSize.rc4, nullptr,
                                     &nodeSize.typ, nullptr,       &nodeSize.rodz, &nodeSize.dn, &nodeSize.dw};
  for (int i = 0; i < 10; ++i) {
    std::string e = kSK.in(t, i + 1).asString();
    if (e.empty() && defaults[i]) e = *defaults[i];
    in.stackEntries[static_cast<std::size_t>(i)] = std::move(e);
  }
  in.fixedDepth = nodeSize.mat;
  in.chamberEntry = text(t, kN36);
  in.axisMode = axisMode;
  in.invertFactor = ctx.placement.lower;
  in.firstNode = kN6.in(t).asInteger() == 0;
  // Facts handed in by the caller spare reading the role from the profile cursor again.
  in.joinedBranch = ctx.facts ? ctx.facts->joinedBranch : isJoinedBranch(profileRoleOf(ctx.profilePom));
  in.levelMode = option::isSet(ctx.optionFlags, option::CmBoxZg)
                     ? database::LevelEntryMode::RelativeOnlyWithAt
                     : database::LevelEntryMode::SmallNumbersRelative;

  // When the caller wants the result back, it is put into `composed` before storing. `composed`
  // and `heldComposition` must therefore be different objects: if they were one, each compared
  // value would equal itself and its field would be skipped.
  if (!ctx.composed) {
    StoreNodeComposition(t, ComposeNode(in, catalog), ctx.heldComposition);
    return;
  }
  *ctx.composed = ComposeNode(in, catalog);
  StoreNodeComposition(t, *ctx.composed, ctx.heldComposition);
}

namespace {

// Compares the stored pattern, not the numeric value: 0.0 and -0.0 count as different, and a NaN
// equals an identical NaN. A write is thus skipped only when it would change nothing.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

// With `held` null all the computed fields are written. Otherwise `held` must match what the
// record really contains, since a field that compares equal is left untouched and would keep a
// stale value.
void StoreNodeComposition(db::Dataset& t, const NodeComposition& c, const NodeComposition* held) {
  ensureEditing(t);
  // The rewritten entries and the three clearings below are not compared with `held`; they depend
  // on the composition alone.
  if (c.coverEntry) storeText(kN27.in(t), *c.coverEntry);
  if (c.bottomEntry) storeText(kN28.in(t), *c.bottomEntry);
  // The levels are written as one group because N81 is derived from two of them: cover 102.5 and
  // bottom 100.0 give a depth of 2.5. A change in one level rewrites all four fields.
  const bool levelsHeld = held && sameBits(held->cover, c.cover) && sameBits(held->bottom, c.bottom) &&
                          sameBits(held->chamberBottom, c.chamberBottom);
  if (!levelsHeld) {
    storeFloat(kN78.in(t), c.cover);
    storeFloat(kN79.in(t), c.bottom);
    storeFloat(kN80.in(t), c.chamberBottom);
    storeFloat(kN81.in(t), c.cover - c.bottom);
  }
  if (c.clearTopEntry) storeEmpty(kSK.in(t, 2));
  if (c.clearShaftEntry) storeEmpty(kSK.in(t, 4));
  if (c.clearRingEntry) storeEmpty(kSK.in(t, 6));
  // The computed values start at SK11. SK1 to SK10 are entries and are touched here only by the
  // clearings above.
  for (int n = 11; n <= 40; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!held || !sameBits(held->sk[i], c.sk[i])) storeFloat(kSK.in(t, n), c.sk[i]);
  }
  for (int n = 1; n <= 10; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!held || held->w[i] != c.w[i]) storeText(kW.in(t, n), c.w[i]);
    if (!held || held->sm[i] != c.sm[i]) storeText(kSm.in(t, n), c.sm[i]);
  }
}

// Reads the record the cursor stands on, without moving it. `verticalFactor` must not be 0,
// because the stack lengths are divided by it; the levels, depth and sizes are copied undivided.
NodeRecord LoadNodeRecord(db::Dataset& route, double verticalFactor) {
  db::Dataset& r = route;
  auto integer = [&r](std::string_view f) { return static_cast<std::int32_t>(r.field(f).asInteger()); };
  NodeRecord n;
  n.profil = integer("N2");
  n.obiekt = integer("N5");
  n.pz = integer("N6");
  n.mb = number(r, "N8");
  n.az = number(r, "N14");
  n.x = number(r, "N15");
  n.y = number(r, "N16");
  n.rti = number(r, "N17");
  n.rtp = number(r, "N18");
  n.rn3 = number(r, "N21");
  n.rn4 = number(r, "N22");
  n.rc1 = text(r, "N27");
  n.rc2 = text(r, "N28");
  n.stat = text(r, "N31");
  n.typ = text(r, "N32");
  n.rodz = text(r, "N33");
  n.dn = text(r, "N34");
  n.mat = text(r, "N36");
  n.ozn1 = text(r, "N37");
  n.ozn2 = text(r, "N38");
  n.onr = integer("N45");
  n.orti = text(r, "N52");
  n.ortp = text(r, "N53");
  n.orc4 = text(r, "N65");
  n.odn = text(r, "N69");
  n.orn3 = number(r, "N56");
  n.odnSize = number(r, "N103");
  n.dx = number(r, "N76");
  n.dy = number(r, "N77");
  n.levelCover = number(r, "N78");
  n.levelBottom = number(r, "N79");
  n.levelChamber = number(r, "N80");
  n.depth = number(r, "N81");
  n.size = number(r, "N85");
  n.second = number(r, "N86");
  n.orc1 = number(r, "N96");
  n.orc2 = number(r, "N97");
  n.orc3 = number(r, "N98");
  n.orc4Size = number(r, "N99");
  n.statusCode = text(r, "N82");
  n.typeWord = text(r, "N83");
  n.kindWord = text(r, "N84");
  n.material = text(r, "N87");
  n.text1 = text(r, "N88");
  n.text2 = text(r, "N89");
  n.ozn1Text = text(r, "N90");
  n.ozn2Text = text(r, "N91");
  n.opis1Text = text(r, "N92");
  n.opis2Text = text(r, "N93");
  // Slot 0 of the text arrays and slots 0 to 10 of `sk` keep their defaults, so that the index
  // stays equal to the field number.
  for (std::size_t i = 1; i <= 10; ++i) {
    const int k = static_cast<int>(i);
    n.skText[i] = kSK.in(r, k).asString();
    n.w[i] = kW.in(r, k).asString();
    n.sm[i] = kSm.in(r, k).asString();
  }
  for (std::size_t i = 11; i <= 40; ++i) {
    double v = kSK.in(r, static_cast<int>(i)).asFloat();
    if (i == 15 || i == 17 || i == 30) {
      n.sk[i] = v;  // ring counts and the number of steps are no lengths
      continue;
    }
    // Adds the drop from the bottom to the chamber bottom, and must come before the division
    // because all three values are still unscaled. With bottom 100.00, chamber bottom 99.80 and
    // SK27 0.15 the length is 0.35, which a factor of 0.5 turns into 0.70.
    if (i == 27 && !storedAsIs(n.stat)) v = n.levelBottom + v - n.levelChamber;
    n.sk[i] = v / verticalFactor;
  }
  return n;
}

}  // namespace computation
