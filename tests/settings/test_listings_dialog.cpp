// The rules of the listings dialog without its window: the pick list of
// profiles, the masks of a run and the preselection by the active data
// form, and the narrowing of the profile cursor to the range.

#include <gtest/gtest.h>

#include "listing_topic.h"
#include "settings/listings_dialog.h"

namespace settings::testing {
namespace {

// The data forms as the dialog sees them.
struct FormsState : ListingFormsState {
  int visible = -1, active = -1, page = 1;
  bool filtered = false;
  int scope = 0;
  bool descriptions = false;
  bool FormVisible(int g) override { return g == visible; }
  bool FormActive(int g) override { return g == active; }
  int FormPage(int) override { return page; }
  bool ObjectsFiltered() override { return filtered; }
  int ObjectsScope() override { return scope; }
  bool DescriptionsListExists() override { return descriptions; }
  bool DescriptionsListActive() override { return descriptions; }
};

TEST(ListingsDialog, PickingProfilesIntoTheList) {
  struct Case {
    const char* list;
    const char* number;
    ProfileListPick result;
    const char* stored;
  };
  const Case cases[] = {
      {"", "14", ProfileListPick::Stored, "14"},
      {"14-", "23", ProfileListPick::Stored, "14-23"},
      {"14-23", "25", ProfileListPick::Stored, "14-23,25"},
      {"7", "7", ProfileListPick::Repeated, nullptr},       // the list's only entry
      {"3,17,5", "17", ProfileListPick::Repeated, nullptr},
      {"3,17,5", "1", ProfileListPick::Stored, "3,17,5,1"},  // "1" is no whole entry
      {"14-23", "23", ProfileListPick::Stored, "14-23,23"},  // nor is "23" of a range
      // 48 characters and ",12" make 51.
      {"100,101,102,103,104,105,106,107,108,109,110,1111", "12", ProfileListPick::TooLong, nullptr},
      {"100,101,102,103,104,105,106,107,108,109,110,111", "12", ProfileListPick::Stored,
       "100,101,102,103,104,105,106,107,108,109,110,111,12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " + " + c.number);
    const ProfileListChange change = AddToProfileList(c.list, c.number);
    EXPECT_EQ(change.result, c.result);
    if (c.stored) {
      EXPECT_EQ(change.list, c.stored);
    }
  }
  EXPECT_EQ(ProfilePickItem("12", "K-12"), "12      K-12");
  EXPECT_EQ(ProfilePickNumber("12      K-12"), "12");
}

TEST(ListingsDialog, PreselectionAndMasksFollowTheActiveForm) {
  FormsState f;
  // No data form: the boxes' masks, no preselection.
  EXPECT_EQ(PreselectByForm(f).group, -1);
  EXPECT_EQ(CollectListingMasks(f, -1, {0x5, 0x3, 0x7, 0x9}).group,
            (std::array<std::uint32_t, kListingGroupCount>{0x5, 0x3, 0x7, 0x9}));
  // The route form on its page "WĘZŁY".
  f.visible = f.active = 1;
  f.page = 2;
  const ListingPreselection route = PreselectByForm(f);
  EXPECT_EQ(route.group, 1);
  EXPECT_EQ(route.caption, "Drukowanie danych z grupy TRASA");
  EXPECT_EQ(route.bit, 0x2u);
  EXPECT_EQ(CollectListingMasks(f, 1, {0x5, 0x1F, 0x7, 0x9}).group[1], 0x2u);
  // Visible, but the content group is another one: the boxes.
  EXPECT_EQ(CollectListingMasks(f, 2, {0x5, 0x1F, 0x7, 0x9}).group[1], 0x1Fu);
  // The objects form by its filter and scope.
  f.visible = f.active = 3;
  struct Case {
    bool filtered;
    int scope;
    std::uint32_t bit;
  };
  for (const Case& c : {Case{false, 2, 0x1}, Case{true, 0, 0x2}, Case{true, 1, 0x4}, Case{true, 2, 0x8},
                        Case{true, 3, 0x0}}) {
    f.filtered = c.filtered;
    f.scope = c.scope;
    EXPECT_EQ(CollectListingMasks(f, 3, {0, 0, 0, 0xF}).group[3], c.bit);
  }
  EXPECT_EQ(PreselectByForm(f).caption, "Drukowanie danych z grupy OBIEKTY");
}

// The range "sieć" narrows the profile cursor to the current collector by
// writing its numbers into the work project's record; the link returns to
// the whole project afterwards.
TEST(ListingsDialog, RangeNarrowsTheProfileCursor) {
  ListingTopic t;
  t.topic.addProfile({1, 2, 0, 0}, {{"N4", integer(3)}});
  t.dp->ProfilePom.refresh();
  ASSERT_TRUE(t.projekty.findKey({integer(1)}));
  ASSERT_TRUE(t.profile.findKey({integer(1), integer(2), integer(0), integer(0)}));
  struct Case {
    ListingRange range;
    bool list;
    int rows;
  };
  for (const Case& c : {Case{ListingRange::Project, false, 3}, Case{ListingRange::Network, false, 1},
                        Case{ListingRange::Branch, false, 1}, Case{ListingRange::CurrentProfile, false, 3},
                        Case{ListingRange::Network, true, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.range));
    ListingRunSettings s;
    s.range = c.range;
    s.explicitList = c.list;
    {
      ListingRangeScope scope(*t.dp, s);
      EXPECT_EQ(t.dp->ProfilePom.recordCount(), c.rows);
    }
    EXPECT_EQ(t.dp->ProfilePom.masterFields(), "N0");
    EXPECT_EQ(t.dp->ProfilePom.recordCount(), 3);
  }
}

TEST(ListingsDialog, HelpSheetFourCallouts) {
  const forms::HelpPage page = PrintSettingsHelpPage();
  EXPECT_EQ(page.title, "Opcje wydruku");
  EXPECT_EQ(page.callouts[1].text, "Lista profili do wyboru (aktywna po zaznaczeniu opcji \"Dokładnie\")");
  EXPECT_EQ(page.callouts[6].x, 430);
  EXPECT_EQ(page.callouts[6].targetY, 400);
  EXPECT_EQ(page.callouts[6].labelY, 420);
}

}  // namespace
}  // namespace settings::testing
