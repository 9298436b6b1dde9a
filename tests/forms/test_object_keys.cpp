/*
 * Checks how a key press in the objects form's grids is turned into a decision, without any grid
 * or table. DecideObjectKey takes the key and the state of the grid (sheet, column, editing and
 * position) and returns what to do: an action with its word or copy direction, a change of sheet,
 * and whether the key is used up. The same key can mean different things by column, so the tests
 * pair keys with states.
 */
#include <gtest/gtest.h>

#include "forms/object_keys.h"

namespace forms {
namespace {

using A = ObjectKeyAction;

// The third value of KeyPress is Ctrl and the last is Shift; the row "Ctrl+Shift+letter" below
// sets both to show that Shift turns the letter shortcuts off.
KeyPress Ctrl(GridKey k, char letter = 0) { return {k, letter, true, false, false}; }
KeyPress Plain(GridKey k) { return {k, 0, false, false, false}; }

TEST(ObjectKeys, DispatchOfTheEditableGrids) {
  struct Case {
    const char* what;
    KeyPress key;
    ObjectKeyState state;
    A action;
    const char* word;
    bool consumed;
  };
  const ObjectKeyState stat{ObjectSheet::Object, objfield::Stat, false, true, true};
  const ObjectKeyState rc2{ObjectSheet::Object, objfield::RC2, false, true, true};
  const ObjectKeyState odl{ObjectSheet::Object, objfield::Odl, false, true, true};
  const ObjectKeyState typ{ObjectSheet::Object, objfield::Typ, false, true, true};
  // Only the last flag differs from the other states, apart from sheet and column; it is what
  // makes the Down key special here.
  const ObjectKeyState lastOnOpis{ObjectSheet::Description, objfield::Ozn1, false, true, false};
  // Letters are tied to their column: 'Y' gives a status in Stat, 'S' a level word in RC2, and 'D'
  // in Stat gives nothing. An unused key reports consumed false so that the grid can still handle
  // it. On the last record of the description sheet Down is used up without an action, with or
  // without Ctrl.
  const Case cases[] = {
      {"Ctrl+Enter", Ctrl(GridKey::Enter), rc2, A::ToggleAutoValue, "", true},
      {"Ctrl+Enter before RC1", Ctrl(GridKey::Enter), odl, A::None, "", false},
      {"status letter", Ctrl(GridKey::Letter, 'Y'), stat, A::SetStatus, "Wylot", true},
      {"no status letter", Ctrl(GridKey::Letter, 'Z'), stat, A::None, "", false},
      {"level letter", Ctrl(GridKey::Letter, 'S'), rc2, A::SetLevelReference, "Strop", true},
      {"level letter in Stat", Ctrl(GridKey::Letter, 'D'), stat, A::None, "", false},
      {"Ctrl+Shift+letter", {GridKey::Letter, 'S', true, false, true}, rc2, A::None, "", false},
      {"catalogue", Ctrl(GridKey::Letter, 'K'), typ, A::CatalogueShortcut, "", true},
      {"copy", Ctrl(GridKey::PageUp), rc2, A::CopyValue, "", true},
      {"copy before RC1", Ctrl(GridKey::Down), odl, A::None, "", false},
      {"auto-advance", {GridKey::Enter, 0, false, true, false}, odl, A::ToggleAutoAdvance, "", true},
      {"Down on OPIS's last record", Plain(GridKey::Down), lastOnOpis, A::None, "", true},
      {"Ctrl+Down on OPIS's last record", Ctrl(GridKey::Down), lastOnOpis, A::None, "", true},
      {"Down elsewhere", Plain(GridKey::Down), rc2, A::None, "", false},
  };
  for (const Case& c : cases) {
    const ObjectKeyDecision d = DecideObjectKey(c.key, c.state);
    EXPECT_EQ(d.action, c.action) << c.what;
    EXPECT_EQ(d.word, c.word) << c.what;
    EXPECT_EQ(d.consumed, c.consumed) << c.what;
    // The flag is set for each Down key, even when no action follows or the key is swallowed.
    EXPECT_EQ(d.lastKeyWasDown, c.key.key == GridKey::Down) << c.what;
  }
  EXPECT_EQ(DecideObjectKey(Ctrl(GridKey::PageDown), rc2).copy, ObjectCopyDirection::RunDown);
  EXPECT_EQ(DecideObjectKey(Ctrl(GridKey::Up), rc2).copy, ObjectCopyDirection::Up);
}

TEST(ObjectKeys, CtrlArrowsChangeTheSheetOnlyWhenNotEditing) {
  ObjectKeyState dn{ObjectSheet::Object, objfield::Dn, false, true, true};
  ObjectKeyDecision d = DecideObjectKey(Ctrl(GridKey::Right), dn);
  EXPECT_EQ(d.selectSheet, ObjectSheet::Description);
  EXPECT_TRUE(d.rearrange);
  EXPECT_TRUE(d.refreshStrip);
  // The change of sheet works in both directions, but only from particular columns: Dn leads right
  // to the descriptions, and Dw leads left, back to the objects.
  ObjectKeyState dw{ObjectSheet::Description, objfield::Dw, false, true, true};
  EXPECT_EQ(DecideObjectKey(Ctrl(GridKey::Left), dw).selectSheet, ObjectSheet::Object);
  // Elsewhere Ctrl+Right only rearranges.
  ObjectKeyState rc1{ObjectSheet::Object, objfield::RC1, false, true, true};
  d = DecideObjectKey(Ctrl(GridKey::Right), rc1);
  EXPECT_FALSE(d.selectSheet);
  EXPECT_TRUE(d.rearrange);
  // While a cell is being edited the same key changes no sheet, rearranges nothing and leaves the
  // strip alone, so the column that allowed the change above no longer matters.
  dn.editing = true;
  d = DecideObjectKey(Ctrl(GridKey::Right), dn);
  EXPECT_FALSE(d.selectSheet);
  EXPECT_FALSE(d.rearrange);
  EXPECT_FALSE(d.refreshStrip);
}

}  // namespace
}  // namespace forms
