// Names from the drawing configuration that would break a drawing file: a
// line break (the rest of a script line would run as a command of its own),
// quotes, semicolons, blanks, characters Windows-1250 lacks, names that clash
// once cleaned or that differ only in case. Every format gets a file that a
// CAD program reads as intended: each script word stays one word, the names
// the prologue defines are the names the layer switch, the text command and
// the hatch use, no two layers or styles share a name, and every DXF file
// loads and audits cleanly in ezdxf with the same names in capitals.

#include <algorithm>
#include <map>
#include <set>

#include "drawing_run_fixture.h"
#include "output/cad_names.h"
#include "output/dxf_skeleton.h"

using namespace output;
using namespace output_run_test;

namespace {

// The hostile names, and the names every file must give them (by hand: a
// forbidden or unencodable character becomes "_", blanks at the ends go, an
// empty name is "WARSTWA" or "STANDARD", a clash takes "_" and the number).
const std::map<int, std::string> kLayerNames = {
    {1, "A"},
    {2, "A"},
    {3, "A_2"},
    {4, "Teren proj."},
    {5, "W\n_erase _all"},
    {6, "x\"y;z"},
    {7, "  "},
    {8, "a\r\nb"},
    {9, "EΩ☃漢"},
    {10, "e___"},
    {11, " lead trail "},
    {12, "0"},
    {13, "a<b>c"},
    {14, "tab\there"},
    {15, "Linie ☃ tabeli"},
    {16, "w__ERASE _ALL"},
    {17, "ŁĄKA"},
    {18, "łąka"},
    {19, "P, q"},
};
const std::map<int, std::string> kLayerExpected = {
    {1, "A"},
    {2, "A_2"},
    {3, "A_2_3"},
    {4, "Teren proj."},
    {5, "W__erase _all"},
    {6, "x_y_z"},
    {7, "WARSTWA"},
    {8, "a__b"},
    {9, "E___"},
    {10, "e____10"},
    {11, "lead trail"},
    {12, "0_12"},
    {13, "a_b_c"},
    {14, "tab_here"},
    {15, "Linie _ tabeli"},
    {16, "w__ERASE _ALL_16"},
    {17, "ŁĄKA"},
    {18, "łąka_18"},
    {19, "P, q"},
};
// Profile styles (field of 8 characters) and plan styles.
const std::map<int, std::string> kStyleNames = {
    {2, "W\n_erase"}, {3, "EΩ☃漢"},       {4, "e___"},        {5, "Standard"}, {6, ""},
    {7, "N \"x\""},   {8, "x;y z"},       {30, "EΩ☃漢 plan"}, {31, "e___ PLAN"}, {32, "Opisowy"},
    {33, "p\nl"},
};
const std::map<int, std::string> kStyleExpected = {
    {2, "W__erase"}, {3, "E___"},        {4, "e____4"},       {5, "Standard_5"},  {6, "STANDARD_6"},
    {7, "N _x_"},    {8, "x_y z"},       {30, "E___ plan"},   {31, "e___ PLAN_31"}, {32, "Opisowy_32"},
    {33, "p_l"},
};

std::string layerExpected(int n) {
  auto it = kLayerExpected.find(n);
  return it != kLayerExpected.end() ? it->second : "Warstwa " + std::to_string(n);
}

std::string styleExpected(int i) {
  auto it = kStyleExpected.find(i);
  if (it != kStyleExpected.end()) return it->second;
  return i <= 28 ? (i == 2 ? "Wartości" : "Styl " + std::to_string(i)) : "Plan " + std::to_string(i - 28);
}

std::string upper(const std::string& s) { return text::upperWin1250(s); }

// A layer's name in a script: a comma would end one name of the layer
// command's list.
std::string scriptExpected(int n) {
  std::string name = layerExpected(n);
  std::replace(name.begin(), name.end(), ',', '_');
  return name;
}

// The word at `at` of a script line: up to the next blank or ";", or
// between double quotes (without them).
std::string wordAt(const std::string& line, std::size_t at) {
  if (at < line.size() && line[at] == '"') {
    const std::size_t end = line.find('"', at + 1);
    return end == std::string::npos ? line.substr(at) : line.substr(at + 1, end - at - 1);
  }
  const std::size_t end = line.find_first_of(" ;", at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string wordAfter(const std::string& line, const std::string& prefix) { return wordAt(line, prefix.size()); }

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

class HostileNamesTest : public DrawingRunTest {
 protected:
  HostileNamesTest() {
    // The rows of both projects: the plan draws each with its own.
    db::Dataset rows(topic.session(), topic.folder(), std::string(database::files::DrawingConfig));
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
      const auto n = static_cast<int>(rows.field("N1").asInteger());
      rows.edit();
      if (auto it = kLayerNames.find(n); it != kLayerNames.end()) rows.field("N9").setAsString(it->second);
      if (auto it = kStyleNames.find(n); it != kStyleNames.end()) rows.field("N11").setAsString(it->second);
      if (auto it = kStyleNames.find(n + 28); it != kStyleNames.end()) rows.field("N35").setAsString(it->second);
      if (n == 2) rows.field("N33").setAsString("romans\n_erase");
      if (n == 3) rows.field("N34").setAsString("A31\n_erase _all");
      if (n == 4) rows.field("N32").setAsString("DASHED\n_erase");
      rows.post();
    }
    rows.close();
    dp->CfgDwgPom.refresh();
    out.settings.sectionMode = SectionMode::Hatched;
    views.scope = 2;
  }
};

struct FormatCase {
  DrawingFormat format;
  FormatVersion version;
  const char* name;
};
const FormatCase kFormats[] = {
    {DrawingFormat::Scr1, FormatVersion::A, "SCR-1 A"}, {DrawingFormat::Scr1, FormatVersion::B, "SCR-1 B"},
    {DrawingFormat::Scr2, FormatVersion::A, "SCR-2 A"}, {DrawingFormat::Scr2, FormatVersion::B, "SCR-2 B"},
    {DrawingFormat::Scr3, FormatVersion::A, "SCR-3"},   {DrawingFormat::Mst, FormatVersion::A, "MST"},
    {DrawingFormat::Mst, FormatVersion::B, "ZVK"},      {DrawingFormat::Dxf, FormatVersion::A, "DXF 2000"},
    {DrawingFormat::Dxf, FormatVersion::B, "DXF R12"},  {DrawingFormat::Cdl, FormatVersion::A, "CDL"},
};

// The records' names of a DXF table, in file order.
std::vector<std::string> dxfTableNames(const std::vector<std::string>& l, const std::string& table) {
  std::vector<std::string> names;
  bool inside = false;
  // The record's name is its group 2, after the handle groups.
  for (std::size_t i = 0; i + 1 < l.size(); i += 2) {
    if (l[i] == "  0" && l[i + 1] == "TABLE" && i + 3 < l.size()) inside = l[i + 3] == table;
    if (l[i] == "  0" && l[i + 1] == "ENDTAB") inside = false;
    if (!inside || !(l[i] == "  0" && l[i + 1] == table)) continue;
    for (std::size_t k = i + 2; k + 1 < l.size() && l[k] != "  0"; k += 2)
      if (l[k] == "  2") {
        names.push_back(l[k + 1]);
        break;
      }
  }
  return names;
}

}  // namespace

// Layers 1..28 and the styles of either set, as the unit computes them, for
// the hostile configuration: the names a file gives.
TEST(CadNames, CleanedAfterEncodingAndUniqueAmongTheNamesGiven) {
  DrawingConfig c;
  for (int n = 1; n <= 28; ++n) {
    c.layerTable[static_cast<std::size_t>(n)].name = "Warstwa " + std::to_string(n);
    c.textStyleTable[static_cast<std::size_t>(n)].name = n == 2 ? "Wartości" : "Styl " + std::to_string(n);
    c.textStyleTable[static_cast<std::size_t>(n + 28)].name = "Plan " + std::to_string(n);
  }
  for (const auto& [n, name] : kLayerNames) c.layerTable[static_cast<std::size_t>(n)].name = name;
  for (const auto& [i, name] : kStyleNames) c.textStyleTable[static_cast<std::size_t>(i)].name = name;
  std::set<std::string> layers = {"0"};
  for (int n = 1; n <= 28; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CadLayerName(c, n), layerExpected(n));
    EXPECT_EQ(DxfLayerName(c, n), upper(layerExpected(n)));
    EXPECT_TRUE(layers.insert(DxfLayerName(c, n)).second);
  }
  for (int first : {1, 29}) {
    std::set<std::string> styles = {"STANDARD", "ANNOTATIVE", "OPISOWY"};
    for (int i = first; i < first + 28; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(CadStyleName(c, i), styleExpected(i));
      EXPECT_TRUE(styles.insert(DxfStyleName(c, i)).second);
    }
  }
  // The cache gives the same names, and follows a renamed layer below.
  CadNameCache cache(CadNameCache::Kind::Layer);
  EXPECT_EQ(cache.of(c, 3).stored, "A_2_3");
  c.layerTable[2].name = "B";
  EXPECT_EQ(cache.of(c, 3).stored, "A_2");
  EXPECT_EQ(cache.of(c, 3).upper, "A_2");
  struct Word {
    const char* in;
    const char* out;
  };
  for (const Word& w : {Word{"Teren proj.", "\"Teren proj.\""}, Word{"ANSI31", "ANSI31"}, Word{"P, q", "\"P_ q\""},
                      Word{"a,b", "a_b"}, Word{"", ""}})
    EXPECT_EQ(ScriptWord(w.in), w.out);
}

