#pragma once
// The settings of CAD output as the generator panel shows them and
// "CONFIG.DB" keeps them. The driver and the primitives read only this
// struct, so everything that writes drawings runs without a window.

#include <cstdint>
#include <string>

namespace output {

// Item index of "Format pliku:" (CONFIG.DB R1).
enum class DrawingFormat : int { Scr1 = 0, Scr2 = 1, Scr3 = 2, Mst = 3, Dxf = 4, Cdl = 5 };

// Item index of "Wersja" (CONFIG.DB R2): "A" = 0, "B" = 1.
enum class FormatVersion : int { A = 0, B = 1 };

// "Przekroje" (CONFIG.DB R4): "puste", "wypełnione", "kreskowane".
enum class SectionMode : int { Empty = 0, Filled = 1, Hatched = 2 };

// "Gęstość kresk." (CONFIG.DB R6): "mała", "średnia", "duża".
enum class HatchDensity : int { Low = 0, Medium = 1, High = 2 };

// "Skala rysunku" of the plan: "1 : 1000", "1 : 1", "wg ustawień".
enum class PlanScale : int { Scale1000 = 0, Scale1 = 1, FromView = 2 };

// Drawing kind passed to the driver and the prologue: 0 the situation plan,
// any other value a longitudinal profile (callers pass 2).
constexpr int kDrawingKindPlan = 0;
constexpr int kDrawingKindProfile = 2;

// Output folders (CONFIG.DB Path4, Path5, Path6, Path10) and the drawing
// folder; absolute paths.
struct OutputFolders {
  std::string drawing;  // data folder + "RYSUNEK"
  std::string script;   // SCR and DXF files (Path5)
  std::string mst;      // MST and ZVK files (Path4)
  std::string cdl;      // CDL files (Path10)
  std::string symbol;   // symbol drawings and title blocks (Path6)
};

struct GeneratorSettings {
  DrawingFormat format = DrawingFormat::Scr1;        // R1
  FormatVersion version = FormatVersion::A;          // R2
  std::string fileName = "Rysunek";                  // Txt4, "Edit1"
  bool eraseAll = true;                              // G5 "_erase _all"
  bool ucsWorld = true;                              // G6 "_UCS _World"
  std::int32_t ltScaleTimes100 = 200;                // G7, LTscale x 100
  std::int32_t osMode = 16383;                       // G8 "OSMode:"
  bool polishLineTypeNames = false;                  // G9 "2011, 2012PL"
  bool projectDataUnderHeader = false;               // G10
  SectionMode sectionMode = SectionMode::Empty;      // R4 "Przekroje"
  bool hatchOnLayerZero = false;                     // R5 "Warstwa kresk."
  HatchDensity hatchDensity = HatchDensity::Low;     // R6 "Gęstość kresk."
  bool minimiseAfterRun = false;                     // R7
  bool oneColour = false;                            // C8 "Jeden kolor"
  bool noPolishLetters = false;                      // C9 "Brak polskich liter"
  bool exactProfiles = false;                        // "Dokładnie:" (not stored)
  PlanScale planScale = PlanScale::Scale1000;        // "Skala rysunku"
  bool includeUtilities = false;                     // "dołącz uzbrojenie terenu"
  bool route3d = false;                              // "Trasa sieci w 3D"
  OutputFolders folders;
};

// Format families. SCR stands for the three script formats, MST for
// MicroStation version A and ZVK for MicroStation version B.
inline bool isScr(DrawingFormat f) { return static_cast<int>(f) < 3; }
inline bool isScr(const GeneratorSettings& s) { return isScr(s.format); }
inline bool isMstA(const GeneratorSettings& s) {
  return s.format == DrawingFormat::Mst && s.version == FormatVersion::A;
}
inline bool isZvk(const GeneratorSettings& s) {
  return s.format == DrawingFormat::Mst && s.version == FormatVersion::B;
}
inline bool isDxf(const GeneratorSettings& s) { return s.format == DrawingFormat::Dxf; }
inline bool isDxf2000(const GeneratorSettings& s) { return isDxf(s) && s.version == FormatVersion::A; }
inline bool isDxfR12(const GeneratorSettings& s) { return isDxf(s) && s.version == FormatVersion::B; }
inline bool isCdl(const GeneratorSettings& s) { return s.format == DrawingFormat::Cdl; }

// What ends a script command line: one blank, two for SCR-2.
inline const char* scrLineEnd(const GeneratorSettings& s) {
  return s.format == DrawingFormat::Scr2 ? "  " : " ";
}

// Command word of a script polyline: "_polyline " for SCR-2 version A
// (IntelliCAD), "_pline " elsewhere.
inline const char* scrPolylineWord(const GeneratorSettings& s) {
  return s.format == DrawingFormat::Scr2 && s.version == FormatVersion::A ? "_polyline " : "_pline ";
}

// Extension of the output file (".scr", ".mst", ".zvk", ".dxf", ".cdl").
std::string drawingFileExtension(const GeneratorSettings& s);

// Folder the output file of the format goes to.
const std::string& outputFolder(const GeneratorSettings& s);

// Extension of referenced symbol drawings: ".dwg" for SCR, ".dxf", ".prt"
// for CDL, empty for MicroStation.
std::string GetSymbolFileExt(const GeneratorSettings& s);

// The CAD program that the panel names for the format and version.
std::string cadProgramLabel(const GeneratorSettings& s);

// Format part of the wait notice: " w formacie SCR", " w formacie ZVK", ...
std::string formatNoticeSuffix(const GeneratorSettings& s);

// Format items of "Format pliku:" in order.
const char* formatItemName(DrawingFormat f);

}  // namespace output
