// Writes the project title block and a few symbol drawings into the folder
// given (a data folder's symbol folder "RYSUNEK/BLOKI") as DXF files, drawn
// through the program's own drawing primitives and DXF writer. Symbols are
// drawn in a box of one unit centred on the insertion point, which the
// inserts scale to the symbol's size; the title block is drawn at scale 1
// in millimetres left of and above its insertion point, its lower right
// corner.

#include <array>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"

namespace {

using output::DrawingView;
using output::kFileTarget;
using output::PolyVertex;

class ConsoleServices : public database::MessageService,
                        public database::WaitNotice,
                        public output::DxfSaveDialog {
 public:
  database::DialogAnswer ShowMessageBox(std::string_view caption, std::string_view line1, std::string_view line2,
                                        database::MessageLogging) override {
    std::cerr << caption << ": " << line1 << " " << line2 << "\n";
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Cancel;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  std::optional<std::string> chooseDxfFileName(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

void line(DrawingView& v, double x1, double y1, double x2, double y2) {
  v.EmitLine(kFileTarget, 0, 0, x1, y1, x2, y2, 0, 0);
}

void closedPolyline(DrawingView& v, std::initializer_list<std::array<double, 2>> points) {
  std::vector<PolyVertex> p;
  for (const auto& [x, y] : points) {
    PolyVertex vertex{};
    output::SetPolyVertex(vertex, x, y, 0);
    p.push_back(vertex);
  }
  v.EmitPolyline(kFileTarget, 0, 0, 0, 1, p, 0, 0);
}

void circle(DrawingView& v, double x, double y, double r) { v.EmitCircle(kFileTarget, 0, 0, x, y, 0, r, 0); }

void text(DrawingView& v, const std::string& t, double x, double y, double height) {
  v.EmitText(kFileTarget, 0, 0, true, t, x, y, height, 0, 0, output::kJustifyLeft, 2);
}

// A gate valve: two triangles meeting at the axis, the spindle and its wheel.
void drawValve(DrawingView& v) {
  closedPolyline(v, {{-0.5, -0.3}, {0.5, 0.3}, {0.5, -0.3}, {-0.5, 0.3}});
  line(v, 0, 0, 0, 0.45);
  line(v, -0.2, 0.45, 0.2, 0.45);
}

// A hydrant: the head on its riser and the base.
void drawHydrant(DrawingView& v) {
  circle(v, 0, 0.15, 0.3);
  line(v, 0, -0.15, 0, -0.5);
  line(v, -0.3, -0.5, 0.3, -0.5);
}

// A manhole: the chamber and its cover.
void drawManhole(DrawingView& v) {
  circle(v, 0, 0, 0.5);
  circle(v, 0, 0, 0.3);
  line(v, -0.3, 0, 0.3, 0);
}

// The title block: 170 by 60 mm, four rows with their captions.
void drawTitleBlock(DrawingView& v) {
  closedPolyline(v, {{-170, 0}, {0, 0}, {0, 60}, {-170, 60}});
  for (double y : {15.0, 30.0, 45.0}) line(v, -170, y, 0, y);
  line(v, -140, 0, -140, 45);
  line(v, -40, 0, -40, 15);
  text(v, "PROFIL PODŁUŻNY", -165, 50, 5.0);
  text(v, "Obiekt:", -168, 35, 3.0);
  text(v, "Inwestor:", -168, 20, 3.0);
  text(v, "Projektant:", -168, 5, 3.0);
  text(v, "Rys. nr:", -38, 5, 3.0);
}

bool writeDrawing(const std::string& folder, const std::string& name, const std::function<void(DrawingView&)>& draw) {
  output::DrawingOutput out;
  out.config.layerTable[0] = database::BaseLayer();
  out.config.textStyleTable[2] = {"Opis", "romans", 3.0, 0.8};
  out.settings.format = output::DrawingFormat::Dxf;
  out.settings.version = output::FormatVersion::B;  // R12: the smallest file
  out.settings.fileName = name;
  out.settings.folders = {folder, folder, folder, folder, folder};
  out.dxfFrame = &output::dxfSkeletonFrame();
  ConsoleServices console;
  output::OutputFileServices ui{console, console, console};
  if (!output::OpenDrawingFile(out, output::GetDrawingFileName(out.settings), ui)) return false;
  output::WriteDrawingPrologue(out, 3, {});
  output::PreviewStore store;
  DrawingView view(out, store);
  view.SetDrawingLayer(kFileTarget, 0);
  draw(view);
  output::CloseDrawingFile(out);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "użycie: " << argv[0] << " <folder symboli>\n";
    return 2;
  }
  try {
    const std::string folder = argv[1];
    bool ok = writeDrawing(folder, "TABELKA", drawTitleBlock);
    ok = writeDrawing(folder, "ZASUWA", drawValve) && ok;
    ok = writeDrawing(folder, "HYDRANT", drawHydrant) && ok;
    ok = writeDrawing(folder, "STUDNIA", drawManhole) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "Nie zapisano rysunków symboli: " << e.what() << "\n";
    return 1;
  }
}
