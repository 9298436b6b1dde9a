/*
 * Copies project parameters to and from the stored configuration sets and fills a new project from
 * the set that is selected. AddProjectFromDefaults() writes the project row, then its drawing
 * rows, its description rows and a first profile with a one-record route, and ends by computing
 * that profile. The steps share the cursors in ConfigSetContext, so each row has to be posted, and
 * the work cursors refreshed or located, before the next step reads it.
 */
#include "database/config_sets.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/tables_files.h"
#include "database/tables_main_module.h"
#include "database/tables_template_module.h"
#include "database/work_cursors.h"

namespace database {

namespace {

// "N<n>", built by appending (g++ 12 warns wrongly about "N" + text).
std::string fieldN(std::int64_t n) {
  std::string name = "N";
  name += std::to_string(n);
  return name;
}

// The project parameters a set header row holds; Nr (N10) only travels from
// the set to a project.
constexpr std::array<std::string_view, 27> kSetFields = {
    "N6",  "N7",  "N8",  "N11", "N12", "N13", "N15", "N16", "N17", "N19", "N20", "N22", "N23", "N24",
    "N25", "N26", "N27", "N28", "N29", "N30", "N31", "N32", "N33", "N34", "N35", "N36", "N10"};
// Drops the last entry by count, so N10 has to stay last in kSetFields; a field added behind it
// would be left out of the stored sets in its place.
constexpr std::size_t kStoredSetFields = kSetFields.size() - 1;  // all but N10

// Template rows carry these fields into a project's description rows.
constexpr std::array<std::string_view, 14> kTemplateFields = {
    "N1", "N2", "N9", "N27", "N28", "N29", "N30", "N32", "N33", "N34", "N35", "N39", "N40", "NrZest"};
// The same rule as above: NrZest must stay last, and new fields to be copied go before it.
constexpr std::size_t kCopiedTemplateFields = kTemplateFields.size() - 1;  // all but NrZest

constexpr double kDefaultHorizontalScale = 500.0;
constexpr double kDefaultVerticalScale = 100.0;
constexpr double kLayerThicknessLimit = 10.0;
constexpr int kLastGroup1Row = 14;
constexpr std::int32_t kHasDescriptionsBit = 0x1;

// Branch routes start with a record of the receiving route unless the
// first record is a fitting that sits on the pipe itself.
constexpr std::array<std::string_view, 4> kInlineStartTypes = {"ZLACZKA", "LIFT", "TROJNIK", "OBEJMA"};

// A single-precision table value as the decimal the user stored: the
// shortest text that reads back as the same single, taken as a double, so
// that 0.35 stays 0.35 and does not become 0.3499999940395355.
double singleAsStored(float value) {
  // to_chars() writes no terminating zero, so one is added for strtod(); the shortest form of a
  // single leaves ample room for it.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

db::Value number(float value) { return db::Value::number(singleAsStored(value)); }

void setText(db::Dataset& ds, std::string_view field, const std::string& text) {
  ds.field(field).setAsString(text);
}

}  // namespace

// Sets are numbered from 1 and list items from 0: item 3 is set 4, and with nothing selected (a
// negative index) set 1 is used, the same as for item 0.
int SelectedConfigSet(NetworkKindList& kinds) {
  const int item = kinds.ConfigItemIndex();
  return item < 0 ? 1 : item + 1;
}

// Saves the parameters of the current Projekty row as the selected set, overwriting the set's
// first row. The inner block ends the busy state before the status hint is shown.
void StoreConfigSet(ConfigSetContext& ctx) {
  db::Dataset& set = ctx.dp.CfgDwgAdm;
  db::Dataset& project = ctx.dm.Projekty;
  const int kind = SelectedConfigSet(ctx.kinds);
  {
    BusyScope busy(ctx.state);
    ctx.dp.SetDefaultsKind(kind);
    set.first();
    // Noted before edit(), so that the key fields are written only for a set that had no rows and
    // an existing header keeps its own.
    const bool created = set.isEmpty();
    set.edit();
    if (created) {
      // A set without rows gets its header row rather than a row without a
      // key.
      set.field("N0").setAsInteger(kind);
      set.field("N1").setAsInteger(0);
    }
    for (std::size_t i = 0; i < kStoredSetFields; ++i)
      set.field(kSetFields[i]).setValue(project.field(kSetFields[i]).value());
    if (set.isEditing()) set.post();
  }
  ctx.hints.ShowStatusHint(HintKind::Notice, std::string(config_set_text::Stored) + ctx.kinds.ConfigItemText());
}

// Expects the project row to be in edit or append state and leaves posting to the caller. Scales
// of 0 become 500 and 100, so a set without scales still gives usable ones. N19 and N20 are
// cleared above 10: 12.5 is dropped, while exactly 10 stays.
void ApplyNetworkDefaults(db::Dataset& setRows, db::Dataset& project) {
  for (std::string_view f : kSetFields) project.field(f).setValue(setRows.field(f).value());
  if (project.field("N15").asFloat() == 0.0) project.field("N15").setAsFloat(kDefaultHorizontalScale);
  if (project.field("N16").asFloat() == 0.0) project.field("N16").setAsFloat(kDefaultVerticalScale);
  for (std::string_view f : {"N19", "N20"})
    if (project.field(f).asFloat() > kLayerThicknessLimit) project.field(f).clear();
}

// Row 0 gives 0, rows 1 to 14 give -1 and rows from 15 on give -2; the result is stored as N2 of
// the drawing row.
int DrawingRowGroup(int row) {
  if (row <= 0) return 0;
  return row <= kLastGroup1Row ? -1 : -2;
}

// Joins the entries with the same index from several configuration tables into one record. The
// text styles are the exception: one table holds the profile styles first and the plan styles
// kProfileTextStyles places further on. An index outside the layer table throws in at() before
// append() has begun a record.
void AppendDefaultDrawingRow(db::Dataset& rows, const DrawingConfig& config, std::int32_t project, int row,
                             int n2) {
  const auto a = static_cast<std::size_t>(row);
  const auto plan = a + static_cast<std::size_t>(kProfileTextStyles);
  const DrawingLayer& layer = config.layerTable.at(a);
  const TextStyle& profileStyle = config.textStyleTable.at(a);
  const TextStyle& planStyle = config.textStyleTable.at(plan);
  const HatchPattern& hatch = config.hatchTable.at(a);
  const TableRow& tableRow = config.tableRowTable.at(a);

  rows.append();
  rows.field("N0").setAsInteger(project);
  rows.field("N1").setAsInteger(row);
  rows.field("N2").setAsInteger(n2);
  for (std::string_view f : {"N3", "N4", "N5"}) rows.field(f).clear();
  rows.field("N6").setAsInteger(tableRow.shown);
  rows.field("N7").setAsInteger(config.optionFlags.at(a));
  // Stored as a tenth of the table value, 3.5 becoming 0.35. The single is turned into its short
  // decimal first, so its binary remainder does not reach the stored number.
  rows.field("N8").setAsFloat(singleAsStored(tableRow.height) / 10.0);
  setText(rows, "N9", layer.name);
  rows.field("N10").setAsInteger(layer.colour);
  setText(rows, "N11", profileStyle.name);
  rows.field("N12").setAsFloat(singleAsStored(config.optionDistances.at(a)) / 10.0);
  rows.field("N17").setValue(number(config.optionValues.at(a)));
  rows.field("N18").setValue(number(layer.width));
  rows.field("N19").setAsFloat(profileStyle.height);
  rows.field("N20").setAsFloat(profileStyle.widthFactor);
  rows.field("N21").setValue(number(hatch.angle));
  rows.field("N22").setValue(number(hatch.scale));
  rows.field("N23").setAsFloat(planStyle.height);
  rows.field("N24").setAsFloat(planStyle.widthFactor);
  setText(rows, "N32", layer.lineType);
  setText(rows, "N33", profileStyle.font);
  setText(rows, "N34", hatch.pattern);
  // Row 0 gets no plan style name or font, although its plan height and width factor are written
  // above.
  setText(rows, "N35", row == 0 ? std::string() : planStyle.name);
  setText(rows, "N36", row == 0 ? std::string() : planStyle.font);
  setText(rows, "N39", tableRow.caption1);
  setText(rows, "N40", tableRow.caption2);
  rows.post();
}

void AppendDefaultDrawingRows(db::Dataset& rows, const DrawingConfig& config, std::int32_t project) {
  for (int a = 0; a < kDrawingConfigRows; ++a) AppendDefaultDrawingRow(rows, config, project, a, DrawingRowGroup(a));
}

// Goes through the template libraries and, from each that has a set marked with "+", copies the
// rows into the project's descriptions. Only the first marked set of a library counts; a library
// without one adds nothing.
void BuildProjectDescriptions(ConfigSetContext& ctx, std::int32_t project) {
  TDMT& dmt = ctx.dmt;
  db::Dataset& target = ctx.dp.CfgTxtPom;
  // The template tables may be open on a form; they come back as they were.
  const bool wasOpen = dmt.Zestaw.isOpen();
  const std::string setsName = dmt.Zestaw.tableName();
  const std::string rowsName = dmt.Dane.tableName();

  ctx.dp.LocateWorkProject(project);
  for (std::size_t pair = 0; pair < files::TemplateSets.size(); ++pair) {
    if (pair == files::UnindexedTemplatePair) continue;
    dmt.UseLibrary(pair);
    dmt.Zestaw.open();
    dmt.Dane.open();
    bool found = false;
    for (dmt.Zestaw.first(); !dmt.Zestaw.eof(); dmt.Zestaw.next()) {
      if (dmt.Zestaw.field("NrZest").asString().starts_with('+')) {
        found = true;
        // Leaving the loop here keeps Zestaw on the marked set while the rows of Dane are read.
        break;
      }
    }
    if (found) {
      // All rows are read before the first is written. The values lie in the order of
      // kTemplateFields, which lets the writing loop match them by index.
      std::vector<db::Record> templates;
      for (dmt.Dane.first(); !dmt.Dane.eof(); dmt.Dane.next()) {
        db::Record r;
        for (std::size_t i = 0; i < kCopiedTemplateFields; ++i) r.push_back(dmt.Dane.field(kTemplateFields[i]).value());
        templates.push_back(std::move(r));
      }
      for (const db::Record& r : templates) {
        target.append();
        // Emptied first, so fields that no template supplies stay null instead of holding
        // something the append put there.
        for (int i = 0; i < target.fieldCount(); ++i) target.field(i).clear();
        target.field("N0").setAsInteger(project);
        for (std::size_t i = 0; i < kCopiedTemplateFields; ++i) target.field(kTemplateFields[i]).setValue(r[i]);
        target.post();
      }
    }
    if (pair == 0) {
      // The refresh makes the rows just posted visible to the isEmpty() test. The project is
      // checked too, so the bit cannot land on another project's row if the cursor stands
      // elsewhere.
      target.refresh();
      db::Dataset& projects = ctx.dp.ProjektyPom;
      if (!target.isEmpty() && projects.field("N0").asInteger() == project) {
        projects.edit();
        // Or-ing keeps the other bits of N4: 4 becomes 5, and 5 stays 5.
        projects.field("N4").setAsInteger(projects.field("N4").asInteger() | kHasDescriptionsBit);
        projects.post();
      }
    }
  }
  dmt.Dane.close();
  dmt.Zestaw.close();
  // The earlier table names go back while both tables are closed; Zestaw alone decides whether the
  // two are opened again.
  dmt.Zestaw.setTableName(setsName);
  dmt.Dane.setTableName(rowsName);
  if (wasOpen) {
    dmt.Zestaw.open();
    dmt.Dane.open();
  }
}

// Expects a project number not yet in use, as it appends without looking for an existing row.
void AddProjectFromDefaults(ConfigSetContext& ctx, std::int32_t project) {
  BusyScope busy(ctx.state);
  db::Dataset& set = ctx.dp.CfgDwgAdm;
  ctx.dp.SetDefaultsKind(SelectedConfigSet(ctx.kinds));
  set.first();

  db::Dataset& row = ctx.dm.Projekty;
  row.append();
  row.field("N0").setAsInteger(project);
  for (std::string_view f : {"N1", "N2", "N3", "N4", "N5"}) row.field(f).setAsInteger(0);
  ApplyNetworkDefaults(set, row);
  // Replaces the N7 and N13 just copied from the set, so both always follow N8: a rounded N8 of 0
  // gives 0, and 1 or more gives 1.
  const int flow = Round(row.field("N8").asFloat()) < 1 ? 0 : 1;
  row.field("N7").setAsInteger(flow);
  row.field("N13").setAsFloat(flow);
  row.post();
  // Without this the work cursor would not yet show the new row, which the description and route
  // steps look up through LocateWorkProject().
  ctx.dp.ProjektyPom.refresh();

  // The drawing configuration follows the N8 copied into the project, not the number of the
  // selected set: N8 = 2 loads kind 3. Loading overwrites the shared drawingConfig of the context.
  const int kind = static_cast<int>(Round(row.field("N8").asFloat())) + 1;
  DatasetConfigCursor defaults(set);
  LoadDrawingConfigFromWork(defaults, kind, ctx.drawingConfig);
  AppendDefaultDrawingRows(ctx.dp.CfgDwgPom, ctx.drawingConfig, project);

  BuildProjectDescriptions(ctx, project);
  AddProfileWithRoute(ctx, project, 1, 0, 0);
}

// The position in the array is the field number: the four key parts go to N0 to N3, 1 to N4 and 0
// to N5 to N7. The profile is posted before its route is made, because CreateDefaultRoute()
// locates it through the work cursors.
void AddProfileWithRoute(ConfigSetContext& ctx, std::int32_t project, std::int32_t collector,
                         std::int32_t profile, std::int32_t branch) {
  db::Dataset& rows = ctx.dm.Profile;
  rows.append();
  const std::array<std::int32_t, 8> values = {project, collector, profile, branch, 1, 0, 0, 0};
  for (std::size_t i = 0; i < values.size(); ++i) rows.field(fieldN(i)).setAsInteger(values[i]);
  rows.post();
  CreateDefaultRoute(ctx, project, collector, profile, branch);
}

// Creates the first route record at chainage 0 and then brings the profile's computed data up to
// date. The new node gets the sewer type only when the project's N8 rounds to 0 and its N32 is
// empty; otherwise its type is blank.
void CreateDefaultRoute(ConfigSetContext& ctx, std::int32_t project, std::int32_t collector,
                        std::int32_t profile, std::int32_t branch) {
  TDP& dp = ctx.dp;
  dp.LocateWorkProject(project);
  const bool sewer = Round(dp.ProjektyPom.field("N8").asFloat()) == 0;
  const std::string type = sewer && dp.ProjektyPom.field("N32").asString().empty()
                               ? config_set_text::SewerNodeType
                               : "";
  BusyScope busy(ctx.state);

  db::Dataset& route = ctx.dm.Trasa;
  route.append();
  const std::array<std::int32_t, 4> key = {project, collector, profile, branch};
  for (std::size_t i = 0; i < key.size(); ++i) route.field(fieldN(i)).setAsInteger(key[i]);
  route.field("N4").clear();
  route.field("N5").clear();
  route.field("N6").setAsInteger(0);
  route.field("N7").setAsInteger(0);
  route.field("N8").setAsFloat(0.0);
  route.field("N9").setAsString("PZ");
  route.field("N11").setAsString(config_set_text::FirstNodeName);
  route.field("N32").setAsString(type);
  route.post();

  dp.LocateWorkProfile(collector, profile, branch);
  db::Dataset& nodes = dp.TrasaPom;
  // Reads the record posted through the other cursor; the last N6 is taken before the walk because
  // each refresh of a record's descriptions needs it.
  nodes.refresh();
  nodes.last();
  const auto lastKey = static_cast<std::int32_t>(nodes.field("N6").asInteger());
  nodes.first();
  // Profile 0 starts at its first record. For a higher number the first record is passed over
  // unless its N83 is one of the inline types, so "TROJNIK" is refreshed and an empty type is
  // skipped.
  if (!nodes.eof() && dp.ProfilePom.field("N2").asInteger() > 0) {
    const std::string computedType = nodes.field("N83").asString();
    bool inline_start = false;
    for (std::string_view t : kInlineStartTypes) inline_start = inline_start || computedType == t;
    if (!inline_start) nodes.next();
  }
  for (; !nodes.eof(); nodes.next()) ctx.computation.RefreshRecordDescriptions(lastKey);
  // Runs after the descriptions are refreshed, with the comparison level computed before the
  // profile as a whole.
  ctx.computation.ComputeComparisonLevel();
  ctx.computation.RecomputeProfile(12);
}

}  // namespace database
