// Lookups of the computations over the work cursors: levels at a chainage,
// point references, values with a project default, letters and labels.
#include <cmath>

#include "database/option_bits.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

double numberField(db::Dataset& ds, int n) { return ds.field("N" + std::to_string(n)).asFloat(); }

}  // namespace

// Decodes one whole code point rather than taking one byte, so a Polish letter of two UTF-8 bytes
// is not cut in half: "łuk" gives "Ł".
std::string UpperFirstLetter(std::string_view text) {
  if (text.empty()) return {};
  std::size_t pos = 0;
  const char32_t cp = text::decodeUtf8(text, pos);
  std::string first;
  text::appendUtf8(first, cp);
  return text::upperWin1250(first);
}

// The option counts only while N32 is empty; any text there decides by its own first letter,
// whatever the option says.
std::string TypeLetterOf(db::Dataset& profileRow, const OptionFlagTable& optionFlags) {
  const std::string typ = profileRow.field("N32").asString();
  if (typ.empty()) return IsOptionSet(optionFlags, option::RG1401) ? "K" : "P";
  return UpperFirstLetter(typ);
}

std::string ProfileLabelOf(db::Dataset& table) {
  std::string label = std::to_string(table.field("N1").asInteger());
  if (const auto p = table.field("N2").asInteger(); p > 0) label += "." + std::to_string(p);
  if (const auto b = table.field("N3").asInteger(); b > 0) label += "." + std::to_string(b);
  return label;
}

std::string StructuralProfileLabelOf(db::Dataset& table) {
  std::string label = std::to_string(table.field("N1").asInteger());
  if (const auto pz = table.field("N6").asInteger(); pz > 0) label += "." + std::to_string(pz);
  if (const auto odc = table.field("N7").asInteger(); odc > 0) label += "." + std::to_string(odc);
  return label;
}

// Walks TerenSpr from its first record to the first one beyond x and interpolates between that
// record and the one before, so the records must come in rising chainage. With levels 100 at 10 m
// and 102 at 20 m, x = 15 gives 100 + 2 * 5 / 10 = 101.
double TDP::TerrainLevelAt(int count, std::string_view kind, double x) {
  const int levelField = kind == "TP" ? 18 : 17;
  auto level = [&] { return numberField(TerenSpr, levelField); };
  auto chainage = [&] { return numberField(TerenSpr, 8); };
  if (count < 2) return level();

  TerenSpr.first();
  double m = chainage();
  double result = level();
  if (x <= m) return result;
  bool found = false;
  while (!TerenSpr.eof() && x >= m && !found) {
    // The level is taken before the step onto the next record. When two records share the chainage
    // x, the first one supplies the level, because found ends the loop.
    if (m == x) {
      result = level();
      found = true;
    }
    TerenSpr.next();
    m = chainage();
  }
  if (found) return result;
  if (TerenSpr.eof()) return level();  // at or beyond the last chainage

  const double m1 = m, z1 = level();
  // Steps back for the earlier point and then forward again, so the cursor ends on the later one.
  TerenSpr.prior();
  const double m0 = chainage(), z0 = level();
  TerenSpr.next();
  // Points no more than 0.0001 apart are treated as one step in level; the later level is returned
  // instead of dividing by a gap near zero.
  if (m1 - m0 > 0.0001) return z0 + (z1 - z0) * (x - m0) / (m1 - m0);
  return z1;
}

// Expects TrasaSpr on the first node after x. Both levels of the line come from that node's own
// record: N20 at the start of its segment and N22 at the end. With a start at 0, an end at 20 and
// levels 100 and 99, x = 5 gives 99.75.
double TDP::InvertLevelAt(double x) {
  const double m = numberField(TrasaSpr, 8);
  // At or beyond the current node there is nothing to interpolate, so its N22 is the answer.
  if (x >= m) return numberField(TrasaSpr, 22);

  struct Node {
    double mb, size, rn2, rn4;
    bool bend;
  };
  auto read = [&] {
    return Node{numberField(TrasaSpr, 8), numberField(TrasaSpr, 85), numberField(TrasaSpr, 20),
                numberField(TrasaSpr, 22), UpperFirstLetter(TrasaSpr.field("N34").asString()) == "B"};
  };
  Node c = read();
  Node p = c;
  // moveBy returns the steps really made, so -1 means that a previous node exists. With a single
  // node both moves fail, p and c stay equal, and the last line returns N22.
  if (TrasaSpr.moveBy(-1) == -1) {
    p = read();
    TrasaSpr.next();
  } else if (TrasaSpr.moveBy(1) == 1) {
    // Before the first node the first segment's line is extended.
    c = read();
  }
  // A bend takes up half its size on either side of its chainage: at 50 with size 2, a segment
  // leaving it starts at 51 and one reaching it ends at 49.
  const double s = p.bend ? p.mb + p.size / 2.0 : p.mb;
  const double e = c.bend ? c.mb - c.size / 2.0 : c.mb;
  const double a = c.rn2, b = c.rn4;
  if (e - s > 0.0001) return a + (b - a) * (x - s) / (e - s);
  return b;
}

