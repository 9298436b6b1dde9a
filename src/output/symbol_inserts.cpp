/*
 * Places symbols and title blocks in a drawing, as insert commands written through out_ in the
 * syntax of the chosen format or, for the preview target, as entries in store_. Both inserts check
 * the name and the folder first, then build a base path without an extension and look for the
 * files they need. The output branch ends in a return, so the code after it serves the preview
 * alone. There a .dxf of the same base name becomes a block through symbolBlocks and is recorded
 * by AddBlockMarker; without one a rectangle is drawn from four EmitLine calls.
 */
#include <filesystem>

#include "output/drawing_view.h"
#include "output/format_text.h"
#include "platform/text/codepage.h"
#include "platform/text/file_names.h"

namespace output {
namespace {

namespace fs = std::filesystem;

// The folder is written into script lines as well.
bool isScriptSafeFolder(std::string_view folder) {
  // A quote would end the quoted path of an insert command early, and a line feed would split the
  // command in two. The cast to unsigned keeps bytes from 0x80 up from comparing as negative and
  // being refused. An empty folder passes.
  for (char c : folder) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '"') return false;
  }
  return true;
}

// The path operator would let an absolute name replace the folder, so callers test the name with
// IsBareFileName before they come here.
std::string joined(const std::string& folder, std::string_view name) {
  return (fs::path(folder) / fs::path(std::string(name))).string();
}

// The overload with an error code does not throw: a path that cannot be examined counts as a
// missing file, and so does a directory.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The name is cut before it is upper-cased, so "hydrant1" becomes "HYDRAN".
std::string firstSixUpper(std::string_view name) { return text::upperWin1250(text::truncateWin1250(name, 6)); }

constexpr std::string_view kSymbolNotFound = "Nie odnaleziono pliku:  ";
constexpr std::string_view kSymbolNotRead = "Nie wczytano pliku:  ";

// A refused name as the hint shows it: control characters as "?".
std::string printableName(std::string_view name) {
  std::string shown(name);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return shown;
}

}  // namespace

// Both end points get the insertion point, because a block entry has a position and scales but no
// second end.
void DrawingView::AddBlockMarker(DrawTarget /*target*/, std::int32_t drawingIndex, std::int32_t profileIndex,
                                 std::int32_t blockIndex, double x, double y, double scaleX, double scaleY,
                                 double rotation) {
  EntycjaBlok e;
  e.values = {0.0f, static_cast<float>(scaleX), static_cast<float>(scaleY), static_cast<float>(rotation)};
  e.x1 = x, e.y1 = y, e.x2 = x, e.y2 = y;
  e.blockIndex = blockIndex;
  store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
}

namespace {

// Finds the symbol's block among the loaded ones, loading it once; nothing
// when no block could be read.
std::optional<std::int32_t> blockFor(SymbolBlocks* blocks, std::string_view name) {
  // The pointer is used without a test, so callers check symbolBlocks first. A block found here is
  // reused, and a symbol placed many times is not loaded again.
  if (auto found = blocks->findBlock(name)) return found;
  return blocks->loadBlock(name);
}

// A drawing that exists but gave no block leaves its place empty: neither
// the stand-in rectangle (which would claim there is no drawing) nor
// another symbol's block.
void hintUnreadDrawing(database::StatusHint* hints, const std::string& path) {
  if (hints) hints->ShowStatusHint(database::HintKind::Notice, std::string(kSymbolNotRead) + path);
}

}  // namespace

