// A generated profile and a generated plan drawn through the QPainter
// canvas into an image on the offscreen platform: the drawing must be there,
// inside the screen rectangle of the store's extents.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "generators/full_profile_topic.h"
#include "generators/plan_network_fixture.h"
#include "generators/sheet_fixture.h"
#include "shell/qt_test_app.h"
#include "output/dxf/symbol_block_list.h"
#include "views/ui/painter_canvas.h"
#include "views/ui/preview_image.h"
#include "views/ui/text_layouts.h"
#include "support/test_dirs.h"

namespace views {
namespace {

struct PixelCounts {
  long inside = 0;
  long outside = 0;
};

// Pixels not of the background, inside and outside the rectangle of the
// extents of the given row's slots with a margin around it.
PixelCounts countDrawn(const QImage& img, const output::PreviewStore& store, int row, const Viewport& vp,
                       QRgb background, int margin) {
  const auto& r = store.rows[static_cast<std::size_t>(row)];
  long double x1 = 1e18L, y1 = 1e18L, x2 = -1e18L, y2 = -1e18L;
  for (int k = 0; k <= r.highestProfile && k < static_cast<int>(r.profiles.size()); ++k) {
    const auto& p = r.profiles[static_cast<std::size_t>(k)];
    if (p.xmin == 0 && p.xmax == 0) continue;
    x1 = std::min(x1, p.xmin), y1 = std::min(y1, p.ymin), x2 = std::max(x2, p.xmax), y2 = std::max(y2, p.ymax);
  }
  const auto units = [&](long double v, long double offset, double factor) { return (v - offset) / factor; };
  const ScreenPoint a = vp.WorldToScreen({units(x1, vp.MapOffsetX, vp.isPlan() ? vp.DrawingFactorX : 1),
                                          units(y2, vp.MapOffsetY, vp.isPlan() ? vp.DrawingFactorY : 1)},
                                         vp.originOf(Pane::Main));
  const ScreenPoint b = vp.WorldToScreen({units(x2, vp.MapOffsetX, vp.isPlan() ? vp.DrawingFactorX : 1),
                                          units(y1, vp.MapOffsetY, vp.isPlan() ? vp.DrawingFactorY : 1)},
                                         vp.originOf(Pane::Main));
  const QRect inside(QPoint(static_cast<int>(a.x) - margin, static_cast<int>(a.y) - margin),
                     QPoint(static_cast<int>(b.x) + margin, static_cast<int>(b.y) + margin));
  PixelCounts n;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != background) (inside.contains(x, y) ? n.inside : n.outside) += 1;
  return n;
}

// With PROFILE_PREVIEW_PNG set the image is kept there for a look.
void keep(const QImage& img, const char* name) {
  if (const char* dir = std::getenv("PROFILE_PREVIEW_PNG")) img.save(QString(dir) + "/" + name);
}

// A 1600 x 1000 profile window at the drawing factors the generator used.
template <class View>
Viewport profileViewport(const View& view) {
  Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.DrawingFactorX = view.drawingFactorX;
  vp.DrawingFactorY = view.drawingFactorY;
  vp.PixelsPerUnit = 1;
  vp.SetPaneSizes({1600, 1000}, {1600, 1000}, {1600, 0});
  return vp;
}

// The layers and text styles of the drawing configuration the generator used.
template <class Output>
RenderSettings settingsOf(const Output& out) {
  RenderSettings s;
  s.layers = &out.config.layerTable;
  s.textStyles = &out.config.textStyleTable;
  return s;
}

// A generators' fixture with the Qt application the images need.
template <class Generated>
class ImageOf : public Generated {
 protected:
  void SetUp() override {
    ensureQtApplication();
    Generated::SetUp();
  }
  // The store drawn into a 1600 x 1000 image.
  QImage rendered(const Viewport& vp, const RenderSettings& s) {
    QImage img(1600, 1000, QImage::Format_RGB32);
    RenderPreviewImage(img, this->store, vp, s);
    return img;
  }
  // The generated profile zoomed to its extents on white, kept as `name`:
  // the pixels drawn inside and outside them.
  PixelCounts drawnProfile(const char* name) {
    Viewport vp = profileViewport(this->view);
    if (!vp.ZoomAll(this->store)) {
      ADD_FAILURE() << "the store has no extents to zoom to";
      return {};
    }
    const QImage img = rendered(vp, settingsOf(this->out));
    keep(img, name);
    return countDrawn(img, this->store, 0, vp, qRgb(255, 255, 255), 3);
  }
};

using GeneratedProfileImage = ImageOf<generators_test::SheetGeneratorTest>;

TEST_F(GeneratedProfileImage, TheProfileIsDrawnInsideItsExtents) {
  generate();
  const PixelCounts n = drawnProfile("profile.png");
  EXPECT_GT(n.inside, 2000);
  EXPECT_EQ(n.outside, 0);
}

// A profile with every kind of content (nodes, fittings, objects, the
// network schema) drawn into an image.
using GeneratedFullProfileImage = ImageOf<generators_test::FullProfileTopic>;

TEST_F(GeneratedFullProfileImage, EveryPartIsDrawnInsideTheExtents) {
  generatePreview();
  const PixelCounts n = drawnProfile("full_profile.png");
  EXPECT_GT(n.inside, 5000);
  EXPECT_EQ(n.outside, 0);
}

// The same profile with our data folder's symbol drawings: the valve symbol
// of the profile and the title block at the lower right corner are drawn
// from the blocks read, at their markers.
TEST_F(GeneratedFullProfileImage, SymbolsAndTheTitleBlockAreDrawnFromTheirDrawings) {
  const std::string tool = PROFILE_BINARY_DIR "/app/profile-symbols '" + files.path().string() + "'";
  ASSERT_EQ(std::system(tool.c_str()), 0);
  std::filesystem::rename(files.path() / "ZASUWA.dxf", files.path() / "zasuwa.dxf");
  DxfDrawingData dxf;
  output::dxf::SymbolBlockList blocks(dxf.blocks, out, {&hints, &hints, &hints});
  view.symbolBlocks = &blocks;
  generatePreview();
  Viewport vp = profileViewport(view);
  ASSERT_TRUE(vp.ZoomAll(store));
  const auto& p = store.rows[0].profiles[0];
  const double right = static_cast<double>(p.xmax), bottom = static_cast<double>(p.ymin);
  // With DXF output chosen the preview takes the title block's DXF drawing.
  out.settings.format = output::DrawingFormat::Dxf;
  view.SetDrawingLayer(output::kPreviewTarget, 0);
  view.InsertTitleBlock(output::kPreviewTarget, 0, 0, "TABELKA", right, bottom);
  ASSERT_EQ(dxf.blocks.size(), 2u);
  EXPECT_EQ(dxf.blocks[0].name, "zasuwa");
  EXPECT_EQ(dxf.blocks[1].name, "TABELKA");
  int markers = 0;
  const output::EntycjaBlok* valve = nullptr;
  for (const auto& slot : store.rows[0].profiles)
    for (const auto& layer : slot.layers) {
      markers += layer.counts[output::kBlockArray];
      if (layer.counts[output::kBlockArray] > 0 && layer.blocks[0].blockIndex == 0) valve = &layer.blocks[0];
    }
  EXPECT_EQ(markers, 2);
  ASSERT_NE(valve, nullptr);

  RenderSettings s = settingsOf(out);
  const QImage without = rendered(vp, s);
  s.dxf = &dxf;
  const QImage img = rendered(vp, s);
  keep(img, "full_profile_symbols.png");
  // The title block's frame: its lower edge from 170 left of the corner.
  const ScreenPoint corner = vp.WorldToScreen({right, bottom}, vp.originOf(Pane::Main));
  const ScreenPoint left = vp.WorldToScreen({right - 170, bottom}, vp.originOf(Pane::Main));
  long drawnByBlocks = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) drawnByBlocks += img.pixel(x, y) != without.pixel(x, y);
  EXPECT_GT(drawnByBlocks, 200);
  // The valve around its marker.
  const ScreenPoint at = vp.WorldToScreen({valve->x1, valve->y1}, vp.originOf(Pane::Main));
  long nearValve = 0;
  for (int y = static_cast<int>(at.y) - 15; y <= static_cast<int>(at.y) + 15; ++y)
    for (int x = static_cast<int>(at.x) - 15; x <= static_cast<int>(at.x) + 15; ++x)
      if (img.valid(x, y)) nearValve += img.pixel(x, y) != without.pixel(x, y);
  EXPECT_GT(nearValve, 0) << at.x << " " << at.y << " scales " << valve->values[1] << " " << valve->values[2];
  const int row = static_cast<int>(corner.y);
  int onEdge = 0;
  for (int x = static_cast<int>(left.x) + 2; x < static_cast<int>(corner.x) - 2; ++x)
    for (int dy = -1; dy <= 1; ++dy) onEdge += img.pixel(x, row + dy) != qRgb(255, 255, 255) ? 1 : 0;
  EXPECT_GT(onEdge, static_cast<int>(corner.x - left.x) / 2);
}

