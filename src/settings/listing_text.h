#pragma once
// The listings written into a text file ("Plik TXT"): fixed-width columns
// or fields separated by blanks, optional quoting of the text fields and
// optional header lines, in Windows-1250 with CR LF. The file is built under
// a temporary name and put in place only when it is complete; a run that
// fails leaves the previous file. A run that lists nothing still writes its
// header lines (and the titles of the listings it found).

#include <functional>
#include <string>

#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"
#include "settings/listing_layouts.h"
#include "settings/listing_run.h"

namespace settings {

// What a run tells the user and lets run meanwhile.
struct ListingRunServices {
  database::MessageService& messages;
  database::WaitNotice& waitNotice;
  database::StatusHint& statusHint;
  // Lets pending window messages run (may be empty).
  std::function<void()> processEvents;
  // Repaints the main window after the wait notice; empty in the program,
  // where the main window repaints with the next events.
  std::function<void()> repaintMainWindow;
};

// Everything one run of the listings reads.
struct ListingRun {
  ListingSources sources;
  ListingRunSettings settings;
  ListingCellSettings cells;
  ListingHeaderTexts header;
  ListingRunServices ui;
};

// The cell settings of a run: its values mode and the drawing options.
ListingCellSettings ListingCellSettingsOf(const ListingRunSettings& s, bool geodeticAxes,
                                          const database::DrawingConfig& config);

namespace listing_text {
inline constexpr const char* Caption = "Zapis do pliku tekstowego";
inline constexpr const char* Notice = "Zapis do pliku tekstowego: ";
inline constexpr const char* Saved = "Dane zostały zapisane w pliku: ";
inline constexpr const char* NothingChosen = "Bieżące ustawienia zapisu nie wskazują żadnej tabeli";
inline constexpr const char* NoData = "brak danych";
}  // namespace listing_text

// The text folder + "/" + the typed name + ".txt"; "Dane.txt" for an empty
// name.
std::string TextListingFileName(const std::string& folder, const std::string& typedName);

// Writes the listings of `group` (-1: all groups) with the run's masks.
// True when the file was put in place. A file that cannot be made or
// written is reported in the program's message.
bool ExportListingsToText(ListingRun& run, int group, const ListingMasks& masks, const std::string& fileName);

}  // namespace settings
