/*
 * Refreshes the derived fields of the current route node or fitting object: each step copies
 * record fields into plain inputs, has the values computed and stores them back in the same
 * record. RefreshPointDescriptions runs the steps for a node, UpdateArmatureObject for a fitting.
 * The steps are tied together by the record, where later ones read what earlier ones stored, and
 * by the vocabulary, whose configured copies must be loaded for this record before sizes, levels
 * or texts are built. Project and profile values come from the facts when the context has them,
 * otherwise from the cursors.
 */
#include "computation/point_descriptions_cursor.h"

#include "computation/manhole_composition_cursor.h"
#include "computation/node_dimensions.h"
#include "computation/option_bits.h"
#include "computation/point_descriptions.h"
#include "computation/point_types.h"
#include "computation/point_types_cursor.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/segment_sizes_cursor.h"
#include "database/drawing_config.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace computation {

namespace {

constexpr int kHeatingNetwork = 2;

// The option decides whether a small number without "@" may count as relative to the base level.
database::LevelEntryMode levelModeOf(std::span<const std::int32_t> optionFlags) {
  return option::isSet(optionFlags, option::CmBoxZg) ? database::LevelEntryMode::RelativeOnlyWithAt
                                                                   : database::LevelEntryMode::SmallNumbersRelative;
}

std::string text(db::Dataset& ds, std::string_view field) { return ds.field(field).asString(); }
double number(db::Dataset& ds, std::string_view field) { return ds.field(field).asFloat(); }

// The fields a node's refresh reads and writes, looked up once.
db::FieldKey kN5("N5"), kN6("N6"), kN8("N8"), kN18("N18"), kN20("N20"), kN21("N21"), kN22("N22"), kN27("N27"),
    kN28("N28"), kN31("N31"), kN32("N32"), kN33("N33"), kN34("N34"), kN36("N36"), kN37("N37"), kN38("N38"),
    kN45("N45"), kN56("N56"), kN76("N76"), kN78("N78"), kN79("N79"), kN83("N83"), kN84("N84"), kN85("N85"),
    kN86("N86"), kN88("N88"), kN89("N89"), kN90("N90"), kN91("N91"), kN92("N92"), kN93("N93"), kN103("N103"),
    kN112("N112"), kN117("N117"), kN138("N138");
std::string text(db::Dataset& ds, db::FieldKey& field) { return field.in(ds).asString(); }
double number(db::Dataset& ds, db::FieldKey& field) { return field.in(ds).asFloat(); }

// Any other name is handled as a node, so a misspelt "Armatura" would write to trasaPom.
bool isFitting(std::string_view name) { return name == "Armatura"; }

std::int32_t projectWersja(const PointDescriptionContext& ctx) {
  if (ctx.facts) return ctx.facts->projectWersja;
  return static_cast<std::int32_t>(ctx.projektyPom.field("N4").asInteger());
}

bool joinedBranch(const PointDescriptionContext& ctx) {
  return ctx.facts ? ctx.facts->joinedBranch : isJoinedBranch(profileRoleOf(ctx.profilePom));
}

}  // namespace

// The list fills the members by position and must follow their order in the struct. The members
// after the separator keep their defaults, so facts stays null and the project is read from the
// cursors until a caller sets it.
PointDescriptionContext PointDescriptionContextOf(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                                                  DescriptionVocabulary& vocabulary, PlacementFactors placement,
                                                  std::span<const std::int32_t> optionFlags, char decimalSeparator) {
  return PointDescriptionContext{dp.TrasaPom,      dp.ObiektyPom, dp.ProfilePom, dp.ProjektyPom, descriptionRows,
                                 vocabulary,       placement,     optionFlags,   decimalSeparator};
}

std::string DefaultPointTypeOf(db::Dataset& projektyPom) {
  return NormalizePointTypeKeyword(projektyPom.field("N32").asString());
}

