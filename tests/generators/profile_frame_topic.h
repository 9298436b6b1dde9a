/*
 * Fills a topic with one profile 980 m long, sets the drawing output, view and state to match it,
 * and runs the drawing routines over the result. BuildFrameTopic and PrepareFrameDrawing don't
 * depend on each other, but both have to run before DrawFrameGroundAndManholes. The work cursors
 * must also be open on the profile by then, since that function walks TrasaPom through the context
 * without opening it. Records and state are linked only by equal numbers, such as the 20 m spacing
 * and the level 97, so a change in one place needs the same change in the other.
 */
#pragma once
// A small topic whose profile has everything the frame, the ground lines and
// the manholes draw: 50 manholes 20 m apart of the three catalogue kinds
// (cast in place, precast, outline only) with their element values, terrain
// points between them where the design ground differs, a road and a ditch
// across the route, and a full profile table. Shared by the whole-file test
// and the drawing benchmark.

#include <string>

#include "computation/manhole_composition_cursor.h"
#include "database/number_text.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "generators/manhole_drawing.h"
#include "generators/profile_context.h"
#include "generators/profile_routines.h"
#include "output/drawing_view.h"
#include "output/dxf_sample_config.h"
#include "support/topic_builder.h"

namespace generators_test {

// The count also fixes the route length: the last manhole stands at 20 x 49 = 980 m, which
// PrepareFrameDrawing works out again as endChainage.
inline constexpr int kFrameManholes = 50;

inline void BuildFrameTopic(support::TopicBuilder& topic) {
  auto num = [](double v) { return db::Value::number(v); };
  auto txt = [](const std::string& s) { return db::Value::text(s); };
  // Both tables have to exist before the work cursors open them, and the road and ditch records
  // below are appended to the first.
  for (auto [name, layout] :
       {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
        std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
    topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
  // This table goes to the folder "konfig", the same name the fixture's openOn passes to
  // SetWorkCursorsFolder.
  topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                              database::tableSchema(database::Layout::DrawingDefaults));
  topic.addProject(1, {{"N8", num(0)}, {"N9", txt("Osiedle")}});
  const support::ProfileKey k{1, 1, 0, 0};
  topic.addProfile(k, {{"N9", txt("K-1")}});
  static const char* const kinds[] = {"Typowy", "Pref.", "BS"};
  // The traits repeat with different periods, so their combinations vary along the route: N31 by
  // 3, N36 by 5, SK12 by 4 and SK7 by 2. For i = 5 the manhole stands at 100 m with ground 101,
  // bottom 98.5, kind "BS", SK7 "!" and SK12 0.2.
  for (int i = 0; i < kFrameManholes; ++i) {
    const double mb = 20.0 * i;
    const double ground = 100.0 + 0.01 * mb;
    const double bottom = ground - 2.5;
    // N12 is the distance from the previous manhole, 20 m, even though a terrain point lies
    // halfway. N42 steps from 97 to 98 at i = 25, chainage 500.
    topic.addRoutePoint(k, "PZ", mb,
                        {{"N11", txt("S" + std::to_string(i + 1))},
                         {"N12", num(i == 0 ? 0 : 20)},
                         {"N17", num(ground)},
                         {"N18", num(ground)},
                         {"N31", txt(kinds[i % 3])},
                         {"N36", txt(i % 5 == 4 ? "-" : "B")},
                         {"N42", db::Value::integer(i < 25 ? 97 : 98)},
                         {"N78", num(ground)},
                         {"N79", num(bottom)},
                         {"N80", num(bottom - 0.2)},
                         {"N85", num(1.2)},
                         {"SK7", txt(i % 2 ? "!" : "")},
                         {"SK11", num(0.1)},
                         {"SK12", num(i % 4 == 1 ? 0.2 : 0.6)},
                         {"SK16", num(1.0)},
                         {"SK17", num(1.7)},
                         {"SK18", num(0.15)},
                         {"SK19", num(0.1)},
                         {"SK20", num(0.1)},
                         {"SK21", num(0.13)},
                         {"SK27", num(0.4)}});
    // The last manhole gets no point after it, so the route ends at 980 m. N18 equals N17 after an
    // even i and is 0.5 higher after an odd one: for i = 1 the point at 30 m has 100.5 and 101.0.
    if (i + 1 < kFrameManholes)
      topic.addRoutePoint(k, "punkt", mb + 10,
                          {{"N12", num(10)}, {"N17", num(ground + 0.3)}, {"N18", num(ground + (i % 2 ? 0.8 : 0.3))},
                           {"N42", db::Value::integer(i < 25 ? 97 : 98)}, {"N52", num(ground + 0.3)},
                           {"N15", num(5000 + mb)}, {"N16", num(7000.5)}});
  }
  // A road at 105 m and a ditch at 333 m.
  for (auto [mb, id, width, middle] : {std::tuple{105.0, "droga", 6.0, 101.2}, std::tuple{333.0, "teren", 4.0, 102.0}}) {
    db::Record r = database::emptyRecord(database::Layout::VerticalDescriptions);
    const auto layout = database::Layout::VerticalDescriptions;
    database::setField(r, layout, "N8", num(mb));
    database::setField(r, layout, "N9", txt(id));
    database::setField(r, layout, "N31", txt("Istn."));
    database::setField(r, layout, "N85", num(width));
    database::setField(r, layout, "N78", num(middle));
    database::setField(r, layout, "N79", num(middle + 0.3));
    database::setField(r, layout, "N80", num(middle + 0.4));
    db::Dataset ds(topic.session(), topic.folder(), std::string(database::files::VerticalDescriptions));
    // Opened for a single append and closed at once, so no dataset is left open here when the work
    // cursors open the table.
    ds.open();
    ds.appendRecord(r);
    ds.close();
  }
}

// The drawing output, view and state as the sheet generator leaves them for
// the profile: every table row shown, 1:1000 across, 1:100 up.
inline void PrepareFrameDrawing(output::DrawingOutput& out, output::DrawingView& view,
                                generators::ProfileDrawingState& state) {
  out.config = output::testing::sampleDrawingConfig();
  // Needs the configuration set above, because both texts are made from its style table. Styles
  // count from 1, so slot 0 is left alone.
  for (int i = 1; i <= output::kTextStyleCount; ++i) {
    const auto& s = out.config.textStyleTable[static_cast<std::size_t>(i)];
    out.styleHeightTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.height, database::Decimals(2));
    out.styleWidthTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.widthFactor, database::Decimals(2));
  }
  auto& rows = out.options.tableRows;
  float y = 100;
  rows[0] = {1, 0, y};
  // Row n ends at Y 100 - 6n: row 1 at 94, row 28 at -68. Positions go to the options and captions
  // to the configuration, under the same row number.
  for (int n = 1; n <= 28; ++n) {
    y -= 6;
    rows[static_cast<std::size_t>(n)] = {1, 6.0f, y};
    out.config.tableRowTable[static_cast<std::size_t>(n)].caption1 = "Wiersz " + std::to_string(n);
  }
  out.config.tableRowTable[0].caption1 = "Poziom porównawczy";
  for (int row = 3; row <= 10; ++row) out.options.optionFlags[static_cast<std::size_t>(row)] = 0x3f;
  out.options.optionFlags[1] = 0x40;   // readability
  out.options.optionFlags[13] = 0x8;   // roads level the ground
  out.options.optionFlags[17] = 0x3;   // callouts of both grounds
  // One unit is 1 m across but 0.1 m up, so with comparison level 97 at Y 100 the elevation 100
  // comes to 100 + 3 / 0.1 = 130.
  view.drawingFactorX = 1.0;
  view.drawingScaleFactor = 1.0;
  view.drawingFactorY = 0.1;
  view.profileYOrigin = 100;
  view.detailLevel = 3;
  state.profileStartX = 80;
  state.startChainage = 0;
  state.endChainage = 20.0 * (kFrameManholes - 1);
  state.routeLength = state.endChainage;
  // Metres are added to X as units, which holds only while drawingFactorX is 1: 80 + 980 = 1060.
  state.profileEndX = state.profileStartX + state.endChainage;
  state.initialComparisonLevel = 97;
  state.comparisonLevel = 97;
  state.hasLevelChanges = true;
}

