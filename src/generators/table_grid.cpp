/*
 * Rules the profile table and then places numbered marks at every hundred of chainage along its
 * bottom row. Row positions come from the options and have to be laid out beforehand; horizontal
 * positions are chainages divided by the view's X factor.
 */
#include "generators/table_grid.h"

#include <cmath>

#include "database/geometry.h"
#include "database/number_text.h"
#include "generators/profile_options.h"

namespace generators {

std::int32_t CountShownTableRows(const ProfileContext& ctx, std::int32_t n) {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= n && i < output::kTableRowCount; ++i)
    count += ctx.options.tableRows[static_cast<std::size_t>(i)].shown;
  return count;
}

void DrawTableGrid(const ProfileContext& ctx) {
  const auto& s = ctx.state;
  const auto& rows = ctx.options.tableRows;
  const double f = ctx.view.drawingFactorX;
  const double x0 = s.profileStartX;
  const double xe = (s.endChainage - s.startChainage) / f + x0;

  // Row 28 alone does not bring up the grid, as the count stops at row 27.
  if (CountShownTableRows(ctx, 27) > 0) {
    ctx.SetLayer(15);
    if (IsSet(ctx.options, opt::kBoldComparisonLine))
      ctx.Line(x0, rows[0].y - 0.25, xe, rows[0].y - 0.25, 0.6);
    else
      ctx.Line(x0, rows[0].y, xe, rows[0].y);
    for (std::size_t i = 1; i <= 27; ++i)
      if (rows[i].shown == 1) ctx.Line(x0, rows[i].y, xe, rows[i].y);
    ctx.Line(x0, rows[0].y, x0, rows[27].y);
    ctx.Line(xe, rows[0].y, xe, rows[27].y);
  }

  ctx.SetLayer(16);
  if (rows[27].shown != 1 && rows[28].shown != 1) return;
  if (!(f > 0)) return;
  const bool kilometres = IsSet(ctx.options, opt::kKilometreLabels);
  const double unit = kilometres ? 0.1 : 1.0;
  const int decimals = kilometres ? 1 : 0;

  double base = s.chainageBase;
  // For a profile drawn against the route, the base is measured from the route's other end.
  if (ctx.view.scopeChoice == 0 && s.startChainage > 0)
    base = s.profileDirection == 1 ? s.startChainage : s.routeLength - s.endChainage;
  double x = x0;
  // Moves to the first whole hundred: base 250 with factor 0.5 starts 50 / 0.5 = 100 units right
  // of x0, and k becomes 3.
  if (base != 0) x = ((base >= 0 ? 100.0 : 0.0) - database::ReduceModulo(base, 100)) / f + x0;
  // Every mark is numbered by the chainage it stands at: the remainder
  // above leaves whole hundreds (100, -100) unreduced, which would shift
  // the count by one.
  auto k = static_cast<long long>(std::nearbyint((base + (x - x0) * f) / 100));

  const double h7 = ctx.config().textStyleTable[7].height;
  const double rowY = rows[28].shown == 1 ? rows[28].y : rows[27].y;
  // The cap on marks bounds the loop even for a very long profile or a tiny spacing.
  for (int marks = 0; x <= xe && marks < kMaxHectometreMarks; ++marks) {
    ctx.view.DrawHatchedCircleMark(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, rowY, h7 / 2);
    // Numbers are written without a sign; k = 3 reads "3", or "0.3" with kilometre labels.
    ctx.Text(database::FloatToFixedText(static_cast<double>(std::llabs(k)) * unit, database::Decimals(decimals)),
             x + h7, rowY - 0.5 - h7, 7, output::kJustifyLeft, 0, 0.0, false);
    x += 100 / f;
    ++k;
  }
}

}  // namespace generators
