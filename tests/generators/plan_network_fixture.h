/*
 * Sets up, in the fixture's constructor, a small sewer project in memory and a drawing output,
 * then lets a test draw the plan into the preview store and read the entities back. Styles and
 * option bits go into the output's configuration first, then the topic is filled and the cursors
 * are made over it. The plan generator is created only when the preview is drawn, so a test can
 * still change options or settings before that. Results are looked up by profile slot and layer
 * number.
 */
#pragma once
// A project of a collector and two branches in geodetic coordinates, with a
// crossing utility, a borehole and a fitting, held in memory with the work
// cursors the plan reads, and a drawing output with the plan's text styles.
//
// Collector 1.0.0: S1 (5560000, 6520000), S2 (5560030, 6520040) 50 m at
// azimuth 53.13°, S3 (5560030, 6520100) 60 m at 90°. Branch 1.1.0 leaves S2
// to B11 (5560050, 6520040), 20 m at 0°; branch 1.2.0 leaves S3 to B21
// (5560000, 6520100), 30 m at 180°.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "computation/option_bits.h"
#include "database/number_text.h"
#include "field_values.h"
#include "generators/plan_drawing.h"
#include "output/dxf_sample_config.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace generators::testing {

using support::FieldValues;
using support::ProfileKey;

// Every point below is an offset from this origin. Azimuth 0 runs along growing X and 90 along
// growing Y, as the two branches and the second collector run show.
constexpr double kX0 = 5560000, kY0 = 6520000;

class PlanNetwork : public ::testing::Test {
 protected:
  static constexpr ProfileKey kCollector{1, 1, 0, 0};
  static constexpr ProfileKey kBranch1{1, 1, 1, 0};
  static constexpr ProfileKey kBranch2{1, 1, 2, 0};

