#pragma once
// What the three outputs of the listings share: the settings of a run, read
// from the configuration row; the header texts; the profile lines; and the
// walk over the profiles of the run (the explicit profile list, the range,
// the current profile only), which chooses the same profiles for the
// printer, the CAD file and the text file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/listing_layouts.h"

namespace database {
class ConfigSettings;
}

namespace settings {

// The range of profiles ("RGZakres2", D8).
enum class ListingRange : int { Project = 0, Network = 1, Branch = 2, CurrentProfile = 3 };

struct ListingRunSettings {
  bool noPageHeader = false;     // A1 "brak nagłówka"
  bool noGrid = false;           // A2 "brak siatki"
  bool separatePages = false;    // A3 "osobne strony"
  bool wideSpacing = false;      // A4 "1.5 wiersza"
  ValuesMode mode = ValuesMode::Computed;  // A7
  bool textNoHeader = false;     // B1 "brak nagłówka"
  bool textNoGrid = false;       // B2 "brak siatki"
  bool textQuoted = false;       // B3 "ograniczenie tekstu:"
  bool textDoubleQuote = false;  // B4 "cudzysłów" (else "apostrof")
  bool textOneLine = false;      // B5 "wszystkie pola w jednej linii"
  ListingRange range = ListingRange::Project;  // D8
  bool explicitList = false;     // D9 "Dokładnie:"
};
ListingRunSettings ReadListingRunSettings(const database::ConfigSettings& config);

// The texts of the headers: the user's organisation, the open project
// file's full path and today's date.
struct ListingHeaderTexts {
  std::string organisation;
  std::string locality;
  std::string topicPath;
  int year = 0, month = 0, day = 0;
};
// "Kraków, 2026-3-5": the locality, ", " and the date without leading zeros;
// "2026-3-5" when no locality is known.
std::string ListingDateLine(const ListingHeaderTexts& h);
// "Temat: " + the path and, for groups 0 to 3, " (Wartości ...)".
std::string ListingTopicLine(const ListingHeaderTexts& h, int group, ValuesMode mode);

// One entry of the explicit profile list: the two ends as typed (equal for
// a single number).
struct ProfileListEntry {
  std::string from, to;
};
// Splits the list ("14-23,25,42-") at "," into at most 20 entries, empty
// ones skipped; an empty first end of a range is "1", an empty second end
// the number of profiles.
std::vector<ProfileListEntry> SplitProfileList(const std::string& list, int profileCount);

// The profile line of a block: nothing for group 0 with the range of the
// current profile. Group 0 names the first profile of the range (the
// profile cursor goes to its first record); groups 1 to 3 the profile the
// cursor stands on.
std::optional<std::string> ListingProfileLine(int group, const ListingRunSettings& s, ListingSources& sources);

// Walks the profiles of one listing as every output does. `block` is called
// with the profile cursor on each profile whose block is due (group 0: once,
// over the whole cursor); `afterBlock` gets whether the profile cursor is at
// its end. Returns the number of blocks. The profile cursor's record and
// the objects cursor's filter are restored at the end, also after an error.
int WalkListingProfiles(const ListingLayout& layout, ListingSources& sources, const ListingRunSettings& s,
                        const std::function<void()>& block, const std::function<void(bool atEnd)>& afterBlock);

// Keeps the profile cursor's record (by its key) and the objects cursor's
// filter across a listing.
class ListingCursorKeeper {
 public:
  explicit ListingCursorKeeper(ListingSources& sources);
  ~ListingCursorKeeper();
  ListingCursorKeeper(const ListingCursorKeeper&) = delete;
  ListingCursorKeeper& operator=(const ListingCursorKeeper&) = delete;

 private:
  ListingSources& s_;
  std::vector<std::int64_t> key_;
  std::string filter_;
  bool filtered_ = false;
};

// "DLc = " + the chainage of the last record with 2 decimals + "m".
std::string ListingTotalLengthLine(double chainage);

// Whether the column's source field is one of the text fields that quoting
// applies to.
bool IsListingTextField(int field);

// Whether a cell's text longer than its column is cut to the column's width:
// a text of a text column that has another column after it. A number (a
// level in a text column) is never cut to another value, and the last
// column keeps its whole text.
bool ListingCellCutToColumn(int field, bool lastColumn, const std::string& text);

}  // namespace settings
