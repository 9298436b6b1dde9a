#pragma once
// The state of the drawing output that every primitive and file writer
// shares: the settings, the drawing configuration, the one output file, the
// current layer and the DXF counters. One instance lives in the application
// object; a test builds its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/drawing_config.h"
#include "output/drawing_options.h"
#include "output/generator_settings.h"
#include "output/output_file.h"

namespace output {

// First argument of every primitive: 0 = the preview store, any other value =
// the output file.
using DrawTarget = std::uint8_t;
constexpr DrawTarget kPreviewTarget = 0;
constexpr DrawTarget kFileTarget = 1;

class DrawingOutput;

// What opening and closing a DXF file write besides the entities: the
// HEADER and (DXF 2000) CLASSES sections, and at the end the close of the
// ENTITIES section, OBJECTS (DXF 2000) and the end-of-file mark. The DXF
// skeleton writer implements it.
class DxfFileFrame {
 public:
  virtual ~DxfFileFrame() = default;
  virtual void writeFileStart(DrawingOutput& out) = 0;
  virtual void writeFileEnd(DrawingOutput& out) = 0;
};

class DrawingOutput {
  DrawingConfig ownConfig_;  // first: `config` may name it

 public:
  // With a configuration of its own (tests, benchmarks).
  DrawingOutput() : config(ownConfig_) {}
  // Over the application's drawing configuration, which the loaders fill
  // and the settings sheets change: the primitives read what they set.
  explicit DrawingOutput(DrawingConfig& shared) : config(shared) {}
  DrawingOutput(const DrawingOutput&) = delete;
  DrawingOutput& operator=(const DrawingOutput&) = delete;

  GeneratorSettings settings;
  DrawingConfig& config;
  DrawingOptions options;
  OutputFile file;  // CadOutputFile

  // Number of the current project: the layer switch names it for a negative
  // layer number.
  std::int32_t currentProject = 0;

  // Layer that primitives write to and store in (0..28); kept across runs.
  std::int32_t currentLayer = 0;

  // DXF counters, set when a DXF file is opened.
  std::int64_t nextEntityHandle = 2000;
  std::int64_t nextTableHandle = 1000;
  std::int64_t modelSpaceOwner = 1;
  std::int64_t dxfR12 = 0;
  // Where the DXF header's handle seed stands in the file (0 = none): it is
  // filled in when the file ends, above every handle the file used.
  std::uint64_t dxfHandleSeedOffset = 0;

  // Writer of the DXF sections around the entities; without one a DXF file
  // gets only the close of its ENTITIES section and the end-of-file mark.
  DxfFileFrame* dxfFrame = nullptr;

  // Height and width factor of text styles 1..56 with 2 decimals.
  std::array<std::string, kTextStyleCount + 1> styleHeightTexts;
  std::array<std::string, kTextStyleCount + 1> styleWidthTexts;

  // Writes one line of the output file (Windows-1250, CR LF).
  void line(std::string_view utf8) { file.writeLine(utf8); }

  // The handle of the next DXF entity: the counter is raised first.
  std::int64_t takeEntityHandle() { return ++nextEntityHandle; }

  // The current layer's record; an index outside 0..28 reads layer 0.
  const Layer& layer() const { return layerAt(currentLayer); }
  const Layer& layerAt(std::int32_t n) const {
    return config.layerTable[n >= 0 && n < kLayerCount ? static_cast<std::size_t>(n) : 0];
  }
};

}  // namespace output