// Needs the point type configuration of this same record in the vocabulary, since its dn serves as
// the configured size; left over from another record it would give a wrong size.
void BuildNodeDescription(std::string_view name, const PointDescriptionContext& ctx, std::int32_t lastNodeKey) {
  NodeDimensionInputs in;
  in.fittingObject = isFitting(name);
  db::Dataset& r = in.fittingObject ? ctx.obiektyPom : ctx.trasaPom;
  in.lastNodeKey = lastNodeKey;
  in.defaultPointType = ctx.facts ? ctx.facts->defaultPointType : DefaultPointTypeOf(ctx.projektyPom);
  in.type = text(r, kN83);
  if (in.type.empty()) in.type = in.defaultPointType;
  in.kind = text(r, kN84);
  in.sizeEntry = text(r, kN34);
  in.configuredSize = ctx.vocabulary.pointTypeConfig.dn;
  in.projectDw = ctx.facts ? ctx.facts->projectDw : text(ctx.projektyPom, "N35");
  in.joinedBranch = joinedBranch(ctx);
  in.heatingNetwork =
      ctx.facts ? ctx.facts->heatingNetwork : database::Round(number(ctx.projektyPom, "N8")) == kHeatingNetwork;
  in.lowerFactor = ctx.placement.lower;
  in.levelMode = levelModeOf(ctx.optionFlags);
  if (in.fittingObject) {
    // The fitting's key is its N8 in hundredths, rounded to a whole number: 12.34 becomes 1234.
    in.key = static_cast<std::int32_t>(database::Round(number(r, kN8) * 100.0));
    in.incomingSize = number(r, kN20);
    in.incomingSlope = number(r, kN21);
    in.incomingLevel = number(r, kN22);
    // A fitting sits on a single pipe, so the slope is the same on both sides.
    in.outgoingSlope = in.incomingSlope;
  } else {
    in.key = static_cast<std::int32_t>(kN6.in(r).asInteger());
    in.systemWord = text(r, kN31);
    in.incomingSize = number(r, kN103);
    in.incomingLevel = number(r, kN22);
    in.incomingSlope = number(r, kN21);
    in.outgoingSize = optionalFloat(kN117.in(r));
    in.outgoingSlope = number(r, kN56);
    in.outgoingLevel = optionalFloat(kN112.in(r));
    in.levelEntry = text(r, kN28);
    in.terrain = number(r, kN18);
    in.pipeSize = number(r, kN103);
    in.pipeLevel = number(r, kN22);
  }

  // Computed before anything is stored, so an entry that cannot be read as a number leaves the
  // fields below as they were.
  const NodeDimensions d = ComputeNodeDimensions(in);

  ensureEditing(r);
  storeFloat(kN85.in(r), d.size);
  storeFloat(kN86.in(r), d.second);
  // Offset, size text and the corrections of the entries belong to nodes only.
  if (in.fittingObject) return;
  if (d.clearSizeEntry) storeEmpty(kN34.in(r));
  // N31 is also the system word read above, so the next refresh of this node starts from the word
  // stored here.
  if (d.tooSmall) storeText(kN31.in(r), kTooSmallSystem);
  storeFloat(kN76.in(r), d.offset);
  storeText(kN138.in(r), d.index);
}

// Uses the type and kind in N83 and N84 and the configured rc1 and rc2, so both must be up to date
// for this fitting. The bottom stored in N79 is the level value BuildPointDescriptions reads
// later.
void ComputeArmatureLevels(const PointDescriptionContext& ctx) {
  db::Dataset& o = ctx.obiektyPom;
  ArmatureLevelInputs in;
  in.topEntry = text(o, kN27);
  in.bottomEntry = text(o, kN28);
  in.configuredTop = ctx.vocabulary.pointTypeConfig.rc1;
  in.configuredBottom = ctx.vocabulary.pointTypeConfig.rc2;
  in.type = text(o, kN83);
  in.kind = text(o, kN84);
  in.terrain = number(o, kN18);
  in.pipeSize = number(o, kN20);
  in.pipeLevel = number(o, kN22);
  in.lowerFactor = ctx.placement.lower;
  in.axisLevels = number(ctx.projektyPom, "N13") > 0.0;
  in.levelMode = levelModeOf(ctx.optionFlags);

  // The argument type picks the overload that works on plain values; this is not a recursive call.
  const ArmatureLevels levels = ComputeArmatureLevels(in);

  ensureEditing(o);
  kN78.in(o).setAsFloat(levels.top);
  kN79.in(o).setAsFloat(levels.bottom);
}

// Must come after the dimensions and, for a fitting, after the levels: it reads the size from N85
// and the level from N79 as they stand in the record.
void BuildPointDescriptions(std::string_view name, const PointDescriptionContext& ctx) {
  PointDescriptionInputs in;
  in.fittingObject = isFitting(name);
  db::Dataset& r = in.fittingObject ? ctx.obiektyPom : ctx.trasaPom;
  if (in.fittingObject) {
    in.status = text(r, kN31);
    in.designation = text(r, kN36);
    in.line2Entry = text(r, kN38);
  }
  in.typeEntry = text(r, kN32);
  in.kindEntry = text(r, kN33);
  in.line1Entry = text(r, kN37);
  in.sizeEntry = text(r, kN34);
  in.size = number(r, kN85);
  in.levelEntry = text(r, kN28);
  in.levelValue = number(r, kN79);
  in.type = text(r, kN83);
  in.kind = text(r, kN84);

  // The vocabulary's own copy is passed, not a duplicate, so an Opis1 cleared by the entry is gone
  // for the flags taken afterwards.
  const PointDescriptionTexts t = BuildPointDescriptionTexts(in, ctx.vocabulary.pointTypeConfig,
                                                             ctx.vocabulary.labels(), ctx.optionFlags,
                                                             projectWersja(ctx));
  ensureEditing(r);
  storeText(kN88.in(r), t.line1[0]);
  storeText(kN90.in(r), t.line1[1]);
  storeText(kN92.in(r), t.line1[2]);
  if (!in.fittingObject) return;
  storeText(kN89.in(r), t.line2[0]);
  storeText(kN91.in(r), t.line2[1]);
  storeText(kN93.in(r), t.line2[2]);
}