using GeneratedPlanImage = ImageOf<generators::testing::PlanNetwork>;

TEST_F(GeneratedPlanImage, ThePlanIsDrawnInsideItsExtentsOnABlackWindow) {
  drawPreview();
  Viewport vp;
  vp.ViewKind = output::kPlanViewKind;
  vp.ScaleFactor = vp.DrawingFactorX = vp.DrawingFactorY = view.drawingFactorX;
  vp.PixelsPerUnit = 1;
  vp.SetPaneSizes({1600, 1000}, {1600, 1000}, {1600, 0});
  ASSERT_TRUE(vp.ZoomAll(store));
  RenderSettings s = settingsOf(out);
  s.window = windows::WindowColour::Black;
  s.currentProject = 1;
  s.currentProfile = {1, 0, 0};
  s.withConnections = true;  // the collector with its branches
  // The drawing alone: the sheet frame lies around the extents rounded to
  // hundreds, and the labels of the end nodes reach up to some 50 px beyond the
  // routes' extents at 2.5 px per metre.
  QImage img(1600, 1000, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter painter(&img);
    PainterCanvas canvas(painter);
    RenderView(store, vp, Pane::Main, canvas, s);
  }
  keep(img, "plan.png");
  EXPECT_NEAR(vp.PixelsPerUnit, 2.5, 1e-9);
  const PixelCounts n = countDrawn(img, store, 1, vp, qRgb(0, 0, 0), 60);
  EXPECT_GT(n.inside, 1000);
  EXPECT_EQ(n.outside, 0);
}

