/*
 * Turns the records of one flat table, Table32, into rows of the work tables, in the order they
 * stand there. V3Reader::run takes runs of neighbouring records with the same section name,
 * refuses repeats and rows whose project or profile is not found, and hands the rest to the import
 * method of their section. Order matters: a project must come before what belongs to it, and a
 * profile before its route and objects, because the lookups search what is already in the work
 * tables. Cursors are shared state: FindProjectById leaves ProjektyPom on the project whose number
 * the import then uses, and cursors are refreshed after writes that a later search depends on.
 * V3Record evens out the stored types, so a missing or unreadable field reads as empty text or
 * zero.
 */
#include "database/project_file_v30.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "database/config_sets.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/labels.h"
#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/project_file_format.h"
#include "database/tables_main_module.h"
#include "database/text_tools.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

// "N<n>", built by appending (g++ 12 warns wrongly about "N" + text).
std::string fieldN(std::int64_t n) {
  std::string name = "N";
  name += std::to_string(n);
  return name;
}

// The sections in the order that numbers them 1..20.
constexpr std::array<std::string_view, 20> kSections = {
    "Projekty", "Profile", "Trasa", "Profile2", "Trasa2",  "TerIs",    "TerPr",    "Warstwy",  "GeoPr",    "Odwierty",
    "UzTer",    "UzSieci", "Elem",  "Bloki",    "Wykopy",  "WykopyPr", "Slownik",  "Skroty",   "Uzbrojen", "Armatura"};
// The values are one-based positions in kSections, so the two lists must change together.
// Positions 4, 5 and 16 have no enumerator: their rows pass the checks in run() and then reach its
// default case, which writes nothing.
enum Section : int {
  kProjects = 1,
  kProfiles = 2,
  kRoute = 3,
  kExistingTerrain = 6,
  kDesignedTerrain = 7,
  kLayers = 8,
  kSoilProfile = 9,
  kBoreholes = 10,
  kUtilities = 11,
  kFittings = 12,
  kElements = 13,
  kBlocks = 14,
  kTrenches = 15,
  kDictionary = 17,
  kAbbreviations = 18,
  kUtilityWords = 19,
  kFittingWords = 20,
};
// Records of this name may stand between rows of a section; they are stepped over so that they do
// not end the run.
constexpr std::string_view kSkipped = "Cfg";
// Identifiers are cut to this width before they are compared, see FindProjectById.
constexpr std::size_t kProjectIdWidth = 15;
constexpr std::size_t kSoilTexts = 7;
constexpr double kSameChainage = 0.1;

