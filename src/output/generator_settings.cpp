/*
 * Maps the chosen format and version to the file extension, folder, symbol extension and labels of
 * a run. Each function only reads the settings and switches over the format; the version matters
 * where one format covers two programs or file types. The returns behind the switches serve values
 * outside the enum, so a new format needs a case in each function.
 */
#include "output/generator_settings.h"

namespace output {

std::string drawingFileExtension(const GeneratorSettings& s) {
  switch (s.format) {
    case DrawingFormat::Scr1:
    case DrawingFormat::Scr2:
    case DrawingFormat::Scr3: return ".scr";
    case DrawingFormat::Mst: return s.version == FormatVersion::B ? ".zvk" : ".mst";
    case DrawingFormat::Dxf: return ".dxf";
    case DrawingFormat::Cdl: return ".cdl";
  }
  return ".scr";
}

// Returns a reference into s, which must outlive its use. DXF falls under default and shares the
// script folder.
const std::string& outputFolder(const GeneratorSettings& s) {
  switch (s.format) {
    case DrawingFormat::Mst: return s.folders.mst;
    case DrawingFormat::Cdl: return s.folders.cdl;
    default: return s.folders.script;
  }
}

std::string GetSymbolFileExt(const GeneratorSettings& s) {
  switch (s.format) {
    case DrawingFormat::Scr1:
    case DrawingFormat::Scr2:
    case DrawingFormat::Scr3: return ".dwg";
    case DrawingFormat::Mst: return "";
    case DrawingFormat::Dxf: return ".dxf";
    case DrawingFormat::Cdl: return ".prt";
  }
  return "";
}

std::string cadProgramLabel(const GeneratorSettings& s) {
  const bool b = s.version == FormatVersion::B;
  switch (s.format) {
    // Version B is the second name of each pair; SCR-3 and CDL have one label for both versions.
    case DrawingFormat::Scr1: return b ? "ZWCAD" : "AutoCAD";
    case DrawingFormat::Scr2: return b ? "BricsCAD" : "IntelliCAD";
    case DrawingFormat::Scr3: return "(w przygotowaniu)";
    case DrawingFormat::Mst: return b ? "MicroStation (Brevlon)" : "MicroStation (Nalvor)";
    case DrawingFormat::Dxf: return b ? "DXF R12" : "DXF 2000";
    case DrawingFormat::Cdl: return "MegaCAD";
  }
  return "";
}

std::string formatNoticeSuffix(const GeneratorSettings& s) {
  // Handles the three script formats at once, so they need no case below.
  if (isScr(s)) return " w formacie SCR";
  switch (s.format) {
    case DrawingFormat::Mst: return s.version == FormatVersion::B ? " w formacie ZVK" : " w formacie MST";
    case DrawingFormat::Dxf: return " w formacie DXF";
    case DrawingFormat::Cdl: return " w formacie CDL";
    default: return "";
  }
}

const char* formatItemName(DrawingFormat f) {
  switch (f) {
    case DrawingFormat::Scr1: return "SCR-1";
    case DrawingFormat::Scr2: return "SCR-2";
    case DrawingFormat::Scr3: return "SCR-3";
    case DrawingFormat::Mst: return "MST";
    case DrawingFormat::Dxf: return "DXF";
    case DrawingFormat::Cdl: return "CDL";
  }
  return "";
}

}  // namespace output
