// Whole runs of the output driver over a small topic: every format and
// version, the plan of one and of every project, the DXF save dialog, the
// failures that must leave the previous file alone, and the tolerant reading
// of the panel's typed settings.

#include <sys/stat.h>

#include <algorithm>

#include "drawing_run_fixture.h"
#include "output/drawing_file.h"
#include "output/driver/generator_settings_read.h"

using namespace output;
using namespace output_run_test;

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace

TEST_F(DrawingRunTest, EveryFormatWritesAWholeProfileFile) {
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    const char* file;
    const char* notice;
    std::vector<std::string> first, last;
  };
  const std::string box = "LINE    0.000000, -8.000000, 0.000000, 0.000000, -10.000000, 0.000000, 1,1,15,1,0,1, 0";
  const Case cases[] = {
      {DrawingFormat::Scr1, FormatVersion::A, "scr/Rysunek.scr", "SCR",
       {"_filedia 1 _ltscale 2.00 _osmode 0", "_erase _all "}, {"_zoom _Extents", "_osmode 16383"}},
      {DrawingFormat::Scr2, FormatVersion::B, "scr/Rysunek.scr", "SCR",
       {"_filedia 1 _ltscale 2.00 _osmode 0", "_erase _all  "}, {"_zoom _Extents", "_osmode 16383"}},
      {DrawingFormat::Scr3, FormatVersion::A, "scr/Rysunek.scr", "SCR",
       {"_filedia 1 _ltscale 2.00 _osmode 0", "_erase _all "}, {"_zoom _Extents", "_osmode 16383"}},
      {DrawingFormat::Mst, FormatVersion::A, "mst/Rysunek.mst", "MST",
       {"_layer Warstwa 1 _color 1 _Line CONTINUOUS"}, {"P 0 0 0.000 -10.000 4.000 -10.000 2.000"}},
      {DrawingFormat::Mst, FormatVersion::B, "mst/Rysunek.zvk", "ZVK",
       {"_layer Warstwa 1 _color 1 _Line CONTINUOUS"}, {"P 0 0 0.000,-10.000 4.000,-10.000 2.000"}},
      {DrawingFormat::Dxf, FormatVersion::A, "scr/Rysunek.dxf", "DXF", {"  0", "SECTION", "  2", "HEADER"},
       {"  0", "EOF"}},
      {DrawingFormat::Dxf, FormatVersion::B, "scr/Rysunek.dxf", "DXF", {"  0", "SECTION", "  2", "HEADER"},
       {"  0", "EOF"}},
      {DrawingFormat::Cdl, FormatVersion::A, "cdl/Rysunek.cdl", "CDL", {"POS     0.000000, 0.000000, 0.000000"},
       {box}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(formatItemName(c.format)) + (c.version == FormatVersion::B ? " B" : " A"));
    fs::remove_all(folder.path() / c.file);
    use(c.format, c.version);
    ui.clear();
    generators.calls.clear();
    const std::string name = generate(kDrawingKindProfile);
    EXPECT_EQ(name, folder.file(c.file));
    const auto l = lines(folder.file(c.file));
    ASSERT_GE(l.size(), c.first.size() + c.last.size());
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(c.first.size())), c.first);
    EXPECT_EQ(std::vector<std::string>(l.end() - static_cast<long>(c.last.size()), l.end()), c.last);
    EXPECT_EQ(generators.calls, std::vector<std::string>{"profile 1"});
    // The generator's text reached the file once, converted, on one line
    // (in code page 852 in MegaCAD files).
    const std::string label = c.format == DrawingFormat::Cdl
                                  ? text::fromWin1250(text::toCodePage("Studnia S1|rzędna -1.25", text::CodePage::Cp852))
                                  : "Studnia S1|rzędna -1.25";
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(label) != std::string::npos; }),
              1);
    ASSERT_FALSE(ui.callsOf(support::CallKind::ShowWaitNotice).empty());
    EXPECT_EQ(ui.callsOf(support::CallKind::ShowWaitNotice)[0].line1,
              std::string("Profil podłużny w formacie ") + c.notice);
    EXPECT_FALSE(ui.waitNotice().has_value());
    EXPECT_TRUE(ui.dialogs().empty());
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{c.file});
    fs::remove(folder.path() / c.file);
  }
  // The script's UCS line stands between the prologue and the drawing.
  use(DrawingFormat::Scr2, FormatVersion::A);
  const auto l = lines(generate(kDrawingKindProfile));
  const auto set0 = std::find(l.begin(), l.end(), "_-layer _set 0;;");
  ASSERT_NE(set0, l.end());
  EXPECT_EQ(*(set0 + 1), "_UCS _World");
}

