/*
 * Checks what drawing text calls produce: the lines written for each output format and version,
 * and the entries stored for the preview. A test sets shared fixture state such as the current
 * layer, style texts and view settings, picks a format with use(), then runs a lambda through
 * file() or fileBytes() and compares the captured lines. Preview calls go straight to the view and
 * are read back through layer(). State set earlier in a test stays in force for its later checks,
 * so the order of the assignments matters.
 */
#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

namespace {

// One row of a table-driven test. The fitted-text table fills rotation and justification too, but
// its loop passes neither on, so there they only document the row.
struct TextCase {
  const char* name;
  DrawingFormat format;
  FormatVersion version;
  const char* text;
  std::int32_t rotation;
  // 0 writes no justification keyword in the scripts, 1 centres, 2 aligns right; 5 is the value
  // that fitted text writes by itself.
  std::int32_t justification;
  Lines expected;
};

}  // namespace

// Conversion is on here, so the same characters come out differently by format: "¤" becomes %%C in
// scripts and in the newer DXF, "Dw=" in MST version A, and is dropped in MST version B and DXF
// R12. A semicolon turns into a space in the scripts, where scr2 uses it as separator, but
// survives in MST version A.
TEST_F(PrimitiveTest, EmitTextWritesEachFormatAndVersion) {
  const TextCase cases[] = {
      {"scr1 left", DrawingFormat::Scr1, FormatVersion::A, "¤ 200;x", 0, 0,
       {"_text _style Wartości 10.0000,20.0000 2.50 0 %%C 200 x"}},
      {"scr1 B separates the style with ;", DrawingFormat::Scr1, FormatVersion::B, "¤ 200;x", 0, 0,
       {"_text _style Wartości;10.0000,20.0000 2.50 0 %%C 200 x"}},
      {"scr1 centre", DrawingFormat::Scr1, FormatVersion::A, "a", 0, 1,
       {"_text _style Wartości _just _C 10.0000,20.0000 2.50 0 a"}},
      {"scr3 right rotated", DrawingFormat::Scr3, FormatVersion::A, "a", 90, 2,
       {"_text _style Wartości _just _Right 10.0000,20.0000 2.50 90 a"}},
      {"scr2 right", DrawingFormat::Scr2, FormatVersion::A, "a", 0, 2,
       {"_text;_style;Wartości;_Right;10.0000,20.0000;2.50;0;a"}},
      {"scr2 empty text", DrawingFormat::Scr2, FormatVersion::B, "", 0, 0,
       {"_text;_style;Wartości;10.0000,20.0000;2.50;0;;"}},
      {"zvk text before the points", DrawingFormat::Mst, FormatVersion::B, "¤ 200;x", 0, 1,
       {"T 1 2.50 0.80  200 x 10.000,20.000 10.000,20.000 0"}},
      {"mst text ends the record", DrawingFormat::Mst, FormatVersion::A, "¤ 200;x\r\ny", 45, 0,
       {"T 0 2.50 0.80 10.000 20.000 10.000 20.000 45 Dw= 200;x||y"}},
      {"dxf 2000 rotated centred", DrawingFormat::Dxf, FormatVersion::A, "¤ 200°", 90, 1,
       {"  0", "TEXT", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100", "AcDbText",
        " 10", "10.000", " 20", "20.000", " 30", "0.0", " 40", "2.50", "  1", "%%C 200%%D", " 50", "90.0", " 41",
        "0.80", "  7", "WARTOŚCI", " 72", "1", " 11", "10.000", " 21", "20.000", " 31", "0.0", "100", "AcDbText"}},
      {"dxf r12 plain", DrawingFormat::Dxf, FormatVersion::B, "¤ 200°", 0, 0,
       {"  0", "TEXT", "  5", "07D1", "  8", "ODWIERTY", " 10", "10.000", " 20", "20.000", " 30", "0.0", " 40",
        "2.50", "  1", " 200", " 41", "0.80", "  7", "WARTOŚCI"}},
  };
  // The DXF cases depend on this layer: it supplies the ODWIERTY name after group 8.
  out.currentLayer = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both DXF rows expect handle 07D1, so handle numbering has to start afresh for each case.
    use(c.format, c.version);
    EXPECT_EQ(file([&](DrawingView& v) {
                // Height 0 means the style's own height, hence 2.50 in the expected records; the
                // final 2 selects the style.
                v.EmitText(kFileTarget, 0, 0, true, c.text, 10, 20, 0, 0, c.rotation, c.justification, 2);
              }),
              c.expected);
  }
}

