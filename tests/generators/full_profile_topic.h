#pragma once
// A profile with every kind of content: manholes, a chamber with two
// connections, a gully, a settling tank, fittings and objects at route
// points, fittings of every type on the pipe with a symbol file, utilities
// and a road crossing it, and the network schema with its dimension chain,
// on an A3 sheet at 1:1000 and 1:100. The sheet generator draws it into the preview or a whole file.

#include <algorithm>
#include <fstream>
#include <string>

#include "generators/profile_drawing_generators.h"
#include "sheet_fixture.h"

namespace generators_test {

using output::testing::ScratchFolder;

class FullProfileTopic : public ProfileDrawingTest {
 protected:
  FullProfileTopic() : run(view, state, dp, hints, hints, host) {
    // The symbol drawings stand beside the drawing files.
    std::ofstream(files.path() / "zasuwa.dwg") << "x";
    configureSheet();
    buildTopic();
  }

  // Table rows of levels, depths, slopes and sizes, distances and
  // hectometres, 10 high; an A3 frame; the schema with its chain and bends,
  // fitting descriptions raised 30 over the table.
  void configureSheet() {
    auto& c = out.config;
    for (int i = 1; i <= 28; ++i) c.tableRowTable[static_cast<std::size_t>(i)] = {0, 10.0f, 0.0f, "", ""};
    for (int i : {1, 2, 6, 12, 15, 16, 27, 28}) {
      c.tableRowTable[static_cast<std::size_t>(i)].shown = 1;
      c.tableRowTable[static_cast<std::size_t>(i)].caption1 = "Wiersz " + std::to_string(i);
    }
    namespace r = generators::frame_row;
    c.optionDistances[r::kHeight] = 297;
    c.optionDistances[r::kMargin] = 10;
    c.optionDistances[r::kExtraLeftMargin] = 20;
    c.optionDistances[r::kDrawingFromLeft] = 5;
    c.optionDistances[r::kDrawingFromBottom] = 4;
    c.optionDistances[r::kTitleBlockRoom] = 180;
    c.optionDistances[r::kSheetWidth] = 420;
    c.optionFlags[12] = 0x20 | 0x8 | 0x1 | 0x2000;  // schema line, node schemas, pipe axis, angle texts
    c.optionFlags[13] = 0x80 | 0x100;         // dimension chain, bends
    c.optionValues[18] = -2;                  // chain 20 under the frame's top
    c.optionValues[12] = 3;                   // raised descriptions 30 over the table
    for (int row = 3; row <= 10; ++row) c.optionFlags[static_cast<std::size_t>(row)] = 0x3f;
    view.detailLevel = 2;
  }

