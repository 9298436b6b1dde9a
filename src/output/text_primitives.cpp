/*
 * Puts text into a drawing at one point, fitted between two points, or as a utility label with its
 * line. EmitText and EmitFittedText first drop calls with an unusable style or without a height,
 * then either append an Entycja5 to store_ for the preview or write the text in script, MST, DXF
 * or CDL syntax. A positive height from the caller wins over the height of the style.
 * EmitUtilityLabel stores an entry of its own for the preview, but composes its output from
 * EmitLine and EmitText.
 */
#include <cmath>
#include <numbers>

#include "output/cad_text.h"
#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"
#include "output/format_text.h"
#include "platform/text/codepage.h"

namespace output {
namespace {

double degToRad(double d) { return d * std::numbers::pi / 180.0; }

// Values other than centre and right fall back to "_Left". EmitText asks for a word just when the
// justification is not kJustifyLeft.
const char* justificationWord(std::int32_t j) {
  return j == kJustifyCentre ? "_C" : j == kJustifyRight ? "_Right" : "_Left";
}

}  // namespace

// Style numbers start at 1, so 0 is not a usable style.
bool DrawingView::styleUsable(std::int32_t style) const { return style >= 1 && style <= kTextStyleCount; }

void DrawingView::warnStyle(std::int32_t style) {
  if (hints != nullptr)
    hints->ShowStatusHint(database::HintKind::Warning,
                          "Styl tekstu nr " + database::IntToText(style) + " nie jest zdefiniowany.");
}

// Returns the command up to and including the separator after the style name, and hands sep back
// so that the caller continues the line with the same one.
std::string DrawingView::scrTextStart(std::int32_t style, std::string& sep) const {
  const GeneratorSettings& s = out_.settings;
  sep = s.format == DrawingFormat::Scr2 ? ";" : " ";
  // Scr1 in version B ends the style name with ";" although the rest of its line uses blanks. For
  // a style S this gives "_text _style S;", while Scr2 gives "_text;_style;S;".
  const std::string afterStyle = (s.format == DrawingFormat::Scr1 && s.version == FormatVersion::B) ? ";" : sep;
  return "_text" + sep + "_style" + sep + scriptStyle(style) + afterStyle;
}

void DrawingView::writeCdlText(double x, double y, const std::string& text) {
  // The length stands before the text in the statement, so it has to be counted from the same
  // string that is written. It counts characters of the Windows-1250 form.
  const auto n = static_cast<std::int32_t>(text::win1250Length(text));
  out_.file.writeLine("TEXT    " + fmt::cdlPoint(x, y) + ", #," + database::IntToText(n) + "," + text + ",1," +
                          cdlColourAndLayer() + ",1,1,1,1, 0",
                      text::CodePage::Cp852);
}

void DrawingView::EmitText(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, bool convert,
                           std::string_view text, double x, double y, double height, std::int32_t colour,
                           std::int32_t rotation, std::int32_t justification, std::int32_t style) {
  // A number above the table is reported, while zero or less is dropped quietly below. Both tests
  // must stay ahead of the index into textStyleTable.
  if (style > kTextStyleCount) {
    warnStyle(style);
    return;
  }
  if (style <= 0) return;
  const TextStyle& ts = out_.config.textStyleTable[static_cast<std::size_t>(style)];
  // A height of zero or less leaves the choice to the style, and with no positive height there
  // either, nothing is drawn.
  if (height <= 0 && ts.height <= 0) return;

  if (target == kPreviewTarget) {
    // The length is an estimate from the character count: 10 characters at style height 2.5 and
    // width factor 0.8 give 20.
    const double length = static_cast<double>(text::win1250Length(text)) * ts.height * ts.widthFactor;
    double ex = x + length, ey = y;
    const double r = degToRad(rotation);
    const double c = rotation == 0 ? 1.0 : std::cos(r);
    const double sn = rotation == 0 ? 0.0 : std::sin(r);
    // The anchor stays in x1, y1, and the second point shows where the text extends. For a length
    // of 20 at rotation 0 it lies at x + 10 when centred, x - 20 when right-justified and x + 20
    // when left-justified.
    if (justification == kJustifyCentre) {
      ex = x + length / 2 * c;
      ey = y + length / 2 * sn;
    } else if (justification == kJustifyRight) {
      ex = x - length * c;
      ey = y - length * sn;
    } else {
      ex = x + length * c;
      ey = y + length * sn;
    }
    Entycja5 e;
    e.kind = 7;
    e.justification = static_cast<std::uint8_t>(justification);
    e.style = static_cast<std::int16_t>(style);
    e.colour = colour;
    // Zero marks a height left to the style, so a negative one is stored as zero too.
    e.height = static_cast<float>(height > 0 ? height : 0.0);
    e.rotation = static_cast<float>(rotation);
    e.x1 = x, e.y1 = y, e.x2 = ex, e.y2 = ey;
    e.text = convert ? DecodePercentCodes(text) : std::string(text);
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }

  const GeneratorSettings& s = out_.settings;
  double h = height;
  // Just a height given by the caller is scaled: 2.5 with a factor of 2 is written as 5. A height
  // taken from the style goes out as its ready-made text.
  if (h > 0 && viewKind == kPlanViewKind &&
      (s.planScale == PlanScale::Scale1000 || s.planScale == PlanScale::Scale1))
    h *= drawingScaleFactor;
  const std::string heightText = h > 0 ? fmt::num(h, 2) : out_.styleHeightTexts[static_cast<std::size_t>(style)];
  const std::string& widthText = out_.styleWidthTexts[static_cast<std::size_t>(style)];
  // Text that is not converted still passes through OneLineText, because a line break would cut
  // the command or the DXF value in two.
  const std::string t = convert ? PrepareCadText(s, text, s.noPolishLetters) : OneLineText(text);
  const std::string rot = database::IntToText(rotation);

  if (isScr(s)) {
    std::string sep;
    std::string line = scrTextStart(style, sep);
    // In Scr2 the semicolon is the separator, so an empty text is written as one more semicolon.
    const std::string body = (s.format == DrawingFormat::Scr2 && t.empty()) ? ";" : t;
    if (justification != kJustifyLeft) {
      // Scr2 takes the justification word directly, without the "_just" option before it.
      if (s.format != DrawingFormat::Scr2) line += "_just" + sep;
      line += std::string(justificationWord(justification)) + sep;
    }
    line += fmt::scrPoint(x, y) + sep + heightText + sep + rot + sep + body;
    out_.line(line);
  } else if (s.format == DrawingFormat::Mst) {
    // MST has room for two points, so a text with one anchor repeats it; EmitFittedText fills in
    // two different ones. The ZVK variant wants the text ahead of the points, the other after the
    // rotation.
    const std::string p = mstPoint(x, y);
    const std::string head = "T " + database::IntToText(justification) + " " + heightText + " " + widthText + " ";
    if (isZvk(s))
      out_.line(head + t + " " + p + " " + p + " " + rot);
    else
      out_.line(head + p + " " + p + " " + rot + " " + t);
  } else if (isDxf(s)) {
    writeDxfEntityStart("TEXT", "AcDbText");
    DxfGroupWriter g(out_.file);
    g.point(10, x, y);
    // A style may have no height or width text, and a DXF value must not be blank, hence the
    // defaults here and in group 41.
    g.group(40, heightText.empty() ? "2.0" : heightText);
    g.group(1, t);
    // Group 50 may be left out at zero, which is its default in DXF.
    if (rotation != 0) g.number(50, rotation, 1);
    g.group(41, widthText.empty() ? "0.8" : widthText);
    g.group(7, dxfStyle(style));
    // With a justification other than left, DXF places the text by the alignment point in group
    // 11, so groups 72 and 11 belong together.
    if (justification > 0) {
      g.group(72, database::IntToText(justification));
      g.point(11, x, y);
    }
    // A TEXT entity carries its AcDbText marker a second time, after the alignment data.
    if (s.version == FormatVersion::A) g.group(100, "AcDbText");
  } else if (isCdl(s)) {
    // The height is read back from its text, so the shift and the character width follow the
    // rounded value that is written, also when it came from the style.
    const double hv = database::ParseFloatText(heightText);
    const double w = ts.widthFactor;
    const auto n = static_cast<double>(text::win1250Length(t));
    double px = x, py = y;
    // The justification is imitated by moving the start point back. For 10 characters, height 2.5
    // and width 0.8 the shift is 10 when centred and 18 when right-justified, along x at rotation
    // 0 and along y otherwise.
    const double shift = justification == kJustifyCentre ? n * hv * w * 0.5
                         : justification == kJustifyRight ? n * hv * w * 0.9
                                                          : 0.0;
    (rotation == 0 ? px : py) -= shift;
    // The font and the ATTRIB line come first because they apply to the TEXT statement after them.
    SetCdlFont(target, style);
    out_.line("ATTRIB  90.000000, " + fmt::num(rotation, 6) + ", " + fmt::num(hv * w * 0.85, 6) + ", " +
              heightText + ", 0.020000,");
    writeCdlText(px, py, t);
  }
}

void DrawingView::EmitFittedText(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                 std::int32_t convert, std::string_view text, double x1, double y1, double x2,
                                 double y2, double height, std::int32_t style) {
  if (style > kTextStyleCount) {
    warnStyle(style);
    return;
  }
  if (style <= 0) return;
  const TextStyle& ts = out_.config.textStyleTable[static_cast<std::size_t>(style)];
  if (height <= 0 && ts.height <= 0) return;
  // Convert is a number here, not a flag: a value other than 1 leaves the percent codes as they
  // are.
  const bool conv = convert == 1;

  if (target == kPreviewTarget) {
    Entycja5 e;
    e.kind = 7;
    e.justification = kJustifyFitted;
    e.style = static_cast<std::int16_t>(style);
    e.height = static_cast<float>(height);
    // Both ends are given, so no length has to be estimated as in EmitText, and no rotation is
    // needed.
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    e.text = conv ? DecodePercentCodes(text) : std::string(text);
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }

  const GeneratorSettings& s = out_.settings;
  const std::string heightText =
      height > 0 ? fmt::num(height, 2) : out_.styleHeightTexts[static_cast<std::size_t>(style)];
  const std::string& widthText = out_.styleWidthTexts[static_cast<std::size_t>(style)];
  const std::string t = conv ? PrepareCadText(s, text, s.noPolishLetters) : OneLineText(text);

  if (isScr(s)) {
    std::string sep;
    std::string line = scrTextStart(style, sep);
    if (s.format != DrawingFormat::Scr2) line += "_just" + sep;
    line += "_Fit" + sep + fmt::scrPoint(x1, y1) + sep + fmt::scrPoint(x2, y2) + sep + heightText + sep + t;
    out_.line(line);
  } else if (s.format == DrawingFormat::Mst) {
    const std::string p1 = mstPoint(x1, y1), p2 = mstPoint(x2, y2);
    const std::string head = "T 5 " + heightText + " " + widthText + " ";
    if (isZvk(s))
      out_.line(head + t + " " + p1 + " " + p2 + " 0");
    else
      out_.line(head + p1 + " " + p2 + " 0 " + t);
  } else if (isDxf(s)) {
    writeDxfEntityStart("TEXT", "AcDbText");
    DxfGroupWriter g(out_.file);
    g.point(10, x1, y1);
    g.group(40, heightText.empty() ? "2.0" : heightText);
    g.group(41, widthText.empty() ? "0.8" : widthText);
    g.group(7, dxfStyle(style));
    // Justification 5 is "fit" in DXF, which stretches the text between the points of groups 10
    // and 11.
    g.group(72, "5");
    g.group(1, t);
    g.point(11, x2, y2);
    if (s.version == FormatVersion::A) g.group(100, "AcDbText");
  } else if (isCdl(s)) {
    const double hv = database::ParseFloatText(heightText);
    const auto n = static_cast<double>(text::win1250Length(t));
    // The character width spreads the text between the two points; an empty
    // text or a zero height has none.
    const double charWidth = (n > 0 && hv != 0.0) ? hv * ((x2 - x1) / n / hv) * 0.85 : 0.0;
    SetCdlFont(target, style);
    out_.line("ATTRIB  90.000000, 0.000000, " + fmt::num(charWidth, 6) + ", " + heightText + ", 0.020000,");
    writeCdlText(x1, y1, t);
  }
}

void DrawingView::EmitUtilityLabel(std::string_view kind, DrawTarget target, std::int32_t drawingIndex,
                                   std::int32_t profileIndex, std::int32_t /*flag*/, std::string_view text,
                                   double x, double y, double angle, double ahead, double behind,
                                   std::int32_t justification, std::int32_t style) {
  // Unlike the other two methods, this one also warns about style 0 and negative numbers.
  if (!styleUsable(style)) {
    warnStyle(style);
    return;
  }
  const double r = degToRad(angle);
  const double c = std::cos(r), sn = std::sin(r);
  if (target == kPreviewTarget) {
    const double hs = out_.config.textStyleTable[static_cast<std::size_t>(style)].height;
    // The second point lies three style heights away, scaled by the X factor, and gives the side
    // on which the text runs. Height 2.5 and factor 1 give 7.5, measured along x for angle 0 and
    // along y for other angles.
    const double d = 3 * hs * drawingFactorX;
    const bool right = justification == kJustifyRight;
    Entycja5 e;
    e.kind = 8;
    e.justification = static_cast<std::uint8_t>(justification);
    e.style = static_cast<std::int16_t>(style);
    // In an entry of kind 8 the height and second fields hold the two line lengths, not a text
    // height.
    e.height = static_cast<float>(ahead);
    e.second = static_cast<float>(behind);
    e.rotation = static_cast<float>(angle);
    e.x1 = x, e.y1 = y;
    if (angle == 0) {
      e.x2 = right ? x - d : x + d;
      e.y2 = y;
    } else {
      e.x2 = x;
      e.y2 = right ? y - d : y + d;
    }
    e.text = std::string(text);
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  // The kind and the utilities switch apply to output alone; the preview entry above is stored
  // without regard to them.
  if (kind != "uzbr" || !out_.settings.includeUtilities) return;
  // The line passes through the point. At angle 0 with x 10, ahead 5 and behind 3 it runs from 15
  // to 7, and the label sits at 16, a little past the end.
  EmitLine(target, drawingIndex, profileIndex, x + ahead * c, y + ahead * sn, x - behind * c, y - behind * sn, 0.0, 0);
  double labelAngle = angle;
  // A right-justified plan label gets half a turn: 200 degrees become 20.
  if (viewKind == kPlanViewKind && drawingIndex > 0 && justification == kJustifyRight) labelAngle -= 180;
  // The height of 0 lets EmitText take the height of the style. The angle is rounded to whole
  // degrees, as EmitText takes an integer.
  EmitText(target, drawingIndex, profileIndex, true, text, x + 1.2 * ahead * c, y + 1.2 * ahead * sn, 0.0, 0,
           static_cast<std::int32_t>(std::nearbyint(labelAngle)), justification, style);
}

}  // namespace output