// The match is exact, letter case included; 0 stands for a name that run() passes over.
int sectionOf(std::string_view name) {
  for (std::size_t i = 0; i < kSections.size(); ++i)
    if (kSections[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

// The text becomes N9 of the object row and also steers the branches of ImportV3Object, so a
// changed spelling here must be changed there too.
const char* objectKindOf(int section) {
  switch (section) {
    case kLayers:
      return "warstwa";
    case kBoreholes:
      return "odwiert";
    case kUtilities:
      return "uzbr";
    case kFittings:
      return "arm";
    case kElements:
      return "elem";
    case kBlocks:
      return "bloki";
    default:
      return "";
  }
}

// Fifteen significant digits hide the binary rounding error and drop trailing zeros: 0.1 gives
// "0.1" and 2.0 gives "2".
std::string shortestText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string fixed(double v, int decimals) { return FloatToFixedText(v, Decimals(decimals)); }

// "-" for an empty text, "" for "AUTO" in any letter case.
std::string markingText(const std::string& s, bool dashWhenEmpty) {
  if (s.empty()) return dashWhenEmpty ? "-" : "";
  if (text::upperWin1250(s) == "AUTO") return "";
  return s;
}

// Seven parts of a text split at `sep`, each followed by "|".
std::string sevenParts(const std::string& s, char sep) {
  // The parts are indexed without a size check, unlike in joinSeven, so this relies on SplitByChar
  // giving at least seven.
  const SplitParts parts = SplitByChar(s, sep);
  std::string out;
  for (std::size_t i = 0; i < kSoilTexts; ++i) out += parts[i] + "|";
  return out;
}

// Missing items become empty places, so the result has seven bars whatever the count: "a" and "b"
// give "a|b||||||". Items past the seventh are dropped.
std::string joinSeven(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < kSoilTexts; ++i) out += (i < items.size() ? items[i] : std::string()) + "|";
  return out;
}

// Chainages serve as whole-centimetre keys (12.34 becomes 1234), so that they can be compared
// without floating-point noise.
std::int32_t cm(double metres) { return static_cast<std::int32_t>(Round(metres * 100.0)); }

// Builds one row: the constructor appends it, the setters chain, and post() stores it. The
// destructor does not post, so each import method has to end its chain with post().
class Writer {
 public:
  explicit Writer(db::Dataset& ds) : ds_(ds) { ds_.append(); }
  Writer& integer(std::string_view f, std::int64_t v) {
    ds_.field(f).setAsInteger(v);
    return *this;
  }
  Writer& number(std::string_view f, double v) {
    ds_.field(f).setAsFloat(v);
    return *this;
  }
  Writer& text(std::string_view f, const std::string& v) {
    ds_.field(f).setAsString(v);
    return *this;
  }
  // For a value the old record does not give, where a written 0 would pass for a real one.
  Writer& empty(std::string_view f) {
    ds_.field(f).clear();
    return *this;
  }
  void post() { ds_.post(); }

 private:
  db::Dataset& ds_;
};

// Walks the table with a single cursor, table_. Import methods get the record as r and leave the
// cursor alone, except ImportV3SoilProfile, which reads ahead and must hand it back on the last
// record it used.
class V3Reader {
 public:
  explicit V3Reader(V3ReadContext& ctx) : ctx_(ctx), table_(ctx.dm.Table32) {}

  void run();

 private:
  // The first line ends with field 0 of the record under the cursor, so call this before moving on
  // from the record complained about.
  void report(const char* what, const std::string& line2) {
    ctx_.messages.ShowMessageBox(v3_text::Caption, std::string(what) + table_.field(0).asString(), line2,
                                 MessageLogging::Logged);
  }
  void nextRecord() {
    table_.next();
    while (!table_.eof() && V3Record(table_).name() == kSkipped) table_.next();
  }
  bool profileExists(std::int32_t project, std::int32_t profile);

  void ImportV3Project(const V3Record& r, std::int32_t p);
  void ImportV3Profile(const V3Record& r, std::int32_t p);
  void ImportV3RoutePoint(const V3Record& r, std::int32_t p);
  void ImportV3TerrainPoint(const V3Record& r, std::int32_t p, bool existing);
  void ImportV3Object(const V3Record& r, std::int32_t p, const std::string& kind);
  void ImportV3SoilProfile(const V3Record& r);
  void ImportV3Description(const V3Record& r, std::int32_t p, int kind);

  V3ReadContext& ctx_;
  db::Dataset& table_;
};

// Searches the whole table for a row with N1 = 1 and N3 = 0, and moves the ProfileSpr cursor while
// doing so.
bool V3Reader::profileExists(std::int32_t project, std::int32_t profile) {
  db::Dataset& profiles = ctx_.dp.ProfileSpr;
  // Profiles are written through another dataset, dm.Profile; the refresh lets this cursor see
  // rows posted a moment ago.
  profiles.refresh();
  for (profiles.first(); !profiles.eof(); profiles.next())
    if (profiles.field("N0").asInteger() == project && profiles.field("N1").asInteger() == 1 &&
        profiles.field("N2").asInteger() == profile && profiles.field("N3").asInteger() == 0)
      return true;
  return false;
}

// The outer loop finds the next known section, the inner one consumes its run of rows. A section
// name may come back later in the table and is then handled as a new run.
void V3Reader::run() {
  table_.first();
  if (!table_.eof() && V3Record(table_).name() == kVersion30Tag) table_.next();
  std::string prevName = table_.eof() ? std::string() : V3Record(table_).name();
  // Start values meant to match no real row, so that the first record is not taken for a repeat of
  // itself.
  std::string prevId = " ";
  double prevProfile = -1, prevChainage = -1;

  while (!table_.eof()) {
    const std::string name = V3Record(table_).name();
    const int section = sectionOf(name);
    if (section == 0) {
      table_.next();
      continue;
    }
    if (section == kProfiles) ctx_.dp.ProjektyPom.refresh();
    const std::string kind = objectKindOf(section);
    std::string rememberedId = " ";

    while (!table_.eof() && V3Record(table_).name() == name) {
      const V3Record r(table_);
      const std::string id = r.text(1);
      const double profile = r.number(2), chainage = r.number(3);
      bool skip = false;
      // A repeat is a row with the same section, project, profile and chainage as the row directly
      // before it; its other fields are not compared. Soil rows are left out because their field 3
      // is a level, and projects and profiles have checks of their own.
      const bool repeatChecked = section >= kRoute && section <= kTrenches && section != kSoilProfile;
      if (repeatChecked && name == prevName && id == prevId && profile == prevProfile && chainage == prevChainage) {
        report(v3_text::Repeated, "Profil " + r.text(2) + ", mb= " + FloatToFixed12(chainage, Decimals(2)));
        skip = true;
      } else if (section != kProjects && !FindProjectById(ctx_.dp, id)) {
        report(v3_text::Lost, "Projekt: " + id + "   Profil: " + r.text(2));
        skip = true;
      } else if (section == kProjects && FindProjectById(ctx_.dp, id)) {
        // The counter would give a second record of an identifier the
        // number of the first: it is a repeat, not a project.
        report(v3_text::Repeated, "Projekt: " + id);
        skip = true;
      }
      if (!skip) {
        // A new project is numbered by count, so with two projects present the next gets 3. For
        // other sections FindProjectById has just put ProjektyPom on the right row, and its N0 is
        // the number.
        const auto p = static_cast<std::int32_t>(section == kProjects
                                                     ? ctx_.dp.ProjektyPom.recordCount() + 1
                                                     : ctx_.dp.ProjektyPom.field("N0").asInteger());
        rememberedId = id;
        // Soil rows are not tested here, since ImportV3SoilProfile makes the same test itself,
        // after it has consumed its group of records.
        const bool needsProfile = section == kRoute || section == kExistingTerrain ||
                                  section == kDesignedTerrain || (section >= kLayers && section <= kBlocks &&
                                                                  section != kSoilProfile);
        if (needsProfile && !profileExists(p, static_cast<std::int32_t>(Round(profile)))) {
          // Route and object rows hang on their profile: without it they are
          // as lost as rows without their project.
          report(v3_text::Lost, "Projekt: " + id + "   Profil: " + r.text(2));
        } else {
          switch (section) {
            case kProjects:
              ImportV3Project(r, p);
              break;
            case kProfiles:
              ImportV3Profile(r, p);
              break;
            case kRoute:
              ImportV3RoutePoint(r, p);
              // Existing terrain points search TrasaPom for the route point before them, so it has
              // to show the new row.
              ctx_.dp.TrasaPom.refresh();
              break;
            case kExistingTerrain:
              ImportV3TerrainPoint(r, p, true);
              // Designed terrain points are matched against TerenSpr, which must therefore contain
              // the existing points first.
              ctx_.dp.TerenSpr.refresh();
              break;
            case kDesignedTerrain:
              ImportV3TerrainPoint(r, p, false);
              break;
            case kLayers:
            case kBoreholes:
            case kUtilities:
            case kFittings:
            case kElements:
            case kBlocks:
              ImportV3Object(r, p, kind);
              break;
            case kSoilProfile:
              // May consume several records; it leaves the cursor on the last of them, so that
              // nextRecord() below goes on to the first unread one.
              ImportV3SoilProfile(r);
              break;
            case kDictionary:
            case kAbbreviations:
              // Both sections share kind 0 and cannot be told apart by N1 afterwards.
              ImportV3Description(r, p, 0);
              break;
            case kUtilityWords:
              ImportV3Description(r, p, 1);
              break;
            case kFittingWords:
              ImportV3Description(r, p, 2);
              break;
            default:
              break;
          }
        }
      }
      // Remembered for refused rows too, so a third copy of a row is compared with the second and
      // reported as well.
      prevName = name;
      prevId = id;
      prevProfile = profile;
      prevChainage = chainage;
      nextRecord();
    }
  }
}

// Fields 13 and 14 count from one, while a and b count from zero: 3 becomes 2, and both 1 and 0
// become 0.
void V3Reader::ImportV3Project(const V3Record& r, std::int32_t p) {
  const double n13 = r.number(13), n14 = r.number(14);
  const auto a = static_cast<std::int32_t>(n13 >= 1 ? n13 - 1 : 0);
  const auto b = static_cast<std::int32_t>(n14 >= 1 ? n14 - 1 : 0);
  const std::string view = r.text(30);
  db::Dataset& projects = ctx_.dm.Projekty;
  Writer w(projects);
  w.integer("N0", p).integer("N1", 0).integer("N2", 0).integer("N3", 0);
  w.integer("N4", r.number(22) > 0 ? 37 : 0).integer("N5", 0);
  // Any text other than these two, an empty one included, gives 2.
  w.integer("N6", view == "Umowny" ? 0 : view == "Lokal" ? 1 : 2);
  w.integer("N7", a > 0 ? 1 : 0).number("N8", a).text("N9", r.text(1));
  w.integer("N10", Round(r.number(29))).number("N12", b).number("N13", a > 0 ? 1 : 0);
  w.number("N15", r.number(10)).number("N16", r.number(8)).number("N18", r.number(16));
  w.number("N21", 10).number("N25", 90);
  // The old text is kept as written when it reads as a positive number; zero, blank or unreadable
  // text becomes "Auto".
  w.text("N27", r.number(7) > 0 ? r.text(7) : "Auto").text("N28", r.number(9) > 0 ? r.text(9) : "Auto");
  w.text("N29", fixed(r.number(17), 1)).text("N30", fixed(r.number(18), 1));
  w.text("N33", r.text(27)).text("N39", r.text(31));
  w.post();
  // Without this the rows that follow would not find their project and would be reported as lost.
  ctx_.dp.ProjektyPom.refresh();

  DrawingConfig& config = ctx_.drawingConfig;
  DatasetConfigCursor defaults(ctx_.dp.CfgDwgAdm);
  // The steps build on each other: the defaults of set a + 1 come first, the project's own options
  // are laid over them, and the result is written under p. The config belongs to the context and
  // is reused for the next project.
  LoadDrawingConfigFromWork(defaults, a + 1, config);
  ApplyV3Options(config.optionFlags, r.text(32), a > 0);
  // Bits are only added here, so one that the defaults already switched on stays on when the old
  // field is zero.
  auto set = [&config](option::Bit bit) { config.optionFlags[static_cast<std::size_t>(bit.row)] |= bit.value; };
  if (r.number(3) > 0) set(option::CB1101);
  if (r.number(6) > 0) set(option::CmBoxZg);
  if (r.number(11) > 0) set(option::CB1103);
  set(option::RG1104);
  if (r.number(10) >= 1000) set(option::CB102);
  AppendDefaultDrawingRows(ctx_.dp.CfgDwgPom, config, p);
}

void V3Reader::ImportV3Profile(const V3Record& r, std::int32_t p) {
  const auto profile = static_cast<std::int32_t>(Round(r.number(2)));
  // The neighbour test of run() does not cover profiles, so the whole table is searched and a
  // repeat is caught wherever it stands. The first profile wins.
  if (profileExists(p, profile)) {
    report(v3_text::Repeated, "Profil " + r.text(2) + ", mb= " + FloatToFixed12(r.number(3), Decimals(2)));
    return;
  }
  Writer w(ctx_.dm.Profile);
  w.integer("N0", p).integer("N1", 1).integer("N2", profile).integer("N3", 0).integer("N4", 0).integer("N5", 0);
  w.integer("N6", Round(r.number(4))).integer("N7", 0);
  if (r.number(3) > 0) w.number("N8", r.number(3)); else w.empty("N8");
  w.text("N9", r.text(30)).text("N11", r.text(5));
  const double spacing = r.number(6);
  // A spacing of exactly 2 is treated like a missing one and leaves N12 empty.
  if (spacing > 0 && spacing != 2) w.number("N12", spacing); else w.empty("N12");
  // empty() is asked first because number() gives 0 for a blank field as well: blank stays blank,
  // "0" is stored as 0, and 3.9 as 3.
  if (r.empty(16)) w.empty("N17"); else w.number("N17", static_cast<double>(Trunc(r.number(16))));
  w.number("N18", r.number(18));
  if (r.number(21) > 0) w.number("N23", r.number(21)); else w.empty("N23");
  if (r.number(22) > 0) w.number("N24", r.number(22)); else w.empty("N24");
  for (int i = 0; i < 4; ++i) w.text(fieldN(27 + i), r.text(23 + i));
  w.text("N32", r.number(14) == 1 ? "koniec profilu" : "");
  w.text("N34", r.text(15)).text("N39", r.text(31));
  w.post();
}

void V3Reader::ImportV3RoutePoint(const V3Record& r, std::int32_t p) {
  const double mb = r.number(3);
  std::string previous;
  std::int32_t odc = -1;
  // Away from the start, odc is the key of the point before: chainage 25.50 with 10.20 in field 6
  // gives 1530, beside 2550 in N6. At chainage 0 it stays -1.
  if (mb != 0) {
    previous = r.text(4) + " - " + r.text(5);
    odc = cm(mb - r.number(6));
  } else if (r.number(2) != 1) {
    const std::string from = r.text(4);
    // Takes up to three characters after the first one of field 4, so "P12" gives "do profilu nr:
    // 12". Profile 1 gets no such text.
    previous = "do profilu nr: " + (from.size() > 1 ? from.substr(1, 3) : std::string());
  }
  Writer w(ctx_.dm.Trasa);
  w.integer("N0", p).integer("N1", 1).integer("N2", Round(r.number(2))).integer("N3", 0);
  w.integer("N4", 1).integer("N5", 1).integer("N6", cm(mb)).integer("N7", odc).number("N8", mb);
  w.text("N9", "PZ").text("N11", r.text(5)).number("N12", r.number(6));
  // Old field numbers in the order of N13 to N22: N13 takes field 11, N14 field 12, N15 field 8,
  // N16 field 10, and N17 to N22 keep their numbers.
  const int numbers[] = {11, 12, 8, 10, 17, 18, 19, 20, 21, 22};
  for (int i = 0; i < 10; ++i) w.number(fieldN(13 + i), r.number(numbers[i]));
  w.text("N27", r.text(15)).text("N28", r.text(16));
  w.text("N32", r.text(27)).text("N33", r.text(28)).text("N34", r.text(29));
  w.text("N37", markingText(r.text(32), true)).text("N38", markingText(r.text(31), true));
  const double n13 = r.number(13);
  if (n13 != 0) w.integer("N41", Round(n13)); else w.empty("N41");
  w.integer("N42", 0).number("N43", 0).text("N44", previous).text("N46", r.text(4)).number("N47", 0);
  w.number("N50", r.number(7)).number("N51", r.number(9));
  for (int i = 0; i < 4; ++i) w.text(fieldN(62 + i), r.text(23 + i));
  w.text("N69", r.text(14));
  w.post();
}

// Either updates the row at this chainage or adds a "punkt" row. With rows at 10.00 and 20.00, a
// point at 10.05 updates the first, while one at 14.50 becomes a new row that carries the key of
// the first, N6 = N7 = 1000.
void V3Reader::ImportV3TerrainPoint(const V3Record& r, std::int32_t p, bool existing) {
  TDP& dp = ctx_.dp;
  const auto profile = static_cast<std::int32_t>(Round(r.number(2)));
  // The chainage search below compares nothing but N8, so project and profile have to be located
  // before it.
  dp.LocateWorkProject(p);
  dp.LocateWorkProfile(1, profile, 0);
  const double mb = r.number(3);
  db::Dataset& cursor = existing ? dp.TrasaPom : dp.TerenSpr;
  const bool found = existing ? LocateRoutePointAt(dp, mb) : LocateTerrainPointAt(dp, mb);
  // When nothing lies at or before mb the cursor rests on the first row, whose key would be wrong,
  // so 0 is used.
  const auto key = found ? static_cast<std::int32_t>(cursor.field("N6").asInteger()) : 0;
  if (found && std::fabs(cursor.field("N8").asFloat() - mb) <= kSameChainage) {
    cursor.edit();
    if (existing) {
      // N18 gets the existing value as well and keeps it until a designed point at the same place
      // overwrites it with field 18.
      for (const char* f : {"N17", "N18", "N52"}) cursor.field(f).setAsFloat(r.number(17));
    } else {
      for (const char* f : {"N18", "N53"}) cursor.field(f).setAsFloat(r.number(18));
    }
    cursor.post();
    return;
  }
  Writer w(ctx_.dm.Trasa);
  w.integer("N0", p).integer("N1", 1).integer("N2", profile).integer("N3", 0).integer("N4", 1).integer("N5", 1);
  w.integer("N6", key).integer("N7", key).number("N8", mb).text("N9", "punkt").text("N11", ".");
  w.number("N12", r.number(6)).number("N17", r.number(17)).number("N18", r.number(existing ? 17 : 18));
  w.number("N52", r.number(17));
  if (!existing) w.number("N53", r.number(18));
  w.post();
}

// Rearranges the old fields according to kind, then writes one row in a layout common to all
// kinds. The branches build on one another: later ones reuse places that earlier ones emptied, so
// their order must stay.
void V3Reader::ImportV3Object(const V3Record& r, std::int32_t p, const std::string& kind) {
  std::array<std::string, 8> t;  // t23..t30
  for (int i = 0; i < 8; ++i) t[static_cast<std::size_t>(i)] = r.text(23 + i);
  // Lets the branches use the old field numbers; n must lie between 23 and 30.
  auto T = [&t](int n) -> std::string& { return t[static_cast<std::size_t>(n - 23)]; };
  double A = r.number(19), B = r.number(20);
  std::string d31 = r.text(31), d32 = r.text(32), joined1, joined2, remembered;

  if (kind == "uzbr") {
    // Field 30 goes to N31 for this kind, which frees T(30) for the "Inne" case further down.
    remembered = T(30);
    T(30).clear();
  }
  if (kind == "elem" || kind == "bloki") {
    T(24) = A > 0 ? fixed(A, 2) : "";
    if (T(30).starts_with('|')) T(30).erase(0, 1);
    // Splits at the first slash only: "|a/b/c" gives "a" in T(25) and "b/c" in T(26), the latter
    // cut to 15 characters.
    if (const auto slash = T(30).find('/'); slash != std::string::npos) {
      T(25) = T(30).substr(0, slash);
      T(26) = text::truncateWin1250(T(30).substr(slash + 1), 15);
    } else {
      T(25) = T(30);
      T(26).clear();
    }
    T(30).clear();
  }
  if (kind == "bloki") {
    // Joins both sizes into one text, A first, and leaves out a part that is not positive. A is
    // cleared only afterwards, because the branch above still needs it for T(24).
    T(29) = A > 0 ? fixed(A, 1) : "";
    if (B > 0) {
      T(29) += '/';
      T(29) += fixed(B, 1);
    }
    A = B = 0;
  }
  if (kind != "odwiert") {
    d31 = markingText(r.text(31), true);
    d32 = markingText(r.text(32), kind == "elem");
    // For "Inne" the description moves into the type, marked with "!". With 28 = "gaz", 29 = "x"
    // and 31 = "G1" the row gets N32 "!gaz", N33 "G1", N36 "x", while N34 and N37 stay empty.
    if (kind == "uzbr" && T(27) == "Inne") {
      T(27) = "!" + T(28);
      T(28) = d31;
      d31.clear();
      T(30) = T(29);
      T(29).clear();
    }
  } else {
    // Here fields 31 and 32 are comma lists, not markings, so they go to N39 and N40 as seven
    // parts, and the two numbers are kept as texts.
    d31.clear();
    d32.clear();
    T(25) = A > 0 ? fixed(A, 1) : "";
    T(26) = B > 0 ? fixed(B, 1) : "";
    joined1 = sevenParts(r.text(31), ',');
    joined2 = sevenParts(r.text(32), ',');
    A = B = 0;
  }
  if (kind == "warstwa") {
    // The name moves from N27 to N28. This branch comes after the markings because it has to undo
    // the "-" that an empty field 31 was given.
    T(24) = T(23);
    T(23).clear();
    T(30).clear();
    d31.clear();
    d32.clear();
  }

  const double mb = r.number(3);
  Writer w(ctx_.dm.Obiekty);
  w.integer("N0", p).integer("N1", 1).integer("N2", Round(r.number(2))).integer("N3", 0);
  // Both keys name the point the object is measured from: chainage 25.50 with 5.50 in field 6
  // gives 2000, which is N6 of a route point at 20.00.
  w.integer("N4", 1).integer("N5", 1).integer("N6", cm(mb - r.number(6))).integer("N7", cm(mb - r.number(6)));
  w.number("N8", mb).text("N9", kind).text("N11", r.text(5)).number("N12", r.number(6));
  w.number("N17", r.number(17)).number("N18", r.number(18)).number("N19", A).number("N20", B);
  w.number("N21", r.number(21)).number("N22", r.number(22));
  for (int i = 0; i < 4; ++i) w.text(fieldN(27 + i), T(23 + i));
  w.text("N31", remembered).text("N32", T(27)).text("N33", T(28)).text("N34", T(29)).text("N36", T(30));
  w.text("N37", d31).text("N38", d32).text("N39", joined1).text("N40", joined2);
  w.post();
}

// Gathers neighbouring records with the same field 7 into one description and writes it to the
// first layer row of the profile whose N8 equals that value. If no row matches, the description is
// dropped without a message.
void V3Reader::ImportV3SoilProfile(const V3Record& first) {
  const double x = first.number(7);
  const auto profile = static_cast<std::int32_t>(Round(first.number(2)));
  std::vector<std::string> levels, names, notes;
  while (true) {
    const V3Record r(table_);
    // Records past the seventh are still consumed, so that they do not start a group of their own,
    // but their texts are not kept.
    if (levels.size() < kSoilTexts) {
      levels.push_back(fixed(r.number(3), 2));
      names.push_back(r.text(23));
      notes.push_back(r.text(30));
    }
    table_.next();
    while (!table_.eof() && V3Record(table_).name() == kSkipped) table_.next();
    if (table_.eof()) break;  // still on the last record
    const V3Record following(table_);
    if (following.name() != kSections[kSoilProfile - 1] || following.number(7) != x) {
      // Steps back one record, possibly onto a skipped one; either way the next step arrives at
      // the record that ended the group.
      table_.prior();  // the reader's own step comes back to it
      break;
    }
  }
  TDP& dp = ctx_.dp;
  // Relies on run() having located the project just before; nothing in between moves ProjektyPom.
  const auto project = static_cast<std::int32_t>(dp.ProjektyPom.field("N0").asInteger());
  if (!profileExists(project, profile)) return;  // no layer lines to describe
  dp.WarstwyPom.refresh();
  dp.LocateWorkProfile(1, profile, 0);
  db::Dataset& layers = dp.WarstwyPom;
  for (layers.first(); !layers.eof(); layers.next()) {
    if (layers.field("N8").asFloat() != x) continue;
    layers.edit();
    // Text that is no number reads as 0 and so passes the test: "Ps" or "3" replaces N28, "12"
    // leaves it as it was.
    if (std::fabs(first.numberOfText(names.front())) <= 10) layers.field("N28").setAsString(names.front());
    layers.field("N38").setAsString(joinSeven(levels));
    layers.field("N39").setAsString(joinSeven(names));
    layers.field("N40").setAsString(joinSeven(notes));
    layers.post();
    break;
  }
}

// Stores a word under project p, with kind in N1 telling the word lists apart and N2 derived from
// the word by LetterIndex.
void V3Reader::ImportV3Description(const V3Record& r, std::int32_t p, int kind) {
  Writer w(ctx_.dm.CfgTxt);
  const std::string word = r.text(27);
  w.integer("N0", p).integer("N1", kind).integer("N2", LetterIndex(word)).text("N9", word);
  w.text("N11", r.text(5)).number("N12", r.number(6));
  for (int i = 17; i <= 22; ++i) w.number(fieldN(i), r.number(i));
  for (int i = 0; i < 4; ++i) w.text(fieldN(27 + i), r.text(23 + i));
  w.text("N33", r.text(28)).text("N34", r.text(29)).text("N38", r.text(30)).text("N39", r.text(31));
  w.text("N40", r.text(32));
  w.post();
}

// Puts the cursor on the last row at or before the chainage. It stops at the first larger value,
// so the rows must be in rising order of N8. With rows at 0, 10 and 20, a search for 14.5 stops at
// 20 and steps back to 10. False means no such row, also for an empty table.
bool locateAt(db::Dataset& cursor, double chainage) {
  const std::int32_t target = cm(chainage);
  cursor.first();
  bool found = false;
  for (; !cursor.eof(); cursor.next()) {
    if (cm(cursor.field("N8").asFloat()) > target) break;
    found = true;
  }
  if (found) {
    // Past the end there is no larger row to step back from; the last row is the answer.
    if (cursor.eof()) {
      cursor.last();
    } else {
      cursor.prior();
    }
  } else {
    cursor.first();
  }
  return found;
}

}  // namespace

V3Record::V3Record(db::Dataset& table) : values_(table.currentRecord()) {}

// An index beyond the record gives empty text, so records with fewer fields than expected can be
// read without a check.
std::string V3Record::text(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return {};
  const db::Value& v = values_[static_cast<std::size_t>(i)];
  if (v.isText()) return v.asTextRaw();
  if (v.isInteger()) return std::to_string(v.asIntegerRaw());
  if (v.isNumber()) return shortestText(v.asNumberRaw());
  return {};
}

// Zero may mean a real zero, a missing field, unreadable text or an unusable number; callers that
// need the difference ask empty().
double V3Record::number(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return 0;
  const db::Value& v = values_[static_cast<std::size_t>(i)];
  if (v.isNumber()) return IsUsableNumber(v.asNumberRaw()) ? v.asNumberRaw() : 0;
  if (v.isInteger()) return static_cast<double>(v.asIntegerRaw());
  return v.isText() ? numberOfText(v.asTextRaw()) : 0;
}

double V3Record::numberOfText(const std::string& s) {
  try {
    const double x = ParseFloatText(s);
    return IsUsableNumber(x) ? x : 0;
  } catch (const ConversionError&) {
    return 0;
  }
}

bool V3Record::empty(int i) const { return text(i).empty(); }

// On success ProjektyPom stands on the project, which callers rely on to read its N0. Identifiers
// that differ only after the fifteenth character find the same project.
bool FindProjectById(TDP& dp, std::string_view identifier) {
  const std::string id = text::truncateWin1250(identifier, kProjectIdWidth);
  db::Dataset& projects = dp.ProjektyPom;
  if (projects.isEmpty()) return false;
  // Rows of one project usually follow each other, so the current row is tried before a search.
  if (!projects.eof() && projects.field("N9").asString() == id) return true;
  return projects.locate("N9", {db::Value::text(id)});
}

// Each position of s is one old switch. Positions not read here have no effect, and most switches
// only add bits, so whatever flags held before stays on.
void ApplyV3Options(OptionFlagTable& flags, std::string_view s, bool levelReferenceAxis) {
  namespace o = option;
  namespace row = option::table_row;
  namespace group = option::table_group;
  // A position past the end matches neither '1' nor '0', so a short or empty string leaves those
  // switches untouched.
  auto at = [&s](std::size_t i, char c = '1') { return i < s.size() && s[i] == c; };
  auto set = [&flags](o::Bit bit) { flags[static_cast<std::size_t>(bit.row)] |= bit.value; };
  auto setAll = [&set](std::initializer_list<o::Bit> bits) {
    for (const o::Bit b : bits) set(b);
  };
  if (at(0)) set(o::tableContent(row::kDesignTerrain, group::kExtraPoints));
  if (at(1)) set(o::tableContent(row::kExistingTerrain, group::kExtraPoints));
  // Positions 2 and 3 are single switches in the old options but hold for each table row here, so
  // they are spread over the whole range.
  for (int w = row::kFirst; w <= row::kLast; ++w) {
    if (at(2)) set(o::tableContent(w, group::kUndergroundUtilities));
    if (at(3)) set(o::tableContent(w, group::kOverheadUtilities));
  }
  if (at(5)) set(o::CB101);
  if (at(6)) set(o::CB103);
  if (at(7)) set(o::CB107);
  if (at(9)) set(o::CB1303);
  if (at(10)) set(o::CB1304);
  if (at(11)) set(o::CB1202);
  // The one switch that takes a bit away instead of adding it.
  if (at(13)) flags[o::CB1204.row] &= ~o::CB1204.value;
  if (at(14)) set(o::kCalloutNodeTop);
  if (at(15)) set(o::kCalloutNodeTopLess015);
  if (at(17)) set(o::CB1905);
  if (at(18)) set(o::kInletTopCallout);
  if (at(19)) set(o::kInletBottomCallout);
  if (at(20)) setAll({o::CB2001, o::CB2002, o::CB2003, o::CB2004, o::CB2005, o::CB2006, o::CB2007});
  if (at(21)) setAll({o::CB2801, o::CB2802, o::CB2803, o::CB2804, o::CB2805, o::CB2806, o::CB2807});
  constexpr std::array<o::Bit, 6> kObjectCapitals{o::CB2701, o::CB2702, o::CB2703, o::CB2704, o::CB2705, o::CB2706};
  for (std::size_t i = 0; i < kObjectCapitals.size(); ++i)
    if (at(22 + i)) set(kObjectCapitals[i]);
  // The level reference "oś" or "strop" as the item of RG15.
  if (at(29)) {
    // This row holds a chosen item, not bits, so it is assigned whole. Position 29 wins when both
    // are set, and with neither the earlier choice stays.
    flags[o::kLevelReferenceRow] = 1;
  } else if (at(28)) {
    flags[o::kLevelReferenceRow] = 2;
  }
  if (at(30)) set(o::CB1306);
  // Also switched on without its character when the project's reference number a is above zero.
  if (at(31) || levelReferenceAxis) set(o::CB1201);
  // These two work the other way round: a written '0' sets the bit, while '1' or a missing
  // character does not.
  if (at(32, '0')) set(o::RG2);
  if (at(33, '0')) set(o::RG3);
  if (at(34)) set(o::CB1705);
  if (at(35)) set(o::CB104);
  if (at(37) || at(38)) set(o::tableContent(row::kDistances, group::kExtraPoints));
  if (at(39)) set(o::tableContent(row::kDistances, group::kFittings));
  if (at(40)) set(o::tableContent(row::kDistances, group::kProtectivePipes));
}

bool LocateRoutePointAt(TDP& dp, double chainage) { return locateAt(dp.TrasaPom, chainage); }
bool LocateTerrainPointAt(TDP& dp, double chainage) { return locateAt(dp.TerenSpr, chainage); }

void ReadProjectFileV3(V3ReadContext& ctx) {
  // The destructor closes the table on every way out, including an exception thrown in the middle
  // of an import; rows posted by then are not taken back here.
  struct CloseAtEnd {
    db::Dataset& t;
    ~CloseAtEnd() { t.close(); }
  } closer{ctx.dm.Table32};
  V3Reader(ctx).run();
}

}  // namespace database
