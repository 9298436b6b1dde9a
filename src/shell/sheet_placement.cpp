#include "shell/sheet_placement.h"

#include <algorithm>
#include <cstdlib>

#include "database/tables_config.h"

namespace shell {

SheetSlotArray InitialSheetSlots(std::int32_t barHeight, std::int32_t lowerSlotStep) {
  SheetSlotArray slots{};
  slots[kSlotNextLower] = barHeight + lowerSlotStep;
  return slots;
}

void ShiftSheetSlots(SheetSlotArray& slots, std::int32_t shift) {
  for (std::size_t i = 1; i <= kSlotNextLower; ++i)
    if (slots[i] != 0) slots[i] += shift;
}

std::int32_t TopAfterBarChange(std::int32_t top, std::int32_t oldSlot, std::int32_t oldBar, std::int32_t newBar) {
  if (top == oldBar || (oldSlot != 0 && top == oldSlot)) return top + newBar - oldBar;
  return top;
}

std::int32_t SheetPlacementSetting(const database::ConfigSettings* config, std::int32_t type) {
  if (!config || type < 2 || type > 8) return 0;
  return config->integerOr(database::cfg::sheetSlot(type - 1), 0);
}

namespace {

// The top of the next lower slot as the cascade goes on below the lower
// sheets still open. A sheet closed higher up in the cascade, or the upper
// slot taken again while lower sheets stand open, would bring the next lower
// slot back to their height or above it: the sheet opened there comes up over
// them and hides their captions.
std::int32_t NextLowerSlot(const SheetSlotArray& slots, std::int32_t barHeight, std::int32_t type) {
  std::int32_t next = slots[kSlotNextLower];
  for (std::size_t k = 1; k < kSlotNextLower; ++k)
    if (static_cast<std::int32_t>(k) != type && slots[k] > barHeight)
      next = std::max(next, slots[k] + kLowerSlotCascade);
  return next;
}

}  // namespace

void TakeSheetSlot(SheetSlotArray& slots, std::int32_t barHeight, std::int32_t lowerSlotStep, std::int32_t type,
                   std::int32_t placement) {
  if (type < 1 || type > 10) return;
  std::int32_t& slot = slots[static_cast<std::size_t>(type)];
  const bool upper = placement == 1 || (placement == 0 && slots[kSlotUpperTaken] == 0);
  if (upper) {
    slot = barHeight;
    if (placement == 0) slots[kSlotNextLower] = barHeight + lowerSlotStep;
  } else {
    slots[kSlotNextLower] = NextLowerSlot(slots, barHeight, type);
    slot = slots[kSlotNextLower];
  }
  if (slot == barHeight)
    slots[kSlotUpperTaken] = 1;
  else
    slots[kSlotNextLower] += kLowerSlotCascade;
}

std::uint32_t SheetOpenBit(std::int32_t type) {
  switch (type) {
    case sheet::Network: return 2;
    case sheet::Route: return 4;
    case sheet::Segments: return 8;
    case sheet::Objects: return 16;
    case sheet::Geology: return 32;
    case sheet::PlanView: return 64;
    case sheet::ProfileView: return 128;
    default: return 0;
  }
}

std::uint32_t SheetsClosedForAccess(std::int32_t a, std::int32_t f7) {
  const bool all = a <= 0;
  a = std::abs(a);
  std::uint32_t mask = 0;
  auto close = [&](std::int32_t type, bool when) {
    if (when && a != type) mask |= SheetOpenBit(type);
  };
  close(sheet::Network, all);
  close(sheet::PlanView, all);
  close(sheet::ProfileView, all);
  close(sheet::Route, all || f7 == 1);
  for (std::int32_t type : {sheet::Segments, sheet::Objects, sheet::Geology}) close(type, all || f7 > 0);
  return mask;
}

}  // namespace shell
