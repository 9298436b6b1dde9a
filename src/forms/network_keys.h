#pragma once
// What a key does in the editable grids of the network structure form:
// Down keeps the Down flag and may not add a profile on the pages that do
// not add any, Alt+Enter flips the auto-advance, Ctrl+Left and Ctrl+Right
// go to the neighbouring page from its first or last column, and on the
// outlet and parameter pages Ctrl+Enter switches a value between automatic
// and entered while Ctrl with an arrow or a page key copies it to the
// neighbouring profiles.

#include <cstdint>

#include "forms/network_cells.h"

namespace forms {

enum class NetworkKey : std::uint8_t { Other, Down, Up, PageDown, PageUp, Enter, Left, Right };

struct NetworkKeyInput {
  NetworkKey key = NetworkKey::Other;
  bool ctrl = false;  // Ctrl alone
  bool alt = false;   // Alt alone
  NetworkPage page = NetworkPage::Structure;
  int field = -1;             // number of the focused field, -1 for none
  bool tableEditing = false;  // the profile table is in edit or insert state
  bool hasProfiles = false;
  bool kolektorEmpty = true;  // the current profile's Kolektor
};

enum class NetworkKeyAction : std::uint8_t {
  None,               // the grid handles the key
  ToggleAutoAdvance,  // swallowed
  GoToPage,           // swallowed, then the page's grid focused
  ToggleAutoValue,    // swallowed
  CopyValue,          // swallowed
};

enum class NetworkCopy : std::uint8_t { Next, Previous, RunDown, RunUp };

struct NetworkKeyDecision {
  // The Down flag after the key (set by Down, cleared by any other key).
  bool downFlag = false;
  // Down on a page that adds no profile: the key is swallowed, before any
  // action, when the project has no profile after the current one.
  bool swallowWithoutNextProfile = false;
  NetworkKeyAction action = NetworkKeyAction::None;
  NetworkPage page = NetworkPage::Structure;  // GoToPage
  NetworkCopy copy = NetworkCopy::Next;       // CopyValue
};

NetworkKeyDecision DecideNetworkKey(const NetworkKeyInput& in);

}  // namespace forms