// A closed outline of 149 segments stays one closed, hatched polyline; a
// box whose hatch row has no scale is drawn unhatched.
TEST_F(DrawingRunTest, LongClosedOutlineStaysClosedAndHatched) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.settings.sectionMode = SectionMode::Hatched;
  const auto l = lines(generate(kDrawingKindProfile));
  const auto outline = std::find_if(l.begin(), l.end(), [](const std::string& s) {
    return s.rfind("_pline 0.0000,0.0000 _w 0.00 0.00 1.0000,3.0000 ", 0) == 0;
  });
  ASSERT_NE(outline, l.end());
  EXPECT_TRUE(outline->ends_with(" 149.0000,3.0000 _close"));
  EXPECT_EQ(*(outline + 1), "_hatch ANSI31 1.00000000000000E+0000 4.50000000000000E+0001 _last ");
  EXPECT_EQ(countStarting(l, "_hatch "), 1u);
  EXPECT_EQ(*(outline + 2), "_pline 0.0000,-10.0000 _w 0.00 0.00 4.0000,-10.0000 4.0000,-8.0000 0.0000,-8.0000 _close");
}

TEST_F(DrawingRunTest, DxfFilesOfBothVersionsLoadCleanlyInEzdxf) {
  std::vector<std::string> files;
  for (auto version : {FormatVersion::A, FormatVersion::B}) {
    use(DrawingFormat::Dxf, version);
    views.scope = 2;
    for (int kind : {kDrawingKindProfile, kDrawingKindPlan}) {
      const std::string suffix = std::string(version == FormatVersion::A ? "2000" : "R12") +
                                 (kind == kDrawingKindPlan ? "_plan" : "_profil");
      out.settings.fileName = "Rysunek_" + suffix;
      files.push_back(generate(kind));
      ASSERT_TRUE(fs::exists(files.back())) << suffix;
    }
  }
  auto [status, report] = output::testing::checkWithEzdxf(files);
  EXPECT_EQ(status, 0) << report;
}

// With "Projekt" the plan of every project is drawn, each with its own
// layers and text styles; the cursors and the configuration end on the
// current project.
TEST_F(DrawingRunTest, PlanOfEveryProjectWithItsOwnConfiguration) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  views.scope = 2;
  const auto l = lines(generate(kDrawingKindPlan));
  EXPECT_EQ(generators.calls, (std::vector<std::string>{"plan 1", "plan 2"}));
  EXPECT_EQ(views.calls, (std::vector<std::string>{"profile scale +", "store 1:2", "plan scale +", "store 2:3",
                                                   "plan scale +", "plan scale"}));
  // One layer per project after the 28 configured ones: project 2 has no
  // colour and takes layer 8's.
  EXPECT_TRUE(hasLine(l, "_-layer _new 1 _color 3 1 "));
  EXPECT_TRUE(hasLine(l, "_-layer _new 2 _color 1 2 "));
  // Each plan draws on its project's layer with the plan style heights of
  // its own configuration (2.00 and 3.00).
  const auto first = std::find(l.begin(), l.end(), "_layer _set 1 ");
  const auto second = std::find(l.begin(), l.end(), "_layer _set 2 ");
  ASSERT_NE(first, l.end());
  ASSERT_NE(second, l.end());
  EXPECT_EQ(*(first + 1), "_text _style \"Plan 2\" 5.0000,5.0000 2.00 0 Projekt 1");
  EXPECT_EQ(*(second + 1), "_text _style \"Plan 2\" 5.0000,5.0000 3.00 0 Projekt 2");
  EXPECT_EQ(workProject(), 1);
  EXPECT_EQ(out.config.textStyleTable[30].height, 2.0);
  EXPECT_EQ(out.currentProject, 1);
}