// A text written without conversion keeps its characters but never breaks
// its record: each is still one MicroStation or script line, and the DXF
// text one value line.
TEST_F(PrimitiveTest, UnconvertedTextsStayOnTheirRecordLine) {
  // Control characters are replaced one for one, so the length is kept: "Rz.\r\n120;5\t" becomes
  // "Rz.||120;5 ", with a bar for each of CR and LF and a space for the tab. The semicolon stays
  // as it is.
  const TextCase cases[] = {
      {"mst", DrawingFormat::Mst, FormatVersion::A, "Rz.\r\n120;5\t", 0, 0,
       {"T 0 2.50 0.80 10.000 20.000 10.000 20.000 0 Rz.||120;5 "}},
      {"zvk", DrawingFormat::Mst, FormatVersion::B, "Rz.\n120", 0, 0,
       {"T 0 2.50 0.80 Rz.|120 10.000,20.000 10.000,20.000 0"}},
      {"scr1", DrawingFormat::Scr1, FormatVersion::A, "Rz.\n120", 0, 0,
       {"_text _style Wartości 10.0000,20.0000 2.50 0 Rz.|120"}},
      {"dxf r12", DrawingFormat::Dxf, FormatVersion::B, "Rz.\n120", 0, 0,
       {"  0", "TEXT", "  5", "07D1", "  8", "ODWIERTY", " 10", "10.000", " 20", "20.000", " 30", "0.0", " 40",
        "2.50", "  1", "Rz.|120", " 41", "0.80", "  7", "WARTOŚCI"}},
  };
  out.currentLayer = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.format, c.version);
    EXPECT_EQ(file([&](DrawingView& v) {
                v.EmitText(kFileTarget, 0, 0, false, c.text, 10, 20, 0, 0, c.rotation, c.justification, 2);
              }),
              c.expected);
  }
  // Fitted text takes a separate path to the file, so its line break needs a check of its own.
  use(DrawingFormat::Mst, FormatVersion::B);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitFittedText(kFileTarget, 0, 0, 0, "a\nb", 0, 0, 10, 0, 0, 2); }),
            (Lines{"T 5 2.50 0.80 a|b 0.000,0.000 10.000,0.000 0"}));
}

TEST_F(PrimitiveTest, DxfTextWithoutStyleTextsFallsBackToDefaults) {
  use(DrawingFormat::Dxf, FormatVersion::B);
  out.currentLayer = 4;
  out.styleHeightTexts[2] = "";
  out.styleWidthTexts[2] = "";
  const auto lines = file([](DrawingView& v) { v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 0, 0, 0, 0, 2); });
  ASSERT_EQ(lines.size(), 20u);
  // Index 13 is the value after group 40 (height) and index 17 the one after group 41 (width
  // factor). The fallbacks show one decimal, while a style's own texts appear as "2.50" and
  // "0.80".
  EXPECT_EQ(lines[13], "2.0");
  EXPECT_EQ(lines[17], "0.8");
}