  PlanNetwork() : view(out, store) {
    out.config = output::testing::sampleDrawingConfig();
    // The plan styles the tests read, with round heights and width 1.
    auto style = [&](int n, double h) { out.config.textStyleTable[static_cast<std::size_t>(n)] = {"Plan" + std::to_string(n), "romans", h, 1.0}; };
    style(19, 2.0);                  // b = 0.5, c = 0.25
    style(29, 2.5), style(30, 2.0), style(31, 1.5), style(32, 2.0), style(33, 1.8), style(34, 1.6);
    style(35, 2.5), style(36, 1.75), style(37, 1.5), style(40, 2.0), style(43, 2.0), style(44, 2.0);
    style(47, 2.0);
    // Runs after the style calls because the texts are formatted from the table: height 2.5
    // becomes a two-decimal text. Numbering starts at 1, and styles not set above keep the sample
    // configuration's sizes.
    for (int i = 1; i <= output::kTextStyleCount; ++i) {
      const auto& s = out.config.textStyleTable[static_cast<std::size_t>(i)];
      out.styleHeightTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.height, database::Decimals(2));
      out.styleWidthTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.widthFactor, database::Decimals(2));
    }
    namespace o = computation::option;
    setOption(o::CBoxPZ1), setOption(o::CBoxPZ2), setOption(o::CBoxPZ4);
    setOption(o::CBoxObiekt1), setOption(o::CBoxObiekt2), setOption(o::CBoxOdwierty);
    view.hints = &hints;
    view.detailLevel = 1;
    settings.scaleItem = 4;  // 1 : 1000: f = 1
    buildTopic();
    cursors = std::make_unique<support::TestWorkCursors>(topic);
  }

  void setOption(database::OptionBit bit) { out.config.optionFlags[static_cast<std::size_t>(bit.row)] |= bit.value; }
  // Clears just this bit, so the other options packed in the same row keep their state.
  void clearOption(database::OptionBit bit) { out.config.optionFlags[static_cast<std::size_t>(bit.row)] &= ~bit.value; }

  PlanCursors planCursors() {
    return {cursors->projektyPom, cursors->profilePom, cursors->trasaPom, cursors->trasaAll, cursors->obiektyPom};
  }

  // The whole project into the preview: row 1, one slot per profile.
  void drawPreview() {
    // A failed ASSERT leaves only this helper; the calling test carries on, with nothing drawn.
    ASSERT_TRUE(store.EnsureDrawings(1));
    ASSERT_TRUE(store.EnsureProfiles(1, 3));
    cursors->locateProfile(kCollector);
    PlanDrawing plan(view, planCursors(), settings);
    plan.GeneratePlanDrawing(output::kPreviewTarget, 1);
  }

  // Takes the slot before the layer number. A missing layer fails the test but still yields an
  // empty layer, so the caller's reads stay valid.
  const output::WarstwaEntycji& layer(int slot, int n) {
    const output::WarstwaEntycji* l = store.layerAt(1, slot, n);
    EXPECT_NE(l, nullptr) << "slot " << slot << " layer " << n;
    static const output::WarstwaEntycji none;
    return l != nullptr ? *l : none;
  }
  // Copies only the counted entries, since the count and not the container's size tells how many
  // texts are in use.
  std::vector<output::Entycja5> texts(int slot, int n) {
    const auto& l = layer(slot, n);
    return {l.texts.begin(), l.texts.begin() + l.counts[output::kTextArray]};
  }
  // Needs an exact match and gives the first one, or null. The pointer refers into the store, so
  // it should not be kept across another drawing.
  const output::Entycja5* findText(int slot, int n, const std::string& body) {
    const auto& l = layer(slot, n);
    for (int k = 0; k < l.counts[output::kTextArray]; ++k)
      if (l.texts[static_cast<std::size_t>(k)].text == body) return &l.texts[static_cast<std::size_t>(k)];
    return nullptr;
  }

  // Declared before the cursors built on it, so it is destroyed after them.
  support::TopicBuilder topic;
  std::unique_ptr<support::TestWorkCursors> cursors;
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  support::MessageRecorder hints;
  PlanViewSettings settings;

 private:
  // Offsets become full coordinates here; fromX and fromY are the start of the run ending at the
  // node. The inflow invert comes first in the arguments but goes to N22, the outflow one to N20.
  static FieldValues node(const char* name, double dx, double dy, double dn, double odl, double az, double fromX,
                          double fromY, double invertIn, double invertOut, double slope, double terrain) {
    return {{"N11", txt(name)},       {"N15", num(kX0 + dx)},  {"N16", num(kY0 + dy)},   {"N83", txt("STUDNIA")},
            {"N85", num(dn)},         {"N86", num(dn)},        {"N12", num(odl)},        {"N14", num(az)},
            {"N50", num(kX0 + fromX)}, {"N51", num(kY0 + fromY)}, {"N20", num(invertOut)}, {"N22", num(invertIn)},
            {"N21", num(slope)},      {"N18", num(terrain)},   {"N103", num(0.3)},       {"N69", txt("300")}};
  }

  void buildTopic() {
    topic.addProject(1, {{"N10", db::Value::integer(0)}});
    topic.addProfile(kCollector, {{"N9", txt("K1")}, {"N13", num(kX0)}, {"N14", num(kY0)}, {"N15", num(kX0 + 30)},
                                  {"N16", num(kY0 + 100)}});
    topic.addProfile(kBranch1, {{"N9", txt("O1")}, {"N11", txt("S2")}, {"N13", num(kX0 + 30)}, {"N14", num(kY0 + 40)},
                                {"N15", num(kX0 + 50)}, {"N16", num(kY0 + 40)}});
    // N13 and N14 hold the smaller coordinates and N15 and N16 the larger, not start and end: this
    // branch runs from X offset 30 down to 0.
    topic.addProfile(kBranch2, {{"N9", txt("O2")}, {"N11", txt("S3")}, {"N13", num(kX0)}, {"N14", num(kY0 + 100)},
                                {"N15", num(kX0 + 30)}, {"N16", num(kY0 + 100)}});
    // The Y difference comes first because the azimuth is measured from X; swapped arguments would
    // give 36.87°.
    const double az1 = std::atan2(40.0, 30.0) * 180 / M_PI;
    topic.addRoutePoint(kCollector, "PZ", 0, node("S1", 0, 0, 1.2, 0, az1, 0, 0, 98.00, 98.00, 0, 100.00));
    // Levels follow from length and slope: 98.00 - 50 x 0.01 = 97.50.
    topic.addRoutePoint(kCollector, "PZ", 50, node("S2", 30, 40, 1.0, 50, az1, 0, 0, 97.50, 97.50, 0.01, 100.20));
    topic.addRoutePoint(kCollector, "PZ", 110, node("S3", 30, 100, 1.0, 60, 90, 30, 40, 96.90, 96.90, 0.01, 100.40));
    // The branch repeats S2 with its own invert, 0.5 above the collector's 97.50 there.
    topic.addRoutePoint(kBranch1, "PZ", 0, node("S2", 30, 40, 1.0, 0, 0, 30, 40, 98.00, 98.00, 0, 100.20));
    topic.addRoutePoint(kBranch1, "PZ", 20, node("B11", 50, 40, 0.8, 20, 0, 30, 40, 97.80, 97.80, 0.01, 100.10));
    topic.addRoutePoint(kBranch2, "PZ", 0, node("S3", 30, 100, 1.0, 0, 180, 30, 100, 97.50, 97.50, 0, 100.40));
    topic.addRoutePoint(kBranch2, "PZ", 30, node("B21", 0, 100, 0.8, 30, 180, 30, 100, 97.20, 97.20, 0.01, 100.30));
    // Object positions are worked out by hand from the chainage: 25 of 50 m lies halfway, at (15,
    // 20). Change both together.
    topic.addObject(kCollector, "uzbr", 25,
                    {{"N15", num(kX0 + 15)}, {"N16", num(kY0 + 20)}, {"N14", num(az1)}, {"N32", txt("KAN.")},
                     {"N33", txt("fi 300")}, {"N82", txt("1")}});
    topic.addObject(kBranch1, "odwiert", 10, {{"N15", num(kX0 + 40)}, {"N16", num(kY0 + 40)}, {"N14", num(0)}});
    topic.addObject(kBranch2, "arm", 15,
                    {{"N15", num(kX0 + 15)}, {"N16", num(kY0 + 100)}, {"N14", num(180)}, {"N32", txt("ZASUWA")},
                     {"N33", txt("DN150")}});
  }
};

}  // namespace generators::testing
