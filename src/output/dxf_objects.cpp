// OBJECTS section of a DXF 2000 file: the smallest set of dictionaries and
// objects that a DXF 2000 reader expects — the named-object dictionary with
// the groups, layouts, multiline styles, plot settings and plot-style names,
// the model layout and one paper layout tied to their block records, the
// standard multiline style and the "Normal" plot style that every layer names.

#include "output/dxf_skeleton.h"

namespace output {

namespace {

// The *ACTIVE viewport is the first table record of every file.
constexpr std::int64_t kActiveViewportRecord = 2001;

// The owner is written twice: between the 102 brackets as an object to be told of changes, and
// after them as the owner itself. Only the brackets tell the two 330 groups apart.
void reactors(DxfGroupWriter& w, const char* owner) {
  w.group(102, "{ACAD_REACTORS");
  w.group(330, owner);
  w.group(102, "}");
  w.group(330, owner);
}

// Each entry pairs a name with the handle of an object in this section, and that object has to
// name this dictionary as its owner in turn.
void dictionary(DxfGroupWriter& w, const char* handle, const char* owner,
                std::initializer_list<std::pair<const char*, const char*>> entries) {
  w.group(0, "DICTIONARY");
  w.group(5, handle);
  // Owner "0" marks the root dictionary, which has no object above it to notify. The view makes
  // this a comparison of text, not of pointers.
  if (std::string_view(owner) == "0")
    w.group(330, owner);
  else
    reactors(w, owner);
  w.group(100, "AcDbDictionary");
  w.int6(281, 1);
  for (const auto& [name, entry] : entries) {
    w.group(3, name);
    w.group(350, entry);
  }
}

// Reals are kept as text and written as they stand; the integers are padded on output.
struct PlotSettings {
  const char* device;
  const char* paper;
  const char* margins[4];   // 40..43
  const char* size[2];      // 44, 45
  const char* origin[2];    // 46, 47
  const char* scale143;
  int flags;                // 70
  int units;                // 72
  int standardScale;        // 74
  int shadePlot;            // 75
  const char* scaleFactor;  // 147
};

// The owner is fixed as dictionary 1A, so a new layout needs an entry there as well. The record is
// left open at its end, and the caller may add groups to it.
void layout(DxfGroupWriter& w, const char* handle, const PlotSettings& p, const char* name,
            int tabOrder, const std::string& blockRecord) {
  w.group(0, "LAYOUT");
  w.group(5, handle);
  reactors(w, "1A");
  w.group(100, "AcDbPlotSettings");
  w.group(1, "");
  w.group(2, p.device);
  w.group(4, p.paper);
  w.group(6, "");
  for (int i = 0; i < 4; ++i) w.group(40 + i, p.margins[i]);
  w.group(44, p.size[0]);
  w.group(45, p.size[1]);
  w.group(46, p.origin[0]);
  w.group(47, p.origin[1]);
  w.group(48, "0.0");
  w.group(49, "0.0");
  w.group(140, "0.0");
  w.group(141, "0.0");
  w.group(142, "1.0");
  w.group(143, p.scale143);
  w.int6(70, p.flags);
  w.int6(72, p.units);
  w.int6(73, 0);
  w.int6(74, p.standardScale);
  w.group(7, "");
  w.int6(75, p.shadePlot);
  w.group(147, p.scaleFactor);
  w.group(148, "0.0");
  w.group(149, "0.0");
  // After this marker, codes 1 and 70 mean the layout's name and flags, no longer those of the
  // plot settings, so groups must not be moved across it.
  w.group(100, "AcDbLayout");
  w.group(1, name);
  w.int6(70, 1);
  w.int6(71, tabOrder);
  w.group(10, "0.0");
  w.group(20, "0.0");
  w.group(11, "12.0");
  w.group(21, "9.0");
  for (int code : {12, 22, 32, 14, 24, 34, 15, 25, 35, 146, 13, 23, 33}) w.group(code, "0.0");
  w.group(16, "1.0");
  w.group(26, "0.0");
  w.group(36, "0.0");
  w.group(17, "0.0");
  w.group(27, "1.0");
  w.group(37, "0.0");
  w.int6(76, 0);
  // Unlike the 330 groups from reactors(), this one names the block record whose contents the
  // layout shows.
  w.group(330, blockRecord);
}

}  // namespace

void WriteObjectsSection(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "OBJECTS");
  dictionary(w, "C", "0",
             {{"ACAD_GROUP", "D"},
              {"ACAD_LAYOUT", "1A"},
              {"ACAD_MLINESTYLE", "17"},
              {"ACAD_PLOTSETTINGS", "19"},
              {"ACAD_PLOTSTYLENAME", "E"}});
  // Empty, but the root dictionary refers to it, so it has to exist; the same holds for 19.
  dictionary(w, "D", "C", {});
  dictionary(w, "1A", "C", {{"Arkusz1", dxf_fixed::kPaperLayout}, {"Model", dxf_fixed::kModelLayout}});
  dictionary(w, "17", "C", {{"Standard", "18"}});
  dictionary(w, "19", "C", {});

