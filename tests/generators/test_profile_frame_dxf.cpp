// A small topic's profile frame, ground lines and manholes written as whole
// DXF files (2000 and R12) that the independent reader loads and audits.

#include "profile_frame_topic.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

class ProfileFrameDxf : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    BuildFrameTopic(data.topic);
    openOn({1, 1, 0, 0});
    PrepareFrameDrawing(out, view, state);
  }
};

TEST_F(ProfileFrameDxf, FrameGroundLinesAndManholesLoadCleanlyInEzdxf) {
  // The preview run first: every part of the drawing is there.
  DrawFrameGroundAndManholes(ctx);
  EXPECT_EQ(polylines(2).size(), 1u);       // one existing ground line
  EXPECT_FALSE(polylines(1).empty());       // design runs where it differs
  EXPECT_FALSE(texts(16).empty());          // table values and hectometres
  EXPECT_GT(polylines(5).size(), 100u);     // manhole elements
  EXPECT_FALSE(lines(15).empty());          // the grid

  output::testing::ScratchFolder folder;
  std::vector<std::string> files;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B})
    files.push_back(drawToDxf(folder, version, version == output::FormatVersion::A ? "profil2000" : "profilR12",
                              [](const generators::ProfileContext& c) { DrawFrameGroundAndManholes(c); }));
  auto [status, report] = output::testing::checkWithEzdxf(files);
  EXPECT_EQ(status, 0) << report;
  for (const auto& f : files) EXPECT_GT(output::testing::readBytes(f).size(), 100000u) << f;
}

// The filters the ground lines set are put back when drawing fails half way.
TEST_F(ProfileFrameDxf, TheFeatureFilterIsRestoredWhenTheDrawingFails) {
  dp.OpisyPom.setFilter("N9 = 'teren'");
  dp.OpisyPom.setFiltered(false);
  dp.TerenSpr.close();  // the walk cannot read its cursor
  EXPECT_ANY_THROW(generators::DrawExistingTerrain(ctx));
  EXPECT_EQ(dp.OpisyPom.filter(), "N9 = 'teren'");
  EXPECT_FALSE(dp.OpisyPom.filtered());
  dp.TerenSpr.open();
}

}  // namespace
}  // namespace generators_test