// The estimated length is characters x height x width factor. For "Łódź" that is 4 x 2.5 x 0.8 =
// 8, so centring moves x from 10 to 6. Characters are counted, not UTF-8 bytes, of which there are
// 7.
TEST_F(PrimitiveTest, CdlTextIsShiftedByItsEstimatedLengthAndWrittenInCp852) {
  use(DrawingFormat::Cdl, FormatVersion::A);
  out.currentLayer = 4;
  const auto flat =
      fileBytes([](DrawingView& v) { v.EmitText(kFileTarget, 0, 0, true, "Łódź", 10, 20, 0, 0, 0, 1, 2); });
  // The literal is split before "d" because d is a hex digit and would otherwise be read as part
  // of the \xA2 escape.
  EXPECT_EQ(flat, (Lines{"FONT    tfont2.vft,ff,0,1,", "ATTRIB  90.000000, 0.000000, 1.700000, 2.50, 0.020000,",
                         "TEXT    6.000000, 20.000000, 0.000000, #,4,\x9D\xA2" "d\xAB,1,2,4,1,1,1,1, 0"}));
  const auto rotated =
      fileBytes([](DrawingView& v) { v.EmitText(kFileTarget, 0, 0, true, "abcd", 10, 20, 0, 0, 90, 1, 2); });
  ASSERT_EQ(rotated.size(), 3u);
  EXPECT_EQ(rotated[1], "ATTRIB  90.000000, 90.000000, 1.700000, 2.50, 0.020000,");
  // At 90 degrees the same half length of 4 is taken off y, 20 to 16, and x stays at 10.
  EXPECT_EQ(rotated[2], "TEXT    10.000000, 16.000000, 0.000000, #,4,abcd,1,2,4,1,1,1,1, 0");
}

TEST_F(PrimitiveTest, PlanTextHeightFollowsThePlanScale) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  view.viewKind = kPlanViewKind;
  view.drawingScaleFactor = 2.0;
  // An explicit height of 1.5 keeps the style's 2.5 out of the result, so only the scale factor
  // can change it: 1.5 x 2.0 = 3.00.
  auto draw = [](DrawingView& v) { v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 1.5, 0, 0, 0, 2); };
  EXPECT_EQ(file(draw), (Lines{"_text _style Wartości 0.0000,0.0000 3.00 0 a"}));
  out.settings.planScale = PlanScale::Scale1;
  EXPECT_EQ(file(draw), (Lines{"_text _style Wartości 0.0000,0.0000 3.00 0 a"}));
  out.settings.planScale = PlanScale::FromView;
  EXPECT_EQ(file(draw), (Lines{"_text _style Wartości 0.0000,0.0000 1.50 0 a"}));
  view.viewKind = kProfileViewKind;
  // The factor 2.0 is still set, and the setting is moved off FromView so that the unscaled 1.50
  // can only come from the profile view.
  out.settings.planScale = PlanScale::Scale1000;
  EXPECT_EQ(file(draw), (Lines{"_text _style Wartości 0.0000,0.0000 1.50 0 a"}));
}

TEST_F(PrimitiveTest, TextWithoutUsableStyleOrHeightIsNeitherWrittenNorStored) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  EXPECT_TRUE(file([](DrawingView& v) {
                v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 0, 0, 0, 0, 9);   // style without height
                v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 1, 0, 0, 0, 0);   // no style
                v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 1, 0, 0, 0, 57);  // beyond the table
                v.EmitFittedText(kFileTarget, 0, 0, 1, "a", 0, 0, 1, 0, 1, 300);
              }).empty());
  view.EmitText(kPreviewTarget, 0, 0, false, "a", 0, 0, 1, 0, 0, 0, 57);
  EXPECT_EQ(layer(0).counts[kTextArray], 0);
  // Three hints come from five refused calls: numbers beyond the table are reported, for file and
  // preview alike, while style 0 and the style without height are skipped silently.
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].line1, "Styl tekstu nr 57 nie jest zdefiniowany.");
  EXPECT_EQ(shown[1].line1, "Styl tekstu nr 300 nie jest zdefiniowany.");
  // A given height makes a style without one usable.
  EXPECT_EQ(file([](DrawingView& v) { v.EmitText(kFileTarget, 0, 0, false, "a", 0, 0, 1, 0, 0, 0, 9); }).size(), 1u);
}