TEST_F(DrawingRunTest, PlanOfTheCurrentProjectOnly) {
  use(DrawingFormat::Mst, FormatVersion::B);
  dp->LocateWorkProject(2);  // left elsewhere by an earlier routine
  generate(kDrawingKindPlan);
  EXPECT_EQ(generators.calls, std::vector<std::string>{"plan 1"});
  // "Dokładnie:" draws the current project without sizing its store.
  out.settings.exactProfiles = true;
  views.calls.clear();
  generators.calls.clear();
  const auto l = lines(generate(kDrawingKindPlan));
  EXPECT_EQ(generators.calls, std::vector<std::string>{"plan 1"});
  EXPECT_EQ(views.calls, (std::vector<std::string>{"profile scale +", "plan scale"}));
  // The project's own layer is a script layer; MicroStation gets level 0.
  EXPECT_TRUE(hasLine(l, "SW 0"));
}

// The proposed DXF file cannot be made: the save dialog offers another
// name, refuses the same one again and may be cancelled.
TEST_F(DrawingRunTest, DxfSaveDialogWhenTheFileCannotBeMade) {
  use(DrawingFormat::Dxf, FormatVersion::A);
  const std::string proposed = folder.file("scr/Rysunek.dxf");
  fs::create_directories(proposed);  // a folder in the file's place
  saveDialog.answers = {folder.file("scr/RYSUNEK.DXF"), folder.file("scr/Inny.dxf")};
  EXPECT_EQ(generate(kDrawingKindProfile), folder.file("scr/Inny.dxf"));
  EXPECT_EQ(saveDialog.shown, (std::vector<std::string>{folder.file("scr") + "|" + proposed,
                                                        folder.file("scr") + "|" + proposed}));
  EXPECT_EQ(lines(folder.file("scr/Inny.dxf")).back(), "EOF");
  // The same name again is refused with the message only while such a file
  // exists; a cancelled dialog ends the run without a file.
  fs::remove(folder.file("scr/Inny.dxf"));
  ui.clear();
  saveDialog.shown.clear();
  saveDialog.answers = {proposed};
  EXPECT_EQ(generate(kDrawingKindProfile), "");
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Zapis w formacie DXF");
  EXPECT_EQ(ui.dialogs()[0].line1, "Plik " + proposed + " jest już otwarty przez inny program.");
  EXPECT_EQ(ui.dialogs()[0].line2, "Podaj nową nazwę pliku");
  EXPECT_EQ(saveDialog.shown.size(), 2u);
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_TRUE(filesInFolder().empty());
  EXPECT_EQ(workProject(), 1);
}

TEST_F(DrawingRunTest, UnwritableFolderGivesTheMessageAndKeepsTheOldFile) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  const std::string old = folder.file("scr/Rysunek.scr");
  std::ofstream(old) << "stary rysunek";
  fs::permissions(folder.path() / "scr", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::string name = "-";
  {
    UnprivilegedFileAccess asUser;
    name = generate(kDrawingKindProfile);
  }
  fs::permissions(folder.path() / "scr", fs::perms::owner_all);
  EXPECT_EQ(name, "");
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Zapis w formacie SCR");
  EXPECT_EQ(ui.dialogs()[0].line1, "Nie można utworzyć pliku " + old + ".");
  EXPECT_EQ(output::testing::readBytes(old), "stary rysunek");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"scr/Rysunek.scr"});
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_TRUE(generators.calls.empty());
  EXPECT_EQ(workProject(), 1);
}

