#pragma once
// The geology form's keys and record clipboard without widgets: what a key in
// the borehole or the layer grid does, the level toggle and the value copies
// it starts, the one-record clipboard shared by both pages, and where
// Ctrl+Tab and Shift+Ctrl+Tab go from the form.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "forms/geology_cells.h"

namespace database {
struct MainWindowState;
}
namespace db {
class Dataset;
}

namespace forms {

// A key as the grid key handler reads it.
enum class GeologyKey { Down, Up, PageDown, PageUp, Enter, Other };
struct GeologyKeyPress {
  GeologyKey key = GeologyKey::Other;
  bool ctrl = false, alt = false, shift = false;
  bool ctrlAlone() const { return ctrl && !alt && !shift; }
  bool altAlone() const { return alt && !ctrl && !shift; }
};

enum class GeologyKeyAction {
  None,               // left to the grid
  ToggleAutoLevel,    // Ctrl+Enter on a level column
  CopyNext,           // Ctrl+Down
  CopyPrevious,       // Ctrl+Up
  CopyRunDown,        // Ctrl+PgDn, after the confirmation
  CopyRunUp,          // Ctrl+PgUp, after the confirmation
  ToggleAutoAdvance,  // Alt+Enter anywhere in the grid
};
GeologyKeyAction GeologyGridKeyAction(GeologyGrid grid, int fieldNumber, const GeologyKeyPress& key);

// Ctrl+Enter: a level that holds a text is emptied, an empty one receives
// the record's terrain level with two decimals; posted. Returns whether the
// field holds a value afterwards.
bool ToggleAutoLevel(db::Dataset& table, int fieldNumber);

// The Ctrl copies of a level: a pending edit is posted, the focused text is
// written into the next / previous record or over the run of following /
// preceding records that held the first one's value. `confirm` asks the
// run's question (false: nothing is copied). Returns the records written.
int CopyGeologyValue(db::Dataset& table, int fieldNumber, GeologyKeyAction action,
                     const std::function<bool()>& confirm);

// The one record "Kopiuj wiersz" keeps for "Wklej wiersz".
struct GeologyRecordClipboard {
  double mb = 0;
  // ID, Stat, Typ, Rodz, Mat, Dn, RC1, RC2, Ozn1, Ozn2, Opis1, Opis2.
  std::array<std::string, 12> texts;
  const std::string& text(int fieldNumber) const;
};
// The fields of the clipboard's texts, in order.
const std::array<int, 12>& GeologyClipboardFields();

// Copies the current record of the table.
GeologyRecordClipboard CopyGeologyRecord(db::Dataset& table);
// "Wklej wiersz" is offered only when the clipboard holds more than a
// location.
bool GeologyPasteEnabled(const GeologyRecordClipboard& clipboard);
inline constexpr const char* kCopyRowCaption = "Kopiuj wiersz";
inline constexpr const char* kPasteRowCaption = "Wklej wiersz";
// "Aktualna zawartość schowka: Mb = 12.50 Stat Typ Rodz Mat".
std::string GeologyClipboardHint(const GeologyRecordClipboard& clipboard);
// The first step of "Wklej wiersz": a record inserted under the busy flag
// with the clipboard's texts. The form then focuses the chainage column and
// writes the chainage last (PasteGeologyChainage), which places the record.
void PasteGeologyTexts(db::Dataset& table, const GeologyRecordClipboard& clipboard, database::MainWindowState& state);
void PasteGeologyChainage(db::Dataset& table, const GeologyRecordClipboard& clipboard);

// The windows Ctrl+Tab visits from the geology form.
enum class GeologyNeighbour { Plan, Profile, Network, Route, Segments, Objects };
// Ctrl+Tab: the first visible of plan, profile, network, route, segments,
// objects; Shift+Ctrl+Tab the same in reverse. nullopt: none is visible
// (the form then closes, and Shift+Ctrl+Tab opens the objects form).
std::optional<GeologyNeighbour> GeologyTabTarget(bool backwards,
                                                 const std::function<bool(GeologyNeighbour)>& visible);

}  // namespace forms
