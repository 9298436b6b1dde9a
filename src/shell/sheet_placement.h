#pragma once
// Where a sheet opens under the main window's bar and which sheets give way
// when one opens. The upper slot sits directly under the bar; the others
// cascade below it, 20 pixels apart, so that a new sheet never hides the
// caption of the one opened before it.

#include <cstdint>

#include "shell/main_form_state.h"

namespace database {
class ConfigSettings;
}

namespace shell {

inline constexpr int kSlotUpperTaken = 0;
inline constexpr int kSlotNextLower = 11;
inline constexpr std::int32_t kLowerSlotCascade = 20;

// The slots as the main window's creation leaves them: nothing taken, the
// first lower slot one sheet height below the bar.
SheetSlotArray InitialSheetSlots(std::int32_t barHeight, std::int32_t lowerSlotStep);

// The bar's outer height known only now (the window manager framed the main
// window after sheets took their slots): every slot taken, and the next lower
// one, move by the change, so that the upper slot stays right under the bar.
void ShiftSheetSlots(SheetSlotArray& slots, std::int32_t shift);

// Where a window standing under the bar goes when the bar's height changes
// from `oldBar` to `newBar`: one at its slot's old top (`oldSlot`, 0 when it
// holds none) or at the old bar height, where the sheets stand when they are
// made, moves with the bar; one the user put elsewhere stays.
std::int32_t TopAfterBarChange(std::int32_t top, std::int32_t oldSlot, std::int32_t oldBar, std::int32_t newBar);

// The placement setting of a sheet number: "T2".."T8" for the numbers 2..8
// (0 automatic, 1 upper, 2 lower); 0 for the views and without the settings.
std::int32_t SheetPlacementSetting(const database::ConfigSettings* config, std::int32_t type);

// Gives the sheet its slot: an automatic sheet takes the upper slot when it
// is free (the lower ones then start over), else the next lower one; 1
// always takes the upper slot, anything else the next lower one. The next
// lower slot lies below every lower sheet still open, whatever sheets closed
// or took the upper slot meanwhile.
void TakeSheetSlot(SheetSlotArray& slots, std::int32_t barHeight, std::int32_t lowerSlotStep, std::int32_t type,
                   std::int32_t placement);

// Bits of the sheets in SheetOpenMask: 2 network, 4 route, 8 segments, 16
// objects, 32 geology, 64 plan view, 128 profile view; 0 for other numbers.
std::uint32_t SheetOpenBit(std::int32_t type);
inline constexpr std::int32_t kMaskedSheets[] = {sheet::Network, sheet::Route,    sheet::Segments,   sheet::Objects,
                                                 sheet::Geology, sheet::PlanView, sheet::ProfileView};

// The sheets the access rule closes (as SheetOpenMask bits) for `a`: 0 every
// sheet; a > 0 the rule "F7" for opening sheet a (1: the other data sheets
// 3..6 close; 2 or more: segments, objects and geology close, the route
// stays; 0: nothing closes); a < 0 every sheet but -a.
std::uint32_t SheetsClosedForAccess(std::int32_t a, std::int32_t f7);

}  // namespace shell
