/*
 * Converts projects between the program's tables and the single container table in which a project
 * file keeps everything. Each container record has a section tag and 41 fields, so a 76-field
 * route or object row travels as two neighbouring records, the second tagged with an added dot.
 * Export gathers all records in memory and adds them to the closed file in one rewrite. Import
 * works from the record under the TableDest cursor, gives the row its new project number and
 * translates the fields of older generations. The first record is the header, which carries the
 * file state and the view settings.
 */
#include "database/project_file_format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "database/tables_layout.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace database {
namespace {

// Container record positions: `Tabela` first, then Ni at i + 1.
constexpr int kTag = 0;
constexpr int kCommonFields = 41;  // N0..N40
constexpr int kContainerWidth = kCommonFields + 1;
constexpr int kWideFields = 76;    // N0..N75
constexpr int kHeaderFolderWidth = 50;
constexpr int kHeaderStateWidth = 15;
constexpr int kSheetShortWidth = 5;
constexpr int kSheetTextWidth = 15;

int at(int n) { return n + 1; }

// Null and empty text are both blank; a stored zero is a value and is not.
bool isBlank(const db::ValueView& v) { return v.isEmpty() || (v.isText() && v.text.empty()); }
bool isBlank(const db::Value& v) { return isBlank(v.view()); }

db::Value integerValue(std::int64_t v) { return db::Value::integer(v); }

// A stored float as a whole number, halves to even; none when it is not a
// number, infinite or beyond what an integer field holds (a damaged value).
std::optional<std::int64_t> wholeOf(double x) {
  const double r = std::nearbyint(x);
  // The bound lies just below 2^53, so every accepted whole number is exact in a double and the
  // cast cannot overflow. Halves go to the even side: 2.5 gives 2, 3.5 gives 4.
  if (!std::isfinite(r) || std::fabs(r) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

// "as a whole number": an integer keeps its value, a float rounds half to
// even; an empty field stays empty (a round trip must not invent zeros), and
// so does a float that is no whole number at all.
db::Value wholeNumber(const db::Value& v) {
  if (v.isInteger() || v.isEmpty()) return v;
  if (v.isNumber()) {
    const std::optional<std::int64_t> w = wholeOf(v.asNumberRaw());
    return w ? integerValue(*w) : db::Value();
  }
  return v;  // a text: the target field converts it
}

// 0 for what is no whole number.
std::int64_t roundedOf(const db::Value& v) {
  // A text also gives 0, even one made of digits; only HeaderIndex reads numbers out of texts.
  if (v.isInteger()) return v.asIntegerRaw();
  if (v.isNumber()) return wholeOf(v.asNumberRaw()).value_or(0);
  return 0;
}

double numberOf(const db::Value& v) {
  if (v.isInteger()) return static_cast<double>(v.asIntegerRaw());
  if (v.isNumber()) return v.asNumberRaw();
  return 0.0;
}

// The positive-chainage flag of old project rows: 1 when N8 as a whole
// number is above 0.
db::Value chainageFlag(const db::Value& n8) { return integerValue(roundedOf(n8) > 0 ? 1 : 0); }

std::string textOf(const db::Value& v) { return v.isText() ? v.asTextRaw() : std::string(); }

// Drops the first `count` characters of a UTF-8 text.
std::string dropChars(const std::string& s, std::size_t count) {
  std::size_t pos = 0;
  // Decodes character by character because a Polish letter takes two bytes in UTF-8, and cutting
  // by bytes could split it. A shorter text yields an empty string.
  for (std::size_t i = 0; i < count && pos < s.size(); ++i) text::decodeUtf8(s, pos);
  return s.substr(pos);
}

db::Record containerRecord(std::string_view tag) {
  // Fields that are not assigned afterwards stay empty in the file.
  db::Record r(kContainerWidth);
  r[kTag] = db::Value::text(std::string(tag));
  return r;
}

// The section record currently under `dest`, as N0..N40.
db::Record commonBlockOf(db::Dataset& dest) {
  db::Record rec = dest.currentRecord();
  // A container with fewer columns is padded with empty values, so callers may index N0..N40
  // without checking. Dropping the tag makes position i of the result Ni.
  if (rec.size() < static_cast<std::size_t>(kContainerWidth)) rec.resize(kContainerWidth);
  return db::Record(rec.begin() + 1, rec.begin() + kContainerWidth);
}

std::string tagOf(db::Dataset& dest) { return dest.field("Tabela").asString(); }

const std::array<std::string_view, 9>& knownStates() {
  static const std::array<std::string_view, 9> s{
      topic_state::Current,  topic_state::Recovered,         topic_state::NotSaved,
      topic_state::ReadOnly, topic_state::Version30,         topic_state::Version30ReadOnly,
      topic_state::New,      topic_state::Interrupted,       topic_state::Empty};
  return s;
}

// Sets a text field of the settings row; a text too long for its field is
// remembered as missing rather than cut.
void setConfigTextOrClear(ConfigSettings& config, ConfigText field, const std::string& value) {
  try {
    config.setText(field, value);
  } catch (const ConfigValueTooLong&) {
    config.setText(field, "");
  }
}

}  // namespace

char GenerationChar(std::string_view tabela) {
  if (tabela.empty()) return '\0';
  const auto c = static_cast<unsigned char>(tabela.front());
  // Only ASCII letters are folded, so "c" and "C" name the same generation. A higher byte is just
  // part of a UTF-8 character and is passed on unchanged.
  return static_cast<char>(c < 0x80 ? text::upperWin1250Byte(c) : c);
}

FileGeneration GenerationOf(std::string_view tabela) {
  switch (GenerationChar(tabela)) {
    case '{':
      return FileGeneration::Current;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
      return FileGeneration::OldLetter;
    case '3':
    case '5':
      return FileGeneration::OldNumeral;
    default:
      return FileGeneration::Other;
  }
}

void SetContainerFile(TDM& dm, const std::string& folder, const std::string& name) {
  // The table is closed before it is pointed at another file and stays closed; opening it is left
  // to the caller.
  dm.TableDest.close();
  dm.TableDest.setFolder(folder);
  dm.TableDest.setTableName(name);
}

// With `create` a new file gets the header and the sheet records. Without it the first record is
// overwritten, so the file must already have one, and the sheet records are not touched.
void WriteFileHeader(ProjectFileContext& ctx, bool create, const std::string& folder, const std::string& name,
                     std::string_view state) {
  db::Dataset& dest = ctx.dm.TableDest;
  SetContainerFile(ctx.dm, folder, name);
  // The container was last opened to read a chosen file, maybe read-only.
  dest.setReadOnly(false);
  if (create) ctx.dm.session().createTable(folder, name, tableSchema(Layout::Container, false));
  dest.open();
  try {
    if (create) {
      dest.append();
    } else {
      dest.first();
      dest.edit();
    }
    dest.field("Tabela").setAsString(kProgramVersionTag);
    // With no project at hand the number is stored empty. ReadFileHeader replaces any number of 0
    // or below by 1.
    const db::Value project = ctx.dm.Projekty.isOpen() && !ctx.dm.Projekty.isEmpty()
                                  ? ctx.dm.Projekty.field("N0").value()
                                  : db::Value();
    dest.field("N0").setValue(project);
    dest.field("N4").setAsInteger(1);
    dest.field("N6").setAsInteger(0);
    dest.field("N5").setAsInteger(0);
    // The list positions are stored as text, which is why ReadFileHeader gets them back through
    // HeaderIndex.
    dest.field("N11").setAsString(std::to_string(ctx.views.DetailLevelItem()));
    dest.field("N9").setAsString(std::to_string(ctx.generator.DrawingScaleItem()));
    dest.field("N32").setAsString(ctx.programName);
    dest.field("N36").setAsString(state);
    dest.field("N39").setAsString(ctx.topic.currentFolder);
    dest.field("N40").setAsString(ctx.topic.currentFileName);
    ctx.views.SaveViewPlacement(dest);
    dest.post();
    // The sheets follow only after the header has been posted, which keeps the header as the first
    // record, where a later update looks for it.
    if (create) {
      std::vector<db::Record> sheets;
      WriteSheetRecords(ctx.topic, sheets);
      for (const db::Record& r : sheets) dest.appendRecord(r);
    }
  } catch (...) {
    // A half-filled header is dropped before closing, and the error goes on to the caller with the
    // container closed.
    if (dest.isEditing()) dest.cancel();
    dest.close();
    throw;
  }
  dest.close();

  // Writing a recovered file leaves the remembered state, folder, file name and the caption as
  // they were.
  if (state != topic_state::Recovered) {
    ctx.config.setText(cfg::FileState, ctx.topic.topicState);
    setConfigTextOrClear(ctx.config, cfg::FileFolder, ctx.topic.currentFolder);
    setConfigTextOrClear(ctx.config, cfg::LastFileName, ctx.topic.currentFileName);
    ctx.config.post();
    ctx.header.ShowDesktopCaption();
  }
}

// Accepts an integer, a float or a text. From a text it joins the digits and skips everything
// else, so "1:50" gives 150, and a text without digits or an empty field gives 0.
int HeaderIndex(const db::Field& field) {
  const db::Value v = field.value();
  // An index beyond int, or no number at all, is no index: -1.
  auto index = [](std::int64_t n) { return n < INT32_MIN || n > INT32_MAX ? -1 : static_cast<int>(n); };
  if (v.isInteger()) return index(v.asIntegerRaw());
  if (v.isNumber()) return index(wholeOf(v.asNumberRaw()).value_or(-1));
  int n = 0;
  for (char c : textOf(v)) {
    if (c < '0' || c > '9') continue;
    // Stopping here also prevents overflow: the largest n that goes on is 100,000,000, which
    // becomes at most 1,000,000,009 and still fits an int.
    if (n > 100'000'000) break;  // an index; more digits mean a damaged field
    n = n * 10 + (c - '0');
  }
  return n;
}

// Expects TableDest open and standing on the header record, and does not move it.
void ReadFileHeader(ProjectFileContext& ctx) {
  db::Dataset& dest = ctx.dm.TableDest;
  const std::int64_t project = dest.field("N0").asInteger();
  ctx.topic.currentProjectNumber = project <= 0 ? 1 : static_cast<std::int32_t>(project);
  // Only this index has a default of its own, 3 for an empty field. The other three come out as 0
  // when nothing is stored.
  ctx.views.SetHorizontalScaleItem(dest.field("N3").isNull() ? 3 : HeaderIndex(dest.field("N3")));
  ctx.views.SetDetailLevelItem(HeaderIndex(dest.field("N11")));
  ctx.views.SetMapFilterIndex(HeaderIndex(dest.field("N10")));
  ctx.generator.SetDrawingScaleItem(HeaderIndex(dest.field("N9")));
}

std::optional<std::string> HeaderFolder(db::Dataset& header) {
  const std::string folder = header.field("N39").asString();
  // A folder that fills the field's 50 characters may have been cut off, so it is not returned; 49
  // characters is the longest accepted.
  if (folder.empty() || text::win1250Length(folder) >= static_cast<std::size_t>(kHeaderFolderWidth))
    return std::nullopt;
  return folder;
}

// Undoes the cut that the 15-character field makes in longer state names. A stored text of full
// width is compared with the first 15 characters of each longer known state, and the full name is
// returned on a match. Anything else comes back as stored.
std::string HeaderState(db::Dataset& header) {
  const std::string stored = header.field("N36").asString();
  if (text::win1250Length(stored) < static_cast<std::size_t>(kHeaderStateWidth)) return stored;
  for (std::string_view s : knownStates()) {
    if (text::win1250Length(s) > static_cast<std::size_t>(kHeaderStateWidth) &&
        text::truncateWin1250(s, kHeaderStateWidth) == stored)
      return std::string(s);
  }
  return stored;
}

// Project 0 exports the rows of all projects. The source's first 41 fields must be N0..N40 in
// order, since they are copied by position.
void ExportSection(std::vector<db::Record>& out, std::string_view tag, std::int32_t project, db::Dataset& source) {
  for (source.first(); !source.eof(); source.next()) {
    db::Record row = source.currentRecord();
    if (project != 0 && roundedOf(row[0]) != project) continue;
    db::Record r = containerRecord(tag);
    for (int i = 0; i < kCommonFields; ++i) r[at(i)] = std::move(row[i]);
    out.push_back(std::move(r));
  }
}

void ExportSectionWide(std::vector<db::Record>& out, std::string_view tag, std::int32_t project,
                       db::Dataset& source) {
  const std::string secondTag = std::string(tag) + ".";
  // The filter is lifted so that rows it hides reach the file too, and it is restored on both the
  // normal and the error path.
  const bool wasFiltered = source.filtered();
  source.setFiltered(false);
  try {
    for (source.first(); !source.eof(); source.next()) {
      db::Record row = source.currentRecord();
      if (project != 0 && roundedOf(row[0]) != project) continue;
      // Cuts off the computed fields beyond N75, which the file does not hold and which are
      // rebuilt after reading.
      row.resize(kWideFields);
      db::Record first = containerRecord(tag);
      db::Record second = containerRecord(secondTag);
      // Copied rather than moved, because N0..N5 are needed again for the second record.
      for (int i = 0; i < kCommonFields; ++i) first[at(i)] = row[i];
      for (int i = 0; i <= 5; ++i) second[at(i)] = row[i];
      // The second record repeats N0..N5 and then carries N41..N75: its N6 holds N41 and its N40
      // holds N75.
      for (int i = 6; i < kCommonFields; ++i) second[at(i)] = std::move(row[i + 35]);
      // The two records must stay next to each other, as ImportWideRow looks for the second only
      // directly after the first.
      out.push_back(std::move(first));
      out.push_back(std::move(second));
    }
  } catch (...) {
    source.setFiltered(wasFiltered);
    throw;
  }
  source.setFiltered(wasFiltered);
}

void ExportWorkTables(ProjectFileContext& ctx, std::int32_t project) {
  std::vector<db::Record> records;
  {
    BusyScope busy(ctx.state);
    TDP& dp = ctx.dp;
    // The work cursors are detached while whole tables are read, and every exit below attaches
    // them again.
    dp.DetachWorkCursors();
    const bool descriptionsFiltered = dp.CfgTxtPom.filtered();
    const bool objectsFiltered = dp.ObiektyPom.filtered();
    try {
      ExportSection(records, section::Projects, project, dp.ProjektyPom);
      ExportSection(records, section::Profiles, project, dp.ProfilePom);
      ExportSectionWide(records, section::Route, project, dp.TrasaAll);
      ExportSectionWide(records, section::Objects, project, dp.ObiektyPom);
      ExportSection(records, section::DrawingConfig, project, dp.CfgDwgPom);
      // ExportSection respects a filter, unlike ExportSectionWide, so the one on the descriptions
      // has to be lifted here.
      dp.CfgTxtPom.setFiltered(false);
      ExportSection(records, section::Descriptions, project, dp.CfgTxtPom);
    } catch (...) {
      dp.CfgTxtPom.setFiltered(descriptionsFiltered);
      dp.ObiektyPom.setFiltered(objectsFiltered);
      dp.ReattachWorkCursors();
      throw;
    }
    dp.CfgTxtPom.setFiltered(descriptionsFiltered);
    dp.ReattachWorkCursors();
    // AppendContainerRecords refuses a file that is open in a dataset. The closed table still
    // supplies the folder and name.
    ctx.dm.TableDest.close();
    AppendContainerRecords(ctx.dm.session(), ctx.dm.TableDest.folder(), ctx.dm.TableDest.tableName(), records);
  }
  // The export has moved the work cursors, so they are placed anew, after the busy scope has
  // ended.
  ctx.dp.LocateWorkProject(0);
  ctx.dp.LocateWorkProfile();
}

// Takes the one record under the cursor. The texts are cut to their field widths, and the stored
// sheet number is not read, since the order of the list stands for it.
void ReadSheetRecords(TopicFileState& topic, db::Dataset& dest) {
  SheetRecord s;
  s.n10 = dest.field("N10").asInteger();
  s.n31 = text::truncateWin1250(dest.field("N31").asString(), kSheetShortWidth);
  s.n32 = text::truncateWin1250(dest.field("N32").asString(), kSheetTextWidth);
  s.n33 = text::truncateWin1250(dest.field("N33").asString(), kSheetTextWidth);
  s.n36 = text::truncateWin1250(dest.field("N36").asString(), kSheetTextWidth);
  s.n34 = text::truncateWin1250(dest.field("N34").asString(), kSheetTextWidth);
  topic.sheetRecords.push_back(std::move(s));
}

void WriteSheetRecords(const TopicFileState& topic, std::vector<db::Record>& out) {
  std::int64_t n = 0;
  auto textValue = [](const std::string& s) { return s.empty() ? db::Value() : db::Value::text(s); };
  for (const SheetRecord& s : topic.sheetRecords) {
    db::Record r = containerRecord(section::Sheets);
    // Sheets are numbered afresh from 1 in list order, so removed entries leave no gaps.
    r[at(0)] = integerValue(++n);
    r[at(10)] = integerValue(s.n10);
    r[at(31)] = textValue(s.n31);
    r[at(32)] = textValue(s.n32);
    r[at(33)] = textValue(s.n33);
    r[at(36)] = textValue(s.n36);
    r[at(34)] = textValue(s.n34);
    out.push_back(std::move(r));
  }
}

// Reads the whole file, adds the new records after the old ones and writes everything back once.
// The old order survives, so the header remains first.
void AppendContainerRecords(db::Session& session, const std::string& folder, const std::string& name,
                            const std::vector<db::Record>& records) {
  const std::string path = session.resolvePath(folder, name);
  if (session.isOpen(path)) throw std::logic_error("container is open in a dataset: " + path);
  db::OpenedTableFile opened = session.files().open(path);
  std::vector<db::Record> all;
  auto existing = opened.file->readAll();
  all.reserve(existing.size() + records.size());
  for (auto& [handle, rec] : existing) all.push_back(std::move(rec));
  all.insert(all.end(), records.begin(), records.end());
  opened.file->rewrite(all);
}

// --- row readers -----------------------------------------------------------

void ImportProjectRow(db::Dataset& dest, db::Dataset& target, std::int32_t project, char generation) {
  db::Record src = commonBlockOf(dest);
  const bool rebuilt = generation == '3' || generation == '5';
  db::Record r = src;
  r[0] = integerValue(project);
  // Generations 3 and 5 have N7 and N13 derived from N8: 12.5 gives 1 in both, while 0.4 rounds to
  // 0 and gives 0. Other generations keep their own values as whole numbers.
  r[7] = rebuilt ? chainageFlag(src[8]) : wholeNumber(src[7]);
  r[13] = rebuilt ? chainageFlag(src[8]) : wholeNumber(src[13]);
  if (rebuilt) r[21] = db::Value();
  target.appendRecord(r);
}

void ImportOldProjectRow(db::Dataset& dest, db::Dataset& target, std::int32_t project) {
  db::Record src = commonBlockOf(dest);
  const db::Value f = chainageFlag(src[8]);
  // The fields change places below, so values are read from the untouched `src`. Reading N20 from
  // `r` would depend on the order of the assignments.
  db::Record r = src;
  r[0] = integerValue(project);
  r[3] = integerValue(0);
  r[6] = src[3];
  r[7] = f;
  r[13] = f;
  r[14] = db::Value();
  r[15] = src[20];
  r[16] = src[19];
  r[19] = db::Value();
  r[20] = db::Value();
  const double n26 = numberOf(src[26]);
  // N26 holds a slope as a tangent and N25 receives its angle in degrees: 1 gives 45. Zero, a
  // negative value or anything that is no number means vertical, 90.
  r[25] = db::Value::number(n26 <= 0 ? 90.0 : std::atan(n26) * 180.0 / std::numbers::pi);
  target.appendRecord(r);
}

void ImportConfigRow(db::Dataset& dest, db::Dataset& target, ConfigRowTarget kind, bool oldRules,
                     std::int32_t project, ContainerReadMemory& memory, const ConfigSettings& config) {
  db::Record r = commonBlockOf(dest);
  r[0] = integerValue(project);
  // Rows of the other kind get only the new project number.
  if (kind == ConfigRowTarget::DrawingConfig) {
    const std::int64_t row = roundedOf(r[1]);
    const std::int64_t n17 = roundedOf(r[17]);
    // An N17 outside 0..6 in row 11 is remembered across calls and handed to row 18 when that one
    // holds 0. With 9 in row 11, row 18 gets 9. This needs the same `memory` for successive rows,
    // and row 11 must come first.
    if (row == 11 && (n17 < 0 || n17 > 6)) memory.row11Value = r[17];
    if (row == 18 && memory.row11Value && n17 == 0) r[17] = *memory.row11Value;
    if (row == 28 && textOf(r[40]) == "HECTOMETR") r[40] = db::Value::text("HECTOMETER");
    if (oldRules) {
      // Old files leave these later fields blank, so each is filled from an earlier field of the
      // same row. A value already present, zero included, is kept.
      if (isBlank(r[23])) r[23] = r[19];
      if (isBlank(r[24])) r[24] = r[20];
      if (isBlank(r[35])) {
        std::string s = textOf(r[11]);
        // The first four characters give way to "Plan", so "Abcd12" becomes "Plan12". A text of
        // four characters or fewer is taken as it is.
        if (text::win1250Length(s) > 4) s = "Plan" + dropChars(s, 4);
        r[35] = s.empty() ? db::Value() : db::Value::text(s);
      }
      if (isBlank(r[36])) r[36] = r[33];
      if (row == 25 && roundedOf(r[7]) == 0) {
        // The setting is used only when the row holds 0. Row 25 never ends up below 1, whereas row
        // 26 below may stay 0.
        const int w6 = config.integerOr(cfg::ImportDrawingRowsFirst, 0);
        r[7] = integerValue(w6 >= 1 ? w6 : 1);
      }
      if (row == 26 && roundedOf(r[7]) == 0) {
        const int w7 = config.integerOr(cfg::ImportDrawingRowsSecond, 0);
        r[7] = integerValue(w7 >= 1 ? w7 : 0);
      }
    }
  }
  target.appendRecord(r);
}

void ImportDescriptionRow(db::Dataset& dest, db::Dataset& target, std::int32_t project) {
  db::Record r = commonBlockOf(dest);
  r[0] = integerValue(project);
  r[7] = wholeNumber(r[7]);
  target.appendRecord(r);
}

bool ImportWideRow(db::Dataset& dest, db::Dataset& target, bool oldRoute, std::int32_t project) {
  // The row is built straight from the two records' fields, read where they
  // lie: the file's records stay as they are while the cursor moves from the
  // first to the second, so no value is copied on the way. Only a record's
  // filled fields are visited: most of a container record's are empty.
  std::vector<db::ValueView> r(kWideFields);
  // Ni (from <= i < N41, i not skipped) of the record under the cursor as
  // N(i + shift) of the row.
  auto take = [&dest, &r](int from, int shift, std::initializer_list<int> skipped) {
    // The tag sits at position 0 and gives i = -1, so the lower bound drops it along with the
    // unwanted leading fields.
    dest.currentRow()->values.forEachFilled([&](std::size_t field, const db::ValueView& v) {
      const int i = static_cast<int>(field) - at(0);
      if (i < from || i >= kCommonFields || text::OneOf(i, skipped)) return;
      r[static_cast<std::size_t>(i + shift)] = v;
    });
  };
  const std::string firstTag = tagOf(dest);
  // The row holds only views, so these two values need names of their own that live until the row
  // is appended.
  const db::Value projectValue = integerValue(project), one = integerValue(1);
  // N4 and N5 are set to 1 for every row whatever the file says, and N10 stays empty.
  // DiagnoseProfile later sets N4 and N5 of a route's first record to 0.
  take(1, 0, {4, 5, 10});
  r[0] = projectValue.view();
  r[4] = one.view();
  r[5] = one.view();
  constexpr int kSecondHalf = 35;  // Ni of the second record is N(i + 35) of the row
  const db::ValueView firstN25 = oldRoute ? r[25] : db::ValueView();
  dest.next();
  if (!dest.eof() && tagOf(dest) == firstTag + ".") {
    // The second record's N0..N5 only repeat the first's, so reading starts at N6, which becomes
    // N41.
    take(6, kSecondHalf, {});
  } else if (!dest.eof()) {
    // Either way the cursor ends on the last record used, so the caller's next step reaches the
    // following row.
    dest.prior();  // not its pair: the record is read on its own
  }
  if (oldRoute) {
    // In an old route the first record's N25 also supplies N58, and N59..N61 are emptied whatever
    // the second record held.
    r[23 + kSecondHalf] = firstN25;
    r[24 + kSecondHalf] = r[25 + kSecondHalf] = r[26 + kSecondHalf] = db::ValueView();
  }
  // A row with neither N8 nor N9 is not appended, and false tells the caller so. Its records are
  // already consumed by then.
  if (isBlank(r[8]) && isBlank(r[9])) return false;
  target.appendWholeRecord(std::span<const db::ValueView>(r));
  return true;
}

}  // namespace database
