/*
 * Checks what the output format and its version decide: file extension, target folder, symbol
 * extension, program label, notice text, and the line end and polyline word of scripts. A
 * GeneratorSettings is filled in and handed to free functions that derive each answer from it; no
 * drawing is generated. The first test takes fresh settings for each row, while the second keeps
 * changing one object, so the order of its assignments matters.
 */
#include <gtest/gtest.h>

#include "output/generator_settings.h"

using namespace output;

TEST(GeneratorSettingsFormats, ExtensionFolderSymbolExtensionAndLabelPerFormatAndVersion) {
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    const char* extension;
    const char* folder;
    const char* symbolExt;
    const char* label;
    const char* notice;
  };
  // Only for Mst does the version change the extension, and the notice with it: .mst becomes .zvk.
  // Scripts and DXF share the folder "/s".
  const Case cases[] = {
      {DrawingFormat::Scr1, FormatVersion::A, ".scr", "/s", ".dwg", "AutoCAD", " w formacie SCR"},
      {DrawingFormat::Scr1, FormatVersion::B, ".scr", "/s", ".dwg", "ZWCAD", " w formacie SCR"},
      {DrawingFormat::Scr2, FormatVersion::A, ".scr", "/s", ".dwg", "IntelliCAD", " w formacie SCR"},
      {DrawingFormat::Scr2, FormatVersion::B, ".scr", "/s", ".dwg", "BricsCAD", " w formacie SCR"},
      {DrawingFormat::Scr3, FormatVersion::B, ".scr", "/s", ".dwg", "(w przygotowaniu)", " w formacie SCR"},
      {DrawingFormat::Mst, FormatVersion::A, ".mst", "/m", "", "MicroStation (Nalvor)", " w formacie MST"},
      {DrawingFormat::Mst, FormatVersion::B, ".zvk", "/m", "", "MicroStation (Brevlon)", " w formacie ZVK"},
      {DrawingFormat::Dxf, FormatVersion::A, ".dxf", "/s", ".dxf", "DXF 2000", " w formacie DXF"},
      {DrawingFormat::Dxf, FormatVersion::B, ".dxf", "/s", ".dxf", "DXF R12", " w formacie DXF"},
      {DrawingFormat::Cdl, FormatVersion::B, ".cdl", "/c", ".prt", "MegaCAD", " w formacie CDL"},
  };
  for (const auto& c : cases) {
    GeneratorSettings s;
    s.format = c.format;
    s.version = c.version;
    // Five different folders, so a wrong pick shows up in the comparison.
    s.folders = {"/d", "/s", "/m", "/c", "/b"};
    SCOPED_TRACE(formatItemName(c.format));
    EXPECT_EQ(drawingFileExtension(s), c.extension);
    EXPECT_EQ(outputFolder(s), c.folder);
    EXPECT_EQ(GetSymbolFileExt(s), c.symbolExt);
    EXPECT_EQ(cadProgramLabel(s), c.label);
    EXPECT_EQ(formatNoticeSuffix(s), c.notice);
  }
}

TEST(GeneratorSettingsFormats, ScriptLineEndAndPolylineWord) {
  GeneratorSettings s;
  s.format = DrawingFormat::Scr2;
  // In a script a blank acts as Enter, so the number of blanks is part of the command.
  EXPECT_STREQ(scrLineEnd(s), "  ");
  EXPECT_STREQ(scrPolylineWord(s), "_polyline ");
  s.version = FormatVersion::B;
  EXPECT_STREQ(scrPolylineWord(s), "_pline ");
  s.format = DrawingFormat::Scr1;
  EXPECT_STREQ(scrLineEnd(s), " ");
  s.version = FormatVersion::A;
  EXPECT_STREQ(scrPolylineWord(s), "_pline ");
}
