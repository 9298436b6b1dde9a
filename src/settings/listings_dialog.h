#pragma once
// The rules of the listings dialog ("Ustawienia drukowania") that need no
// window: the check boxes of the groups and their bits, the masks of a run,
// the preselection by the active data form, the explicit profile list and
// its pick list, and the narrowing of the profile cursor to the range.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/sheet_form_rules.h"
#include "settings/listing_layouts.h"
#include "settings/listing_run.h"

namespace database {
class TDP;
}

namespace settings {

// The check boxes of the four groups, from the top, with their bits.
struct ListingBox {
  const char* caption;
  std::uint32_t bit;
};
inline constexpr int kListingDialogGroups = 4;
const std::vector<ListingBox>& ListingBoxesOf(int group);
// "Sieć", "Trasa", "Odcinki", "Obiekty".
const char* ListingGroupTitle(int group);

// What the dialog asks of the data forms and of the descriptions list. The
// shell implements it over its windows; tests with a recorder.
class ListingFormsState {
 public:
  virtual ~ListingFormsState() = default;
  // The form of a group (0 network, 1 route, 2 segments, 3 objects).
  virtual bool FormVisible(int group) = 0;
  virtual bool FormActive(int group) = 0;
  // The active page of the network, route or segments form, from 1.
  virtual int FormPage(int group) = 0;
  // The objects form's "Filtrowanie obiektów" and its scope (0, 1, 2).
  virtual bool ObjectsFiltered() = 0;
  virtual int ObjectsScope() = 0;
  virtual bool DescriptionsListExists() = 0;
  virtual bool DescriptionsListActive() = 0;
};

// The bit of the form's active page (network pages 1..3, route 1..5,
// segments 1..3; the objects form by its filter), 0 when none.
std::uint32_t FormPageBit(ListingFormsState& forms, int group);

// The data form that is visible and active, with its dialog caption
// ("Drukowanie danych z grupy TRASA") and the bit of its page; group -1
// when none.
struct ListingPreselection {
  int group = -1;
  std::string caption;
  std::uint32_t bit = 0;
};
ListingPreselection PreselectByForm(ListingFormsState& forms);

// The masks of a run: for each group the bit of its form's page when that
// form is visible and is the content group, else the boxes' bits.
ListingMasks CollectListingMasks(ListingFormsState& forms, int contentGroup,
                                 const std::array<std::uint32_t, kListingDialogGroups>& boxes);

// The pick list: an item is the ordinal (N4) filled with blanks to 8
// characters, then the identifier (N9); its number is the text up to the
// first blank.
std::string ProfilePickItem(const std::string& ordinal, const std::string& id);
std::string ProfilePickNumber(const std::string& item);

enum class ProfileListPick { Stored, TooLong, Repeated };
struct ProfileListChange {
  ProfileListPick result = ProfileListPick::Stored;
  std::string list;  // the new list (stored only with Stored)
};
// The number appended: alone to an empty list, directly after a list that
// ends with "-", else after ",". Longer than 50 characters, or already a
// whole entry of the list: refused.
ProfileListChange AddToProfileList(const std::string& list, const std::string& number);
inline constexpr std::size_t kProfileListWidth = 50;

// The profile cursor's master link for the run: "N0" with the explicit list
// or the range of the current profile; else the current profile's collector
// and profile are written into the work project's record and the link is
// "N0" (project), "N0;N1" (network) or "N0;N1;N2" (branch, when the profile
// number is above 0). The link goes back to "N0" when the scope ends, also
// after an error.
class ListingRangeScope {
 public:
  ListingRangeScope(database::TDP& work, const ListingRunSettings& s);
  ~ListingRangeScope();
  ListingRangeScope(const ListingRangeScope&) = delete;
  ListingRangeScope& operator=(const ListingRangeScope&) = delete;

 private:
  database::TDP& work_;
};

// Help sheet 4 ("Opcje wydruku"): the callouts over the dialog's main panel.
forms::HelpPage PrintSettingsHelpPage();

}  // namespace settings