TEST_F(PrimitiveTest, PreviewTextStoresEndPointAndDecodedText) {
  out.currentLayer = 5;
  // Length of "%%c20" is 5 characters x 2.5 x 0.8 = 10 (before decoding).
  view.EmitText(kPreviewTarget, 1, 1, true, "%%c20", 10, 20, 0, 4, 0, 2, 2);
  // Centred text ends half a length ahead of its start: y2 = 20 + 10 / 2 = 25. The length still
  // uses the style's 2.5, not the given height 3, which would lead to 26.
  view.EmitText(kPreviewTarget, 1, 1, false, "%%c20", 10, 20, 3, 4, 90, 1, 2);
  const auto& texts = layer(5, 1, 1).texts;
  ASSERT_EQ(layer(5, 1, 1).counts[kTextArray], 2);
  EXPECT_EQ(texts[0].kind, 7);
  EXPECT_EQ(texts[0].text, "¤20");
  EXPECT_EQ(texts[0].x2, 0.0);
  // Right-aligned text ends a full length back from its start, so x2 = 10 - 10 = 0 and y is
  // unchanged.
  EXPECT_EQ(texts[0].y2, 20.0);
  // The height is stored as passed; 0 is not replaced by the style's height, although the length
  // was computed from it.
  EXPECT_EQ(texts[0].height, 0.0f);
  EXPECT_EQ(texts[0].colour, 4);
  EXPECT_EQ(texts[1].text, "%%c20");
  // Compared with a tolerance because the 90 degree rotation goes through floating-point
  // arithmetic.
  EXPECT_NEAR(texts[1].x2, 10.0, 1e-12);
  EXPECT_NEAR(texts[1].y2, 25.0, 1e-12);
  EXPECT_EQ(texts[1].height, 3.0f);
  EXPECT_EQ(texts[1].rotation, 90.0f);
  EXPECT_EQ(texts[1].justification, 1);
}

TEST_F(PrimitiveTest, FittedTextPerFormat) {
  // The group order differs from plain text: the string (group 1) follows the justification (group
  // 72) here, but comes straight after the height there.
  const Lines dxf = {"  0", "TEXT", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100",
                     "AcDbText", " 10", "0.000", " 20", "0.000", " 30", "0.0", " 40", "2.50", " 41", "0.80",
                     "  7", "WARTOŚCI", " 72", "5", "  1", "abc", " 11", "10.000", " 21", "0.000", " 31", "0.0",
                     "100", "AcDbText"};
  // In CDL the character width comes from the span: 10 / 3 characters x 0.85 = 2.833333, the same
  // 0.85 that turns 2.5 x 0.8 into 1.7 for plain text. An empty text has no characters to divide
  // by and gets width 0.
  const TextCase cases[] = {
      {"scr1", DrawingFormat::Scr1, FormatVersion::A, "abc", 0, 5,
       {"_text _style Wartości _just _Fit 0.0000,0.0000 10.0000,0.0000 2.50 abc"}},
      {"scr2", DrawingFormat::Scr2, FormatVersion::A, "abc", 0, 5,
       {"_text;_style;Wartości;_Fit;0.0000,0.0000;10.0000,0.0000;2.50;abc"}},
      {"zvk", DrawingFormat::Mst, FormatVersion::B, "abc", 0, 5, {"T 5 2.50 0.80 abc 0.000,0.000 10.000,0.000 0"}},
      {"mst", DrawingFormat::Mst, FormatVersion::A, "abc", 0, 5, {"T 5 2.50 0.80 0.000 0.000 10.000 0.000 0 abc"}},
      {"dxf", DrawingFormat::Dxf, FormatVersion::A, "abc", 0, 5, dxf},
      {"cdl", DrawingFormat::Cdl, FormatVersion::A, "abc", 0, 5,
       {"FONT    tfont2.vft,ff,0,1,", "ATTRIB  90.000000, 0.000000, 2.833333, 2.50, 0.020000,",
        "TEXT    0.000000, 0.000000, 0.000000, #,3,abc,1,2,4,1,1,1,1, 0"}},
      {"cdl empty text has no character width", DrawingFormat::Cdl, FormatVersion::A, "", 0, 5,
       {"FONT    tfont2.vft,ff,0,1,", "ATTRIB  90.000000, 0.000000, 0.000000, 2.50, 0.020000,",
        "TEXT    0.000000, 0.000000, 0.000000, #,0,,1,2,4,1,1,1,1, 0"}},
  };
  out.currentLayer = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.format, c.version);
    EXPECT_EQ(file([&](DrawingView& v) { v.EmitFittedText(kFileTarget, 0, 0, 1, c.text, 0, 0, 10, 0, 0, 2); }),
              c.expected);
  }
  use(DrawingFormat::Cdl, FormatVersion::A);
  // A zero height also forces the character width to 0, though "abc" has three characters. This
  // comes after the loop because the changed style text stays in place.
  out.styleHeightTexts[2] = "0.00";
  const auto zero = file([](DrawingView& v) { v.EmitFittedText(kFileTarget, 0, 0, 1, "abc", 0, 0, 10, 0, 0, 2); });
  ASSERT_EQ(zero.size(), 3u);
  EXPECT_EQ(zero[1], "ATTRIB  90.000000, 0.000000, 0.000000, 0.00, 0.020000,");

  view.EmitFittedText(kPreviewTarget, 0, 0, 1, "%%d", 0, 0, 10, 0, 0, 2);
  const auto& e = layer(4).texts[0];
  EXPECT_EQ(e.justification, 5);
  EXPECT_EQ(e.text, "°");
  // The end point is the one given, not an estimate from the text length.
  EXPECT_EQ(e.x2, 10.0);
}

