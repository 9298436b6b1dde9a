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

database::LevelEntryMode levelModeOf(std::span<const std::int32_t> optionFlags) {
  return option::isSet(optionFlags, option::CmBoxZg) ? database::LevelEntryMode::RelativeOnlyWithAt
                                                                   : database::LevelEntryMode::SmallNumbersRelative;
}

std::string text(db::Dataset& ds, std::string_view field) { return ds.field(field).asString(); }
double number(db::Dataset& ds, std::string_view field) { return ds.field(field).asFloat(); }

bool isFitting(std::string_view name) { return name == "Armatura"; }

std::int32_t projectWersja(const PointDescriptionContext& ctx) {
  if (ctx.facts) return ctx.facts->projectWersja;
  return static_cast<std::int32_t>(ctx.projektyPom.field("N4").asInteger());
}

bool joinedBranch(const PointDescriptionContext& ctx) {
  return ctx.facts ? ctx.facts->joinedBranch : isJoinedBranch(profileRoleOf(ctx.profilePom));
}

}  // namespace

PointDescriptionContext PointDescriptionContextOf(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                                                  DescriptionVocabulary& vocabulary, PlacementFactors placement,
                                                  std::span<const std::int32_t> optionFlags, char decimalSeparator) {
  return PointDescriptionContext{dp.TrasaPom,      dp.ObiektyPom, dp.ProfilePom, dp.ProjektyPom, descriptionRows,
                                 vocabulary,       placement,     optionFlags,   decimalSeparator};
}

std::string DefaultPointTypeOf(db::Dataset& projektyPom) {
  return NormalizePointTypeKeyword(projektyPom.field("N32").asString());
}

void BuildNodeDescription(std::string_view name, const PointDescriptionContext& ctx, std::int32_t lastNodeKey) {
  NodeDimensionInputs in;
  in.fittingObject = isFitting(name);
  db::Dataset& r = in.fittingObject ? ctx.obiektyPom : ctx.trasaPom;
  in.lastNodeKey = lastNodeKey;
  in.defaultPointType = ctx.facts ? ctx.facts->defaultPointType : DefaultPointTypeOf(ctx.projektyPom);
  in.type = text(r, "N83");
  if (in.type.empty()) in.type = in.defaultPointType;
  in.kind = text(r, "N84");
  in.sizeEntry = text(r, "N34");
  in.configuredSize = ctx.vocabulary.pointTypeConfig.dn;
  in.projectDw = ctx.facts ? ctx.facts->projectDw : text(ctx.projektyPom, "N35");
  in.joinedBranch = joinedBranch(ctx);
  in.heatingNetwork =
      ctx.facts ? ctx.facts->heatingNetwork : database::Round(number(ctx.projektyPom, "N8")) == kHeatingNetwork;
  in.lowerFactor = ctx.placement.lower;
  in.levelMode = levelModeOf(ctx.optionFlags);
  if (in.fittingObject) {
    in.key = static_cast<std::int32_t>(database::Round(number(r, "N8") * 100.0));
    in.incomingSize = number(r, "N20");
    in.incomingSlope = number(r, "N21");
    in.incomingLevel = number(r, "N22");
    in.outgoingSlope = in.incomingSlope;
  } else {
    in.key = static_cast<std::int32_t>(r.field("N6").asInteger());
    in.systemWord = text(r, "N31");
    in.incomingSize = number(r, "N103");
    in.incomingLevel = number(r, "N22");
    in.incomingSlope = number(r, "N21");
    in.outgoingSize = optionalFloat(r, "N117");
    in.outgoingSlope = number(r, "N56");
    in.outgoingLevel = optionalFloat(r, "N112");
    in.levelEntry = text(r, "N28");
    in.terrain = number(r, "N18");
    in.pipeSize = number(r, "N103");
    in.pipeLevel = number(r, "N22");
  }

  const NodeDimensions d = ComputeNodeDimensions(in);

  ensureEditing(r);
  storeFloat(r.field("N85"), d.size);
  storeFloat(r.field("N86"), d.second);
  if (in.fittingObject) return;
  if (d.clearSizeEntry) storeEmpty(r.field("N34"));
  if (d.tooSmall) storeText(r.field("N31"), kTooSmallSystem);
  storeFloat(r.field("N76"), d.offset);
  storeText(r.field("N138"), d.index);
}

