#include "database/auto_advance.h"

#include <utility>
#include <vector>

namespace database {

namespace {

using Chain = std::vector<std::pair<int, int>>;

const Chain& chainOf(EntryTable table) {
  // The network sheet's parameters stand Mb, Odl, RTi, RN3, Rodz
  // ("Rysunek"), Typ ("Obliczenia"), RC1..RC4, RN4, Dw: the chain goes
  // along them to the right and stops at the last, never stepping back a
  // column (after "Obliczenia" to "Rysunek") or past a column to a field
  // the sheet does not show.
  static const Chain profile = {{8, 12},  {9, 39},  {11, 9},  {12, 17}, {17, 21}, {19, 20}, {21, 33},
                                {23, 24}, {24, 25}, {25, 26}, {26, 19}, {27, 28}, {28, 29}, {29, 30},
                                {30, 22}, {22, 35}, {33, 32}, {32, 27}, {34, 23}};
  static const Chain route = {{8, 11},  {11, 12}, {12, 52}, {52, 53}, {53, 41}, {27, 28},
                              {28, 34}, {31, 32}, {32, 33}, {33, 27}, {35, 37}};
  static const Chain segments = {{23, 24}, {24, 25}, {25, 26}, {26, 58}, {58, 59}, {59, 72},
                                 {72, 73}, {62, 63}, {63, 64}, {64, 65}, {69, 62}, {70, 23}};
  static const Chain objects = {{8, 11},  {11, 12}, {12, 31}, {31, 32}, {32, 33}, {33, 36}, {36, 27}, {27, 28},
                                {28, 34}, {29, 30}, {35, 37}, {37, 38}, {38, 43}, {43, 29}, {47, 64}, {64, 65},
                                {62, 63}, {63, 69}, {69, 72}, {72, 73}, {73, 47}, {67, 68}, {68, 71}, {71, 62}};
  static const Chain boreholes = {{8, 11}, {11, 12}, {12, 17}, {17, 27}, {27, 36}};
  static const Chain layers = {{8, 11}, {11, 12}, {12, 17}, {17, 27}, {27, 28}, {28, 32}};
  switch (table) {
    case EntryTable::Profile: return profile;
    case EntryTable::Trasa: return route;
    case EntryTable::Wykopy: return segments;
    case EntryTable::Obiekty: return objects;
    case EntryTable::Odwierty: return boreholes;
    case EntryTable::Warstwy: return layers;
  }
  return profile;
}

}  // namespace

std::optional<int> NextEntryField(EntryTable table, int code, RouteCoordinateSwitches switches) {
  for (const auto& [from, to] : chainOf(table))
    if (from == code) return to;
  if (table == EntryTable::Trasa && switches.planXY) {
    // OPZ -> Kt -> Az -> X -> Y, or Y -> X with geodetic coordinates.
    switch (code) {
      case 41: return 13;
      case 13: return 14;
      case 14: return 15;
      case 15: if (!switches.geodeticXY) return 16; break;
      case 16: if (switches.geodeticXY) return 15; break;
      default: break;
    }
  }
  return std::nullopt;
}

ConfigInt AutoAdvanceSwitch(EntryTable table) {
  switch (table) {
    case EntryTable::Profile: return cfg::AutoAdvanceNetwork;
    case EntryTable::Trasa: return cfg::AutoAdvanceRoute;
    case EntryTable::Wykopy: return cfg::AutoAdvanceSegments;
    case EntryTable::Obiekty: return cfg::AutoAdvanceObjects;
    case EntryTable::Odwierty:
    case EntryTable::Warstwy: return cfg::AutoAdvanceGeology;
  }
  return cfg::AutoAdvanceNetwork;
}

void AdvanceFocus(EntryTable table, int code, const ConfigSettings& config, const MainWindowState& state,
                  EntryFocus& forms) {
  if (state.DemoRunning) return;
  if (forms.EntryFlagSet(table)) return;
  if (config.integer(AutoAdvanceSwitch(table)) != 1) return;
  RouteCoordinateSwitches switches;
  if (table == EntryTable::Trasa) {
    switches.planXY = forms.PlanXYChecked();
    switches.geodeticXY = forms.GeodeticXYChecked();
  }
  if (const auto next = NextEntryField(table, code, switches)) forms.FocusField(table, *next);
}

}  // namespace database