bool TDP::HasLevelJumps() {
  for (TerenSpr.first(); !TerenSpr.eof(); TerenSpr.next())
    if (numberField(TerenSpr, 41) != 0.0) return true;
  return false;
}

bool TDP::FindRoutePointRef(std::string_view text, bool report) {
  // Only one leading mark is dropped, and before the cut to 10, so the mark does not use up a
  // place of the name. A text of "~" alone becomes empty and counts as found.
  if (!text.empty() && (text.front() == '~' || text.front() == '?')) text.remove_prefix(1);
  const std::string name = text::truncateWin1250(text, 10);
  if (name.empty()) {
    TrasaSpr.first();
    return true;
  }
  for (TrasaSpr.first(); !TrasaSpr.eof(); TrasaSpr.next())
    if (TrasaSpr.field("N11").asString() == name) return true;
  if (report && messages_)
    messages_->ShowMessageBox("Nieodpowiednia wartość!", "Brak danych o lokalizacji",
                              "Podany punkt nie jest określony w trasie.", MessageLogging::NotLogged);
  return false;
}

std::string ProfileOrProjectText(db::Dataset& profile, db::Dataset& project, int i, int j) {
  const std::string own = profile.field("N" + std::to_string(i)).asString();
  if (!own.empty()) return own;
  return project.field("N" + std::to_string(j)).asString();
}

double ProfileOrProjectValue(db::Dataset& profile, db::Dataset& project, int n) {
  switch (n) {
    case 19: case 20: case 23: case 24: case 25: case 26: break;
    default: return 0.0;
  }
  const std::string name = "N" + std::to_string(n);
  db::Field& own = profile.field(name);
  return own.isNull() ? project.field(name).asFloat() : own.asFloat();
}

// The database:: prefix is needed: inside the class the member name hides the free function of the
// same name.
std::string TDP::ProfileOrProjectText(int i, int j) { return database::ProfileOrProjectText(ProfilePom, ProjektyPom, i, j); }
double TDP::ProfileOrProjectValue(int n) { return database::ProfileOrProjectValue(ProfilePom, ProjektyPom, n); }

std::string TDP::ProfileTypeLetter(const OptionFlagTable& optionFlags) { return TypeLetterOf(ProfilePom, optionFlags); }

std::string TDP::ProfileKindLetter() {
  const std::string rodz = ProfilePom.field("N33").asString();
  return rodz.empty() ? "P" : UpperFirstLetter(rodz);
}

// The stored option value selects the letter, and a value outside 0 to 3 gives an empty string.
std::string TDP::LevelReferenceLetter(const OptionFlagTable& optionFlags) {
  switch (optionFlags[option::kLevelReferenceRow]) {
    case 0: return "D";
    case 1: return "O";
    case 2: return "S";
    case 3: return "L";
    default: return "";
  }
}

std::string TDP::CurrentProfileLabel() { return user_ ? ProfileLabelOf(user_->profile) : std::string(); }
std::string TDP::WorkProfileLabel() { return ProfileLabelOf(ProfilePom); }
std::string TDP::ScopeProfileLabel() { return ProfileLabelOf(ProfileSpr); }

// Unlike ProfileLabelOf this keeps the zero parts: 4, 0, 2 gives "4.0.2" and not "4.2".
std::string TDP::JoinedProfileLabel() {
  return std::to_string(ProfileSpr.field("N1").asInteger()) + "." + std::to_string(ProfileSpr.field("N2").asInteger()) +
         "." + std::to_string(ProfileSpr.field("N3").asInteger());
}

}  // namespace database
