#pragma once
// The drawing primitives of a view window. A DrawingView holds what the
// primitives read of the window they are called on (drawing factors, detail
// level, view kind, scale factor, the preview store, the symbol blocks, the
// profile's Y origin) and the shared drawing output; it runs without a
// window. Every primitive takes the target first: 0 stores the entity in the
// preview store (row = drawing index, slot = profile index, layer =
// CurrentLayer), any other value writes it to the open output file in the
// chosen format and version.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "database/services/status_hint.h"
#include "output/cad_names.h"
#include "output/drawing_output.h"
#include "output/dxf_skeleton.h"
#include "output/poly_vertex.h"
#include "output/preview_store.h"

namespace output {

constexpr std::uint8_t kPlanViewKind = 9;
constexpr std::uint8_t kProfileViewKind = 10;

// Justification codes of texts.
constexpr std::int32_t kJustifyLeft = 0;
constexpr std::int32_t kJustifyCentre = 1;
constexpr std::int32_t kJustifyRight = 2;
constexpr std::int32_t kJustifyFitted = 5;

// What the profile drawing state holds that the transforms and marks read;
// the sheet generator's state carries it and sets it per profile.
struct ProfileLevels {
  std::int32_t comparisonLevel = 0;  // whole metres, in force at the points drawn
  double profileStartX = 0.0;        // drawing X of the profile's start
};

// The symbol drawings loaded for the preview; the DXF reader implements it.
class SymbolBlocks {
 public:
  virtual ~SymbolBlocks() = default;
  // Position of the block of exactly that name, or nothing.
  virtual std::optional<std::int32_t> findBlock(std::string_view name) const = 0;
  // Reads the symbol's DXF drawing once and appends its block; its
  // position, or nothing when the drawing could not be read.
  virtual std::optional<std::int32_t> loadBlock(std::string_view name) = 0;
};

// The view's rounding of table values (step index, modulo-100 reduction).
class DrawingRounding {
 public:
  virtual ~DrawingRounding() = default;
  struct Rounded {
    double value;
    int decimals;
  };
  virtual Rounded roundForDrawing(bool on, int stepIndex, bool modulo, double factor, double value) const = 0;
};

class DrawingView {
 public:
  DrawingView(DrawingOutput& out, PreviewStore& store) : out_(out), store_(store) {}

  // --- fields of the view -------------------------------------------------
  std::uint8_t viewKind = kProfileViewKind;
  std::int32_t detailLevel = 0;  // 0 "Schematowy" .. 3 "Rzeczywisty"
  double drawingFactorX = 1.0;
  double drawingFactorY = 1.0;
  double drawingScaleFactor = 1.0;
  double profileYOrigin = 100.0;
  std::int32_t scopeChoice = 0;  // "Profil", "Odgał.", "Projekt"
  bool wholeRoute = false;       // "Trasa:"
  // Outer size of the current profile's pipe (Dw of the work profile),
  // empty when not set.
  std::string profilePipeOuterSize;
  const ProfileLevels* levels = nullptr;
  SymbolBlocks* symbolBlocks = nullptr;
  const DrawingRounding* rounding = nullptr;
  database::StatusHint* hints = nullptr;

  DrawingOutput& output() { return out_; }
  PreviewStore& store() { return store_; }

  // --- layer switch and CDL font (script helpers of the generators) -------
  void SetDrawingLayer(DrawTarget target, std::int32_t layer);
  void SetCdlFont(DrawTarget target, std::int32_t style);

  // --- lines ----------------------------------------------------------------
  void EmitLine(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1, double y1,
                double x2, double y2, double width, std::int32_t colour);
  void EmitLineEx(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1, double y1,
                  double z1, double x2, double y2, double z2, double width, std::int32_t colour);
  void EmitPipeLine(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x1, double y1,
                    double x2, double y2, double width, std::int32_t colour, long double z1, long double z2);

  // --- polylines, sections, rectangles ----------------------------------
  void EmitPolyline(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, std::int32_t hatchRow,
                    std::int32_t closed, std::span<const PolyVertex> points, std::int32_t colour, double width);
  void EmitPolylineEx(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                      std::int32_t hatchRow, std::int32_t closed, std::span<const PolyVertex> points,
                      std::size_t minX, std::size_t minY, std::size_t maxX, std::size_t maxY, std::int32_t colour,
                      double width);
  void WriteDxfPolyline(std::span<const PolyVertex> points, std::int32_t closed, double width);
  void EmitSectionBox(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                      std::int32_t hatchRow, std::int32_t fill, double x1, double y1, double x2, double y2);
  void EmitSection(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, std::int32_t hatchRow,
                   std::int32_t fill, double a, double b, double c, double d, double e, double f);
  void EmitRectangle(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                     std::int32_t hatchRow, std::int32_t fill, double x1, double y1, double x2, double y2,
                     double height);

