// The caption column and header of a profile row: scale marks, the
// comparison-level label, the profile marking, the user, credit and project
// lines, the row captions, then the table grid and the network schema.

#include <algorithm>
#include <cmath>
#include <string>

#include "database/number_text.h"
#include "generators/cursor_scope.h"
#include "generators/profile_options.h"
#include "generators/profile_routines.h"
#include "generators/table_grid.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

// Closes the credit line of the drawings.
constexpr const char* kMakerWebAddress = "profile-designer.example";

const output::TextStyle& style(const ProfileContext& ctx, int n) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(n)];
}

// A text with nothing to show is not drawn.
bool blank(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

// Characters as the drawing counts them (Windows-1250, one byte each).
std::size_t charCount(const std::string& utf8) { return text::toWin1250(utf8).size(); }

// The first n Windows-1250 characters of a text.
std::string firstChars(const std::string& utf8, std::size_t n) {
  // Cutting the one-byte form keeps a Polish letter, two bytes in UTF-8, from being split.
  const std::string bytes = text::toWin1250(utf8);
  return text::fromWin1250(bytes.substr(0, std::min(n, bytes.size())));
}

// The comparison level at the route's end, for a profile drawn against the
// chainage: that of the last route record.
double levelAtRouteEnd(const ProfileContext& ctx) {
  db::Dataset& t = ctx.cursors.TrasaPom;
  // Puts the route cursor's filter and position back on return, so the jump to the last record
  // does not disturb a caller's walk.
  const CursorScope keep(t, CursorScope::Keep::FilterAndPosition);
  t.last();
  return t.isEmpty() ? 0.0 : static_cast<double>(t.field("N42").asInteger());
}

std::string creditLine(const ProfileContext& ctx) {
  const auto& settings = ctx.output().settings;
  std::string suffix;
  if (settings.format == output::DrawingFormat::Mst)
    suffix = settings.version == output::FormatVersion::B ? " Orvistan / Brevlon" : " Orvistan / Nalvor S.A.";
  return "Generator rysunkowy " + ctx.shell.programVersion + suffix + " (" + kMakerWebAddress + ")";
}

std::string projectLine(const ProfileContext& ctx) {
  const auto& settings = ctx.output().settings;
  std::string file = ctx.shell.projectFileName;
  // In these formats parentheses in the file name become square brackets; the project name below
  // is left as it is.
  const bool brackets = settings.format == output::DrawingFormat::Scr2 ||
                        settings.format == output::DrawingFormat::Scr3 ||
                        (settings.format == output::DrawingFormat::Scr1 && settings.version == output::FormatVersion::B);
  if (brackets)
    for (char& c : file) {
      if (c == '(') c = '[';
      if (c == ')') c = ']';
    }
  db::Dataset& p = ctx.cursors.ProjektyPom;
  std::string name = p.field("N9").asString();
  // A project without a name is shown by its number.
  if (name.empty()) name = std::to_string(p.field("N0").asInteger());
  return "Nazwa pliku: " + file + " Projekt: " + name;
}

}  // namespace

