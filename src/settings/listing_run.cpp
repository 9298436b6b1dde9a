/*
 * Turns the configuration row into the settings of a run, builds the date, topic and profile
 * lines, and moves the profile cursor over the profiles a listing covers. WalkListingProfiles is
 * the centre: it resolves the typed list through SplitProfileList and parseEnd, then calls the
 * output back for each block. What the parts share is the cursor position, since
 * ListingProfileLine reads the record the walk stands on and so belongs inside a block. A
 * ListingCursorKeeper held for the whole walk puts the cursors back afterwards.
 */
#include "settings/listing_run.h"

#include <algorithm>
#include <tuple>

#include "database/number_text.h"
#include "database/tables_config.h"
#include "database/work_cursors.h"
#include "output/drawing_file.h"
#include "platform/db/dataset.h"

namespace settings {
namespace {

std::string trim(std::string_view t) {
  const auto b = t.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = t.find_last_not_of(" \t");
  return std::string(t.substr(b, e - b + 1));
}

using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// The tuple compares N1 first, then N2, then N3, and the range tests of WalkListingProfiles rest
// on that order.
Key keyOf(db::Dataset& p) {
  return {static_cast<std::int32_t>(p.field("N1").asInteger()), static_cast<std::int32_t>(p.field("N2").asInteger()),
          static_cast<std::int32_t>(p.field("N3").asInteger())};
}

bool allDigits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number equal to a profile's ordinal stands for that profile; anything
// else is collector, profile and route joined by ".".
Key parseEnd(const std::string& text, const std::vector<std::pair<std::int64_t, Key>>& ordinals) {
  // Nine digits at most keep std::stoll from overflowing. The ordinals are N4 values, so "14"
  // gives the key of the first profile whose N4 is 14; when none has it, the text is parsed as a
  // profile number below.
  if (allDigits(text) && text.size() <= 9) {
    const std::int64_t n = std::stoll(text);
    for (const auto& [ordinal, key] : ordinals)
      if (ordinal == n) return key;
  }
  const output::ProfileNumber n = output::ParseProfileNumber(text, true, nullptr);
  return {n.collector, n.profile, n.route};
}

}  // namespace

ListingRunSettings ReadListingRunSettings(const database::ConfigSettings& c) {
  namespace cfg = database::cfg;
  ListingRunSettings s;
  s.noPageHeader = c.integerOr(cfg::ListingNoHeader, 0) == 1;
  s.noGrid = c.integerOr(cfg::ListingNoGrid, 0) == 1;
  s.separatePages = c.integerOr(cfg::ListingSeparatePages, 0) == 1;
  s.wideSpacing = c.integerOr(cfg::ListingLineSpacing, 0) == 1;
  const auto mode = c.integerOr(cfg::ListingValues, 0);
  // 1 is Screen and 2 is User; any other stored number falls back to Computed.
  s.mode = mode == 1 ? ValuesMode::Screen : mode == 2 ? ValuesMode::User : ValuesMode::Computed;
  s.textNoHeader = c.integerOr(cfg::TextExportNoHeader, 0) == 1;
  s.textNoGrid = c.integerOr(cfg::TextExportNoGrid, 0) == 1;
  s.textQuoted = c.integerOr(cfg::TextExportDelimited, 0) == 1;
  s.textDoubleQuote = c.integerOr(cfg::TextExportDelimiter, 0) == 1;
  s.textOneLine = c.integerOr(cfg::TextExportOneLine, 0) == 1;
  const auto range = c.integerOr(cfg::ListingRange, 0);
  // The value is checked before the cast, so a stored 7 becomes Project and not an enumerator that
  // does not exist.
  s.range = range >= 0 && range <= 3 ? static_cast<ListingRange>(range) : ListingRange::Project;
  s.explicitList = c.integerOr(cfg::ListingExactNumbering, 0) > 0;
  return s;
}

std::string ListingDateLine(const ListingHeaderTexts& h) {
  // Without a locality the line is the date alone, not a date behind a
  // dangling comma.
  const std::string place = h.locality.empty() ? std::string() : h.locality + ", ";
  return place + std::to_string(h.year) + "-" + std::to_string(h.month) + "-" + std::to_string(h.day);
}

std::string ListingTopicLine(const ListingHeaderTexts& h, int group, ValuesMode mode) {
  std::string line = "Temat: " + h.topicPath;
  if (group >= 0 && group <= kListingGroupObjects) line += " (" + ValuesModeText(mode) + ")";
  return line;
}

std::vector<ProfileListEntry> SplitProfileList(const std::string& list, int profileCount) {
  constexpr std::size_t kMaxEntries = 20;
  std::vector<ProfileListEntry> entries;
  std::size_t start = 0;
  // The limit counts stored entries, so empty ones between commas use up none of the 20. With 50
  // profiles, "14-23,25,42-" gives 14 to 23, 25 to 25 and 42 to 50.
  while (start <= list.size() && entries.size() < kMaxEntries) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = trim(std::string_view(list).substr(start, end - start));
    start = end + 1;
    if (entry.empty()) continue;
    // Only the first dash divides an entry: "1-2-3" runs from "1" to "2-3". A lone "-" has two
    // empty ends and becomes 1 to profileCount.
    const auto dash = entry.find('-');
    if (dash == std::string::npos) {
      entries.push_back({entry, entry});
      continue;
    }
    std::string from = trim(std::string_view(entry).substr(0, dash));
    std::string to = trim(std::string_view(entry).substr(dash + 1));
    if (from.empty()) from = "1";
    if (to.empty()) to = std::to_string(profileCount);
    entries.push_back({from, to});
  }
  return entries;
}

