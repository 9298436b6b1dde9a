/*
 * Derives from one EditorChoice what the editor panel enables, shows and says, and holds the angle
 * and rounding arithmetic used while pointing. The functions keep no state, so a result follows
 * from the arguments alone. The tests for Level, Location and Adjust come first; Is, the search
 * choice, the layout and the prompts build on them, so a change in what a view offers belongs
 * there. Several tables are indexed by the numbers of Target, the data field or the step choices,
 * and must keep the order of the item lists.
 */
#include "views/editor_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "output/drawing_rounding.h"

namespace views::editor {

namespace {

bool isAdd(const EditorChoice& c) { return c.mode == Mode::Add; }
// Compares the pressed button alone and ignores whether the view offers that operation; Is below
// adds that check.
bool isEdit(const EditorChoice& c, Operation op) { return c.mode == Mode::Edit && c.operation == op; }
int targetIndex(const EditorChoice& c) { return static_cast<int>(c.target); }

}  // namespace

// The plan's world coordinates are survey X and Y, so there is no elevation to point at; the
// profile offers the operation for all targets.
bool LevelEnabled(const EditorChoice& c) { return !c.plan; }

bool LocationEnabled(const EditorChoice& c) { return !c.plan || c.target != Target::Route; }

// The plan offers it for all targets. In the profile it serves the slope of a route segment and
// the label of an element, so terrain, utilities and fittings are left out.
bool AdjustEnabled(const EditorChoice& c) {
  return c.plan || c.target == Target::Route || c.target == Target::Element;
}

// Edit with Level passes in the profile only, since LevelEnabled is false for a plan; Edit with
// Adjust passes in the plan only. Location and Data give false in both views.
bool SearchChoiceEnabled(const EditorChoice& c) {
  return isAdd(c) || (isEdit(c, Operation::Level) && LevelEnabled(c)) ||
         (isEdit(c, Operation::Adjust) && c.plan && AdjustEnabled(c));
}

// The withoutSearch flag may still be set while its box is disabled, so both conditions are tested
// and a disabled box means no search.
bool SearchMode(const EditorChoice& c) { return SearchChoiceEnabled(c) && !c.withoutSearch; }

// False for any operation in Add mode, so callers can test an operation without checking the mode
// first.
bool Is(const EditorChoice& c, Operation op) {
  if (c.mode != Mode::Edit || c.operation != op) return false;
  switch (op) {
    case Operation::Location: return LocationEnabled(c);
    case Operation::Level: return LevelEnabled(c);
    case Operation::Adjust: return AdjustEnabled(c);
    case Operation::Data: return true;
  }
  // Reached only by a value outside the enum, as the four cases all return.
  return false;
}

PanelLayout LayoutOf(const EditorChoice& c) {
  PanelLayout l;
  const bool add = isAdd(c);
  const int t = targetIndex(c);
  l.levelEnabled = LevelEnabled(c);
  l.locationEnabled = LocationEnabled(c);
  l.adjustEnabled = AdjustEnabled(c);
  l.searchChoiceEnabled = SearchChoiceEnabled(c);
  l.searchChoiceVisible = c.plan;
  l.levelFromScreenVisible = add && !c.plan;
  l.terrainLineVisible = !c.plan && ((c.target == Target::Route && add) || c.target == Target::Terrain);
  // In Edit the choice of terrain line needs one of the three pointing operations in force; with
  // Data it stays disabled unless the level is taken from the screen.
  l.terrainLineEnabled = c.levelFromScreen ||
                         (c.mode == Mode::Edit && (Is(c, Operation::Location) || Is(c, Operation::Level) ||
                                                   Is(c, Operation::Adjust)));
  l.buttonsVisible = !add;
  l.valuePanelVisible = c.on;
  // The panel also serves Edit with Data, except for terrain, although both entry grids stay
  // hidden there.
  l.addPanelVisible = add || (isEdit(c, Operation::Data) && c.target != Target::Terrain);
  // Route and terrain points (0 and 1) share the route grid, and the object targets (2 to 4) share
  // the object grid, so at most one grid is visible.
  l.routeGridVisible = add && t < 2;
  l.objectGridVisible = add && t > 1;
  l.dataFieldsVisible = isEdit(c, Operation::Data);
  l.azimuthVisible = c.plan && c.target == Target::Route && add;
  l.roundingVisible = c.target == Target::Route && add;
  l.moveFollowingVisible = !c.plan && c.target == Target::Route && isEdit(c, Operation::Location);
  l.catalogueVisible = c.target != Target::Terrain;
  l.usunEnabled = !add;
  // Adjusting a route in the profile changes a slope; in the other cases the button is captioned
  // for the description.
  l.adjustCaption = (!c.plan && c.target == Target::Route) ? "Dostoso&wanie spadku" : "Dostoso&wanie opisu";
  return l;
}

// The items stand in the order of Target's values, 0 to 4, in both views.
std::array<std::string, 5> TargetItems(bool plan) {
  if (plan) return {"Tr&asa", "Tere&n dod.", "&Uzbrojenie", "&Armatura", "&Elementy"};
  return {"S&ieć", "Tere&n", "&Uzbrojenie", "&Armatura", "&Elementy"};
}

// The position in the list is the dataField number, and ValueLabel picks its caption by the same
// number. For the route, 3 and 5 belong to the segment and the others to the node, a split that
// selectionMode in the search code relies on.
std::vector<std::string> DataFieldItems(Target t) {
  switch (t) {
    case Target::Route:
      return {"Ozn węzła", "Opis w tabeli", "Wymiar węzła", "Wymiar odcinka", "Opis węzła", "Opis odcinka"};
    case Target::Terrain: return {"Opis w tabeli"};
    case Target::Element: return {"Stat", "Ozn", "Wymiar", "Długość", "Opis1", "Opis2"};
    default: return {"Stat", "Ozn", "Wymiar", "Opis w tabeli", "Opis1", "Opis2"};
  }
}

std::array<std::string, 9> RouteGridHeaders(const EditorChoice& c) {
  // The last six headers are common to both views; the branches below fill the first three, which
  // hold the pointed values.
  std::array<std::string, 9> h{"", "", "", "PZ", "Ter. istn.", "Ter. proj.", "Typ", "Rodz", "Szer."};
  if (!c.plan) {
    h[0] = "Mb", h[1] = "Odl.", h[2] = "Rz. ter.";
  } else if (Is(c, Operation::Adjust)) {
    h[0] = "Mb", h[1] = "Az odn.", h[2] = "R  odn.";
  } else {
    h[0] = "Odl.", h[1] = "Wsp. X", h[2] = "Wsp. Y";
  }
  return h;
}

std::array<std::string, 10> ObjectGridHeaders() {
  return {"Mb", "PZ", "Odl", "Stat.", "Typ", "Rodz", "Ozn", "Rz. osi", "Rz. dna", "Dn"};
}

// Example for a terrain point without levels from the screen: columns 0 to 2 are Pointed, 4 and 5
// are Typed, 3 and 6 to 8 are Unused. With levels from the screen, 4 and 5 become Pointed too.
CellStyle EntryCellStyle(const EditorChoice& c, bool objectGrid, int column) {
  if (column < 3) return CellStyle::Pointed;
  const bool levelColumn = objectGrid ? (column == 7 || column == 8) : (column == 4 || column == 5);
  if (c.levelFromScreen && levelColumn) return CellStyle::Pointed;
  if (!objectGrid && c.target == Target::Terrain && (column == 3 || column >= 6)) return CellStyle::Unused;
  return CellStyle::Typed;
}

std::string RouteCellDefault(int column, const std::string& projectType, const std::string& projectWidth) {
  if (column == 6) return projectType;
  // A width without a type has nothing to apply to, so the cell then stays empty, as do the
  // columns other than 6 and 8.
  if (column == 8 && !projectType.empty()) return projectWidth;
  return {};
}

namespace {

// The common chooser of four texts.
std::string choose(const EditorChoice& c, const std::string& add, const std::string& location,
                   const std::string& adjust, const std::string& level) {
  // Add wins over the operation, which keeps its last value while the mode is Add.
  if (isAdd(c)) return add;
  if (c.operation == Operation::Location) return location;
  // Level and Adjust count only where the view offers them; otherwise the user is asked to choose
  // an operation.
  if (c.operation == Operation::Level && LevelEnabled(c)) return level;
  if (c.operation == Operation::Adjust && AdjustEnabled(c)) return adjust;
  if (c.operation == Operation::Data) return text::ChooseField;
  return text::ChooseOperation;
}

std::string planPrompt(const EditorChoice& c, const PromptFacts& f) {
  struct Row {
    const char *add, *location, *adjust;
  };
  // Rows follow Target's order. The route row has no Add text because that depends on addAtEnd and
  // is set below; its other texts carry their own full stop, while the remaining rows get their
  // ending appended.
  static const Row rows[] = {
      {"", "Zmiana lokalizacji punktu trasy.", "Zmiana położenia odnośnika opisowego."},
      {"Dostawienie nowego punktu terenu", "Zmiana lokalizacji punktu terenu", "Zmiana położenia odnośnika opisowego"},
      {"Dostawienie nowego uzbrojenia", "Zmiana lokalizacji uzbrojenia", "Dostosowanie przebiegu uzbrojenia"},
      {"Dostawienie nowej armatury", "Zmiana lokalizacji armatury", "Zmiana skali symbolu armatury"},
      {"Dostawienie nowego elementu", "Zmiana lokalizacji elementu", "Zmiana położenia opisu elementu"},
  };
  const Row& r = rows[targetIndex(c)];
  std::string add = r.add;
  if (c.target == Target::Route)
    add = f.addAtEnd ? "Dostawienie nowego punktu na końcu trasy" : "Dostawienie nowego punktu wewnątrz trasy";
  // The empty level text is not reached, because the plan does not enable Level and choose then
  // falls through to the request for an operation.
  std::string p = choose(c, add, r.location, r.adjust, "");
  // Singles out the texts taken from the table. The general requests to choose a field or an
  // operation are complete sentences and must not get an ending.
  const bool chosenText = isAdd(c) || c.operation == Operation::Location ||
                          (c.operation == Operation::Adjust && AdjustEnabled(c));
  if (c.target != Target::Route && chosenText) {
    // Inside a segment, or while adjusting, a full stop is enough. Otherwise the text says that
    // the action works within a segment's area; the two variants differ because the Polish
    // adjective agrees with "Zmiana" or with "Dostawienie".
    if (f.insideSegment || (c.mode == Mode::Edit && c.operation == Operation::Adjust))
      p += ".";
    else if (c.mode == Mode::Edit && c.operation == Operation::Location)
      p += " (aktywna w obszarze odcinka sieci).";
    else
      p += " (aktywne w obszarze odcinka sieci).";
  }
  return p;
}

std::string profilePrompt(const EditorChoice& c, const PromptFacts& f) {
  // Appending beyond the end and inserting within the route differ in the first word; the route
  // and terrain cases use it, the object cases have fixed texts.
  const std::string lead = f.beyondRouteEnd ? "Dostawienie " : "Wstawienie ";
  const bool proj = c.terrainLine == 1;
  switch (c.target) {
    case Target::Route: {
      std::string add = lead;
      if (c.levelFromScreen)
        add += proj ? "punktu węzłowego (lokalizacja i rzędna terenu proj.)"
                    : "punktu węzłowego (lokalizacja i rzędna terenu istn.)";
      else if (f.routeGridLevelText)
        add += "punktu węzłowego (rzędna z tabeli)";
      else
        add += "punktu węzłowego (bez rzędnej terenu)";
      // An entered terrain level stays with the moved node, while a missing one is interpolated at
      // the new place, and the prompt tells the user which will happen.
      const std::string location = f.foundHasEnteredTerrain
                                       ? "Zmiana lokalizacji punktu węzłowego (bez zmiany rzędnej terenu)."
                                       : "Zmiana lokalizacji punktu węzłowego (z interpolacją rzędnej terenu).";
      // Level kind 0, a node's lower level, is also the fallback, so this text shows before
      // anything has been pointed.
      const std::string level = f.levelKind == 1   ? "Zmiana rzędnej górnej."
                                : f.levelKind == 2 ? "Zmiana rzędnej początkowej odcinka."
                                                   : "Zmiana rzędnej dolnej.";
      // The dashes stand until pointing has found a segment, which sets level kind 3.
      const std::string adjust = f.levelKind == 3 ? "Zmiana spadku odcinka." : "---";
      return choose(c, add, location, adjust, level);
    }
    case Target::Terrain: {
      std::string add = lead;
      if (c.levelFromScreen)
        add += proj ? "punktu terenu proj. (lokalizacja i rzędna z ekranu)"
                    : "punktu terenu istn. (lokalizacja i rzędna z ekranu)";
      else if (f.routeGridLevelText)
        add += "dodatkowego punktu terenu (rzędna z tabeli)";
      else
        add += "dodatkowego punktu terenu (bez rzędnej)";
      return choose(c, add,
                    proj ? "Zmiana lokalizacji dodatkowego punktu terenu proj."
                         : "Zmiana lokalizacji dodatkowego punktu terenu istn.",
                    "---", proj ? "Zmiana rzędnej terenu proj." : "Zmiana rzędnej terenu istn.");
    }
    case Target::Utility: {
      const std::string add = c.levelFromScreen         ? "Wstawienie nowego uzbrojenia (lokalizacja i rzędna)."
                              : f.objectGridLevelText ? "Wstawienie nowego uzbrojenia (rzędna z tabeli)."
                                                      : "Wstawienie nowego uzbrojenia (rzędna domyślna).";
      return choose(c, add, "Zmiana lokalizacji uzbrojenia (bez zmiany rzędnej).", "---",
                    "Zmiana rzędnej uzbrojenia (bez zmiany lokalizacji)");
    }
    case Target::Fitting:
      return choose(c, "Wstawienie nowej armatury.", "Zmiana lokalizacji armatury.", "---",
                    "Zmiana rzędnej armatury.");
    case Target::Element:
      // A pipe gets the general request in place of a level text, although Level is enabled for
      // elements in the profile.
      if (f.elementIsPipe)
        return choose(c, "Wstawienie nowego elementu (lokalizacja).", "Zmiana lokalizacji elementu.",
                      "Dostosowanie położenia opisu.", text::ChooseOperation);
      return choose(c, "Wstawienie nowego elementu (lokalizacja i rzędna).", "Zmiana lokalizacji elementu.",
                    "Dostosowanie położenia opisu.", "Zmiana rzędnej elementu.");
  }
  return text::ChooseOperation;
}

}  // namespace

std::string Prompt(const EditorChoice& c, const PromptFacts& f) { return c.plan ? planPrompt(c, f) : profilePrompt(c, f); }

// Reads the raw operation, without the enabled check that Is makes, so a label is given even for a
// button the view does not offer.
std::string ValueLabel(const EditorChoice& c, int levelKind, bool utilityIsSewer, bool hasLeaderScale) {
  const int t = targetIndex(c);
  if (isAdd(c)) return t == 0 ? "Odl = " : "Odl =";
  switch (c.operation) {
    case Operation::Location: return t == 0 ? "Odl. =" : "Odl =";
    case Operation::Level:
      if (t == 0) return levelKind == 1 ? "Rz.g. =" : levelKind == 2 ? "Rz.p. =" : "Rz.d. =";
      if (t == 1) return c.terrainLine == 1 ? "Rtp =" : "Rti =";
      return utilityIsSewer ? "Rz.d. =" : "Rz.o. =";
    case Operation::Adjust:
      if (t == 0) return c.plan ? "R =" : "Sp. =";
      if (t == 1) return c.plan ? "R =" : "";
      return hasLeaderScale ? "R =" : "";
    case Operation::Data: {
      static const char* route[] = {"Ozn :", "Tab :", "Dn :", "Dk :", "Opis1 :", "Opis2 :"};
      static const char* objects[] = {"Stat :", "Ozn :", "Dn :", "Tab :", "Opis1 :", "Opis2 :"};
      // The clamp keeps the index inside the six captions of either table, whatever number the
      // choice holds.
      const int i = std::clamp(c.dataField, 0, 5);
      if (t == 0) return route[i];
      if (t == 1) return "Tab :";
      if (i == 3 && c.target == Target::Element) return "Rz.d. :";
      return objects[i];
    }
  }
  return "";
}

// From 5 pixels per unit up, the texts may mention panning; below that, nothing is shown unless
// the timer runs. Focus in the value edit takes precedence, since Enter then confirms, and holding
// the button is offered otherwise.
std::string ReleaseHint(double pixelsPerUnit, bool timerRunning, bool valueEditFocused) {
  if (pixelsPerUnit >= 5) {
    if (!timerRunning) return text::PanHint;
    return valueEditFocused ? text::ConfirmEnterPan : text::ConfirmHold;
  }
  if (!timerRunning) return "";
  return valueEditFocused ? text::ConfirmEnter : text::ConfirmHold;
}

double NormalizeDeflection(double degrees) {
  // The remainder keeps the sign of the input and lies strictly between -360 and 360, so one
  // correction is enough: 270 becomes -90, -190 becomes 170, and -180 becomes 180 because the
  // lower bound is excluded.
  double a = std::fmod(degrees, 360.0);
  if (a <= -180.0) a += 360.0;
  if (a > 180.0) a -= 360.0;
  return a;
}

double AzimuthOf(double ax, double ay, double bx, double by) {
  // The angle comes out in (-180, 180], so negative ones are shifted: from (0, 0) to (0, -1) gives
  // -90 and then 270. Coinciding points give 0.
  double a = std::atan2(by - ay, bx - ax) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360.0;
  return a;
}

// Step 0 is passed on as the automatic step, unlike for angles, where 0 switches rounding off.
// Outside Add the value is returned unchanged.
double RoundPointedDistance(const EditorChoice& c, double factor, double value) {
  if (c.mode != Mode::Add || !c.rounding) return value;
  return static_cast<double>(output::RoundToStep(true, c.distanceStep, factor, value).value);
}

double RoundPointedAngle(const EditorChoice& c, double factor, double value) {
  if (c.mode != Mode::Add || !c.rounding || c.angleStep == 0) return value;
  return static_cast<double>(output::RoundAngleToStep(true, c.angleStep, factor, value).value);
}

// The table follows DistanceStepItems, so choice 4 gives 0.25 m. Choice 0 returns before the table
// is read: a factor of 0.5 gives 0.5, while 0.3 or 1 gives 1. Choices outside 0 to 6 also give 1.
double SnapDistanceStep(int distanceStep, double drawingFactorX) {
  static constexpr std::array<double, 7> steps{0, 0.05, 0.1, 0.2, 0.25, 0.5, 1};
  if (distanceStep == 0) return drawingFactorX >= 0.5 && drawingFactorX < 1 ? 0.5 : 1;
  return distanceStep > 0 && distanceStep <= 6 ? steps[static_cast<std::size_t>(distanceStep)] : 1;
}

double SnapAngleStep(int angleStep) {
  // Index 0 means that angles are not rounded; the figure still needs a spacing and takes 5
  // degrees. The rest follows AngleStepItems.
  static constexpr std::array<double, 7> steps{5, 0.5, 1, 2, 2.5, 5, 10};
  return angleStep >= 0 && angleStep <= 6 ? steps[static_cast<std::size_t>(angleStep)] : 5;
}

const char* RoundingField(bool plan) { return plan ? "F1" : "F2"; }
const char* DistanceStepField(bool plan) { return plan ? "F3" : "F4"; }

// A new or moved item must be matched in SnapDistanceStep, which reads its step by the same
// position.
std::array<std::string, 7> DistanceStepItems() {
  return {"Auto", "co 5 cm", "co 10 cm", "co 20 cm", "co 25 cm", "co 50 cm", "co 1 m"};
}

std::array<std::string, 7> AngleStepItems() {
  return {"wył.", "co 0.5 °", "co 1 °", "co 2 °", "co 2.5 °", "co 5 °", "co 10 °"};
}

}  // namespace views::editor
