// The key decisions of the network structure form's grids and the rules of
// its input dialog.

#include <gtest/gtest.h>

#include "forms/network_help.h"
#include "forms/network_input.h"
#include "forms/network_keys.h"

namespace forms {
namespace {

namespace pf = profile_field;
using A = NetworkKeyAction;
using K = NetworkKey;
using P = NetworkPage;

// Builds a key press on a grid that has profiles and a filled collector, so neither condition
// blocks an action by itself. Tests that need the opposite change the returned value. tableEditing
// keeps its default, and the page changes below expect that to mean not editing.
NetworkKeyInput on(P page, int field, K key, bool ctrl = false, bool alt = false) {
  NetworkKeyInput in;
  in.page = page;
  in.field = field;
  in.key = key;
  in.ctrl = ctrl;
  in.alt = alt;
  in.hasProfiles = true;
  in.kolektorEmpty = false;
  return in;
}

TEST(NetworkKeys, Decisions) {
  struct Case {
    const char* name;
    NetworkKeyInput in;
    A action;
    // The defaults of page and copy let a row leave out what its action does not use. Rows that
    // copy still have to spell out Structure, because copy comes after page in the aggregate.
    P page = P::Structure;
    NetworkCopy copy = NetworkCopy::Next;
  };
  // The input is taken by value, so the helper alters its own copy and can wrap a call to on()
  // inside the table.
  auto editing = [](NetworkKeyInput in) {
    in.tableEditing = true;
    return in;
  };
  auto noCollector = [](NetworkKeyInput in) {
    in.kolektorEmpty = true;
    return in;
  };
  // Ctrl+Left and Ctrl+Right change the page only from an edge column: Opis1 ends STRUKTURA, Ozn1
  // and Opis2 bound WYLOTY, and Mb begins PARAMETRY. From pf::ID on STRUKTURA the same key does
  // nothing, and neither does it on the edge column during editing. Ctrl+Enter needs a filled
  // collector and a page other than STRUKTURA. Without Ctrl or Alt, Enter and Down decide no
  // action.
  const Case cases[] = {
      {"Alt+Enter", on(P::Parameters, pf::Mb, K::Enter, false, true), A::ToggleAutoAdvance},
      {"Ctrl+Right on the last column of STRUKTURA", on(P::Structure, pf::Opis1, K::Right, true), A::GoToPage,
       P::Outlets},
      {"Ctrl+Right on the last column of WYLOTY", on(P::Outlets, pf::Opis2, K::Right, true), A::GoToPage,
       P::Parameters},
      {"Ctrl+Left on the first column of WYLOTY", on(P::Outlets, pf::Ozn1, K::Left, true), A::GoToPage,
       P::Structure},
      {"Ctrl+Left on the first column of PARAMETRY", on(P::Parameters, pf::Mb, K::Left, true), A::GoToPage,
       P::Outlets},
      {"Ctrl+Right inside a page", on(P::Structure, pf::ID, K::Right, true), A::None},
      {"Ctrl+Right while editing", editing(on(P::Structure, pf::Opis1, K::Right, true)), A::None},
      {"Ctrl+Enter on PARAMETRY", on(P::Parameters, pf::RC1, K::Enter, true), A::ToggleAutoValue},
      {"Ctrl+Enter on WYLOTY", on(P::Outlets, pf::Ozn1, K::Enter, true), A::ToggleAutoValue},
      {"Ctrl+Enter on STRUKTURA", on(P::Structure, pf::Opis1, K::Enter, true), A::None},
      {"Ctrl+Enter without a collector", noCollector(on(P::Parameters, pf::RC1, K::Enter, true)), A::None},
      {"Ctrl+Down", on(P::Parameters, pf::RN3, K::Down, true), A::CopyValue, P::Structure, NetworkCopy::Next},
      {"Ctrl+Up", on(P::Parameters, pf::RN3, K::Up, true), A::CopyValue, P::Structure, NetworkCopy::Previous},
      {"Ctrl+PgDn", on(P::Outlets, pf::Opis2, K::PageDown, true), A::CopyValue, P::Structure,
       NetworkCopy::RunDown},
      {"Ctrl+PgUp", on(P::Outlets, pf::Opis2, K::PageUp, true), A::CopyValue, P::Structure, NetworkCopy::RunUp},
      {"the outlet name is never copied", on(P::Outlets, pf::Pkt, K::Down, true), A::None},
      {"nor the identifier", on(P::Outlets, pf::ID, K::Down, true), A::None},
      {"Enter alone", on(P::Parameters, pf::RC1, K::Enter), A::None},
      {"Down alone", on(P::Parameters, pf::RC1, K::Down), A::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NetworkKeyDecision d = DecideNetworkKey(c.in);
    EXPECT_EQ(d.action, c.action);
    // The page is compared only for GoToPage; in other rows it is just the default, so the test
    // sets no rule for it there.
    if (c.action == A::GoToPage) {
      EXPECT_EQ(d.page, c.page);
    }
    if (c.action == A::CopyValue) {
      EXPECT_EQ(d.copy, c.copy);
    }
  }
}

TEST(NetworkKeys, DownAddsNoProfileOnTheLaterPages) {
  // STRUKTURA adds a profile with Down; the other pages swallow Down (also
  // Ctrl+Down, before its copy) when no profile follows.
  const NetworkKeyDecision structure = DecideNetworkKey(on(P::Structure, pf::ID, K::Down));
  EXPECT_TRUE(structure.downFlag);
  EXPECT_FALSE(structure.swallowWithoutNextProfile);
  for (P page : {P::Outlets, P::Parameters}) {
    // Ctrl is held here on purpose: the swallow flag has to be set even for the key that would
    // otherwise copy the value downwards.
    const NetworkKeyDecision d = DecideNetworkKey(on(page, pf::Opis2, K::Down, true));
    EXPECT_TRUE(d.downFlag);
    EXPECT_TRUE(d.swallowWithoutNextProfile);
  }
  NetworkKeyInput empty = on(P::Outlets, pf::Ozn1, K::Down);
  // With no profiles at all, Down is not swallowed, although the page is one that normally does
  // so.
  empty.hasProfiles = false;
  EXPECT_FALSE(DecideNetworkKey(empty).swallowWithoutNextProfile);
  EXPECT_FALSE(DecideNetworkKey(on(P::Outlets, pf::Ozn1, K::Up)).downFlag);
}

// Project and collector numbers are kept between 1 and the count, and the lower limit wins: with a
// count of 0 the project number is still 1. A swap of the two limits would return 0 there. Branch
// numbers start at 0 and take no upper limit, so only negative ones are changed.
TEST(NetworkInput, NumberLimitsAndTheMissingProfileLine) {
  EXPECT_EQ(LimitProjectNumber(0, 3), 1);
  EXPECT_EQ(LimitProjectNumber(5, 3), 3);
  EXPECT_EQ(LimitProjectNumber(2, 3), 2);
  EXPECT_EQ(LimitProjectNumber(2, 0), 1);
  EXPECT_EQ(LimitCollectorNumber(-4, 6), 1);
  EXPECT_EQ(LimitCollectorNumber(7, 6), 6);
  EXPECT_EQ(LimitBranchNumber(-1), 0);
  EXPECT_EQ(LimitBranchNumber(4), 4);
  // The four numbers are the project followed by the three parts of the profile's label, so 1, 2,
  // 1, 0 reads as project 1 and profile 2.1.0.
  InputDialogResult r{"", 1, 2, 1, 0};
  EXPECT_EQ(MissingProfileLine(r), "Projekt nr: 1  Brak profilu: 2.1.0");
  EXPECT_FALSE(InputCancelled(r));
  // Cancelling is told by this marker in the text alone. The numbers stay as they were, and the
  // empty text above did not count as a cancel.
  r.text = "Ç";
  EXPECT_TRUE(InputCancelled(r));
}

TEST(NetworkHelp, RowTargetsFollowTheRows) {
  // The bottom edge grows by 21 for each row, here 63 for three rows, and the fourth argument does
  // not enter the sum. The check is an ASSERT because the positions below are worked out from 138:
  // the label at 118 lies 20 above that edge and the one at 188 lies 50 below it.
  const int a = HelpRowsBottom(3, 24, 30, 400);  // 21*3 + 24 + 30 + 21
  ASSERT_EQ(a, 138);
  const HelpPage structure = NetworkHelpPage(P::Structure, a);
  EXPECT_EQ(structure.title, "Struktura sieci");
  EXPECT_EQ(structure.callouts[2].text, "Numer sieci lub miejsce włączenia");
  EXPECT_EQ(structure.callouts[2].labelY, 118);
  EXPECT_EQ(structure.callouts[4].targetY, 40);
  // A callout slot that a page does not use stays in place with an empty text, so the index can
  // still be read. The Parameters page fills this same slot.
  EXPECT_EQ(structure.callouts[6].text, "");
  const HelpPage outlets = NetworkHelpPage(P::Outlets, a);
  EXPECT_EQ(outlets.callouts[1].x, -650);
  EXPECT_EQ(outlets.callouts[2].text, "");
  const HelpPage parameters = NetworkHelpPage(P::Parameters, a);
  EXPECT_EQ(parameters.title, "Parametry profilu");
  EXPECT_EQ(parameters.callouts[6].text, "Wartości graniczne zagłębienia profilu");
  EXPECT_EQ(parameters.callouts[6].labelY, 188);
}

}  // namespace
}  // namespace forms