// A table value drawn by the window's font: along its baseline it stays
// within the room the drawing file gives it in its style (the romans style,
// width factor 0.8: six characters of 2.5 units at 0.8 each, 12 units) and
// fills the window's 0.85 of it, whatever the zoom and whether it stands
// upright or lies along the row.
TEST(PreviewTextWidth, ATableValueTakesItsWidthInTheFilesStyle) {
  ensureQtApplication();
  output::TextStyleTable styles{};
  styles[1] = {"WARTOSCI", "romans.shx", 2.5, 0.8};
  const std::string value = "100.50";
  for (const double pixelsPerUnit : {2.0, 4.0, 8.0}) {
    for (const float rotation : {0.0f, 90.0f}) {
      SCOPED_TRACE(std::to_string(pixelsPerUnit) + " px per unit, rotation " + std::to_string(rotation));
      output::PreviewStore store;
      store.EnsureLayers(0, 0, 28);
      store.SetProfileExtents(0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 0);
      output::Entycja5 t;
      t.kind = 7, t.style = 1, t.colour = 7, t.x1 = 40, t.y1 = 40, t.rotation = rotation, t.text = value;
      ASSERT_TRUE(store.append(0, 0, 16, t));
      Viewport vp;
      vp.ViewKind = output::kProfileViewKind;
      vp.PixelsPerUnit = pixelsPerUnit;
      vp.ExtentMinX = 0, vp.ExtentMaxX = 100, vp.ExtentMinY = 0, vp.ExtentMaxY = 100;
      vp.DrawingWidthPx = vp.DrawingHeightPx = 100 * pixelsPerUnit;
      vp.SetPaneSizes({1000, 1000}, {1000, 1000}, {1000, 0});
      output::LayerTable layers{};
      RenderSettings s;
      s.layers = &layers;
      s.textStyles = &styles;
      QImage img(1000, 1000, QImage::Format_RGB32);
      img.fill(Qt::white);
      {
        QPainter painter(&img);
        PainterCanvas canvas(painter);
        RenderView(store, vp, Pane::Main, canvas, s);
      }
      int lo = 100000, hi = -1;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (img.pixel(x, y) != qRgb(255, 255, 255)) {
            const int along = rotation == 0 ? x : y;
            lo = std::min(lo, along), hi = std::max(hi, along);
          }
      ASSERT_GE(hi, lo) << "nothing drawn";
      const double drawn = hi - lo + 1;
      // The file's room, and the window's 0.85 of it less a character's
      // height of bearings at the ends.
      const double height = 2.5 * pixelsPerUnit;
      const double inFile = 6 * height * 0.8;
      EXPECT_LE(drawn, inFile);
      EXPECT_GE(drawn, 0.85 * inFile - height);
    }
  }
}

