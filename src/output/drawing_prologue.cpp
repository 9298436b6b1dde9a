// The prologue of a drawing file in each format: layers, line types, text
// styles and hatch patterns before the first entity.

#include "output/drawing_prologue.h"

#include <filesystem>
#include <string>

#include "database/tables_files.h"
#include "output/cad_names.h"
#include "output/cad_text.h"
#include "output/number_text.h"
#include "platform/text/codepage.h"

namespace output {

namespace {

// Separator between the fields of a script command and what ends it.
struct ScriptSyntax {
  // Goes between the words of a command. A red layer A in SCR-2 becomes "_-layer _new
  // A;_color;1;A;;", in the other script format the same with blanks.
  const char* separator;
  // Ends the last answer and then the command itself, which would otherwise keep prompting and
  // take the next script line as an answer. With blanks, the line end supplies the second Enter.
  const char* terminator;
};

ScriptSyntax scriptSyntax(const GeneratorSettings& s) {
  if (s.format == DrawingFormat::Scr2) return {";", ";;"};
  return {" ", " "};
}

// A configured name as one word of a script line (cad_names.h).
std::string scriptName(std::string_view configured) { return ScriptWord(CleanCadName(configured)); }

// Line type names of the Polish CAD versions ("2011, 2012PL").
std::string scriptLineType(const GeneratorSettings& s, const std::string& lineType) {
  // The comparison ignores case, so "Dash" also becomes "KRESKA"; a type outside this list passes
  // unchanged.
  if (!s.polishLineTypeNames) return lineType;
  const std::string upper = text::upperWin1250(lineType);
  if (upper == "CENTER") return "ŚRODEK";
  if (upper == "DASH") return "KRESKA";
  if (upper == "DOT") return "KROPKA";
  if (upper == "DASHDOT") return "KRESKAKROPKA";
  return lineType;
}

// The colour part of a script layer line: empty with "Jeden kolor" or for
// colour 0.
std::string colourPart(const GeneratorSettings& s, const ScriptSyntax& x, std::int32_t colour,
                       const std::string& name) {
  // Leaving the part out keeps the colour the CAD program gives a new layer. The text starts with
  // a separator but has no terminator, so the caller can append a line type.
  if (s.oneColour || colour == 0) return "";
  return std::string(x.separator) + "_color" + x.separator + database::IntToText(colour) +
         x.separator + name;
}

// Extension of a font file name as a file-name extension, upper case.
std::string fontExtension(const std::string& font) {
  // Arial is accepted without an extension and counts as TrueType. Any other name without a dot
  // yields an empty text, which writeScrStyles treats as an SHX font.
  if (text::upperAscii(font) == "ARIAL") return ".TTF";
  const auto dot = font.find_last_of('.');
  return dot == std::string::npos ? "" : text::upperWin1250(font.substr(dot));
}

bool exists(const std::filesystem::path& folder, const std::string& name) {
  return database::findFileIgnoringCase(folder, name).has_value();
}

// An SHX font in the script folder or its FONTS subfolder.
bool shxFontExists(const std::filesystem::path& scriptFolder, const std::string& fileName) {
  if (exists(scriptFolder, fileName)) return true;
  // The subfolder is itself looked up regardless of case, so "Fonts" is found as well.
  auto fonts = database::findFileIgnoringCase(scriptFolder, "FONTS");
  return fonts && exists(*fonts, fileName);
}

void writeScrLayers(DrawingOutput& out, const ScriptSyntax& x) {
  const GeneratorSettings& s = out.settings;
  // Starts at 1 because layer 0 exists in every drawing and cannot be created.
  for (int n = 1; n < kLayerCount; ++n) {
    const Layer& layer = out.config.layerTable[n];
    const std::string name = ScriptWord(CadLayerName(out.config, n));
    std::string line = "_-layer _new " + name + colourPart(s, x, layer.colour, name);
    const std::string upperType = text::upperWin1250(layer.lineType);
    // A new layer is continuous already, so only another line type needs the "_L" part.
    if (!layer.lineType.empty() && upperType != "CONTINUOUS") {
      line += std::string(x.separator) + "_L" + x.separator +
              scriptName(scriptLineType(s, layer.lineType)) + x.separator + name + x.terminator;
    } else {
      line += x.terminator;
    }
    out.line(line);
  }
}

void writeScrProjectLayers(DrawingOutput& out, const ScriptSyntax& x,
                           const std::vector<ProjectLayer>& projects) {
  const std::int32_t layer8Colour = out.config.layerTable[8].colour;
  for (const auto& p : projects) {
    const std::string name = database::IntToText(p.number);
    // A project without its own colour takes that of layer 8; if that is 0 too, colourPart leaves
    // the colour out.
    const std::int32_t colour = p.colour != 0 ? p.colour : layer8Colour;
    out.line("_-layer _new " + name + colourPart(out.settings, x, colour, name) + x.terminator);
  }
}

void writeScrStyles(DrawingOutput& out, const ScriptSyntax& x, bool plan) {
  const GeneratorSettings& s = out.settings;
  // Plan styles follow directly after the profile styles in the same table, so a drawing defines
  // only its own half.
  const int first = plan ? kProfileStyleCount + 1 : 1;
  const std::string sep = x.separator;
  for (int i = first; i < first + kProfileStyleCount; ++i) {
    // Not const, because the font may be renamed below in the configuration itself.
    TextStyle& style = out.config.textStyleTable[i];
    const std::string extension = fontExtension(style.font);
    if (s.format == DrawingFormat::Scr2 && extension != ".TTF") {
      // IntelliCAD ships some SHX fonts only under an "IC-" name.
      const std::filesystem::path folder = s.folders.script;
      // The font changes only when the plain name is missing and the prefixed one is present; if
      // neither is found it stays as configured. Once renamed, the first test succeeds, so a
      // repeated run adds no second prefix.
      if (!shxFontExists(folder, style.font + ".shx") &&
          shxFontExists(folder, "IC-" + style.font + ".shx"))
        style.font = "IC-" + style.font;
    }
    const std::string styleName = CadStyleName(out.config, i);
    const std::string name = ScriptWord(plan ? styleName : text::upperWin1250(styleName));
    const std::string font = scriptName(style.font);
    // Filled by RefreshStyleTexts, which must have run before; otherwise the width would be empty
    // or left from an earlier configuration.
    const std::string& width = out.styleWidthTexts[i];
    // The style command asks about vertical text only for SHX fonts. An extra "N" after a TrueType
    // font would be taken as the next command.
    const std::string tail = extension != ".TTF" ? sep + "N" : "";
    if (s.format == DrawingFormat::Scr2) {
      out.line("_-style" + sep + name + sep + font + sep);
      out.line("0" + sep + width + sep + "0" + sep + "N" + sep + "N" + tail);
    } else {
      // The first 0 is the text height, which leaves the height to each text command; the second
      // is the slant angle. The "N" answers refuse backwards and upside-down text.
      out.line("_-style " + name + sep + font + sep + "0" + sep + width + sep + "0" + sep + "N" +
               sep + "N" + tail);
    }
  }
}

void writeScrPrologue(DrawingOutput& out, bool plan, const std::vector<ProjectLayer>& projects) {
  const ScriptSyntax x = scriptSyntax(out.settings);
  writeScrLayers(out, x);
  if (plan) writeScrProjectLayers(out, x, projects);
  writeScrStyles(out, x, plan);
  // "_new" creates layers without switching to them, so the current layer is set explicitly before
  // the first entity.
  out.line(std::string("_-layer _set 0") + x.terminator);
}

void writeMstPrologue(DrawingOutput& out) {
  const GeneratorSettings& s = out.settings;
  for (int n = 1; n < kLayerCount; ++n) {
    const Layer& layer = out.config.layerTable[n];
    // With one colour the field is written as 0 rather than left out as in the scripts, so each
    // line keeps the same fields.
    const std::string colour = s.oneColour ? "0" : database::IntToText(layer.colour);
    out.line("_layer " + CadLayerName(out.config, n) + " _color " + colour + " _Line " +
             CleanCadName(layer.lineType));
  }
  // A denser hatch means a smaller pattern scale: a row with scale 10 is written as 10, 2 or 0.5
  // for divisors 1, 5 and 20.
  double divisor = 1.0;
  if (s.hatchDensity == HatchDensity::Medium) divisor = 5.0;
  if (s.hatchDensity == HatchDensity::High) divisor = 20.0;
  for (int i = 1; i <= kHatchRowCount; ++i) {
    const HatchRow& row = out.config.hatchTable[i];
    // Skipped rows leave a gap in the numbering, so a written number still equals its table row.
    if (row.pattern.empty()) continue;
    // The scale gets four decimals because the division can make it small: 0.02 / 20 is 0.001,
    // which two decimals would turn into zero.
    out.line("_hatch " + database::IntToText(i) + " " + PrepareCadText(s, row.pattern, false) +
             " " + FileNumber(row.angle, Decimals(2)) + " " +
             FileNumber(row.scale / divisor, Decimals(4)));
  }
}

void writeDxfPrologue(DrawingOutput& out, bool plan, std::size_t projectCount) {
  // The order is that of a DXF file: tables, then blocks, then entities. The entities section
  // stays open here and is closed by the end commands.
  WriteTablesSection(out, plan ? DxfDrawingKind::Plan : DxfDrawingKind::Profile,
                     static_cast<int>(projectCount));
  WriteBlocksSection(out);
  BeginEntitiesSection(out);
  StartEntityHandles(out);
}

}  // namespace

// The texts are copies, so a style changed afterwards shows in them only after another call.
void RefreshStyleTexts(DrawingOutput& out) {
  for (int i = 1; i <= kTextStyleCount; ++i) {
    const TextStyle& style = out.config.textStyleTable[i];
    out.styleHeightTexts[i] = FileNumber(style.height, Decimals(2));
    out.styleWidthTexts[i] = FileNumber(style.widthFactor, Decimals(2));
  }
}

void WriteDrawingPrologue(DrawingOutput& out, int kind, const std::vector<ProjectLayer>& projects) {
  // Must come first, since the script styles read the width texts.
  RefreshStyleTexts(out);
  const bool plan = kind == kDrawingKindPlan;
  const GeneratorSettings& s = out.settings;
  if (isScr(s)) {
    // Only this branch uses the project records, and only for a plan. DXF takes just their number,
    // and the MST prologue is the same for plan and profile.
    writeScrPrologue(out, plan, projects);
  } else if (s.format == DrawingFormat::Mst) {
    writeMstPrologue(out);
  } else if (isDxf(s)) {
    writeDxfPrologue(out, plan, projects.size());
  }
  // CDL files define nothing beforehand.
}

}  // namespace output