std::optional<std::string> ListingProfileLine(int group, const ListingRunSettings& s, ListingSources& src) {
  if (group == kListingGroupProfiles) {
    if (s.range == ListingRange::CurrentProfile) return std::nullopt;
    // The explicit list is tested before the wider ranges, so the line shows the list as typed
    // even when a network or branch is set as well.
    if (s.explicitList) {
      const std::string list = src.project.field("N37").asString();
      return "Profile nr: " + (list.empty() ? std::string("brak wskazania profili") : list);
    }
    if (s.range == ListingRange::Project) return std::string("wszystkie profile");
    // This moves the cursor away from its record; within WalkListingProfiles the keeper brings it
    // back at the end.
    src.profiles.first();
    const std::string label = src.profiles.isEmpty() ? std::string() : database::ProfileLabelOf(src.profiles);
    if (s.range == ListingRange::Network) return "Kolektor nr " + label + " + profile + przyłącza";
    return "Profil nr " + label + " + przyłącza";
  }
  std::string line = "Profil nr " + database::ProfileLabelOf(src.profiles);
  if (const std::string id = src.profiles.field("N9").asString(); !id.empty()) line += "   " + id;
  if (const std::string d = src.profiles.field("N39").asString(); !d.empty()) line += "   " + d;
  return line;
}

ListingCursorKeeper::ListingCursorKeeper(ListingSources& sources) : s_(sources) {
  db::Dataset& p = s_.profiles;
  // With the cursor closed, empty or past its end there is no record to remember. key_ then stays
  // empty, and the destructor leaves the cursor where the listing left it.
  if (p.isOpen() && !p.isEmpty() && !p.eof())
    for (const char* f : {"N0", "N1", "N2", "N3"}) key_.push_back(p.field(f).asInteger());
  filter_ = s_.objects.filter();
  filtered_ = s_.objects.filtered();
}