// Texts of the kinds the sheets hold, in two styles of different width:
// table values upright and along the row, centred and right-aligned
// labels, a text fitted between two points, Polish letters, the diameter
// mark and a sign the window's font may lack, at the angles the generator
// and the symbols give; then lines and a circle.
struct TextSheet {
  output::PreviewStore store;
  output::LayerTable layers{};
  output::TextStyleTable styles{};
  RenderSettings settings;

  TextSheet() {
    styles[1] = {"WARTOSCI", "romans.shx", 2.5, 0.8};
    styles[2] = {"OPISY", "romans.shx", 3.5, 1.0};
    settings.layers = &layers;
    settings.textStyles = &styles;
    store.EnsureLayers(0, 0, 28);
    store.SetProfileExtents(0, 0, 0, 0, 200, 120, 0, 0, 0, 0, 0);
    struct Case {
      const char* text;
      int style;
      float rotation;
      int justification;
    };
    const Case cases[] = {
        {"100.50", 1, 0, 0},          {"100.50", 1, 90, 0},           {"S12", 2, 0, 1},
        {"Wykop umocniony", 2, 0, 2}, {"Łódź żółć ĘĄŚ", 2, 30, 0},    {"\u00A4200 PVC", 1, 180, 1},
        {"Kolektor K-1", 2, 270, 0},  {"L = 250.00m", 1, -45, 2},     {"Rura \u2300160 fi", 2, 0, 5},
        {"100.50", 2, 0, 0},          {"i=4.00\u2030", 1, 90, 1},     {"Ø 0.32 m", 1, 0, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
      output::Entycja5 t;
      t.kind = 7, t.style = static_cast<std::int16_t>(c.style), t.colour = 1 + i % 6, t.rotation = c.rotation;
      t.justification = static_cast<std::uint8_t>(c.justification);
      t.x1 = 20 + (i % 3) * 65, t.y1 = 100 - (i / 3) * 25;
      // The second point: the end of a fitted text, else a point along the
      // text (a text of no extent is not drawn).
      t.x2 = t.x1 + (c.justification == 5 ? 45 : 10), t.y2 = t.y1;
      t.text = c.text;
      EXPECT_TRUE(store.append(0, 0, 16, t));
      ++i;
    }
    // Lines and a circle on a later layer: drawn after the texts, at their
    // own places whatever the last text's place and angle.
    output::EntycjaLinia row;
    row.colour = 3, row.x1 = 5, row.y1 = 62, row.x2 = 195, row.y2 = 62;
    EXPECT_TRUE(store.append(0, 0, 20, row));
    row.x1 = 100, row.y1 = 5, row.x2 = 100, row.y2 = 115;
    EXPECT_TRUE(store.append(0, 0, 20, row));
    output::EntycjaLuk manhole;
    manhole.colour = 4, manhole.cx = 150, manhole.cy = 30, manhole.radius = 6;
    EXPECT_TRUE(store.append(0, 0, 20, manhole));
  }

  // A 700 x 500 pane at `pixelsPerUnit`, the sheet's lower left corner
  // at the pane's lower left.
  static Viewport at(double pixelsPerUnit) {
    Viewport vp;
    vp.ViewKind = output::kProfileViewKind;
    vp.PixelsPerUnit = pixelsPerUnit;
    vp.ExtentMinX = 0, vp.ExtentMaxX = 200, vp.ExtentMinY = 0, vp.ExtentMaxY = 120;
    vp.DrawingWidthPx = 200 * pixelsPerUnit, vp.DrawingHeightPx = 120 * pixelsPerUnit;
    vp.ViewOriginY = 500 - vp.DrawingHeightPx;
    vp.SetPaneSizes({700, 500}, {700, 500}, {700, 0});
    return vp;
  }

  QImage rendered(const Viewport& vp, TextLayouts* layouts) {
    QImage img(700, 500, QImage::Format_RGB32);
    RenderPreviewImage(img, store, vp, settings, layouts);
    return img;
  }
};

// Pixels of two pictures of one size that differ.
long differingPixels(const QImage& a, const QImage& b) {
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Drawn from the texts shaped once, the picture is the one a painter that
// shapes each text as it draws it makes, to the byte: at every zoom, the
// first time and on later repaints, and back at a zoom left before.
TEST(PreviewTextsShapedOnce, ThePictureIsTheOneOfTextsShapedAsTheyAreDrawn) {
  ensureQtApplication();
  TextSheet sheet;
  TextLayouts layouts;
  for (const double pixelsPerUnit : {0.9, 1.6, 3.0, 6.5, 1.6}) {
    SCOPED_TRACE(std::to_string(pixelsPerUnit) + " px per unit");
    const Viewport vp = TextSheet::at(pixelsPerUnit);
    const QImage shapedEachTime = sheet.rendered(vp, nullptr);
    const QImage first = sheet.rendered(vp, &layouts);
    const QImage again = sheet.rendered(vp, &layouts);
    keep(first, ("texts_" + std::to_string(static_cast<int>(pixelsPerUnit * 10)) + ".png").c_str());
    EXPECT_EQ(first, shapedEachTime) << differingPixels(first, shapedEachTime) << " pixels differ";
    EXPECT_EQ(again, shapedEachTime) << differingPixels(again, shapedEachTime) << " pixels differ";
    // Some text is there to compare.
    long drawn = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) drawn += first.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 50);
  }
  // Each zoom's texts were shaped once: two zooms alike share them.
  const std::size_t held = layouts.size();
  sheet.rendered(TextSheet::at(3.0), &layouts);
  EXPECT_EQ(layouts.size(), held);
}

// With room for fewer texts than the zooms bring, the fonts used longest
// ago are let go and the picture stays the same.
TEST(PreviewTextsShapedOnce, FontsUsedLongAgoAreLetGoAndThePictureStays) {
  ensureQtApplication();
  TextSheet sheet;
  TextLayouts layouts(8);
  for (const double pixelsPerUnit : {1.6, 3.0, 6.5, 1.6, 3.0}) {
    SCOPED_TRACE(std::to_string(pixelsPerUnit) + " px per unit");
    const Viewport vp = TextSheet::at(pixelsPerUnit);
    const QImage shapedEachTime = sheet.rendered(vp, nullptr), kept = sheet.rendered(vp, &layouts);
    EXPECT_EQ(kept, shapedEachTime) << differingPixels(kept, shapedEachTime) << " pixels differ";
    EXPECT_LE(layouts.size(), 8u);
  }
}

}  // namespace
}  // namespace views