void DrawingView::InsertSymbol(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                               std::int32_t mode, std::string_view name, double x, double y, double sizeX,
                               double sizeY) {
  const GeneratorSettings& s = out_.settings;
  const std::string& folder = s.folders.symbol;
  // A symbol that cannot be placed is named in the hint, so that the user
  // learns why the drawing has a gap there.
  auto notFound = [&](const std::string& path) {
    if (hints != nullptr) hints->ShowStatusHint(database::HintKind::Notice, std::string(kSymbolNotFound) + path);
  };
  // The hint gets the bare name, as no path has been built yet at this point.
  if (!text::IsBareFileName(name) || !isScriptSafeFolder(folder)) {
    notFound(printableName(name));
    return;
  }
  const std::string base = joined(folder, name);
  const bool dxfExists = fileExists(base + ".dxf");
  // MST output needs no file. The other formats accept either their own file type or a .dxf of the
  // same base name.
  if (s.format != DrawingFormat::Mst && !fileExists(base + GetSymbolFileExt(s)) && !dxfExists) {
    notFound(base + GetSymbolFileExt(s));
    return;
  }

  // Mode 3 in version A divides both sizes by the Y factor. With factors X 1 and Y 2, a 20 by 20
  // symbol gets scales 1 and 1 there, but 2 and 1 in the other cases. Neither factor may be zero.
  const double fx = (mode == 3 && s.version == FormatVersion::A) ? drawingFactorY : drawingFactorX;
  const double sx = sizeX / (fx * 10);
  const double sy = sizeY / (drawingFactorY * 10);

  if (target != kPreviewTarget) {
    SetDrawingLayer(target, 0);
    const std::string p = database::FloatToText4(x) + "," + database::FloatToText4(y);
    if (s.format == DrawingFormat::Scr1 || s.format == DrawingFormat::Scr3) {
      // The quotes keep a blank in the path from ending the file name. The scale tokens are
      // appended directly, so the separators between the numbers must come from ScientificToken.
      out_.line("_-insert \"" + base + "\" " + p + ScientificToken(sx) + ScientificToken(sy) + ScientificToken(0));
    } else if (s.format == DrawingFormat::Scr2) {
      out_.line("_-insert " + base + " ");
      out_.line(p + ScientificToken(sx) + ScientificToken(sy) + ScientificToken(0));
    } else if (isZvk(s)) {
      out_.line("I " + std::string(name) + " " + p + ScientificToken(sx) + ScientificToken(sy));
    } else if (isMstA(s)) {
      out_.line("I " + database::FloatToText4(x) + " " + database::FloatToText4(y) + " " + fmt::num(sx, 2) + " " +
                fmt::num(sy, 2) + " " + firstSixUpper(name));
    } else if (isCdl(s)) {
      // One scale is passed, the vertical one, so sizeX has no effect on this line.
      out_.line("DRAWING " + base + ".prt, " + fmt::num(sy, 2) + ", 0, " + fmt::num(x, 6) + ", " + fmt::num(y, 6) +
                ", 0.000000");
    }
    // Output targets stop here even when no branch above wrote a line.
    return;
  }

  // This branch returns whether or not the block could be read. The rectangle below is therefore
  // reached when there is no .dxf or no block store.
  if (dxfExists && symbolBlocks) {
    if (auto block = blockFor(symbolBlocks, name))
      AddBlockMarker(target, drawingIndex, profileIndex, *block, x, y, sx, sy, 0.0);
    else
      hintUnreadDrawing(hints, base + ".dxf");
    return;
  }
  // No readable drawing: a labelled rectangle of the symbol's size.
  const double l = x - sx / 2, r = x + sx / 2, b = y - sy / 2, t = y + sy / 2;
  EmitLine(target, drawingIndex, profileIndex, l, b, r, b, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, r, b, r, t, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, r, t, l, t, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, l, t, l, b, 0.0, 0);
  EmitText(target, drawingIndex, profileIndex, true, name, x, y, 2.0, 0, 0, kJustifyCentre, 3);
}

void DrawingView::InsertTitleBlock(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                   std::string_view name, double x, double y) {
  const GeneratorSettings& s = out_.settings;
  const std::string& folder = s.folders.symbol;
  if (!text::IsBareFileName(name) || !isScriptSafeFolder(folder)) return;
  const std::string base = joined(folder, name);
  const std::string ext = GetSymbolFileExt(s);
  // MST and DXF go on without a file. For the rest a .dxf is no substitute for the format's own
  // file, unlike in InsertSymbol, and the refusal shows no hint.
  if (s.format != DrawingFormat::Mst && !isDxf(s) && !fileExists(base + ext)) return;

  if (target != kPreviewTarget) {
    const std::string p = database::FloatToText4(x) + "," + database::FloatToText4(y);
    if (s.format == DrawingFormat::Scr1 || s.format == DrawingFormat::Scr3) {
      out_.line("_-insert \"" + base + "\" " + p + " 1 1 0");
    } else if (s.format == DrawingFormat::Scr2) {
      out_.line("_-insert " + base + " ");
      out_.line(p + " 1 1 0");
    } else if (s.format == DrawingFormat::Mst) {
      out_.line("I " + database::FloatToText4(x) + " " + database::FloatToText4(y) + " 1 1 " + firstSixUpper(name));
    } else if (isCdl(s)) {
      out_.line("DRAWING " + base + ".prt, 1, 0, " + fmt::num(x, 6) + ", " + fmt::num(y, 6) + ", 0.000000");
    }
    return;
  }

  if (symbolBlocks && fileExists(base + ".dxf")) {
    if (auto block = blockFor(symbolBlocks, name))
      AddBlockMarker(target, drawingIndex, profileIndex, *block, x, y, 1.0, 1.0, 0.0);
    else
      hintUnreadDrawing(hints, base + ".dxf");
    return;
  }
  const double t = out_.options.optionDistances[6];
  // The insertion point is the lower right corner here. With t at 210 the left edge lies at x -
  // 190, and the caption starts 20 further right, halfway up the height of 70.
  const double l = x - t + 20;
  EmitLine(target, drawingIndex, profileIndex, l, y, x, y, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, x, y, x, y + 70, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, x, y + 70, l, y + 70, 0.0, 0);
  EmitLine(target, drawingIndex, profileIndex, l, y + 70, l, y, 0.0, 0);
  if (!isDxf(s)) {
    const std::string caption =
        "Tabelka projektu: " + (s.format == DrawingFormat::Mst ? std::string(name) : base + ext);
    EmitText(target, drawingIndex, profileIndex, true, caption, x - t + 40, y + 35, 3.0, 0, 0, kJustifyLeft, 3);
  }
}

}  // namespace output
