/*
 * Serves the choices of the listings dialog: which tables to print, which profiles, and what the
 * open forms suggest. Check boxes and form pages are both reduced to bits, so that
 * CollectListingMasks can mix them in one set of masks. The profile list is edited as plain text,
 * one picked number at a time. ListingRangeScope narrows the work profile cursor for as long as it
 * lives, so it has to outlive the listing that reads that cursor.
 */
#include "settings/listings_dialog.h"

#include "database/work_cursors.h"
#include "platform/db/dataset.h"
#include "platform/text/codepage.h"

namespace settings {

// The order of the boxes matters: FormPageBit takes page n of a form for bit n - 1, so the n-th
// box of the first three groups must carry that bit. Page 3 of "Trasa" gives 0x4, which is
// "Wymiary".
const std::vector<ListingBox>& ListingBoxesOf(int group) {
  static const std::vector<ListingBox> boxes[kListingDialogGroups] = {
      {{"Struktura", 0x1}, {"Wyloty", 0x2}, {"Parametry", 0x4}},
      {{"Przebieg", 0x1}, {"Węzły", 0x2}, {"Wymiary", 0x4}, {"Włączenia", 0x8}, {"Uwagi", 0x10}},
      {{"Spadek", 0x1}, {"Materiał", 0x2}, {"Wykopy", 0x4}},
      {{"Całość", 0x1}, {"Uzbrojenie", 0x2}, {"Armatura", 0x4}, {"Elementy", 0x8}},
  };
  static const std::vector<ListingBox> none;
  return group >= 0 && group < kListingDialogGroups ? boxes[group] : none;
}

const char* ListingGroupTitle(int group) {
  static const char* titles[] = {"Sieć", "Trasa", "Odcinki", "Obiekty"};
  return group >= 0 && group < kListingDialogGroups ? titles[group] : "";
}

std::uint32_t FormPageBit(ListingFormsState& forms, int group) {
  if (group == kListingGroupObjects) {
    if (!forms.ObjectsFiltered()) return 0x1;
    const int scope = forms.ObjectsScope();
    // Without a filter the objects count as "Całość"; a filter scope shifts past that bit, so
    // scope 1 gives 0x4, "Armatura". An unknown scope selects nothing.
    return scope >= 0 && scope <= 2 ? 0x2u << scope : 0u;
  }
  const int page = forms.FormPage(group);
  const int pages = static_cast<int>(ListingBoxesOf(group).size());
  return page >= 1 && page <= pages ? 1u << (page - 1) : 0u;
}

ListingPreselection PreselectByForm(ListingFormsState& forms) {
  static const char* names[] = {"SIEC", "TRASA", "ODCINKI", "OBIEKTY"};
  ListingPreselection p;
  for (int g = 0; g < kListingDialogGroups; ++g) {
    // The first group whose form is both visible and active wins; without one, the preselection
    // keeps its defaults.
    if (!forms.FormVisible(g) || !forms.FormActive(g)) continue;
    p.group = g;
    p.caption = std::string("Drukowanie danych z grupy ") + names[g];
    p.bit = FormPageBit(forms, g);
    break;
  }
  return p;
}

ListingMasks CollectListingMasks(ListingFormsState& forms, int contentGroup,
                                 const std::array<std::uint32_t, kListingDialogGroups>& boxes) {
  ListingMasks m;
  for (int g = 0; g < kListingDialogGroups; ++g)
    m.group[static_cast<std::size_t>(g)] = forms.FormVisible(g) && contentGroup == g
                                               ? FormPageBit(forms, g)
                                               : boxes[static_cast<std::size_t>(g)];
  return m;
}

std::string ProfilePickItem(const std::string& ordinal, const std::string& id) {
  std::string item = ordinal;
  if (item.size() < 8) item.append(8 - item.size(), ' ');
  return item + id;
}

// Undoes ProfilePickItem by cutting at the first blank; an item without a blank is returned whole.
std::string ProfilePickNumber(const std::string& item) { return item.substr(0, item.find(' ')); }

ProfileListChange AddToProfileList(const std::string& list, const std::string& number) {
  ProfileListChange c;
  // A trailing dash is an open range that the number completes: "14-" and 23 give "14-23", whereas
  // "14" and 23 give "14,23".
  if (list.empty())
    c.list = number;
  else if (list.back() == '-')
    c.list = list + number;
  else
    c.list = list + "," + number;
  // The width is counted in Windows-1250 characters. c.list already holds the extended text here,
  // so only the result tells the caller that the number did not fit.
  if (text::win1250Length(c.list) > kProfileListWidth) {
    c.result = ProfileListPick::TooLong;
    return c;
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    // Whole entries are compared, so in "14-23,25" the number 25 is a repeat while 14, being only
    // the end of a range, is not.
    if (list.compare(start, end - start, number) == 0 && !number.empty()) {
      c.result = ProfileListPick::Repeated;
      return c;
    }
    start = end + 1;
  }
  return c;
}

ListingRangeScope::ListingRangeScope(database::TDP& work, const ListingRunSettings& s) : work_(work) {
  work_.LocateWorkProject(0);
  work_.LocateWorkProfile();
  db::Dataset& p = work_.ProfilePom;
  if (s.explicitList || s.range == ListingRange::CurrentProfile || s.range == ListingRange::Project ||
      p.isEmpty())
    return;
  // Both numbers are read from the profile record before the project record is edited, since that
  // record then supplies them as the master values of the link set below.
  const auto collector = p.field("N1").asInteger(), profile = p.field("N2").asInteger();
  db::Dataset& project = work_.ProjektyPom;
  project.edit();
  project.field("N1").setAsInteger(collector);
  project.field("N2").setAsInteger(profile);
  project.post();
  // Network links on the collector alone. Branch adds the profile number, but only a positive one;
  // with N2 at 0 it covers the whole collector as Network does.
  p.setMasterFields(s.range == ListingRange::Network ? "N0;N1" : profile > 0 ? "N0;N1;N2" : "N0;N1");
}

ListingRangeScope::~ListingRangeScope() {
  try {
    // The link returns to "N0" itself and not to a remembered value, so "N0" has to be the normal
    // state of this cursor outside the scope.
    if (work_.ProfilePom.masterFields() != "N0") work_.ProfilePom.setMasterFields("N0");
  } catch (...) {
    // The link is put back after an error that goes on.
  }
}

forms::HelpPage PrintSettingsHelpPage() {
  forms::HelpPage page;
  page.title = "Opcje wydruku";
  page.callouts = {{
      {"Opcje wydruku", 590, 90, 130},
      {"Lista profili do wyboru (aktywna po zaznaczeniu opcji \"Dokładnie\")", 760, 190, 210},
      {"Zakres wydruku", 320, 190, 170},
      {"Drukowanie selektywne", 40, 235, 250},
      {"Wybór urządzenia", 140, 60, 40},
      {"Wybór arkusza danych lub zestawień (tylko z poziomu pulpitu)", 550, 295, 315},
      {"Wybór tabel do jednoczesnego wydrukowania", 430, 400, 420},
  }};
  return page;
}

}  // namespace settings