  // Written out by hand because dictionary() has no place for the second subclass and its group
  // 340, the entry used when a name is not found.
  w.group(0, "ACDBDICTIONARYWDFLT");
  w.group(5, "E");
  reactors(w, "C");
  w.group(100, "AcDbDictionary");
  w.int6(281, 1);
  w.group(3, "Normal");
  w.group(350, dxf_fixed::kPlotStyleNormal);
  w.group(100, "AcDbDictionaryWithDefault");
  w.group(340, dxf_fixed::kPlotStyleNormal);

  w.group(0, "ACDBPLACEHOLDER");
  w.group(5, dxf_fixed::kPlotStyleNormal);
  reactors(w, "E");

  w.group(0, "MLINESTYLE");
  w.group(5, "18");
  reactors(w, "17");
  w.group(100, "AcDbMlineStyle");
  w.group(2, "STANDARD");
  w.int6(70, 0);
  w.group(3, "");
  w.int6(62, 256);
  w.group(51, "90.0");
  w.group(52, "90.0");
  w.int6(71, 2);
  // One pass for each line element; the 2 in group 71 above has to match the number of offsets.
  for (const char* offset : {"0.5", "-0.5"}) {
    w.group(49, offset);
    w.int6(62, 256);
    w.group(6, "BYLAYER");
  }

  static const PlotSettings paper = {"none_device", "", {"0.0", "0.0", "0.0", "0.0"},
                                     {"0.0", "0.0"}, {"0.0", "0.0"}, "1.0", 688, 0, 5, 16, "1.0"};
  layout(w, dxf_fixed::kPaperLayout, paper, "Arkusz1", 1, dxf_fixed::kPaperSpaceRecord);

  static const PlotSettings model = {"none_device",
                                     "ISO_A4_(210.00_x_297.00_MM)",
                                     {"7.5", "20.0", "7.5", "20.0"},
                                     {"210.0", "297.0"},
                                     {"11.54999923706054", "-13.65000009536743"},
                                     "8.704084754739808",
                                     11952,
                                     1,
                                     0,
                                     0,
                                     "0.1148885871608098"};
  // WriteBlocksSection gives the same handle as the owner of *Model_Space, so modelSpaceOwner must
  // not change between the two calls.
  layout(w, dxf_fixed::kModelLayout, model, "Model", 0, HandleText(out.modelSpaceOwner));
  // Still part of the Model layout's record. The value, written as 07D1, holds only while handles
  // start from 2000, as OpenDxfFile sets them.
  w.handle(331, kActiveViewportRecord);
  // Extended data comes last in a record, so further ordinary groups of this layout belong above
  // this line.
  w.group(1001, "ACAD_PSEXT");
  w.group(1000, "None");
  w.group(1000, "None");
  w.group(1000, "Not applicable");
  w.group(1000, "The layout will not be plotted unless a new plotter configuration name is selected.");
  w.int6(1070, 0);

  w.group(0, "ENDSEC");
}

}  // namespace output