// The first profile of a row gets the full caption column; later ones get only a short level
// label, unless the variant repeats the frame and captions. Scale, marking, grid and schema follow
// for either case.
void DrawProfileHeader(const ProfileContext& ctx, double captionWidth, double spacing) {
  auto& s = ctx.state;
  auto& view = ctx.view;
  const auto& rows = ctx.options.tableRows;
  const auto& captions = ctx.config().tableRowTable;
  const double yo = view.profileYOrigin;
  // Text starts 5% of the caption width in from the column's left edge: with start X 100, spacing
  // 10 and width 60 that is 33.
  const double xc = s.profileStartX - spacing - 0.95 * captionWidth;
  const bool bilingual = ctx.cursors.ProjektyPom.field("N17").asFloat() == 1;
  const std::string marking = ctx.cursors.ProfilePom.field("N9").asString();
  const bool variant = view.scopeChoice == 2 && view.wholeRoute;
  const double h1 = style(ctx, 1).height, h8 = style(ctx, 8).height, h10 = style(ctx, 10).height;
  // Against the chainage the drawn profile begins at the route's end, so the level in force at the
  // start would be the wrong one to print.
  const double level = s.profileDirection == 1 ? s.comparisonLevel : levelAtRouteEnd(ctx);

  std::string levelText, secondLevelText;
  const bool full = !s.rowHeaderDrawn;
  if (full) {
    view.DrawScaleMark(ctx.target, ctx.drawingIndex, ctx.profileIndex, s.profileStartX - spacing - 0.6 * captionWidth,
                       static_cast<std::int32_t>(std::nearbyint(yo)) + 50, 30, 1);
    ctx.SetLayer(16);
    if (bilingual) {
      if (!marking.empty()) {
        ctx.Text("OZNACZENIE PROFILU", xc, yo + 9 + 3 * h10, 9, output::kJustifyLeft, 0, 0.0, false);
        ctx.Text("PROFIL MARKING", xc, yo + 7 + 2 * h10, 9, output::kJustifyLeft, 0, 0.0, false);
      }
      if (!blank(captions[0].caption1)) ctx.Text(captions[0].caption1, xc, yo + 5 + h10, 10);
      if (!blank(captions[0].caption2)) ctx.Text(captions[0].caption2, xc, yo + 3, 10);
    } else {
      if (!marking.empty()) ctx.Text("OZNACZENIE PROFILU:", xc, yo + 5 + h10, 9, output::kJustifyLeft, 0, 0.0, false);
      if (!blank(captions[0].caption1)) ctx.Text(captions[0].caption1, xc, yo + 3, 10);
    }
    levelText = FloatToFixedText(level, Decimals(2)) + " m n.p.m.";
    const auto& id = ctx.shell.userIdentification;
    const std::string user = id[1] + "   " + id[2] + "   " + id[4];
    // The separators are spaces only, so a user with no texts at all counts as blank and nothing
    // is drawn.
    if (!blank(user)) ctx.Text(user, xc, rows[0].y + 0.3, 3, output::kJustifyLeft, 0, 1.2, false);
    // The variant omits the credit and project lines.
    if (!variant) {
      ctx.Text(creditLine(ctx), xc, rows[28].y - 1.5, 3, output::kJustifyLeft, 0, 1.2, false);
      if (ctx.output().settings.projectDataUnderHeader)
        ctx.Text(projectLine(ctx), xc, rows[28].y - 3.5, 3, output::kJustifyLeft, 0, 1.2, false);
    }
  }
  if (full || variant) {
    view.DrawProfileFrameBox(ctx.target, ctx.drawingIndex, ctx.profileIndex, spacing, captionWidth);
    // Starts at 1 because the captions of row 0 were already placed above the table.
    for (std::size_t i = 1; i < output::kTableRowCount; ++i) {
      if (rows[i].shown != 1 || (blank(captions[i].caption1) && blank(captions[i].caption2))) continue;
      const double hr = rows[i].height, yr = rows[i].y;
      if (bilingual && !captions[i].caption2.empty()) {
        // Two languages share the row, centred at three quarters and one quarter of its height.
        // With a row of 10 and a text height of 3 they sit at 6 and 1; a row of 5 shrinks the text
        // to 2.
        const double t = std::min(h1, 0.4 * hr);
        ctx.Text(captions[i].caption1, xc, yr + 0.75 * hr - t / 2, 1, output::kJustifyLeft, 0, t);
        ctx.Text(captions[i].caption2, xc, yr + 0.25 * hr - t / 2, 1, output::kJustifyLeft, 0, t);
      } else {
        // A single caption is centred and limited to 80% of the row, so low rows shrink it instead
        // of overflowing.
        const double t = std::min(h1, 0.8 * hr);
        ctx.Text(captions[i].caption1, xc, yr + 0.5 * hr - t / 2, 1, output::kJustifyLeft, 0, t);
      }
    }
    // From here on the row's other profiles take the short form. This routine never clears the
    // flag, so it must be reset before a new row begins.
    s.rowHeaderDrawn = true;
  } else {
    ctx.SetLayer(16);
    const double projectLevel = ctx.cursors.ProjektyPom.field("N18").asFloat();
    const bool sameAsProject = std::nearbyint(projectLevel) == std::nearbyint(static_cast<double>(s.comparisonLevel));
    // The short label is left out only when row 0 is hidden and the level, rounded to whole
    // metres, equals the project's.
    if (rows[0].shown == 1 || !sameAsProject) {
      levelText = FloatToFixedText(level, Decimals(2)) + "m";
      // The second line needs at least 2 units of spacing before the profile.
      if (spacing >= 2) secondLevelText = "n.p.m.";
    }
  }

  // The profile's own scale, where it differs from the sheet's.
  const bool manyProfiles = view.scopeChoice > 0 || ctx.output().settings.exactProfiles;
  if (manyProfiles && view.drawingFactorX != view.drawingScaleFactor && spacing >= 10) {
    // The form follows the room available: from 45 units a full mark of 30, from 20 a mark of the
    // spacing less 15 (30 gives 15), and from 10 just a text, such as "1:500" for a factor of 0.5.
    // Narrower gaps show nothing.
    if (spacing >= 45)
      view.DrawScaleMark(ctx.target, ctx.drawingIndex, ctx.profileIndex, s.profileStartX - 38,
                         static_cast<std::int32_t>(std::nearbyint(yo)) + 20, 30, 0);
    else if (spacing >= 20)
      view.DrawScaleMark(ctx.target, ctx.drawingIndex, ctx.profileIndex, s.profileStartX - spacing + 11,
                         static_cast<std::int32_t>(std::nearbyint(yo)) + 20,
                         static_cast<std::int32_t>(std::nearbyint(spacing - 15)), 0);
    else
      ctx.Text("1:" + FloatToFixedText(1000 * view.drawingFactorX, Decimals(0)), s.profileStartX - 3,
               yo + 10 + h8 + h10, 8, output::kJustifyRight, 0, 0.0, false);
  }

  // The labels end 2 units clear of the taller of text styles 15 and 17, measured back from the
  // profile's start.
  const double xm = s.profileStartX - std::max(style(ctx, 15).height, style(ctx, 17).height) - 2;
  const bool withNumber = IsSet(ctx.options, opt::kProfileNumber);
  if (!marking.empty() || withNumber) {
    // A leading "|" asks for an upright label; it is removed and the rest cut to 15 characters.
    const bool turned = !marking.empty() && marking[0] == '|';
    std::string label = turned ? firstChars(marking.substr(1), 15) : marking;
    if (withNumber) {
      const std::string number = std::to_string(ctx.cursors.ProfilePom.field("N4").asInteger());
      // Number 3 with marking A gives "3. A", without a marking "3.".
      label = label.empty() ? number + "." : number + ". " + label;
    }
    const double ym = yo + 5 + h10;
    const auto& s9 = style(ctx, 9);
    // A label whose estimated width exceeds the spacing is turned upright too: 12 characters at
    // height 3 and width factor 1 need 36, too much for a spacing of 30.
    if (turned || static_cast<double>(charCount(label)) * s9.height * s9.widthFactor > spacing)
      ctx.Text(label, xm - 2, ym, 9, output::kJustifyLeft, 90);
    else
      ctx.Text(label, xm, ym, 9, output::kJustifyRight);
  }
  if (!levelText.empty()) ctx.Text(levelText, xm, yo + 3, 10, output::kJustifyRight, 0, 0.0, false);
  if (!secondLevelText.empty())
    ctx.Text(secondLevelText, xm, yo + 1 - h10, 10, output::kJustifyRight, 0, 0.0, false);

  DrawTableGrid(ctx);
  // Either option is enough to run the schema routine, which is called once even when both are
  // set.
  if (IsSet(ctx.options, opt::kNetworkSchema) || IsSet(ctx.options, opt::kDimensionChain)) DrawNetworkSchema(ctx, 1);
}

}  // namespace generators