TEST_F(DrawingRunTest, FailedWriteGivesTheMessageAndKeepsTheOldFile) {
  use(DrawingFormat::Dxf, FormatVersion::B);
  const std::string old = folder.file("scr/Rysunek.dxf");
  std::ofstream(old) << "stary";
  std::string name = "-";
  {
    FileSizeLimit diskFull(4000);
    name = generate(kDrawingKindProfile);
  }
  EXPECT_EQ(name, "");
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Zapis w formacie DXF");
  EXPECT_EQ(ui.dialogs()[0].line1, "Nie można zapisać pliku " + old + ".");
  EXPECT_EQ(ui.dialogs()[0].line2, "Poprzedni plik o tej nazwie pozostał bez zmian.");
  EXPECT_EQ(output::testing::readBytes(old), "stary");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"scr/Rysunek.dxf"});
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_EQ(workProject(), 1);
}

// An error inside the generators: the run ends with it, the old file stays
// and nothing of the new one is left; the configuration and the cursors are
// put back.
TEST_F(DrawingRunTest, InterruptedRunLeavesNoPartialFile) {
  generators.failAfterDrawing = true;
  views.scope = 2;
  for (auto format : {DrawingFormat::Scr1, DrawingFormat::Dxf}) {
    use(format, FormatVersion::A);
    const std::string target = GetDrawingFileName(out.settings);
    EXPECT_THROW(generate(kDrawingKindProfile), std::runtime_error);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(filesInFolder().empty());
    std::ofstream(target) << "stary";
    EXPECT_THROW(generate(kDrawingKindProfile), std::runtime_error);
    EXPECT_EQ(output::testing::readBytes(target), "stary");
    EXPECT_EQ(filesInFolder().size(), 1u);
    fs::remove(target);
  }
  EXPECT_EQ(workProject(), 1);
  EXPECT_EQ(views.calls.back(), "plan scale");
}

TEST(GeneratorSettingsRead, TypedScaleAndSnapModeAreReadTolerantly) {
  struct Case {
    const char* typed;
    std::int32_t times100;
  };
  for (auto c : {Case{"1,5", 150}, Case{"2.00", 200}, Case{"2", 200}, Case{"abc", 0}, Case{"", 0},
                 Case{"-3", 0}, Case{"99999999999", 0}, Case{"0.125", 12}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(LinetypeScaleTimes100(c.typed), c.times100);
  }
  EXPECT_EQ(SnapModeValue("16 383"), 16383);
  EXPECT_EQ(SnapModeValue("x"), 0);
  EXPECT_EQ(SnapModeValue("-"), 0);
  EXPECT_EQ(SnapModeValue("-7"), -7);
}

TEST(GeneratorSettingsRead, ConfigurationAndPanelMakeTheRunSettings) {
  database::ConfigRecord row;
  database::ConfigSettings config(row);
  namespace cfg = database::cfg;
  config.setInteger(cfg::OutputFormat, 4);
  config.setInteger(cfg::OutputVariant, 1);
  config.setInteger(cfg::OutputLinetypeScale, 150);
  config.setInteger(cfg::OutputSnapMode, 7);
  config.setInteger(cfg::OutputCrossSections, 9);  // out of range: the first item
  config.setInteger(cfg::OutputOneColour, 1);
  OutputFolders folders{"/d", "/s", "/m", "/c", "/b"};
  GeneratorSettings s = ReadGeneratorSettings(config, {}, folders);
  EXPECT_EQ(s.format, DrawingFormat::Dxf);
  EXPECT_EQ(s.version, FormatVersion::B);
  EXPECT_EQ(s.fileName, "Rysunek");
  EXPECT_EQ(s.ltScaleTimes100, 150);
  EXPECT_EQ(s.osMode, 7);
  EXPECT_EQ(s.sectionMode, SectionMode::Empty);
  EXPECT_TRUE(s.oneColour);
  EXPECT_FALSE(s.eraseAll);
  EXPECT_EQ(s.folders.script, "/s");
  // What the panel shows as typed wins over the stored value.
  GeneratorPanelChoices panel;
  panel.linetypeScale = "x";
  panel.snapMode = "-";
  panel.exactProfiles = true;
  config.setText(cfg::DrawingFileName, "Profil A");
  s = ReadGeneratorSettings(config, panel, folders);
  EXPECT_EQ(s.ltScaleTimes100, 0);
  EXPECT_EQ(s.osMode, 0);
  EXPECT_TRUE(s.exactProfiles);
  EXPECT_EQ(s.fileName, "Profil A");
}

// Typed settings that hold no number never end a run: the script takes its
// default line-type scale and no snap mode is restored.
TEST_F(DrawingRunTest, UnreadableTypedSettingsGiveTheDefaults) {
  database::ConfigRecord row;
  database::ConfigSettings config(row);
  GeneratorPanelChoices panel;
  panel.linetypeScale = "dwa";
  panel.snapMode = "brak";
  out.settings = ReadGeneratorSettings(config, panel, out.settings.folders);
  out.settings.eraseAll = false;
  const auto l = lines(generate(kDrawingKindProfile));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "_filedia 1 _ltscale 2 _osmode 0");
  EXPECT_EQ(countStarting(l, "_osmode"), 0u);
  EXPECT_EQ(countStarting(l, "_zoom"), 0u);
}

