#pragma once
// The graphical editor of the preview windows, without widgets: what the
// user chose (target, mode, operation, data field, options), which controls
// that enables and shows, the captions, grid headers, prompts and value
// labels that follow from it, and the editor's pointed positions shared by
// both windows. The panels in views/ui only mirror this state.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace views::editor {

// `RGTabela`: what is edited.
enum class Target : int { Route = 0, Terrain = 1, Utility = 2, Fitting = 3, Element = 4 };
// `SBEdycja` / `SBDodaj`.
enum class Mode : int { Edit = 0, Add = 1 };
// The operation buttons of `PanelButton` (Edycja only).
enum class Operation : int { Location = 0, Level = 1, Adjust = 2, Data = 3 };

inline bool IsObjectTarget(Target t) { return static_cast<int>(t) >= 2; }

// What the user set on the editor panel of one window.
struct EditorChoice {
  bool plan = false;
  bool on = false;                 // `SBEdytor` down
  Target target = Target::Route;
  Mode mode = Mode::Edit;
  Operation operation = Operation::Data;
  int dataField = 0;               // `RGInne`
  bool levelFromScreen = false;    // `CBRzedna` "Rzędna z ekranu"
  int terrainLine = 0;             // `RGRzedne`: 0 "istn.", 1 "proj."
  bool withoutSearch = false;      // `CBOK1` "bez wyszukiwania" checked
  bool moveFollowing = false;      // `CBPrzesun` "Przesuń pozostałe"
  bool rounding = false;           // `CBZaokr`
  int distanceStep = 0;            // `CBox1`
  int angleStep = 0;               // `CBox2` (plan)
};

// Which operation buttons the view offers for the target.
bool LevelEnabled(const EditorChoice& c);     // `SBRzedna`
bool LocationEnabled(const EditorChoice& c);  // `SBLokalizacja`
bool AdjustEnabled(const EditorChoice& c);    // `SBDostosuj`
// `CBOK1` enabled: Dodaj, Edycja with Rzędna, and Edycja with Dostosowanie
// in the plan. While disabled it shows its grey state.
bool SearchChoiceEnabled(const EditorChoice& c);
// Search mode: `CBOK1` enabled and unchecked.
bool SearchMode(const EditorChoice& c);
// The operation in force: Dodaj, or the pressed Edycja button when enabled.
bool Is(const EditorChoice& c, Operation op);

// Enabled and visible states of the editor's controls.
struct PanelLayout {
  bool levelEnabled = false, locationEnabled = false, adjustEnabled = false;
  bool terrainLineEnabled = false;    // `RGRzedne`
  bool searchChoiceEnabled = false;   // `CBOK1`
  bool searchChoiceVisible = false;   // the profile view hides `CBOK1`
  bool levelFromScreenVisible = false;  // `CBRzedna`
  bool terrainLineVisible = false;      // `RGRzedne`
  bool buttonsVisible = false;          // `PanelButton`
  bool valuePanelVisible = false;       // `PanelEdit`
  bool addPanelVisible = false;         // `PanelDodaj1`
  bool routeGridVisible = false;        // `GBTrasa` with `SGrid1`
  bool objectGridVisible = false;       // `GBUzbrojenie` with `SGrid2`
  bool dataFieldsVisible = false;       // `RGInne`
  bool azimuthVisible = false;          // `LabelAzymut`
  bool roundingVisible = false;         // `GBZaokr`
  bool moveFollowingVisible = false;    // `PanelPrzesun`
  bool catalogueVisible = false;        // `PanelB1` with `SBBiblioteka1`
  bool usunEnabled = false;             // `Usun1`, `Usun2`
  std::string adjustCaption;            // `SBDostosuj`
};
PanelLayout LayoutOf(const EditorChoice& c);

