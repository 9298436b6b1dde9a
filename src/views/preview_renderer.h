#pragma once
// The preview renderer: paints a view's preview store on a canvas with the
// placement of its viewport: which rows and profile slots are shown, culling
// of what cannot be seen, clipping of lines to the pane, pens by the layers'
// line types, every stored entity kind, the texts, the sheet frame and the
// grid. It never changes the store.

#include <cstdint>
#include <string>
#include <vector>

#include "output/drawing_config.h"
#include "output/dxf/dxf_reader.h"
#include "output/preview_store.h"
#include "windows/screen_colours.h"
#include "views/render_canvas.h"
#include "views/viewport.h"

namespace views {

// A block the DXF reader has loaded: its name and one layer's entity arrays.
using PreviewBlock = output::dxf::SymbolBlock;

// What the view keeps of a DXF drawing read: the layer arrays the index
// entries point into and the loaded blocks the block markers name.
struct DxfDrawingData {
  std::vector<output::WarstwaEntycji> layers;
  std::vector<PreviewBlock> blocks;
};

// The identity of the current profile, as its records key it.
struct ProfileKeys {
  std::int32_t kolektor = 0;
  std::int32_t profil = 0;
  std::int32_t trasa = 0;
  friend bool operator==(const ProfileKeys&, const ProfileKeys&) = default;
};

// Detail levels of CmBoxRysunek.
inline constexpr int kDetailSchematic = 0;
inline constexpr int kDetailDetailed = 2;   // "Szczegółowy"
inline constexpr int kDetailReal = 3;       // "Rzeczywisty"

// Print scale choice of RGPrintSkala.
enum class PrintScale : int { FitToPage = 0, DrawingScale = 1 };

// What a print pass adds to the screen settings.
struct PrintTarget {
  bool mono = false;               // RGPrintKolor "mono"
  PrintScale scale = PrintScale::FitToPage;
  bool previewCanvas = false;      // drawing on the print-preview box Image1
  int previewWidth = 0;            // width of Image1
  int pageWidthPx = 0;             // PrintPageWidthPx
  int pageHeightPx = 0;
  double pageWidthMm = 0;          // PrintPageWidthMm
};

// Pixels of the print target per drawing unit, for the viewport's main
// pane: the page (or the print preview) starts where the pane starts.
long double PrintPixelsPerUnit(const Viewport& vp, const PrintTarget& target);

// Everything a render pass reads besides the store and the viewport: the
// window's switches, the drawing configuration, the current project and
// profile. The window fills it from its controls.
struct RenderSettings {
  // Drawing configuration of the current project.
  const output::LayerTable* layers = nullptr;
  const output::TextStyleTable* textStyles = nullptr;
  // Option distances of the sheet: [1] frame height, [2] inner margin,
  // [7] sheet width.
  double frameHeight = 0;
  double innerMargin = 0;
  double sheetWidth = 0;
  // Profile column set by the profile generator.
  double profileStartX = 0;
  double sheetBottomY = 0;

  // Window switches.
  windows::WindowColour window = windows::WindowColour::White;
  std::string fontFace = "Arial";  // CmBoxFont
  bool grid = false;               // CBSiatka
  bool markEnds = false;           // CBZaznacz "pokaż" (plan)
  bool withConnections = false;    // CBPZ ("Z przyłączami" / "Dokładnie")
  bool variantRoute = false;       // CBTrasa "Wariantowo" of the profile view
  bool explicitProfileList = false;  // TFormGDR.CBLpProfil1
  bool editorOn = false;
  int editorTableItem = 0;         // RGTabela
  int detailLevel = kDetailSchematic;  // CmBoxRysunek
  int routeScope = 0;              // RGTrasa: "Profil", "Odgał.", "Projekt"

  // The current project and profile; the profile's slot is found by its
  // keys among the stored slots.
  std::int32_t currentProject = 0;
  ProfileKeys currentProfile;

  const DxfDrawingData* dxf = nullptr;

  // Set for a print pass.
  const PrintTarget* print = nullptr;
};

// One refresh cycle of a window: the main pane, the split pane when shown,
// then the frame and grid on each. The canvases are already cleared to the
// window's background.
void RenderPanes(const output::PreviewStore& store, const Viewport& vp, const RenderSettings& settings,
                 RenderCanvas& main, RenderCanvas* split);

// One render pass of a pane (without the frame and grid).
void RenderView(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
                const RenderSettings& settings);

// The sheet frame, the grid and the current-profile frame on a pane.
void DrawFrameAndGrid(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
                      const RenderSettings& settings);

// The slot of row 0 that holds the current profile, or -1.
int CurrentProfileSlot(const output::PreviewStore& store, int row, const ProfileKeys& keys);

}  // namespace views