  void buildTopic() {
    auto& t = data.topic;
    t.addProject(1, {{"N8", num(0)}, {"N7", num(0)}, {"N13", num(0)}, {"N15", num(1000)}, {"N16", num(100)},
                     {"N18", num(100)}, {"N9", txt("Osiedle")}});
    t.addProfile(key, {{"N9", txt("K-1")}, {"N18", num(98)}});
    // A node: name, design and existing terrain, top, bottom, foundation,
    // type, status, size text and size.
    auto node = [](const char* name, double terrain, double bottom, const char* typ, const char* stat,
                   const char* dn, double size) {
      return FieldValues{{"N11", txt(name)},           {"N18", num(terrain)},       {"N17", num(terrain - 0.2)},
                         {"N78", num(terrain)},        {"N79", num(bottom)},        {"N80", num(bottom - 0.2)},
                         {"N83", txt(typ)},            {"N31", txt(stat)},          {"N34", txt(dn)},
                         {"N85", num(size)},           {"N86", num(size + 0.2)},    {"N22", num(bottom)},
                         {"N20", num(bottom)},         {"N103", num(0.3)},          {"N99", num(0.32)},
                         {"N117", num(0.3)},           {"N56", num(-0.01)},         {"N21", num(-0.01)},
                         {"N57", num(-0.01)},          {"N42", num(100)},           {"N89", txt("PVC 300")},
                         {"SK11", num(0.1)},           {"SK12", num(0.6)},          {"SK16", num(1.0)},
                         {"SK17", num(1.5)},           {"SK18", num(0.15)},         {"SK19", num(0.1)},
                         {"SK27", num(0.4)}};
    };
    auto with = [](FieldValues f, const FieldValues& more) {
      for (const auto& m : more) {
        auto same = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == m.first; });
        if (same != f.end()) same->second = m.second;
        else f.push_back(m);
      }
      return f;
    };
    t.addRoutePoint(key, "PZ", 0, node("S1", 103.0, 100.5, "STUDNIA", "S", "DN1000", 1.0));
    // The chamber with two connections: one at its own invert, one 0.5 m up.
    t.addRoutePoint(key, "PZ", 25,
                    with(node("K2", 103.2, 100.25, "KOMORA", "K", "B2000", 2.0),
                         {{"N12", num(25)}, {"N13", num(20)}, {"N113", num(100.25)}, {"N122", num(90)},
                          {"N118", num(0.2)}, {"N114", num(100.75)}, {"N123", num(-60)}, {"N119", num(0.15)}}));
    t.addRoutePoint(key, "PZ", 45,
                    with(node("W3", 103.4, 100.05, "WPUST", "", "DN500", 0.5), {{"N12", num(20)}, {"N84", txt("")}}));
    t.addRoutePoint(key, "PZ", 60,
                    with(node("O4", 103.5, 99.9, "OSADNIK", "S", "DN1200", 1.2), {{"N12", num(15)}}));
    // Fittings and objects at route points that are no nodes.
    t.addRoutePoint(key, "PZ", 75,
                    with(node("Z5", 103.6, 99.75, "ARMATURA", "", "DN300", 0.3),
                         {{"N12", num(15)}, {"N84", txt("ZASUWA")}}));
    t.addRoutePoint(key, "PZ", 90,
                    with(node("H6", 103.7, 99.6, "HYDRANT", "", "DN80", 0.3), {{"N12", num(15)}, {"N84", txt("")}}));
    t.addRoutePoint(key, "PZ", 110,
                    with(node("S7", 103.8, 99.4, "STUDNIA", "S", "DN1000", 1.0), {{"N12", num(20)}}));
    t.addRoutePoint(key, "PZ", 125,
                    with(node("W8", 103.0, 99.25, "WYLOT", "", "DN300", 0.3),
                         {{"N12", num(15)}, {"N84", txt("PRAWY")}}));