// Items of `RGTabela` by view kind.
std::array<std::string, 5> TargetItems(bool plan);
// Items of `RGInne` for the target (one item for the terrain).
std::vector<std::string> DataFieldItems(Target t);
// Headers of `SGrid1` columns 0..2 and of the nine columns.
std::array<std::string, 9> RouteGridHeaders(const EditorChoice& c);
// Headers of `SGrid2`.
std::array<std::string, 10> ObjectGridHeaders();

// How a cell of the data row of an entry grid is painted: the pointed
// cells (and the elevation cells while "Rzędna z ekranu" is checked) are
// the editor's, drawn silver in bold navy; the cells a terrain point does
// not use are plain silver; the others are typed by the user and drawn
// hatched while empty.
enum class CellStyle { Pointed, Unused, Typed };
// `objectGrid`: `SGrid2` (else `SGrid1`).
CellStyle EntryCellStyle(const EditorChoice& c, bool objectGrid, int column);
// What an empty typed cell of `SGrid1` shows: the value that applies when
// it stays empty (the project's `Typ` in "Typ", and when the project has a
// type its `Dw` in "Szer.").
std::string RouteCellDefault(int column, const std::string& projectType, const std::string& projectWidth);

// Facts of the pointed situation that the prompt reads.
struct PromptFacts {
  bool addAtEnd = false;            // plan route Dodaj
  bool beyondRouteEnd = false;      // profile: pointed X right of the route's end
  bool routeGridLevelText = false;  // `SGrid1` cell 4 or 5 holds a text
  bool objectGridLevelText = false; // `SGrid2` cell 7 or 8 holds a text
  bool foundHasEnteredTerrain = false;  // ORTi / ORTp of the found route point, by `RGRzedne`
  int levelKind = 0;
  bool elementIsPipe = false;       // the current element's computed type is "RURA"
  // Plan, targets 1..4: the pointed position lies within half the found
  // segment's `_ODn` plus 0.2 m of its axis.
  bool insideSegment = false;
};
// The caption of `LabelInfo`.
std::string Prompt(const EditorChoice& c, const PromptFacts& f);

// `Lbl1` of the value panel.
std::string ValueLabel(const EditorChoice& c, int levelKind, bool utilityIsSewer, bool hasLeaderScale);

// The status hint of no-search mode and the confirmations.
namespace text {
inline constexpr const char* NoSearchHint = "W trybie bez wyszukiwania obiekt można wskazać podwójnym kliknięciem.";
inline constexpr const char* AutoConfirm = "Potwierdzenie automatyczne po upływie 1 s.";
inline constexpr const char* AutoConfirmBeforeRelease =
    "Potwierdzenie automatyczne po upływie 1 s. (przed podniesieniem lewego przycisku myszki)";
inline constexpr const char* ConfirmEnter = "Potwierdzenie klawiszem <Enter>.";
inline constexpr const char* PanHint =
    "Widok można przesunąć bez wyłączania \"Edytora\" poprzez kombinację:  <Shift + Mouse Left>.";
inline constexpr const char* ConfirmEnterPan =
    "Potwierdzenie klawiszem <Enter>.  Widok można przesunąć poprzez kombinację:  <Shift + Mouse Left>.";
inline constexpr const char* ConfirmHold = "Potwierdzenie poprzez przytrzymanie lewego klawisza myszki przez 1s.";
inline constexpr const char* ChooseField = "Wybierz pole edycji, wskaż obiekt i naciśnij prawy klawisz myszki.";
inline constexpr const char* ChooseOperation = "Wybierz typ operacji edytora.";
inline constexpr const char* NoObjectInRoute = "Brak obiektu w obszarze trasy profilu nr: ";
inline constexpr const char* OutsideRoute = "Wskazany punkt nie leży w obszarze trasy profilu nr: ";
inline constexpr const char* PlanTerrainLevelRequired =
    "Przy wskazywaniu punktu z wyszukiwaniem wymagane jest określenie rzędnej terenu.";
inline constexpr const char* PlanTypeRequired =
    "Przy wskazywaniu punktu z wyszukiwaniem wymagane jest określenie typu obiektu.";
inline constexpr const char* ProfileTerrainLevelRequired =
    "Wymagane jest określenie rzędnej terenu lub włączenie opcji:  \" Rzędna z ekranu \".";
inline constexpr const char* TypeRequired = "Wymagane jest określenie typu obiektu.";
inline constexpr const char* TerrainLevelRequired = "Wymagane jest określenie rzędnej terenu.";
}  // namespace text