TEST_F(HostileNamesTest, EveryFormatWritesNamesThatRunAsIntended) {
  std::vector<std::string> dxfFiles;
  for (const FormatCase& f : kFormats) {
    for (int kind : {kDrawingKindProfile, kDrawingKindPlan}) {
      const bool plan = kind == kDrawingKindPlan;
      SCOPED_TRACE(std::string(f.name) + (plan ? " plan" : " profile"));
      use(f.format, f.version);
      out.settings.fileName = std::string("Hostile_") + (f.version == FormatVersion::B ? "B_" : "A_") +
                              std::to_string(static_cast<int>(f.format)) + (plan ? "_plan" : "_profile");
      ui.clear();
      const std::string path = generate(kind);
      ASSERT_FALSE(path.empty());
      EXPECT_TRUE(ui.dialogs().empty());
      const auto l = lines(path);
      ASSERT_FALSE(l.empty());
      // No name split its line: the one "_erase" is the start command.
      std::size_t erase = 0;
      for (const auto& line : l) erase += startsWith(line, "_erase") ? 1 : 0;
      EXPECT_EQ(erase, isScr(out.settings) ? 1u : 0u);

      if (isScr(out.settings)) {
        const bool scr2 = f.format == DrawingFormat::Scr2;
        std::vector<std::string> layerNames, styleNames, switched, textStyles, hatches;
        for (const auto& line : l) {
          EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
          if (startsWith(line, "_-layer _new ")) layerNames.push_back(wordAfter(line, "_-layer _new "));
          if (startsWith(line, "_-style")) styleNames.push_back(wordAt(line, 8));
          if (startsWith(line, "_layer _set ")) switched.push_back(wordAfter(line, "_layer _set "));
          if (startsWith(line, "_-layer _set ")) switched.push_back(wordAfter(line, "_-layer _set "));
          if (startsWith(line, "_text")) textStyles.push_back(wordAt(line, 13));
          if (startsWith(line, "_hatch ")) hatches.push_back(wordAfter(line, "_hatch "));
          if (startsWith(line, "_-layer _new W__erase _all") || startsWith(line, "_-layer _new \"W__erase _all\"")) {
            // The layer's line type is one word too.
            EXPECT_NE(line.find("_L"), std::string::npos) << line;
          }
          if (startsWith(line, "_-layer _new \"Teren proj.\""))
            EXPECT_NE(line.find(scr2 ? ";DASHED__erase;" : " DASHED__erase "), std::string::npos) << line;
        }
        ASSERT_GE(layerNames.size(), 28u);
        for (int n = 1; n <= 28; ++n) EXPECT_EQ(layerNames[static_cast<std::size_t>(n - 1)], scriptExpected(n)) << n;
        if (plan) EXPECT_EQ(std::vector<std::string>(layerNames.begin() + 28, layerNames.end()),
                            (std::vector<std::string>{"1", "2"}));
        ASSERT_EQ(styleNames.size(), 28u);
        const int first = plan ? 29 : 1;
        for (int i = first; i < first + 28; ++i) {
          const std::string e = plan ? styleExpected(i) : upper(styleExpected(i));
          EXPECT_EQ(styleNames[static_cast<std::size_t>(i - first)], e) << i;
        }
        // Every switch and every text names what the prologue defined.
        const std::set<std::string> defined(layerNames.begin(), layerNames.end());
        EXPECT_TRUE(std::find(switched.begin(), switched.end(), scriptExpected(5)) != switched.end());
        EXPECT_TRUE(std::find(switched.begin(), switched.end(), scriptExpected(15)) != switched.end());
        for (const auto& s : switched) EXPECT_TRUE(s == "0" || defined.count(s)) << s;
        // A text names its style as stored; the profile's prologue defines
        // it in capitals, which a CAD program takes for the same name.
        ASSERT_FALSE(textStyles.empty());
        const std::string textStyle = styleExpected(plan ? 30 : 2);
        std::set<std::string> styles;
        for (const auto& s : styleNames) styles.insert(upper(s));
        for (const auto& s : textStyles) EXPECT_EQ(s, textStyle);
        EXPECT_TRUE(styles.count(upper(textStyle)));
        // The hatch pattern is one word.
        ASSERT_FALSE(hatches.empty());
        for (const auto& h : hatches) EXPECT_EQ(h, "A31__erase _all");
        // The font of style 2 stays one word of its line.
        if (!plan) {
          const auto style2 = std::find_if(l.begin(), l.end(), [&](const std::string& s) {
            return startsWith(s, "_-style") && wordAt(s, 8) == upper(styleExpected(2));
          });
          ASSERT_NE(style2, l.end());
          EXPECT_NE(style2->find(scr2 ? ";romans__erase;" : " romans__erase "), std::string::npos) << *style2;
        }
      } else if (f.format == DrawingFormat::Mst) {
        std::vector<std::string> layerNames;
        for (const auto& line : l) {
          if (!startsWith(line, "_layer ")) continue;
          const std::size_t end = line.find(" _color ");
          ASSERT_NE(end, std::string::npos) << line;
          layerNames.push_back(line.substr(7, end - 7));
        }
        ASSERT_EQ(layerNames.size(), 28u);
        for (int n = 1; n <= 28; ++n) EXPECT_EQ(layerNames[static_cast<std::size_t>(n - 1)], layerExpected(n)) << n;
        EXPECT_TRUE(std::find(l.begin(), l.end(), "_layer Teren proj. _color 4 _Line DASHED__erase") != l.end());
      } else if (isDxf(out.settings)) {
        dxfFiles.push_back(path);
        std::vector<std::string> layers = {"0"};
        for (int n = 1; n <= 28; ++n) layers.push_back(upper(layerExpected(n)));
        if (plan) layers.insert(layers.end(), {"1", "2"});
        EXPECT_EQ(dxfTableNames(l, "LAYER"), layers);
        std::vector<std::string> styles = {"STANDARD", "ANNOTATIVE", "OPISOWY"};
        for (int i = plan ? 29 : 1; i < (plan ? 57 : 29); ++i) styles.push_back(upper(styleExpected(i)));
        EXPECT_EQ(dxfTableNames(l, "STYLE"), styles);
      }
    }
  }
  ASSERT_EQ(dxfFiles.size(), 4u);
  auto [status, report] = output::testing::checkWithEzdxf(dxfFiles);
  EXPECT_EQ(status, 0) << report;
}
