#pragma once
// What the database, shell and computation need of the drawing output: the
// generator settings form's presets and choices, the drawing-file output,
// the symbol-file extension of the chosen format and the emptying of a
// preview store's layers. Nothing here draws; the drawing output implements
// these.

#include <cstdint>
#include <string>

namespace database {

// The settings the shell presets on the generator settings form from
// "CONFIG.DB" at start-up.
struct GeneratorPresets {
  int formatVersionItem = 0;  // "R2"
  bool eraseAll = false;      // "G5" > 0
  bool worldUcs = false;      // "G6" > 0
  bool polishVersion = false; // "G9" > 0
  bool projectName = false;   // "G10" > 0
  std::string linetypeScale;  // "G7" / 100 as text
  std::string snapMode;       // "G8" as decimal text
  bool operator==(const GeneratorPresets&) const = default;
};

// The generator settings form as the start-up, the project file and the
// file-locations sheet use it.
class GeneratorSettingsForm {
 public:
  virtual ~GeneratorSettingsForm() = default;
  virtual void PresetGeneratorSettings(const GeneratorPresets& presets) = 0;
  // "Skala rysunku": 0 "1 : 1000", 1 "1 : 1", 2 "wg ustawień" (stored in the
  // project-file header).
  virtual int DrawingScaleItem() = 0;
  virtual void SetDrawingScaleItem(int item) = 0;
  // Shows the output folder of the selected format in the form's label.
  virtual void ShowOutputFolder() = 0;
  // ".dwg" for the script formats, ".dxf", ".prt" for CDL, "" for MST or no
  // choice: the extension of symbol and title-block drawings.
  virtual std::string SymbolFileExt() = 0;
};

enum class DrawingKind : int { SituationPlan = 0, LongitudinalProfile = 2 };

// F4 and Ctrl+F4: writes the drawing file with its own wait notice and
// messages; the work cursors end on the current project and profile.
class DrawingFileOutput {
 public:
  virtual ~DrawingFileOutput() = default;
  virtual void GenerateDrawingFile(DrawingKind kind, int flag) = 0;
};

enum class PreviewWindow : std::uint8_t { Plan, Profile };

// Empties the entity counts of one profile (or, with profileIndex -1, of
// every profile of a project row) of a preview store, keeping the arrays.
class PreviewStoreLayers {
 public:
  virtual ~PreviewStoreLayers() = default;
  virtual void ClearLayers(PreviewWindow view, int row, int profileIndex) = 0;
};

}  // namespace database
