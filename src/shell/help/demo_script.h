#pragma once
// The training demonstration's script as data: the steps with their
// buttons and titles, the sample object rows each step types, the columns
// of a row and the object fields they fill, and the pacing that the speed
// slider sets. What a step does with them lives in demo_engine.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell::demo {

// The values of DemoStep with a meaning of their own.
inline constexpr std::int32_t kStopRequested = 100;
inline constexpr std::int32_t kNoSuchStep = 97;
inline constexpr std::int32_t kClosingMessage = 98;
inline constexpr std::int32_t kLastStep = 22;

namespace text {
inline constexpr const char* FileCaption = "Uwaga!";
inline constexpr const char* FileLine1 = "Baza danych zawiera dane projektowe użytkownika";
inline constexpr const char* FileLine2 = "Czy utworzyć nowy plik danych ?";
inline constexpr const char* Prepared = "Baza danych została przygotowana do przeprowadzenia ilustracji";
inline constexpr const char* FullRunCaption = "Uwaga !";
inline constexpr const char* FullRun1 = "Włączono procedurę pokazu szkoleniowego.";
inline constexpr const char* FullRun2 = "Kontynuować ?";
inline constexpr const char* NextCaption = "Przerwanie prezentacji!";
inline constexpr const char* NextDone = "Wprowadzono: ";
inline constexpr const char* NextStep = "Następny: ";
inline constexpr const char* HintPrefix = "Ilustracja:   ";
inline constexpr const char* EndCaption = "Wprowadzanie danych";
inline constexpr const char* EndLine = "Koniec procedury pokazowej";
inline constexpr const char* DemoFileName = "demo";
inline constexpr const char* DemoFile = "demo.db";
inline constexpr const char* ProjectId = "KS";
// The demonstration file could not be written: nothing is typed.
inline constexpr const char* NoFileCaption = "Uwaga!";
inline constexpr const char* NoFile1 = "Nie można utworzyć pliku ilustracji: ";
inline constexpr const char* NoFile2 = "Ilustracja wprowadzania danych nie zostanie uruchomiona.";
}  // namespace text

// A step that a button of the instruction form starts.
struct DemoStepInfo {
  std::int32_t step;
  const char* button;   // the button's component name
  const char* caption;  // the button's caption
  const char* title;    // the hint and the question name the step by it
};

// The steps with a script, in the order of their numbers.
const std::array<DemoStepInfo, 19>& DemoSteps();
// The step of that number, none for numbers without a script.
std::optional<DemoStepInfo> FindDemoStep(std::int32_t step);

// The sheet a step works on: what the stop check focuses.
enum class DemoSheet : std::uint8_t { None, Route, Segments, Objects, Geology, TableConfig, DrawingOptions };
DemoSheet SheetOfStep(std::int32_t step);

// One sample object row. Columns 4..16 are the typed texts; OMb is a
// number.
struct DemoObjectRow {
  double Mb = 0;
  std::string Pkt;  // empty: placed by chainage; otherwise by point and Odl
  double Odl = 0;
  std::string Stat, Typ, Rodz, Mat, RC1, RC2, Dn, Dw, Ozn1, Ozn2;
  double OMb = 0;
  std::string RC3, RC4;
};
using DemoObjectRows = std::array<DemoObjectRow, 7>;

// Fills the rows of that step (7 and 8 share one set; 9, 10, 16..19 have
// their own); other steps leave the rows as they are.
void LoadDemoObjectRows(std::int32_t step, DemoObjectRows& rows);

// The object field (N name) that column 4..16 fills.
const char* ObjectFieldOfColumn(int column);
// The text a column of the row types: column 14 written with no
// decimals, the others as stored.
std::string ColumnText(const DemoObjectRow& row, int column);
// A column whose text is empty or exactly "0" is not typed.
bool ColumnTyped(std::string_view text);

// The pause between keystrokes and after a typed value, in milliseconds,
// from the speed slider's position (0 slowest .. 10 fastest).
struct DemoDelays {
  int shortDelay = 0, longDelay = 0;
  bool operator==(const DemoDelays&) const = default;
};
inline constexpr int kSpeedMaximum = 10;
DemoDelays ComputeDemoDelays(int speed);

// The chainage key (whole centimetres) from which a row placed by a route
// point seeks its point: its own chainage, or for a negative distance the
// chainage of the row after it.
std::int64_t RowSeekKey(const DemoObjectRows& rows, int row);

}  // namespace shell::demo