TEST_F(PrimitiveTest, UtilityLabelGoesToFilesOnlyForUtilitiesWhenAsked) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.currentLayer = 4;
  auto label = [](std::string_view kind, std::int32_t drawing, std::int32_t just, double angle) {
    // Captured by value because the returned lambda outlives label's parameters; kind is a view,
    // which works here because the callers pass string literals.
    return [=](DrawingView& v) {
      v.EmitUtilityLabel(kind, kFileTarget, drawing, 0, 0, "Gaz;", 10, 10, angle, 2, 1, just, 2);
    };
  };
  EXPECT_TRUE(file(label("uzbr", 0, 0, 0)).empty());
  out.settings.includeUtilities = true;
  EXPECT_TRUE(file(label("sk", 0, 0, 0)).empty());
  // The line runs from x + 2 to x - 1 around x = 10, and the text starts 0.4 beyond its far end,
  // at 12.4.
  EXPECT_EQ(file(label("uzbr", 0, 0, 0)),
            (Lines{"_line 12.0000,10.0000 9.0000,10.0000 ", "_text _style Wartości 12.4000,10.0000 2.50 0 Gaz "}));
  view.viewKind = kPlanViewKind;
  const auto plan = file(label("uzbr", 1, 2, 30));
  ASSERT_EQ(plan.size(), 2u);
  // In the plan view an angle of 30 with justification 2 is written turned round, 30 - 180 = -150.
  // The last ten characters cover just the rotation and the text.
  EXPECT_EQ(plan[1].substr(plan[1].size() - 10), " -150 Gaz ");

  // With the setting off and a kind that files refuse, the preview still stores both labels: the
  // two filters apply to file output alone.
  out.settings.includeUtilities = false;
  view.drawingFactorX = 2.0;
  view.EmitUtilityLabel("sk", kPreviewTarget, 0, 0, 0, "Gaz", 10, 10, 0, 2, 1, 2, 2);
  view.EmitUtilityLabel("sk", kPreviewTarget, 0, 0, 0, "Gaz", 10, 10, 30, 2, 1, 0, 2);
  const auto& texts = layer(4).texts;
  ASSERT_EQ(layer(4).counts[kTextArray], 2);
  EXPECT_EQ(texts[0].kind, 8);
  EXPECT_EQ(texts[0].height, 2.0f);
  EXPECT_EQ(texts[0].second, 1.0f);
  // The length is characters x style height x horizontal drawing factor, 3 x 2.5 x 2 = 15, without
  // the 0.8 width factor. Justification 2 at angle 0 runs it back to x = -5.
  EXPECT_EQ(texts[0].x2, 10 - 3 * 2.5 * 2.0);
  EXPECT_EQ(texts[1].x2, 10.0);
  // With angle 30 the end point lies straight above the start, at 10 + 15 = 25, rather than along
  // the angle; the angle itself is kept in rotation.
  EXPECT_EQ(texts[1].y2, 10 + 3 * 2.5 * 2.0);
  EXPECT_EQ(texts[1].rotation, 30.0f);
  EXPECT_EQ(texts[1].text, "Gaz");
}
