/*
 * Decides what a list of descriptions filters, paints and shows. The functions keep no state
 * between calls and most work on plain values alone; DescriptionListText reads a table field and
 * takes its format from the VerticalDescriptions layout.
 */
#include "forms/descriptions_list.h"

#include <algorithm>

#include "database/number_text.h"
#include "database/tables_display.h"
#include "database/tables_layout.h"
#include "forms/cell_look.h"
#include "forms/route_cells.h"
#include "platform/db/dataset.h"

namespace forms {

std::string DescriptionFilterText(DescriptionFilter filter) {
  switch (filter) {
    case DescriptionFilter::All: return {};
    case DescriptionFilter::Utilities: return "(N9 = 'uzbr') or (N9 = 'droga') or (N9 = 'teren')";
    case DescriptionFilter::Fittings: return "N9 = 'arm'";
  }
  return {};
}

bool CrossingCollides(const CrossingCollisionInput& in) {
  const double top = in.axis + in.height / 2;
  const double bottom = in.axis - in.height / 2;
  const double o = in.pipeOuter;
  const double a = in.allowance;
  const double b = in.axisLevels ? in.pipeLevel - o / 2 : in.pipeLevel;
  const double low = b - o / 20 - a;
  const double high = a + o + b + o / 20;
  return (top > low && top < high) || (bottom < high && bottom > low) || (top > high && bottom < low);
}

bool IsPaintedCrossing(std::string_view kind) { return kind == "sk" || kind == "ski" || kind == "uzbr"; }

TypeCellLook TypeCellLookOf(bool focused, bool formActive, bool collides) {
  if (focused) return formActive ? TypeCellLook::Focused : TypeCellLook::FocusedInactive;
  return collides ? TypeCellLook::Collision : TypeCellLook::Clear;
}

const char* DescriptionColumnField(long long projectWersja) {
  static constexpr const char* fields[] = {"N88", "N90", "N92"};
  // DescriptionVariant has to yield 0, 1 or 2, as the index is not checked here.
  return fields[DescriptionVariant(projectWersja)];
}

// In a tall enough form, gridTop 40 and 5 records put the target at 40 + 105 + 21 = 166 and the
// label at 216; 10 records give 271, past 200, so the label goes up to 221.
ListCallout DescriptionsListCallout(int gridTop, int records, int clientHeight) {
  int a = records == 0 ? gridTop + 42 : gridTop + 21 * records + 21;
  a = std::min(a, clientHeight - 20);
  return {a, a <= 200 ? a + 50 : a - 50};
}

std::string DescriptionListText(db::Field& field) {
  using database::Layout;
  const auto at = database::fieldPosition(Layout::VerticalDescriptions, field.name());
  if (!at) return ScreenText(field.asString());
  const database::FieldSpec& spec = database::layoutFields(Layout::VerticalDescriptions)[static_cast<std::size_t>(*at)];
  if (spec.kind == database::FieldKind::Text) return ScreenText(field.asString());
  // Tested before the number is read, so that an empty number stays blank.
  if (field.isNull()) return {};
  if (spec.kind != database::FieldKind::Float) return field.asString();
  const int decimals = database::displayDecimals(database::fieldDisplay("Opisy", spec.role, true));
  return database::FloatToFixed12(field.asFloat(), database::Decimals(decimals));
}

}  // namespace forms
