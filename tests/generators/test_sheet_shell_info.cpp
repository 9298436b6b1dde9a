// What the sheet run carries of the main window reaches the profile routines.

#include "sheet_fixture.h"

namespace generators_test {
namespace {

// Generates a profile drawing with geodetic coordinates switched on in the run's shell settings,
// then searches the texts of the preview row for the X value. N15 and N16 hold different numbers,
// so the text shows which field was taken.
TEST_F(SheetGeneratorTest, GeodeticCoordinatesOfTheMainWindowReachTheCoordinateTexts) {
  openOn({1, 2, 0, 0});
  dp.TrasaPom.first();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N15").setAsFloat(5000.5);
  dp.TrasaPom.field("N16").setAsFloat(6000.25);
  dp.TrasaPom.post();
  out.config.optionFlags[12] = 0x800;  // "Współrzędne X,Y"
  run.shell.geodeticXY = true;
  ASSERT_TRUE(store.EnsureProfiles(0, 3));
  store.ClearLayers(0, -1);
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  bool swapped = false, plain = false;
  for (const auto& entry : store.rows[0].profiles)
    for (const auto& layer : entry.layers)
      for (int i = 0; i < layer.counts[output::kTextArray]; ++i) {
        const std::string& t = layer.texts[static_cast<std::size_t>(i)].text;
        swapped = swapped || t == "X=6000.25";
        plain = plain || t == "X=5000.50";
      }
  // X has to come from N16; 5000.50 from N15 would mean that the setting had no effect.
  EXPECT_TRUE(swapped);
  EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace generators_test