void ComputeArmatureLevels(const PointDescriptionContext& ctx) {
  db::Dataset& o = ctx.obiektyPom;
  ArmatureLevelInputs in;
  in.topEntry = text(o, "N27");
  in.bottomEntry = text(o, "N28");
  in.configuredTop = ctx.vocabulary.pointTypeConfig.rc1;
  in.configuredBottom = ctx.vocabulary.pointTypeConfig.rc2;
  in.type = text(o, "N83");
  in.kind = text(o, "N84");
  in.terrain = number(o, "N18");
  in.pipeSize = number(o, "N20");
  in.pipeLevel = number(o, "N22");
  in.lowerFactor = ctx.placement.lower;
  in.axisLevels = number(ctx.projektyPom, "N13") > 0.0;
  in.levelMode = levelModeOf(ctx.optionFlags);

  const ArmatureLevels levels = ComputeArmatureLevels(in);

  ensureEditing(o);
  o.field("N78").setAsFloat(levels.top);
  o.field("N79").setAsFloat(levels.bottom);
}

void BuildPointDescriptions(std::string_view name, const PointDescriptionContext& ctx) {
  PointDescriptionInputs in;
  in.fittingObject = isFitting(name);
  db::Dataset& r = in.fittingObject ? ctx.obiektyPom : ctx.trasaPom;
  if (in.fittingObject) {
    in.status = text(r, "N31");
    in.designation = text(r, "N36");
    in.line2Entry = text(r, "N38");
  }
  in.typeEntry = text(r, "N32");
  in.kindEntry = text(r, "N33");
  in.line1Entry = text(r, "N37");
  in.sizeEntry = text(r, "N34");
  in.size = number(r, "N85");
  in.levelEntry = text(r, "N28");
  in.levelValue = number(r, "N79");
  in.type = text(r, "N83");
  in.kind = text(r, "N84");

  const PointDescriptionTexts t = BuildPointDescriptionTexts(in, ctx.vocabulary.pointTypeConfig,
                                                             ctx.vocabulary.labels(), ctx.optionFlags,
                                                             projectWersja(ctx));
  ensureEditing(r);
  storeText(r.field("N88"), t.line1[0]);
  storeText(r.field("N90"), t.line1[1]);
  storeText(r.field("N92"), t.line1[2]);
  if (!in.fittingObject) return;
  storeText(r.field("N89"), t.line2[0]);
  storeText(r.field("N91"), t.line2[1]);
  storeText(r.field("N93"), t.line2[2]);
}

void UpdateArmatureObject(const PointDescriptionContext& ctx) {
  db::Dataset& o = ctx.obiektyPom;
  ctx.vocabulary.ApplyPointTypeDescription(ctx.descriptionRows, text(o, "N32"), text(o, "N33"));
  BuildArmatureDescription("Armatura", ctx.trasaPom, o, ctx.projektyPom);
  ComputeArmatureLevels(ctx);
  BuildNodeDescription("Armatura", ctx, 0);
  BuildPointDescriptions("Armatura", ctx);
  ensureEditing(o);
  o.field("N45").setAsInteger(FittingConfigFlags(ctx.vocabulary.pointTypeConfig));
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
  const ProfileDescriptionFacts& facts = ctx.facts ? *ctx.facts : read;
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

  std::string type = text(t, "N32");
  if (type.empty()) type = facts.projectType;
  if (type == "-") type.clear();
  v.ApplyPointTypeDescription(ctx.descriptionRows, type, text(t, "N33"));

  std::string sizeKey = text(t, "N34");
  if (sizeKey.empty()) sizeKey = v.pointTypeConfig.dn;
  if (sizeKey.empty() && !type.empty() && text(t, "N83") == facts.defaultPointType) sizeKey = facts.projectDw;
  v.ApplyDiameterDescription(ctx.descriptionRows, text::upperAscii(sizeKey));

  ComposeNodeDescription(node, 0, facts.axisLevels);
  BuildNodeDescription("Trasa", node, lastNodeKey);

  // The start node of a branch joined to another route keeps the line and
  // flags its receiving route gave it.
  if (t.field("N5").asInteger() <= 0 && facts.joinedBranch) return;

  BuildPointDescriptions("Trasa", node);
  ensureEditing(t);
  storeInteger(t.field("N45"), NodeConfigFlags(v.pointTypeConfig, v.segmentConfig, v.diameterConfig));
}

}  // namespace computation
