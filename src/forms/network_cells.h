#pragma once
// How the network structure form paints its cells and what its Ctrl+Enter
// writes: the structure labels of the read-only side grids (what a profile
// is and where it joins), the automatic outlet descriptions of WYLOTY and the
// automatic profile parameters of PARAMETRY that the project or the
// computation supplies while the profile's own field is empty. Decided from
// the painted profile row and the project's settings alone, so the rules can
// be checked on plain records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/cell_look.h"
#include "forms/route_cells.h"

namespace forms {

// Numbers of the profile record's fields (N<number>) the form shows or reads.
namespace profile_field {
inline constexpr int Projekt = 0, Kolektor = 1, Profil = 2, Trasa = 3, Wersja = 4, Obiekt = 5, PZ = 6, ODC = 7;
inline constexpr int Mb = 8, ID = 9, Nr = 10, Pkt = 11, Odl = 12, RTi = 17, RTp = 18, RN3 = 21, RN4 = 22;
inline constexpr int RC1 = 27, RC2 = 28, RC3 = 29, RC4 = 30, Stat = 31, Typ = 32, Rodz = 33, Dw = 35;
inline constexpr int Ozn1 = 37, Ozn2 = 38, Opis1 = 39, Opis2 = 40;
inline constexpr int RW2 = 42, D2 = 44, Rodz2 = 48, OpisAuto = 49, Opis1Auto = 50, Opis2Auto = 51;
}  // namespace profile_field

// The profile row being painted is read by field name ("N12") like any
// record of the project tables.
using ProfileRecord = RouteRecord;
using DatasetProfileRecord = DatasetRouteRecord;
using ValueProfileRecord = ValueRouteRecord;

// The pages of the form and their help page numbers (5, 6, 7).
enum class NetworkPage : std::uint8_t { Structure, Outlets, Parameters };
int NetworkPageNumber(NetworkPage page);

// The network word of the structure labels: "kolektor" / "kol." for a sewer
// network (network kind 1), "magistrala" / "mag." for the others.
struct NetworkWord {
  const char* word;
  const char* shortForm;
};
NetworkWord NetworkWordOf(int networkKind);

// The texts of the structure labels. `label` is the profile's collector,
// branch and profile numbers joined by "." (CurrentProfileLabel);
// `structural` its collector, receiving profile and branch (the structural
// label): no dot for a profile joining a collector, one for a branch, two
// for a connection.
struct StructureLabels {
  std::int32_t kolektor = 0;
  std::int32_t profil = 0;
  std::string label;
  std::string structural;
  std::string ozn2;  // "Włączony do:" as typed
  std::string id, pkt;
};
// The text of a side-grid column: "N1" status, "N2" number, "N6" location,
// "N9"/"N11" the field, "N38" the receiving profile. Empty: the column keeps
// the grid's own drawing. nullopt: not a label column.
std::optional<std::string> StructureLabelText(int field, const StructureLabels& labels, NetworkWord word);

struct NetworkCellState {
  bool focused = false;      // selected and focused
  bool formActive = true;    // the form is the active window
  bool selectedRow = false;  // side grids: the row of the current profile
};

// A label cell: silver, bold navy on the current profile's row, gray
// elsewhere; "Włączony do:" from the left, the others centred. A column that
// is no label, or a label that is empty, keeps the grid's drawing.
CellLook PaintNetworkLabelCell(int field, const StructureLabels& labels, NetworkWord word,
                               const NetworkCellState& state);

// What the automatic values depend on besides the profile row.
struct NetworkCellSettings {
  bool showAutoValues = true;
  // The project record.
  std::int64_t projectWersja = 0;  // description variant bits
  double projectX = 0;             // horizontal scale
  double projectRN4 = 0;           // protection zone
  std::string projectRC1, projectRC2, projectRC3, projectRC4;
  double projectODC = 0;  // below 1: a gravity network
  // The lowest bit of option word 14: computation from the end.
  bool computeFromEnd = false;
  // The plan view's detail level.
  int planDetailLevel = 0;
};

// The automatic outlet description of the project's variant (_Opis, _Opis1
// or _Opis2 of the profile).
std::string AutomaticOutletDescription(const ProfileRecord& profile, std::int64_t projectWersja);

// WYLOTY's "Opis wylotu..." and "Opis włączenia...": an empty entered text
// is hatched with its automatic text; a typed one keeps the grid's drawing.
CellLook PaintOutletCell(const ProfileRecord& profile, int field, const NetworkCellState& state,
                         const NetworkCellSettings& settings);

// PARAMETRY: the text an empty parameter shows ("z trasy", "2.0", the
// project's values ...); nullopt for a field that is no parameter.
std::optional<std::string> AutomaticParameterText(const ProfileRecord& profile, int field,
                                                  const NetworkCellSettings& settings);
CellLook PaintProfileParamCell(const ProfileRecord& profile, int field, const NetworkCellState& state,
                               const NetworkCellSettings& settings);

// "Koniec" or "Początek": where the computation of a profile without its own
// choice starts.
std::string DefaultComputationStart(const NetworkCellSettings& settings);

// What Ctrl+Enter writes into an empty field (a filled one is emptied).
// nullopt: the field has no such value and the profile is only posted
// unchanged.
std::optional<std::string> ProfileAutoDefault(const ProfileRecord& profile, int field,
                                              const NetworkCellSettings& settings);

// The pick list of the PARAMETRY columns "Rysunek" and "Obliczenia"
// (pocz./kon.).
std::vector<std::string> StartEndPickList();

namespace network_text {
inline constexpr const char* FromRoute = "z trasy";
inline constexpr const char* DefaultSpacing = "2.0";
inline constexpr const char* Start = "Początek";
inline constexpr const char* End = "Koniec";
inline constexpr const char* Auto = "Auto";
inline constexpr const char* Automatic = "Automatyczny";
inline constexpr const char* GravityMinSlope = "1/D[mm]";
inline constexpr const char* GravityMaxSlope = "1/D[cm]";
inline constexpr const char* NoLimit = "brak";
inline constexpr const char* DrawingFile = "DWG";
}  // namespace network_text

}  // namespace forms