    // Fittings on the pipe of every type; one raised description, one turned.
    struct OnPipe {
      double mb;
      const char* type;
      const char* kind;
      const char* description;
    };
    const OnPipe fittings[] = {{5, "ARMATURA", "ZASUWA", "Zasuwa DN300"},
                               {8, "ARMATURA", "POMPA", "^Pompa P1"},
                               {12, "ARMATURA", "ODPOW.", ""},
                               {15, "SKRZYNKA", "ULICZNA", ""},
                               {18, "ZLACZKA", "", "|Złączka"},
                               {21, "REDUKCJA", "", ""},
                               {30, "OBEJMA", "", ""},
                               {34, "BUDYNEK", "SCIANA", "Ściana"},
                               {38, "HYDRANT", "NADZIEMNY", ""},
                               {50, "RYNNA", "ACO", ""},
                               {54, "SKRZYNKA", "PRZY BUD.", ""},
                               {65, "SLUPEK", "SLUPEK", ""},
                               {68, "ZNACZNIK", "TABLICA", ""},
                               {80, "KOLUMNA", "", ""},
                               {85, "PLIK", "zasuwa", "Symbol"},
                               {100, "LUK", "", "^Łuk 45"}};
    for (const OnPipe& f : fittings) {
      const double level = 100.5 - 0.01 * f.mb;
      t.addObject(key, "arm", f.mb,
                  {{"N6", num(f.mb * 100)},
                   {"N18", num(103.0 + 0.005 * f.mb)},
                   {"N20", num(0.3)},
                   {"N21", num(-0.01)},
                   {"N22", num(level)},
                   {"N27", txt(f.mb == 5 ? "#L2" : "")},
                   {"N36", txt(f.description)},
                   {"N78", num(level + 1.5)},
                   {"N79", num(level - 0.3)},
                   {"N83", txt(f.type)},
                   {"N84", txt(f.kind)},
                   {"N85", num(0.4)},
                   {"N86", num(0.6)}});
    }
    addCrossings();
  }

  // Utilities crossing the profile, as the vertical-description table holds
  // them: a water main under the pipe, a gas pipe and a cable over it, and
  // a road across the route.
  void addCrossings() {
    struct Crossing {
      double mb;
      const char* id;
      const char* kindBit;
      const char* type;
      double axis, inner, outer;
      const char* line1;
      const char* line2;
    };
    const Crossing crossings[] = {{35, "uzbr", "2", "WOD.", 99.6, 0.2, 0.22, "W200", "PE"},
                                  {70, "uzbr", "8", "GAZ.", 102.5, 0.1, 0.11, "G100", "PE"},
                                  {95, "uzbr", "16", "KABEL", 102.9, 0.05, 0.05, "Kabel nN", ""},
                                  {105, "droga", "64", "DROGA", 103.9, 6.0, 6.0, "Droga gminna", ""}};
    for (const Crossing& c : crossings)
      addVerticalDescription({{"N8", num(c.mb)},
                              {"N9", txt(c.id)},
                              {"N17", num(103.4 + 0.004 * c.mb)},
                              {"N18", num(103.6 + 0.004 * c.mb)},
                              {"N20", num(0.3)},
                              {"N22", num(100.5 - 0.01 * c.mb)},
                              {"N27", txt(c.mb == 35 ? "#P1" : "")},
                              {"N31", txt("Proj.")},
                              {"N78", num(c.axis)},
                              {"N82", txt(c.kindBit)},
                              {"N83", txt(c.type)},
                              {"N85", num(c.inner)},
                              {"N86", num(c.outer)},
                              {"N88", txt(c.line1)},
                              {"N89", txt(c.line2)}});
  }

  // Draws the profile through the sheet generator as the output driver
  // runs it, into a whole file of the chosen format; its path.
  std::string draw(output::DrawingFormat format, output::FormatVersion version, const std::string& name) {
    if (format == output::DrawingFormat::Dxf) {
      const std::string path = drawToDxf(files, version, name, [&](const generators::ProfileContext&) {
        generators::ProfileDrawingGenerators bound(run);
        bound.GenerateProfileDrawing(output::kFileTarget, 0, 1);
      });
      return path;
    }
    out.settings.format = format;
    out.settings.version = version;
    out.settings.fileName = name;
    const std::string f = files.path().string();
    out.settings.folders = {f, f, f, f, f};
    support::DxfSaveDialogScript saveDialog;
    output::OutputFileServices ui{hints, hints, saveDialog};
    const std::string path = output::GetDrawingFileName(out.settings);
    EXPECT_TRUE(output::OpenDrawingFile(out, path, ui));
    output::WriteDrawingPrologue(out, output::kDrawingKindProfile, {});
    generators::ProfileDrawingGenerators bound(run);
    bound.GenerateProfileDrawing(output::kFileTarget, 0, 1);
    output::CloseDrawingFile(out);
    return path;
  }

  // The preview run of the profile view.
  void generatePreview() {
    openOn(key);
    out.settings.folders.symbol = files.path().string();
    ASSERT_TRUE(store.EnsureProfiles(0, 1));
    store.ClearLayers(0, -1);
    generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  }

  const ProfileKey key{1, 1, 0, 0};
  ScratchFolder files;
  RecordingGenerationHost host;
  generators::ProfileSheetRun run;
};

}  // namespace generators_test