// The file name setting names a file in the format's folder: a name with a
// folder in it, or "..", is refused with the program's message before
// anything is written, in every format (DXF too, which would otherwise offer
// its save dialog).
TEST_F(DrawingRunTest, FileNameSettingWithAFolderIsRefused) {
  // The formats' folders stand two levels down in the scratch folder, so a
  // name that climbs out of them or names a folder of its own still points
  // into the scratch folder, where a file written by mistake is found.
  const fs::path nest = folder.path() / "temat" / "rysunki";
  out.settings.folders = {nest.string(), (nest / "scr").string(), (nest / "mst").string(), (nest / "cdl").string(),
                          (nest / "bloki").string()};
  for (const char* f : {"scr", "mst", "cdl"}) fs::create_directories(nest / f);
  const std::string names[] = {"../../x", "../x", "..", "a/b", "a\\b", (folder.path() / "x").string(),
                               "Rys..1", "x\ny", "c:x"};
  for (auto f : {DrawingFormat::Scr1, DrawingFormat::Mst, DrawingFormat::Dxf, DrawingFormat::Cdl}) {
    for (const std::string& bad : names) {
      SCOPED_TRACE(std::string(formatItemName(f)) + " " + bad);
      use(f, FormatVersion::A);
      out.settings.fileName = bad;
      ui.clear();
      generators.calls.clear();
      EXPECT_EQ(generate(kDrawingKindProfile), "");
      ASSERT_EQ(ui.dialogs().size(), 1u);
      EXPECT_EQ(ui.dialogs()[0].caption, "Nazwa pliku rysunku");
      const std::string shown = bad == "x\ny" ? "x|y" : bad;
      EXPECT_EQ(ui.dialogs()[0].line1, "Nazwa \"" + shown + "\" nie jest samą nazwą pliku.");
      EXPECT_EQ(ui.dialogs()[0].line2, "Nazwa pliku nie może zawierać folderu, znaków \\ / : ; \" ani \"..\".");
      EXPECT_TRUE(saveDialog.shown.empty());
      EXPECT_FALSE(ui.waitNotice().has_value());
      EXPECT_TRUE(generators.calls.empty());
      EXPECT_TRUE(filesInFolder().empty());
      EXPECT_EQ(workProject(), 1);
    }
  }
  // A bare name with dots in it is a name like any other.
  use(DrawingFormat::Dxf, FormatVersion::A);
  out.settings.fileName = "Profil 1.2";
  EXPECT_EQ(generate(kDrawingKindProfile), (nest / "scr" / "Profil 1.2.dxf").string());
}