// The frame and header, both ground lines and every manhole of the profile.
inline void DrawFrameGroundAndManholes(const generators::ProfileContext& ctx) {
  // The state outlives the call, so the flag is cleared for a repeated run to begin like the
  // first.
  ctx.state.rowHeaderDrawn = false;
  generators::DrawProfileHeader(ctx, 40, 20);
  generators::DrawDesignTerrain(ctx);
  generators::DrawExistingTerrain(ctx);
  // Manhole heights are reckoned from the initial level, whatever level the ground routines leave
  // in the shared state.
  ctx.state.comparisonLevel = ctx.state.initialComparisonLevel;
  ctx.SetLayer(5);
  db::Dataset& nodes = ctx.cursors.TrasaPom;
  const double fY = ctx.view.drawingFactorY;
  // The loop has no filter of its own: each record the cursor yields goes to DrawManhole.
  for (nodes.first(); !nodes.eof(); nodes.next()) {
    const computation::NodeRecord node = computation::LoadNodeRecord(nodes, fY);
    const double x = ctx.ChainageToX(node.mb);
    // Sizes are divided by the factor of their axis: 0.3 m gives 3 units up, while the 1.2 m below
    // gives 1.2 units across.
    const double pipe = 0.3 / fY;
    generators::DrawManhole(ctx, node, x, ctx.ElevationToY(node.levelCover), 0, ctx.ElevationToY(node.levelBottom),
                            ctx.ElevationToY(node.levelChamber), ctx.ElevationToY(node.levelBottom + 0.02),
                            ctx.ElevationToY(node.levelBottom + 0.03), pipe, ctx.ElevationToY(node.levelBottom),
                            ctx.ElevationToY(node.levelBottom + 0.01), pipe, 1.2 / ctx.view.drawingFactorX, false, 0,
                            static_cast<std::uint8_t>(ctx.view.detailLevel), false);
  }
}

}  // namespace generators_test