ListingCursorKeeper::~ListingCursorKeeper() {
  // Destructors are noexcept by default, so an exception leaving this one would end the program,
  // also while another error is already on its way up.
  try {
    if (s_.objects.filter() != filter_) s_.objects.setFilter(filter_);
    if (s_.objects.filtered() != filtered_) s_.objects.setFiltered(filtered_);
    if (!key_.empty() && s_.profiles.isOpen()) {
      std::vector<db::Value> values;
      for (std::int64_t k : key_) values.push_back(db::Value::integer(k));
      // The values must stand in the order N0, N1, N2, N3 in which the constructor collected them.
      s_.profiles.findKey(values);
    }
  } catch (...) {
    // The cursors are being put back after an error that goes on.
  }
}

int WalkListingProfiles(const ListingLayout& layout, ListingSources& src, const ListingRunSettings& s,
                        const std::function<void()>& block, const std::function<void(bool atEnd)>& afterBlock) {
  ListingCursorKeeper keep(src);
  db::Dataset& p = src.profiles;
  int blocks = 0;
  if (layout.group == kListingGroupProfiles) {
    // An empty range still gets its block ("brak danych"), but it lists no
    // profile.
    const bool none = p.isEmpty();
    block();
    afterBlock(p.eof());
    return none ? 0 : 1;
  }
  if (s.explicitList) {
    std::vector<std::pair<std::int64_t, Key>> ordinals;
    // A first pass collects every ordinal with its key, because either end of an entry may name a
    // profile further down the cursor. The number of records also serves as the end of an open
    // range such as "42-".
    for (p.first(); !p.eof(); p.next()) ordinals.emplace_back(p.field("N4").asInteger(), keyOf(p));
    const auto entries = SplitProfileList(src.project.field("N37").asString(), static_cast<int>(ordinals.size()));
    for (const ProfileListEntry& e : entries) {
      Key low = parseEnd(e.from, ordinals), high = parseEnd(e.to, ordinals);
      // Ends typed in reverse are accepted: "23-14" selects the same profiles as "14-23".
      if (high < low) std::swap(low, high);
      // Each entry searches from the first record, so blocks follow the typed order of the
      // entries, and a profile covered twice, as 2 in "1-3,2", gets two blocks.
      p.first();
      while (!p.eof()) {
        const Key k = keyOf(p);
        if (k < low) {
          p.next();
          continue;
        }
        // Stopping at the first key above the range needs a cursor sorted ascending by N1, N2, N3;
        // in another order, later matches would be missed.
        if (high < k) break;
        block();
        ++blocks;
        // The step comes before afterBlock so that atEnd tells whether another record follows. It
        // speaks of the cursor and not of the list: after "1-3" in a project of ten profiles it is
        // still false. The block itself must leave the cursor on its profile, or this step would
        // start from the wrong record.
        p.next();
        afterBlock(p.eof());
      }
    }
    return blocks;
  }
  if (s.range == ListingRange::CurrentProfile) {
    // The cursor is neither rewound nor advanced in this branch: the record it stands on when the
    // walk starts is the one listed.
    if (p.isEmpty() || p.eof()) return 0;
    block();
    afterBlock(p.eof());
    return 1;
  }
  // The range is not tested here. Network and Branch give fewer blocks than Project only when the
  // cursor was narrowed before the walk.
  p.first();
  while (!p.eof()) {
    block();
    ++blocks;
    p.next();
    afterBlock(p.eof());
  }
  return blocks;
}

std::string ListingTotalLengthLine(double chainage) {
  return "DLc = " + database::FloatToFixed8(chainage, database::Decimals(2)) + "m";
}

bool IsListingTextField(int f) {
  return f == 2 || f == 9 || f == 11 || (f >= 27 && f <= 40) || f == 44 || f == 46 || (f >= 62 && f <= 75);
}

bool ListingCellCutToColumn(int field, bool lastColumn, const std::string& text) {
  // Any text made solely of digits, commas, points and signs counts as a number, so "12.50" keeps
  // its full length where "PVC 200" may be cut.
  const bool number = !text.empty() && text.find_first_not_of("0123456789,.-+") == std::string::npos;
  return IsListingTextField(field) && !lastColumn && !number;
}

}  // namespace settings
