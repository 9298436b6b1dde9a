/*
 * Three sheets of one form differ in which segment records they show, and the code here picks the
 * records and moves the cursors to match. The same filter text goes to the segment table and to
 * the work cursor WykopyPom, so a position sought on the work cursor can be handed to the table.
 * The route table is aligned on its own, by walking record by record to a key. The remaining
 * functions are plain lookups that touch no data.
 */
#include "forms/segment_sheets.h"

#include <algorithm>

#include "database/work_cursors.h"
#include "forms/segment_fields.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

namespace sf = segment_field;

// These are the same two codes the Slope and Material filters accept in N9.
bool isNodeRecord(db::Dataset& ds) {
  const std::string id = ds.field(sf::Name(sf::ID)).asString();
  return id == "PZ" || id == "PW";
}
std::int64_t keyOf(db::Dataset& ds) { return ds.field(sf::Name(sf::PZ)).asInteger(); }

}  // namespace

// The number follows the enumerator's value, so reordering SegmentSheet would renumber the pages.
int SegmentSheetNumber(SegmentSheet sheet) { return 12 + static_cast<int>(sheet); }

const char* SegmentSheetCaption(SegmentSheet sheet) {
  switch (sheet) {
    case SegmentSheet::Slope: return "SPADEK";
    case SegmentSheet::Material: return "MATERIAŁ";
    case SegmentSheet::Trench: return "WYKOPY";
  }
  return "";
}

const char* SegmentSheetFilter(SegmentSheet sheet) {
  switch (sheet) {
    case SegmentSheet::Slope: return "(N9 = 'PZ') or (N9 = 'PW')";
    case SegmentSheet::Material: return "(N8 > 0) and ((N9 = 'PZ') or (N9 = 'PW'))";
    case SegmentSheet::Trench: return "N8 > 0";
  }
  return "";
}

void ApplySegmentSheetFilter(db::Dataset& segments, database::TDP& dp, SegmentSheet sheet, double rememberedMb) {
  const std::string filter = SegmentSheetFilter(sheet);
  segments.setFilter(filter);
  segments.setFiltered(true);
  db::Dataset& pom = dp.WykopyPom;
  pom.setFilter(filter);
  pom.setFiltered(true);
  // The filters are set before this check, so they are in place even when no cursor can be moved.
  if (!segments.isOpen() || segments.isEmpty() || !pom.isOpen()) return;
  // The work cursor must stand on the user's profile before it can lead the
  // user's table.
  dp.LocateWorkProfile();
  dp.SeekSegmentByMb(rememberedMb);
  // A filter that leaves the work cursor empty gives no record to go to, so the segment table then
  // stays where it is.
  if (!pom.isEmpty()) segments.gotoCurrent(pom);
}

void SyncRouteWithSegment(db::Dataset& route, std::int64_t key) {
  if (!route.isOpen() || route.isEmpty()) return;
  // Walking back ends only on a node record at or below the key, or at the start of the table;
  // other records are passed even when their key would fit.
  if (keyOf(route) > key) {
    while (!route.bof()) {
      route.prior();
      if (route.bof()) break;
      if (isNodeRecord(route) && keyOf(route) <= key) break;
    }
  }
  // Also runs after the walk back, which may stop short of the key. With nodes at 0, 100 and 150
  // and key 100, a start on 0 steps forward to 100, and a start on 150 steps back to 100 and
  // stays. The last record can still be below the key, so eof has to end the loop.
  while (keyOf(route) < key) {
    route.next();
    if (route.eof()) break;
  }
}

SheetField DescriptionEditTarget(SegmentDescriptionEdit edit) {
  switch (edit) {
    case SegmentDescriptionEdit::PipeSize: return {SegmentSheet::Slope, sf::ODn};
    case SegmentDescriptionEdit::Line2: return {SegmentSheet::Material, sf::Ozn2};
    case SegmentDescriptionEdit::Trench1: return {SegmentSheet::Trench, sf::OOzn1};
    case SegmentDescriptionEdit::Trench2: return {SegmentSheet::Trench, sf::OOzn2};
  }
  return {SegmentSheet::Slope, sf::ODn};
}

// The field alone decides, whichever sheet is showing; nullopt means the key selects no other
// sheet.
std::optional<SegmentSheet> SheetAfterCtrlArrow(int field, bool right) {
  if (right) {
    if (field == sf::ORC4) return SegmentSheet::Material;
    if (field == sf::Ozn2) return SegmentSheet::Trench;
  } else {
    if (field == sf::ODw) return SegmentSheet::Material;
    if (field == sf::RC3) return SegmentSheet::Slope;
  }
  return std::nullopt;
}

SegmentHelpTexts SegmentHelp(SegmentSheet sheet, bool joinedProfile) {
  switch (sheet) {
    case SegmentSheet::Slope:
      return {"Przebieg odcinków",
              {"Kierunek obliczeń", "Wymiar odcinka wylotowego", "Wymiar odcinka", "Próg", "Rzędna początkowa",
               "Spadek", "Rzędna końcowa"}};
    case SegmentSheet::Material:
      return {"Opis odcinków",
              {"Zakreskowany (szary): automatyczny (powtórzenie wymiaru)",
               "Zakreskowany (oliwka): automatyczny (katalogowy)", "Poprzedzony znakiem '+': wartość dodana do opisu",
               "Pozostałe: opis indywidualny", "", "", ""}};
    case SegmentSheet::Trench:
      return {"Wykopy",
              {"Nazwa odcinka", "Parametr szerokości wykopu", "Opis wykopu na rysunku", "Położenie linii bazowej opisu",
               "Wartość opisu wykopu",
               joinedProfile ? "Wartości domyślne dla profilu" : "Wartości domyślne dla projektu", ""}};
  }
  return {};
}

int SegmentHelpTargetY(int records, int gridTop, int clientHeight) {
  // With gridTop 40 and clientHeight 400, 5 records give 145, while 30 records would give 670 and
  // are held at 380.
  return std::min(21 * records + gridTop, clientHeight - 20);
}

}  // namespace forms