  // --- texts ----------------------------------------------------------------
  void EmitText(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, bool convert,
                std::string_view text, double x, double y, double height, std::int32_t colour,
                std::int32_t rotation, std::int32_t justification, std::int32_t style);
  void EmitFittedText(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, std::int32_t convert,
                      std::string_view text, double x1, double y1, double x2, double y2, double height,
                      std::int32_t style);
  void EmitUtilityLabel(std::string_view kind, DrawTarget target, std::int32_t drawingIndex,
                        std::int32_t profileIndex, std::int32_t flag, std::string_view text, double x, double y,
                        double angle, double ahead, double behind, std::int32_t justification, std::int32_t style);

  // --- circles, ellipses, arcs ---------------------------------------------
  void EmitCircle(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x, double y,
                  double z, double radius, std::int32_t scaleMode);
  void EmitArc(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x, double y, double z,
               double radius, double startAngle, double endAngle, std::int32_t colour, double width,
               std::uint8_t mode);
  void EmitArcAsPolyline(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                         double startDegrees, double x, double y, double radius, double stepDegrees, double fx,
                         double fy, std::int32_t direction);
  void EmitArcSegment(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double startDegrees,
                      double x, double y, double radius, double limitDegrees, double stepDegrees, double rise,
                      double fx, double fy, std::int32_t direction);

  // --- profile transforms and marks ------------------------------------------
  double ElevationToY(double elevation) const;
  double YToElevation(double y) const;
  void DrawSlopeSign(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x, double y,
                     double size);
  void DrawScaleMark(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                     std::int32_t baseY, std::int32_t arrowLength, std::uint8_t projectScale);
  void DrawProfileFrameBox(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double spacing,
                           double captionWidth);
  void DrawHatchedCircleMark(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                             double y, double radius);

  // --- symbols and title blocks ----------------------------------------------
  void InsertSymbol(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, std::int32_t mode,
                    std::string_view name, double x, double y, double sizeX, double sizeY);
  void InsertTitleBlock(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                        std::string_view name, double x, double y);
  void AddBlockMarker(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                      std::int32_t blockIndex, double x, double y, double scaleX, double scaleY, double rotation);

 private:
  // Record pieces shared by the writers of every primitive.
  void writeLineRecord(double x1, double y1, double x2, double y2, double w);
  // Line records around an outline, the last point joined to the first.
  void writeOutlineRecords(std::span<const PolyVertex> outline, double w);
  // A DXF point: groups first, first + 10, first + 20 (10 or 11), z 0.0.
  void writeDxfPoint(int first, double x, double y);
  // A CDL TEXT record (CP852) on the current layer.
  void writeCdlText(double x, double y, const std::string& text);
  // The current layer's colour and number, as CDL records end.
  std::string cdlColourAndLayer() const;
  // A point of a MicroStation record: ZVK syntax in version B.
  std::string mstPoint(double x, double y) const;
  // "_text", the style and the separator after it of a script text command;
  // `sep` receives the script's separator.
  std::string scrTextStart(std::int32_t style, std::string& sep) const;
  void writeScrPolyline(std::span<const PolyVertex> points, bool closed, double w, std::int32_t hatchRow,
                        bool scaleZeroStays, bool withZ = false);
  void writeScrHatch(std::int32_t hatchRow, bool scaleZeroStays);
  void writeDxfEntityStart(const char* type, const char* subclass);
  void warnStyle(std::int32_t style);
  double layerWidth() const { return out_.layer().width; }
  const std::string& dxfLayer() const;
  const std::string& dxfStyle(std::int32_t style) const { return styleNames_.of(out_.config, style).upper; }
  // The word naming a text style in a script text command (as stored: the
  // prologue's capitals of a profile style name the same style).
  const std::string& scriptStyle(std::int32_t style) const { return styleNames_.of(out_.config, style).script; }
  bool styleUsable(std::int32_t style) const;

  DrawingOutput& out_;
  PreviewStore& store_;
  mutable CadNameCache layerNames_{CadNameCache::Kind::Layer};
  // The DXF names of the layers as the file being written knows them: its
  // layer table is written from the configured names as it starts, so
  // within one file the name of a layer number stays; they are worked out
  // again for another file.
  struct DxfLayerMemo {
    std::uint64_t file = 0;
    std::vector<std::optional<std::string>> names;
  };
  mutable DxfLayerMemo dxfLayers_;
  mutable CadNameCache styleNames_{CadNameCache::Kind::Style};
};

}  // namespace output