// The hint on releasing the button (empty: none), by the zoom in pixels per
// drawing unit, whether the one-second timer runs and whether `Edit_1` has
// the focus.
std::string ReleaseHint(double pixelsPerUnit, bool timerRunning, bool valueEditFocused);

// --- positions -------------------------------------------------------------------

// An editor position: drawing X/Y in view units, world X/Y (plan: survey X
// and Y; profile: chainage and elevation).
struct EditorPos {
  long double drawX = 0, drawY = 0;
  double x = 0, y = 0;
};

// `EditorPointState`, one set for both windows.
struct EditorPointState {
  EditorPos pointed, reference, handle, terrain, object;
  // Where the found element's label is measured from (its offsets move it
  // to `object` while a description is adjusted).
  EditorPos objectAnchor;
  std::int32_t routeNr = -1, terrainNr = -1, objectNr = -1;
  // 1 upper (RC1), 2 start of the segment (ORC2), 3 slope (ORC3), 0 lower (RC2).
  int levelKind = 0;
  bool addAtEnd = false;
  double referenceAzimuth = 0;  // `Az` of the reference route point
  // What the pointing found and measured.
  double distance = 0;           // d: from the segment start (or the reference)
  double deflection = 0;         // plan: a, degrees in (-180, 180]
  double perpendicular = 1e9;    // plan: q, distance from the found segment's axis
  double segmentHalfWidth = 0;   // half the found segment's `_ODn`
  double segmentLength = 0;      // `Odl` of the found segment
  double segmentStartChainage = 0;  // `Mb` of the node the segment starts at
  bool segmentFound = false;
  bool routeEnd = false;         // the search reached the end of the route
  std::int64_t segmentKey = 0;   // the entry grids' Tag
  std::string segmentNodeName;   // name of the node the segment starts at
  bool pointed_ = false;         // a pointing was done and is ready to apply
  void Forget() { *this = EditorPointState{}; }
};

// Brings an angle into (-180, 180].
double NormalizeDeflection(double degrees);
// The direction from a to b in degrees as the route's azimuths count it
// (0 along +X, growing towards +Y), 0..360.
double AzimuthOf(double ax, double ay, double bx, double by);

// Pointed distances and angles rounded as the editor does (Dodaj mode with
// `CBZaokr` on); `factor` the view's horizontal drawing factor.
double RoundPointedDistance(const EditorChoice& c, double factor, double value);
double RoundPointedAngle(const EditorChoice& c, double factor, double value);

// The snap figure of the plan's Dodaj with rounding on is drawn with the
// distance step (metres; "Auto" 0.5 for a drawing factor from 0.5 below 1,
// else 1) and the angle step (degrees; 5 while angles are not rounded).
double SnapDistanceStep(int distanceStep, double drawingFactorX);
double SnapAngleStep(int angleStep);

// Configuration fields of the editor settings: F1 (plan) or F2 (profile)
// `CBZaokr`, F3/F4 `CBox1`, F5 `CBox2`, F6 `CBOK1` of the plan.
const char* RoundingField(bool plan);
const char* DistanceStepField(bool plan);
inline constexpr const char* kAngleStepField = "F5";
inline constexpr const char* kNoSearchField = "F6";

// Items of `CBox1` and `CBox2`.
std::array<std::string, 7> DistanceStepItems();
std::array<std::string, 7> AngleStepItems();

}  // namespace views::editor
