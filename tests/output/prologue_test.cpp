/*
 * Checks what WriteDrawingPrologue writes ahead of the entities for the script, MicroStation, DXF
 * and CDL formats, and what it changes in the output object on the way. A test adjusts the
 * configuration or settings, calls prologue() and compares the returned lines, often by index,
 * because the order of layers, styles and hatch rows is part of what is tested. The calls within a
 * test share one output object, so changes made by the test or by an earlier prologue carry over
 * into the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dxf_sample_config.h"
#include "dxf_test_files.h"
#include "output/drawing_prologue.h"

namespace output {
namespace {

using testing::linesOf;
using testing::readBytes;
using testing::ScratchFolder;

// The prologue alone, written into a file of its own; its lines.
class PrologueTest : public ::testing::Test {
 protected:
  // The script folder points at the scratch folder so that the font search of SCR-2 sees just the
  // files a test puts there.
  PrologueTest() {
    out.config = testing::sampleDrawingConfig();
    out.settings.folders.script = dir.path().string();
  }

  // Writes the prologue into the same path on each call and reads it back only after closing the
  // file. Format and version are set anew each time, but other settings, such as oneColour, stay
  // as the test left them.
  std::vector<std::string> prologue(DrawingFormat format, FormatVersion version = FormatVersion::A,
                                    int kind = kDrawingKindProfile,
                                    const std::vector<ProjectLayer>& projects = {}) {
    out.settings.format = format;
    out.settings.version = version;
    const std::string path = dir.file("prologue.txt");
    EXPECT_TRUE(out.file.create(path));
    WriteDrawingPrologue(out, kind, projects);
    out.file.close();
    return linesOf(readBytes(path));
  }

  // Sets layer n of the configuration.
  void layer(int n, const char* name, std::int32_t colour, const char* lineType) {
    Layer& l = out.config.layerTable[n];
    l.name = name;
    l.colour = colour;
    l.lineType = lineType;
  }

  // Declared before the output, so it is destroyed after it, and the folder is removed last.
  ScratchFolder dir;
  DrawingOutput out;
};

// Compares whole lines, leading blanks included, which matters for the padded numbers of DXF.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(PrologueTest, ScriptLayerLinesByFormatAndSettings) {
  struct Case {
    DrawingFormat format;
    bool oneColour;
    bool polishLineTypes;
    const char* name;
    std::int32_t colour;
    const char* lineType;
    std::string expected;
  };
  // Colour 0, the setting oneColour and a continuous or empty line type each drop their part of
  // the command. Blanks separate the parts in SCR-1 and SCR-3, semicolons in SCR-2, and the
  // closing separators belong to the expected text. Polish line type names replace whole names
  // regardless of case: "Dash" becomes KRESKA, but DASHED stays.
  const Case cases[] = {
      {DrawingFormat::Scr1, false, false, "TEREN", 3, "DASHED",
       "_-layer _new TEREN _color 3 TEREN _L DASHED TEREN "},
      {DrawingFormat::Scr3, false, false, "TEREN", 3, "DASHED",
       "_-layer _new TEREN _color 3 TEREN _L DASHED TEREN "},
      {DrawingFormat::Scr2, false, false, "TEREN", 3, "DASHED",
       "_-layer _new TEREN;_color;3;TEREN;_L;DASHED;TEREN;;"},
      {DrawingFormat::Scr1, false, false, "Osie", 0, "CONTINUOUS", "_-layer _new Osie "},
      {DrawingFormat::Scr2, false, false, "Osie", 0, "continuous", "_-layer _new Osie;;"},
      {DrawingFormat::Scr1, false, false, "Osie", 5, "", "_-layer _new Osie _color 5 Osie "},
      {DrawingFormat::Scr1, true, false, "TEREN", 3, "DASHED", "_-layer _new TEREN _L DASHED TEREN "},
      {DrawingFormat::Scr1, false, true, "Osie", 0, "center", "_-layer _new Osie _L ŚRODEK Osie "},
      {DrawingFormat::Scr1, false, true, "Osie", 0, "Dash", "_-layer _new Osie _L KRESKA Osie "},
      {DrawingFormat::Scr1, false, true, "Osie", 0, "DOT", "_-layer _new Osie _L KROPKA Osie "},
      {DrawingFormat::Scr1, false, true, "Osie", 0, "DASHDOT",
       "_-layer _new Osie _L KRESKAKROPKA Osie "},
      {DrawingFormat::Scr1, false, true, "Osie", 0, "DASHED", "_-layer _new Osie _L DASHED Osie "},
      {DrawingFormat::Scr1, false, false, "Osie", 0, "center", "_-layer _new Osie _L center Osie "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    out.settings.oneColour = c.oneColour;
    out.settings.polishLineTypeNames = c.polishLineTypes;
    // Layer 1 is the one to change because its command is the first line; layer 0 gets no line.
    layer(1, c.name, c.colour, c.lineType);
    auto lines = prologue(c.format);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.expected);
  }
}

TEST_F(PrologueTest, ScriptFileOrderAndLastLine) {
  struct Case {
    DrawingFormat format;
    std::size_t styleLines;
    const char* last;
  };
  // SCR-2 spreads each style over two lines, hence 56 for 28 styles and 28 + 56 + 1 = 85 lines in
  // all; the other two formats give 57.
  for (const Case c : {Case{DrawingFormat::Scr1, 28, "_-layer _set 0 "},
                       Case{DrawingFormat::Scr2, 56, "_-layer _set 0;;"},
                       Case{DrawingFormat::Scr3, 28, "_-layer _set 0 "}}) {
    auto lines = prologue(c.format);
    ASSERT_EQ(lines.size(), 28 + c.styleLines + 1);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(lines[i].rfind("_-layer _new ", 0), 0u) << lines[i];
    EXPECT_EQ(lines[28].rfind("_-style", 0), 0u);
    EXPECT_EQ(lines.back(), c.last);
  }
}

TEST_F(PrologueTest, PlanGetsOneLayerPerProjectAfterTheConfiguredOnes) {
  out.config.layerTable[8].colour = 6;
  const std::vector<ProjectLayer> projects = {{1, 3}, {2, 0}, {7, 12}};
  auto lines = prologue(DrawingFormat::Scr1, FormatVersion::A, kDrawingKindPlan, projects);
  // Index 31 is read below, so at least 32 lines must be there: 28 layers, 3 projects and the
  // first style.
  ASSERT_GT(lines.size(), 31u);
  EXPECT_EQ(lines[28], "_-layer _new 1 _color 3 1 ");
  EXPECT_EQ(lines[29], "_-layer _new 2 _color 6 2 ");  // the colour of layer 8
  EXPECT_EQ(lines[30], "_-layer _new 7 _color 12 7 ");
  EXPECT_EQ(lines[31].rfind("_-style", 0), 0u);

  // With no colour of its own and none on layer 8, project 2 gets a command without a colour part.
  out.config.layerTable[8].colour = 0;
  lines = prologue(DrawingFormat::Scr2, FormatVersion::A, kDrawingKindPlan, projects);
  EXPECT_EQ(lines[29], "_-layer _new 2;;");
  // The single colour setting also overrides a project's own colour: project 1 loses its 3.
  out.settings.oneColour = true;
  lines = prologue(DrawingFormat::Scr1, FormatVersion::A, kDrawingKindPlan, projects);
  EXPECT_EQ(lines[28], "_-layer _new 1 ");
}

TEST_F(PrologueTest, ScriptStyleLines) {
  TextStyle& s1 = out.config.textStyleTable[1];
  // The profile run writes this name in capitals, Polish letters included, so the name tests both
  // the quoting and the conversion.
  s1 = {"Wartości pom.", "romans", 2.5, 0.8};
  TextStyle& s2 = out.config.textStyleTable[2];
  s2 = {"Nagłówek", "arial", 3.0, 1.0};
  // Plan styles start at 29, after the 28 profile styles, so this one is the first style line of a
  // plan.
  TextStyle& plan1 = out.config.textStyleTable[29];
  plan1 = {"Wartości pom.", "isocp.shx", 2.0, 0.75};

  auto scr1 = prologue(DrawingFormat::Scr1);
  // A name with a blank is quoted: at a CAD command line a blank ends it.
  EXPECT_EQ(scr1[28], "_-style \"WARTOŚCI POM.\" romans 0 0.80 0 N N N");
  EXPECT_EQ(scr1[29], "_-style NAGŁÓWEK arial 0 1.00 0 N N");  // TrueType: no third N
  auto scr2 = prologue(DrawingFormat::Scr2);
  EXPECT_EQ(scr2[28], "_-style;\"WARTOŚCI POM.\";romans;");
  EXPECT_EQ(scr2[29], "0;0.80;0;N;N;N");
  EXPECT_EQ(scr2[31], "0;1.00;0;N;N");
  // The plan writes its own styles with their names as stored.
  auto plan = prologue(DrawingFormat::Scr3, FormatVersion::A, kDrawingKindPlan);
  // No projects are passed, so the styles of the plan also begin at index 28.
  EXPECT_EQ(plan[28], "_-style \"Wartości pom.\" isocp.shx 0 0.75 0 N N N");
  // The prologue refreshed the style texts that the text primitives copy.
  EXPECT_EQ(out.styleHeightTexts[1], "2.50");
  EXPECT_EQ(out.styleWidthTexts[29], "0.75");
}

TEST_F(PrologueTest, Scr2TakesTheIcFontWhenOnlyThatOneExists) {
  namespace fs = std::filesystem;
  // Four cases: romans exists only as an IC font and is replaced, simplex exists in both forms,
  // Arial stays although an IC file lies there, and txt has no file at all. The content "x" will
  // do, as the file's presence decides.
  fs::create_directories(dir.path() / "Fonts");
  std::ofstream(dir.path() / "Fonts" / "IC-romans.shx") << "x";
  std::ofstream(dir.path() / "IC-simplex.shx") << "x";
  std::ofstream(dir.path() / "simplex.shx") << "x";  // the plain font wins
  std::ofstream(dir.path() / "IC-Arial.shx") << "x";
  out.config.textStyleTable[1].font = "romans";
  out.config.textStyleTable[2].font = "simplex";
  out.config.textStyleTable[3].font = "Arial";
  out.config.textStyleTable[4].font = "txt";

  auto scr2 = prologue(DrawingFormat::Scr2);
  EXPECT_EQ(scr2[28], "_-style;" + text::upperWin1250(out.config.textStyleTable[1].name) + ";IC-romans;");
  // The chosen font is stored in the configuration itself, not just written to the file, which is
  // why the font is set back to romans before the SCR-1 run.
  EXPECT_EQ(out.config.textStyleTable[1].font, "IC-romans");
  EXPECT_EQ(out.config.textStyleTable[2].font, "simplex");
  EXPECT_EQ(out.config.textStyleTable[3].font, "Arial");
  EXPECT_EQ(out.config.textStyleTable[4].font, "txt");

  // Only SCR-2 looks for the IntelliCAD fonts.
  out.config.textStyleTable[1].font = "romans";
  prologue(DrawingFormat::Scr1);
  EXPECT_EQ(out.config.textStyleTable[1].font, "romans");
}

TEST_F(PrologueTest, MicroStationLayersAndHatchRows) {
  layer(1, "Teren proj.", 3, "DASHED");
  layer(2, "Osie", 0, "");
  // All rows are emptied first, so just the three filled below give hatch lines.
  for (int i = 1; i <= kHatchRowCount; ++i) out.config.hatchTable[i] = {};
  out.config.hatchTable[2] = {"ANSI31", 45.0f, 2.5f};
  out.config.hatchTable[5] = {"AR-CONC;¤", 90.0f, 1.0f};
  out.config.hatchTable[28] = {"NET", 0.0f, 0.123f};
  struct Case {
    FormatVersion version;
    bool oneColour;
    HatchDensity density;
    std::vector<std::string> expected;  // lines 0, 1, then the hatch lines
  };
  // The density divides the row's scale by 1, 5 or 20: 2.5 becomes 2.5000, 0.5000 or 0.1250, and
  // 0.123 / 20 = 0.00615 is written as 0.0062. Unlike the scripts, a layer line keeps its colour
  // and line type words even for colour 0 or no line type, and oneColour writes 0 instead of
  // leaving the colour out. The ";¤" in a pattern name becomes ";Dw=" in version A and a blank in
  // version B.
  const Case cases[] = {
      {FormatVersion::A, false, HatchDensity::Low,
       {"_layer Teren proj. _color 3 _Line DASHED", "_layer Osie _color 0 _Line ",
        "_hatch 2 ANSI31 45.00 2.5000", "_hatch 5 AR-CONC;Dw= 90.00 1.0000",
        "_hatch 28 NET 0.00 0.1230"}},
      {FormatVersion::B, true, HatchDensity::Medium,
       {"_layer Teren proj. _color 0 _Line DASHED", "_layer Osie _color 0 _Line ",
        "_hatch 2 ANSI31 45.00 0.5000", "_hatch 5 AR-CONC  90.00 0.2000",
        "_hatch 28 NET 0.00 0.0246"}},
      {FormatVersion::A, false, HatchDensity::High,
       {"_layer Teren proj. _color 3 _Line DASHED", "_layer Osie _color 0 _Line ",
        "_hatch 2 ANSI31 45.00 0.1250", "_hatch 5 AR-CONC;Dw= 90.00 0.0500",
        "_hatch 28 NET 0.00 0.0062"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.version) * 10 + int(c.density));
    out.settings.oneColour = c.oneColour;
    out.settings.hatchDensity = c.density;
    auto lines = prologue(DrawingFormat::Mst, c.version);
    // 28 layers and 3 hatch rows make up the whole prologue, so this format gets no text style
    // lines.
    ASSERT_EQ(lines.size(), 28u + 3u);
    EXPECT_EQ(lines[0], c.expected[0]);
    EXPECT_EQ(lines[1], c.expected[1]);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              std::vector<std::string>(c.expected.begin() + 2, c.expected.end()));
  }
}

TEST_F(PrologueTest, DxfTablesBlocksAndEntityHeadThenEntityHandles) {
  // Known starting values, so that the handle checked at the end can be told apart from the 2000
  // set here.
  out.nextEntityHandle = 2000;
  out.nextTableHandle = 1000;
  out.dxfR12 = 0;
  auto lines = prologue(DrawingFormat::Dxf, FormatVersion::A, kDrawingKindPlan,
                        {{1, 0}, {2, 0}, {3, 0}});
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"  0", "SECTION", "  2", "TABLES"}));
  // The prologue ends inside the opened ENTITIES section, so the drawing's entities can follow
  // directly.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES"}));
  EXPECT_TRUE(contains(lines, "BLOCKS"));
  EXPECT_TRUE(contains(lines, "    32"));  // 29 layers and 3 project layers
  // The prologue sets the entity counter anew: the first handle taken after it is 20001, whatever
  // stood there before.
  EXPECT_EQ(out.takeEntityHandle(), 20001);
}

TEST_F(PrologueTest, CdlDefinesNothing) {
  EXPECT_TRUE(prologue(DrawingFormat::Cdl).empty());
  // The style texts are filled even though no line is written, and for plan styles too in a
  // profile run: style 56 has the height 1.75 + 0.25 * 2 = 2.25.
  EXPECT_EQ(out.styleHeightTexts[56], FileNumber(out.config.textStyleTable[56].height, Decimals(2)));
}

}  // namespace
}  // namespace output
