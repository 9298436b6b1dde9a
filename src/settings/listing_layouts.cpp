/*
 * Defines the project listings: the columns of each, the cursor its rows come from and how the
 * text of a cell is made. BuildListingLayout hands over to the layout function of the group, which
 * fills in title and columns; FormatListingCell then applies each column's rule to the row the
 * cursor stands on. It neither moves the cursor nor checks it, so a layout must have been built
 * successfully and its dataset must still exist. Building an objects listing also changes the
 * filter of the shared objects cursor.
 */
#include "settings/listing_layouts.h"

#include "database/number_text.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"
#include "platform/text/codepage.h"

namespace settings {
namespace {

using R = CellRule;

// Field numbers stand for dataset names, 8 for "N8". The computed field, the variants and the cut
// keep their defaults unless pair or desc sets them.
ListingColumn col(const char* caption, int field, int width, CellRule rule = R::Text) {
  ListingColumn c;
  c.caption = caption;
  c.field = field;
  c.width = width;
  c.rule = rule;
  return c;
}

// T(t, c) and X(t, c).
ListingColumn pair(const char* caption, int typed, int computed, int width, CellRule rule) {
  ListingColumn c = col(caption, typed, width, rule);
  c.computed = computed;
  return c;
}

// D(f; a, b, c; L) and the automatic descriptions.
ListingColumn desc(const char* caption, int field, int width, std::array<int, 3> variants, int cut,
                   CellRule rule = R::Description) {
  ListingColumn c = col(caption, field, width, rule);
  c.variants = variants;
  c.cut = cut;
  return c;
}

// --- group 0: the profiles --------------------------------------------------------------

std::vector<ListingColumn> structureColumns() {
  // The label rule works on the whole row and does not read the field number given with it.
  return {col("Lp", 4, 3),          col("Ls", 2, 8, R::ProfileLabel), col("kolejność", 31, 9),
          col("Wylot", 11, 8),      col("Ozn", 9, 15, R::TextCut10),  col("Zawartość", 39, 50)};
}

// The cut leaves room for the dots added in print: 52 characters and "..." fill the 55 of the
// outlets listing. The other descriptions are built the same way, such as 42 + 3 = 45 for the
// nodes.
ListingColumn outletDescription(int width) { return desc("Opis wylotu", 37, width, {49, 50, 51}, 52); }

std::vector<ListingColumn> parameterTail() {
  return {col("Metraż", 8, 7, R::Entered),   col("Odst.", 12, 5, R::Entered), pair("PP", 17, 18, 7, R::Typed),
          col("Skala", 21, 5, R::Scale),      col("rys.", 33, 4),              col("obl.", 32, 4, R::ProfileKind),
          col("Imin", 27, 5, R::ProjectDefault), col("Imax", 28, 5, R::ProjectDefault),
          col("Zmin", 29, 5, R::ProjectDefault), col("Zmax", 30, 5, R::ProjectDefault),
          col("Str.", 22, 5, R::Strength)};
}

bool profilesLayout(std::uint32_t bit, bool oneLine, ListingLayout& l) {
  if (oneLine) {
    l.title = "STRUKTURA PROFILI";
    l.columns = structureColumns();
    l.columns.push_back(col("Rk", 42, 7, R::Dec2));
    l.columns.push_back(col("Dk", 44, 6, R::Dec2));
    l.columns.push_back(outletDescription(50));
    l.columns.push_back(col("Opis włączenia", 38, 50));
    // The temporary vector lives until the loop ends, so its columns can be moved out.
    for (ListingColumn& c : parameterTail()) l.columns.push_back(std::move(c));
    return true;
  }
  // Expects a single bit. A combination such as 0x3 matches no case and is refused.
  switch (bit) {
    case 0x1:
      l.title = "STRUKTURA PROFILI";
      l.columns = structureColumns();
      return true;
    case 0x2:
      l.title = "WYLOTY PROFILI";
      l.columns = {col("Lp", 2, 8, R::ProfileLabel), col("Wylot", 11, 8),  col("Ozn", 9, 10, R::TextCut10),
                   col("Rk", 42, 7, R::Dec2),         col("Dk", 44, 6, R::Dec2), outletDescription(55)};
      return true;
    case 0x4:
      l.title = "PARAMETRY PROFILI";
      l.columns = {col("Lp", 2, 7, R::ProfileLabel), col("Ozn", 9, 10, R::TextCut10)};
      for (ListingColumn& c : parameterTail()) l.columns.push_back(std::move(c));
      return true;
    default: return false;
  }
}

// --- group 1: the route nodes ------------------------------------------------------------

ListingColumn mb() { return col("Mb", 8, 7, R::Dec2); }
ListingColumn pkt() { return col("Pkt", 11, 8); }

std::vector<ListingColumn> routeColumns() {
  return {mb(),
          pkt(),
          col("Odc", 12, 7, R::Dec2),
          pair("RTi", 52, 17, 7, R::Typed),
          pair("RTp", 53, 18, 7, R::Typed),
          col("PP", 42, 5),
          col("Kt", 13, 7, R::Dec2),
          col("Az", 14, 7, R::Dec2),
          col("X", 15, 12, R::Coordinate),
          col("Y", 16, 12, R::Coordinate)};
}

// Shared by three route listings, so a change here shows in the nodes, the dimensions and the
// one-line listing.
std::vector<ListingColumn> nodeKindColumns() {
  return {col("Typ", 32, 15, R::ProjectDefault), col("Rodz", 33, 15), col("Szer", 34, 5, R::NodeWidth)};
}
ListingColumn nodeDescription(int width) { return desc("Opis", 37, width, {88, 90, 92}, 42); }
std::vector<ListingColumn> nodeLevels() {
  return {pair("RZ1", 27, 78, 7, R::TextOrComputed), pair("RZ2", 28, 79, 7, R::TextOrComputed)};
}
// These cells come from the variant fields alone; the automatic rule does not read 39 and 40.
std::vector<ListingColumn> connectionColumns() {
  return {desc("Opis_w1", 39, 40, {126, 130, 134}, 37, R::AutoDescription),
          desc("Opis_w2", 40, 40, {127, 131, 135}, 37, R::AutoDescription)};
}
std::vector<ListingColumn> noteColumns() { return {col("Informacja 1", 74, 40), col("Informacja 2", 75, 40)}; }

// Takes the columns by value, which lets it move them over without touching anything the caller
// keeps.
void append(std::vector<ListingColumn>& to, std::vector<ListingColumn> more) {
  for (ListingColumn& c : more) to.push_back(std::move(c));
}

bool routeLayout(std::uint32_t bit, bool oneLine, int descriptionWidth, ListingLayout& l) {
  if (oneLine) {
    l.title = "TRASA SIECI, WĘZŁY, WYMIARY, WŁĄCZENIA";
    l.columns = routeColumns();
    append(l.columns, nodeKindColumns());
    l.columns.push_back(nodeDescription(100));
    append(l.columns, nodeLevels());
    append(l.columns, connectionColumns());
    append(l.columns, noteColumns());
    return true;
  }
  // Common start of the narrow listings, to which the cases append. The route listing replaces it,
  // as routeColumns begins with the same two columns.
  l.columns = {mb(), pkt()};
  switch (bit) {
    case 0x1:
      l.title = "TRASA SIECI";
      l.columns = routeColumns();
      return true;
    case 0x2:
      l.title = "PUNKTY WĘZŁOWE";
      append(l.columns, nodeKindColumns());
      l.columns.push_back(nodeDescription(descriptionWidth));
      return true;
    case 0x4:
      l.title = "WYMIARY WĘZŁÓW";
      append(l.columns, nodeKindColumns());
      append(l.columns, nodeLevels());
      return true;
    case 0x8:
      l.title = "WŁĄCZENIA NA TRASIE SIECI";
      append(l.columns, connectionColumns());
      return true;
    case 0x10:
      l.title = "UWAGI DO TRASY SIECI";
      append(l.columns, noteColumns());
      return true;
    default: return false;
  }
}

// --- group 2: the segments ----------------------------------------------------------------

ListingColumn segmentStart() { return col("Mb", 8, 7, R::SegmentStart); }
// Each row describes the segment that ends at its node, so the start has to be worked out from the
// node's own distance and the segment's length.
std::vector<ListingColumn> segmentHead() {
  return {segmentStart(), col("ODC", 46, 15, R::SegmentName), col("DL", 12, 7, R::Dec2),
          col("Dn", 69, 6, R::SegmentSize)};
}
std::vector<ListingColumn> slopeColumns() {
  std::vector<ListingColumn> c = segmentHead();
  append(c, {pair("Próg", 62, 19, 5, R::TextOrComputed), pair("Rz. pocz.", 63, 20, 9, R::TextOrComputed),
             col("Spadek", 64, 7, R::SegmentSlope), pair("Rz. końc.", 65, 22, 9, R::TextOrComputed)});
  return c;
}
ListingColumn segmentDescription(int width) { return desc("Opis", 38, width, {89, 91, 93}, 27); }

bool segmentsLayout(std::uint32_t bit, bool oneLine, int descriptionWidth, ListingSources& s, ListingLayout& l) {
  l.cursor = &s.nodes;
  if (oneLine) {
    l.title = "ODCINKI SIECI";
    l.columns = slopeColumns();
    l.columns.push_back(segmentDescription(100));
    // The first node ends no segment; FormatListingCell leaves most of its cells empty because of
    // this flag.
    l.firstRowHasNoSegment = true;
    return true;
  }
  switch (bit) {
    case 0x1:
      l.title = "ODCINKI - SPADEK";
      l.columns = slopeColumns();
      l.firstRowHasNoSegment = true;
      return true;
    case 0x2:
      l.title = "ODCINKI - MATERIAŁ";
      l.columns = segmentHead();
      l.columns.push_back(segmentDescription(descriptionWidth));
      return true;
    case 0x4:
      l.title = "WYKOPY";
      // Trenches have a cursor of their own, so the one set at the top is replaced.
      l.cursor = &s.trenches;
      l.columns = {segmentStart(),      col("DL", 12, 7, R::Dec2), col("szer.", 70, 5), col("Pods.", 23, 5),
                   col("Obs.", 24, 5),  col("[°]", 25, 5),         col("[Tn]", 26, 5),  col("dren.", 58, 5),
                   col("prz.", 59, 5),  col("Opis1", 72, 24),      col("Opis2", 73, 24)};
      return true;
    default: return false;
  }
}

// --- group 3: the objects --------------------------------------------------------------------

struct ObjectListing {
  std::uint32_t bit;
  const char* title;
  const char* captions[3];
  const char* filter;  // null: the cursor is not filtered
};
constexpr ObjectListing kObjectListings[] = {
    {0x1, "OBIEKTY NA TRASIE PROFILU", {"RZ", "", "Wymiar"}, nullptr},
    {0x2, "UZBROJENIE TERENU", {"RZ1", "RZ2", "Dn"}, "(N9 = 'uzbr') or (N9 = 'sk') or (N9 = 'ski')"},
    {0x4, "DODATKOWA ARMATURA SIECI", {"RZ1", "RZ2", "Dn"}, "N9 = 'arm'"},
    {0x8, "DODATKOWE ELEMENTY SIECI", {"RZ1", "L", "Dn"}, "N9 = 'elem'"},
};

// Looks the bit up in the table. An unknown bit returns false before the filter or the layout is
// touched.
bool objectsLayout(std::uint32_t bit, int descriptionWidth, ListingSources& s, ListingLayout& l) {
  for (const ObjectListing& o : kObjectListings) {
    if (o.bit != bit) continue;
    l.title = o.title;
    l.cursor = &s.objects;
    l.columns = {mb(),
                 pkt(),
                 col("Odl", 12, 7, R::Dec2),
                 col("Status", 31, 6),
                 col("Typ", 32, 10),
                 col("Rodz", 33, 10),
                 col("Ozn", 36, 6),
                 pair(o.captions[0], 27, 78, 7, R::TextOrComputed),
                 pair(o.captions[1], 28, 79, 7, R::TextOrComputed),
                 pair(o.captions[2], 34, 85, 6, R::TextOrComputed),
                 desc("Opis", 37, descriptionWidth, {88, 90, 92}, 22)};
    if (o.filter == nullptr) {
      // The cursor is shared between the listings, so a filter left by an earlier one has to be
      // switched off explicitly.
      s.objects.setFiltered(false);
    } else {
      s.objects.setFilter(o.filter);
      s.objects.setFiltered(true);
    }
    return true;
  }
  return false;
}

// --- cell texts ----------------------------------------------------------------------------

db::Field& fieldOf(db::Dataset& ds, int n) { return ds.field("N" + std::to_string(n)); }

// Tests for null, not for zero: an entered 0 counts as set and takes precedence over a computed
// value.
bool isSet(db::Dataset& ds, int n) { return !fieldOf(ds, n).isNull(); }

std::string dec(double v, int decimals) { return database::FloatToFixed8(v, database::Decimals(decimals)); }
std::string dec(db::Dataset& ds, int n, int decimals) { return dec(fieldOf(ds, n).asFloat(), decimals); }

// The stored value as text; a number with the system's decimal separator.
std::string text(db::Dataset& ds, int n) {
  db::Field& f = fieldOf(ds, n);
  std::string s = f.asString();
  if (f.view().kind == db::ValueView::Kind::Number)
    s = database::DotToSeparator(s, database::DecimalSeparatorChar());
  return s;
}

// Shortens for printing only, counting characters in Windows-1250 and not bytes. A cut of 0 means
// no limit. With a cut of 22, a text of 22 stays whole and one of 23 becomes 22 characters plus
// the dots.
std::string cutForPrinting(std::string s, int cut, CellPurpose purpose) {
  if (purpose == CellPurpose::Printing && cut > 0 && text::win1250Length(s) > static_cast<std::size_t>(cut))
    return text::truncateWin1250(s, static_cast<std::size_t>(cut)) + "...";
  return s;
}

// The automatic description of the project's description variant (bits 1
// and 2 of its "Wersja").
std::string automatic(db::Dataset& record, db::Dataset& project, const std::array<int, 3>& fields) {
  const auto bits = project.isOpen() && !project.isEmpty() ? project.field("N4").asInteger() : 0;
  // The second bit counts only when the first is set: 0 and 2 give variant 0, 1 gives variant 1, 3
  // gives variant 2. A closed or empty project gives variant 0.
  const int variant = (bits & 0x1) == 0 ? 0 : (bits & 0x2) == 0 ? 1 : 2;
  return text(record, fields[static_cast<std::size_t>(variant)]);
}

std::string nodeWidth(db::Dataset& ds) {
  const double w = fieldOf(ds, 85).asFloat();
  // Widths below 1 get three decimals, others one, so 0.425 keeps its last digits and 1.2 is not
  // padded.
  return dec(w, w >= 1.0 ? 1 : 3);
}

// Makes the text of one column for the current row. Broadly, the user mode shows what was typed,
// the computed mode what was calculated, and the screen mode the typed value with the calculated
// one in its place where the field is null; the cases below differ in formatting and fallback.
std::string cell(const ListingColumn& c, CellPurpose purpose, db::Dataset& r, ListingSources& s,
                 const ListingCellSettings& st) {
  const ValuesMode mode = st.mode;
  const int f = c.field;
  switch (c.rule) {
    case R::Text: return text(r, f);
    case R::TextCut10: return text::truncateWin1250(text(r, f), 10);
    case R::Dec2: return dec(r, f, 2);
    case R::ProfileLabel: return database::ProfileLabelOf(r);
    case R::Entered:
      return mode == ValuesMode::User && !isSet(r, f) ? std::string() : dec(r, f, 2);
    case R::Typed:
      if (mode == ValuesMode::Computed) return dec(r, c.computed, 2);
      if (isSet(r, f)) return dec(r, f, 2);
      return mode == ValuesMode::User ? std::string() : dec(r, c.computed, 2);
    // Unlike the typed rule, an entered value appears as stored and is not brought to two
    // decimals; the computed one is.
    case R::TextOrComputed:
      if (mode == ValuesMode::Computed) return dec(r, c.computed, 2);
      if (mode == ValuesMode::User) return text(r, f);
      return isSet(r, f) ? text(r, f) : dec(r, c.computed, 2);
    case R::ProjectDefault:
      // An entered value wins in the computed mode too. The fallback reads the same field number
      // from the project, so the two tables must agree on it.
      if (mode == ValuesMode::User || isSet(r, f)) return text(r, f);
      return text(s.project, f);
    case R::Description: {
      std::string t;
      // The user mode shows an empty description as it is; the screen mode replaces it with the
      // automatic one. The computed mode uses the automatic text even when one was entered.
      if (mode == ValuesMode::User)
        t = text(r, f);
      else if (mode == ValuesMode::Screen && isSet(r, f))
        t = text(r, f);
      else
        t = automatic(r, s.project, c.variants);
      return cutForPrinting(std::move(t), c.cut, purpose);
    }
    case R::AutoDescription: return cutForPrinting(automatic(r, s.project, c.variants), c.cut, purpose);
    case R::Scale:
      if (isSet(r, f)) return dec(r, f, 2);
      // A scale that was not entered counts as 1, except in the user mode, where the cell stays
      // empty.
      return mode == ValuesMode::User ? std::string() : std::string("1");
    case R::ProfileKind:
      // The user mode shows the stored field; the other modes derive a letter from the row and the
      // option flags, using a default table where none was given.
      if (mode == ValuesMode::User) return text(r, f);
      return st.optionFlags != nullptr ? database::TypeLetterOf(r, *st.optionFlags)
                                       : database::TypeLetterOf(r, database::OptionFlagTable{});
    case R::Strength:
      if (isSet(r, f)) return dec(r, f, 2);
      return mode == ValuesMode::User ? std::string() : dec(s.project, f, 2);
    case R::NodeWidth:
      if (mode == ValuesMode::User) return text(r, f);
      if (mode == ValuesMode::Screen && isSet(r, f)) return text(r, f);
      return nodeWidth(r);
    case R::Coordinate: {
      // With geodetic axes the columns trade sources: the X column reads field 16 and the Y column
      // field 15, while the captions stay.
      const int source = st.geodeticAxes ? (f == 15 ? 16 : 15) : f;
      const double precision = st.optionValues != nullptr ? (*st.optionValues)[25] : 0.0;
      // The option adds to a base of two decimals: 0, or no option table, gives two, and 1 gives
      // three.
      const auto decimals = static_cast<int>(database::Round(precision)) + 2;
      return database::FloatToFixed12(fieldOf(r, source).asFloat(), database::Decimals(decimals));
    }
    // The segment's start is its end less its length: a node at 120.50 with a segment of 20.50
    // gives 100.00.
    case R::SegmentStart: return dec(fieldOf(r, 8).asFloat() - fieldOf(r, 12).asFloat(), 2);
    case R::SegmentName: return text(r, 46) + "-" + text(r, 11);
    case R::SegmentSize:
      // The computed size has three decimals. An entered one is shown as stored, and if it is null
      // the profile and project are consulted with their field 34.
      if (mode == ValuesMode::Computed) return dec(r, 103, 3);
      if (mode == ValuesMode::User || isSet(r, f)) return text(r, f);
      return database::ProfileOrProjectText(s.profiles, s.project, 34, 34);
    case R::SegmentSlope:
      if (mode == ValuesMode::User) return text(r, f);
      if (mode == ValuesMode::Screen && isSet(r, f)) return text(r, f);
      // The computed slope is scaled by 100, so 0.005 is shown as 0.50 with two decimals; an
      // entered one is shown as stored and not scaled.
      return dec(fieldOf(r, 21).asFloat() * 100.0, 2);
  }
  return {};
}

}  // namespace

ListingSources ListingSourcesOf(database::TDP& dp) {
  // The order has to follow the members of ListingSources: project, profiles, nodes, trenches,
  // objects.
  return ListingSources{dp.ProjektyPom, dp.ProfilePom, dp.TrasaPom, dp.WykopyPom, dp.ObiektyPom};
}

bool BuildListingLayout(int group, std::uint32_t bit, const ListingMasks& masks, ListingOutputKind output,
                        bool oneLineSwitch, ListingSources& sources, ListingLayout& layout) {
  // Cleared first, so a refused request leaves no columns or cursor of an earlier listing behind.
  layout = ListingLayout{};
  // This check also keeps the group within the widths array below.
  if (group < 0 || group > kListingGroupObjects) return false;
  layout.group = group;
  const bool text = output == ListingOutputKind::TextFile;
  // One line for everything exists only in text files, and not for the objects, whose listings
  // each need a filter of their own.
  const bool oneLine = text && oneLineSwitch && group != kListingGroupObjects;
  const std::uint32_t chosen = bit & masks.of(group);
  // The whole request must be allowed by the group's mask: 0x3 against a mask of 0x1 leaves 0x1
  // and is refused, as is 0. A one-line listing ignores the bit and passes.
  if (!oneLine && (chosen == 0 || chosen != bit)) return false;
  layout.bit = oneLine ? bit : chosen;
  layout.oneLine = oneLine;
  // The description is the last column; a text file has room for all of it.
  const int widths[] = {0, 45, 30, 25};
  const int descriptionWidth = text ? 100 : widths[group];
  switch (group) {
    case kListingGroupProfiles:
      layout.cursor = &sources.profiles;
      return profilesLayout(layout.bit, oneLine, layout);
    case kListingGroupRoute:
      layout.cursor = &sources.nodes;
      return routeLayout(layout.bit, oneLine, descriptionWidth, layout);
    case kListingGroupSegments: return segmentsLayout(layout.bit, oneLine, descriptionWidth, sources, layout);
    default: return objectsLayout(layout.bit, descriptionWidth, sources, layout);
  }
}

std::vector<ListingCell> FormatListingCell(CellPurpose purpose, int ordinal, const ListingLayout& layout,
                                           ListingSources& sources, const ListingCellSettings& settings) {
  std::vector<ListingCell> cells;
  cells.reserve(layout.columns.size());
  db::Dataset& r = *layout.cursor;
  // The ordinal counts from 1. On such a first row just the end level (field 65), the size and the
  // description are filled; the description is the stored text, with neither automatic variant nor
  // cut.
  const bool firstNode = layout.firstRowHasNoSegment && ordinal == 1;
  for (const ListingColumn& c : layout.columns) {
    std::string t;
    if (!firstNode)
      t = cell(c, purpose, r, sources, settings);
    else if (c.field == 65 || c.rule == CellRule::SegmentSize)
      t = cell(c, purpose, r, sources, settings);
    else if (c.field == 38)
      t = text(r, 38);
    // Empty cells are added too, so the result has one cell for each column and the widths stay
    // aligned.
    cells.push_back({std::move(t), c.width});
  }
  return cells;
}

std::string ValuesModeText(ValuesMode mode) {
  switch (mode) {
    case ValuesMode::Screen: return "Wartości ekranowe";
    case ValuesMode::User: return "Wartości użytkownika";
    default: return "Wartości bezwzględne";
  }
}

}  // namespace settings
