#pragma once
// What the main window keeps for the whole run besides the bytes every
// subsystem reads (database::MainWindowState) and the topic's file
// (database::TopicFileState): its own state bytes and the folders in force.
// Owned by the application object.

#include <array>
#include <cstdint>
#include <string>


namespace shell {

// The topic state of a start with no projects in the working tables.
inline constexpr const char* kEmptyTopicState = "Pusty";

// Folders read from "CONFIG.DB" at start-up (defaults where missing).
struct RunFolders {
  std::string Projects, Archive, Backup, Mst, Script, Symbol, TextFile, Cdl;
  std::string Drawing;  // data folder + "RYSUNEK"
};

// Numbers of the working sheets.
namespace sheet {
inline constexpr std::int32_t Desktop = 1;
inline constexpr std::int32_t Network = 2;
inline constexpr std::int32_t Route = 3;
inline constexpr std::int32_t Segments = 4;
inline constexpr std::int32_t Objects = 5;
inline constexpr std::int32_t Geology = 6;
inline constexpr std::int32_t PlanView = 9;
inline constexpr std::int32_t ProfileView = 10;
// The vertical descriptions list: no group button and no slot.
inline constexpr std::int32_t DescriptionsList = 15;
}  // namespace sheet

// Where the sheets stand under the bar: element 0 the upper slot taken,
// elements 1..10 the top given to the sheet of that number (0 none),
// element 11 the top of the next lower slot.
using SheetSlotArray = std::array<std::int32_t, 12>;

struct MainFormState {
  // From the window's show until the first tick's work has finished
  // without a serious error.
  std::uint8_t StartupInProgress = 0;
  std::uint8_t AutosaveWasRunning = 0;
  std::uint8_t DesktopOpen = 0;
  std::int32_t SheetType = sheet::Desktop;
  std::int32_t PreviousSheetType = sheet::Desktop;
  // Sheets to reopen after a file has been opened.
  std::uint32_t SheetOpenMask = 0;
  std::uint8_t ShowAutoValues = 1;
  std::uint8_t ElevationDecimals = 2;
  std::int32_t ElevationScale = 10000;
  // Client heights of the bar and of the open desktop.
  std::int32_t CollapsedHeight = 55;
  std::int32_t ExpandedHeight = 480;
  std::int32_t LowerSlotStep = 332;
  // The window's outer height with the bar's client height: the top of
  // every sheet.
  std::int32_t BarHeight = 55;
  SheetSlotArray SheetSlots{};
  // The first tick installed the application's activation handlers.
  std::uint8_t ApplicationHandlersInstalled = 0;
  // The catalogue cards must be applied again (project type or sizes
  // changed).
  std::uint8_t CatalogueCardsPending = 0;
};

}  // namespace shell