// The configured point type is looked up first because levels, size and texts all draw on it.
void UpdateArmatureObject(const PointDescriptionContext& ctx) {
  db::Dataset& o = ctx.obiektyPom;
  ctx.vocabulary.ApplyPointTypeDescription(ctx.descriptionRows, text(o, kN32), text(o, kN33));
  BuildArmatureDescription("Armatura", ctx.trasaPom, o, ctx.projektyPom);
  ComputeArmatureLevels(ctx);
  BuildNodeDescription("Armatura", ctx, 0);
  BuildPointDescriptions("Armatura", ctx);
  ensureEditing(o);
  // Taken last, since building the texts may have cleared the configured Opis1, and bit 8 must
  // tell whether it was kept.
  kN45.in(o).setAsInteger(FittingConfigFlags(ctx.vocabulary.pointTypeConfig));
}

bool KeepsSegmentDescription(const PointDescriptionContext& ctx) {
  return ctx.segmentsDescribed && ctx.vocabulary.count(DescriptionKind::Segments) == 0;
}

void RefreshPointDescriptions(const PointDescriptionContext& ctx, std::int32_t lastNodeKey) {
  db::Dataset& t = ctx.trasaPom;
  DescriptionVocabulary& v = ctx.vocabulary;
  // Read once for the node when the caller has not read it for the route.
  const ProfileDescriptionFacts read =
      ctx.facts ? ProfileDescriptionFacts{} : ProfileDescriptionFactsOf(ctx.profilePom, ctx.projektyPom);
  // Binds to the caller's facts or to the local copy without copying again.
  const ProfileDescriptionFacts& facts = ctx.facts ? *ctx.facts : read;
  // The caller's context stays untouched. The copy may point at the local facts, so it must not be
  // kept beyond this call.
  PointDescriptionContext node = ctx;
  node.facts = &facts;

  BuildArmatureDescription("Trasa", t, ctx.obiektyPom, ctx.projektyPom);
  // Built again from its own result the description gives the same; without
  // configured segment rows it leaves the configured copy empty.
  if (KeepsSegmentDescription(ctx))
    v.segmentConfig = DescriptionConfigTexts{};
  else
    BuildSegmentDescription({t, ctx.profilePom, ctx.projektyPom, ctx.descriptionRows, &facts}, v, ctx.optionFlags,
                            ctx.decimalSeparator);

  // An empty type takes the project's type, and "-" means no type. The "-" is tested second so
  // that it also works when it comes from the project.
  std::string type = text(t, kN32);
  if (type.empty()) type = facts.projectType;
  if (type == "-") type.clear();
  v.ApplyPointTypeDescription(ctx.descriptionRows, type, text(t, kN33));

  // The size key is the node's own entry, then the size of the configured point type, which is why
  // that was applied just before. The project's size is the last resort and only for a node of the
  // project's default type: a node of another type without a size looks up an empty key.
  std::string sizeKey = text(t, kN34);
  if (sizeKey.empty()) sizeKey = v.pointTypeConfig.dn;
  if (sizeKey.empty() && !type.empty() && text(t, kN83) == facts.defaultPointType) sizeKey = facts.projectDw;
  v.ApplyDiameterDescription(ctx.descriptionRows, text::upperAscii(sizeKey));

  // Has to stay ahead of BuildNodeDescription, which overwrites the node size this step still
  // reads from the refresh before.
  ComposeNodeDescription(node, 0, facts.axisLevels);
  BuildNodeDescription("Trasa", node, lastNodeKey);

  // The start node of a branch joined to another route keeps the line and
  // flags its receiving route gave it.
  if (kN5.in(t).asInteger() <= 0 && facts.joinedBranch) return;

  BuildPointDescriptions("Trasa", node);
  ensureEditing(t);
  storeInteger(kN45.in(t), NodeConfigFlags(v.pointTypeConfig, v.segmentConfig, v.diameterConfig));
}

}  // namespace computation
