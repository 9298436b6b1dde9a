#pragma once
// The report on the effects of a route change: for the edited profile and up
// to four further profiles the same change reached, the two segments around
// the moved point with their previous and new lengths, and how many terrain
// points, objects, boreholes and layers were moved to the neighbouring
// segment. The records live for the whole run; the window that shows them
// comes and goes (it is created on the first report operation after it was
// closed).

#include <array>
#include <string>
#include <vector>

#include "database/services/entry_form_services.h"
#include "platform/db/dataset.h"

namespace forms {

inline constexpr int kRouteChangeSlots = 5;

// One affected profile.
struct RouteChangeSlot {
  std::string profileId;     // collector, branch and profile numbers joined by "."
  std::string profileLabel;  // the profile's ID, else "Profil nr " + profileId
  std::string firstSegment, secondSegment;  // "A - B", "B - C"
  std::string firstOld, secondOld, firstNew, secondNew;
  // Moved records of the first and of the second segment: index 0 terrain
  // points, 1..6 "uzbr", "arm", "elem", "bloki", "odwiert", "warstwa".
  std::array<database::RouteChangeCounts, 2> counts{};
};

// What the window shows of one slot.
struct RouteChangeSlotTexts {
  std::string profileLabel, firstSegment, secondSegment;
  std::string firstOld, secondOld, firstNew, secondNew;
  // "Punkty terenu" .. "Warstwy" of each segment; a count below 1 is empty.
  std::array<std::array<std::string, 7>, 2> counts{};
  // The first segment is shown only for the edited profile.
  bool firstSegmentShown = true;
};

// The window, as the report drives it.
class RouteChangeReportWindow {
 public:
  virtual ~RouteChangeReportWindow() = default;
  virtual bool WindowExists() = 0;
  // Created hidden.
  virtual void CreateWindow() = 0;
  // The profile list or a caption changed.
  virtual void ReportChanged() = 0;
  // Brought to the front when visible, else shown; repainted.
  virtual void PresentWindow() = 0;
};

namespace report_text {
inline constexpr const char* Caption = "Raport skutków wprowadzonej zmiany trasy";
inline constexpr const char* ProfileNr = "Profil nr ";
// The row's caption as the window is made, and as every added profile sets
// it.
inline constexpr const char* NewLengthInitial = "Nowa długość:";
inline constexpr const char* NewLength = "Nowa długość";
}  // namespace report_text

class RouteChangeReportModel : public database::RouteChangeReport {
 public:
  // workProfile: the work profile cursor (ProfilePom), on the profile of the
  // route being changed whenever a slot is added.
  explicit RouteChangeReportModel(db::Dataset& workProfile) : workProfile_(workProfile) {}

  // Without a window the report only keeps its records.
  void SetWindow(RouteChangeReportWindow* window) { window_ = window; }

  void ResetRouteChangeReport() override;
  void AddRouteChangeReport(int slot, const database::RouteChangeEntry& entry) override;
  void ShowRouteChangeReport() override;
  database::RouteChangeCounts& ReportCounts(int slot, int list) override;

  const RouteChangeSlot& Slot(int n) const { return slots_[static_cast<std::size_t>(n)]; }
  RouteChangeSlotTexts ShowRouteChangeSlot(int n) const;
  // The entries of "Profile, których długość odcinków uległa zmianie:".
  const std::vector<std::string>& ProfileEntries() const { return entries_; }
  const std::string& NewLengthCaption() const { return newLengthCaption_; }

 private:
  void ensureWindow();

  db::Dataset& workProfile_;
  RouteChangeReportWindow* window_ = nullptr;
  std::array<RouteChangeSlot, kRouteChangeSlots> slots_{};
  std::vector<std::string> entries_;
  std::string newLengthCaption_ = report_text::NewLengthInitial;
  database::RouteChangeCounts ignored_{};
};

}  // namespace forms
