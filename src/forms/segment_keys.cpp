/*
 * Handles key presses, releases and clicks in the segment grids. Each of them first records the
 * chainage of the current segment, which later places the sheet filter. A key press then passes
 * through the end-of-route guard, sheet switching and the value-writing Ctrl keys in that order,
 * and its result tells the grid whether to ignore the key.
 */
#include "forms/segment_keys.h"

#include "database/work_cursors.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "forms/segment_fields.h"

namespace forms {
namespace {

namespace sf = segment_field;

// An empty or closed table leaves the last remembered chainage in place.
void remember(const SegmentKeyContext& ctx, SegmentFormMemory& memory) {
  db::Dataset& w = ctx.segments;
  if (w.isOpen() && !w.isEmpty()) memory.rememberedMb = w.field(sf::Name(sf::Mb)).asFloat();
}

void followWithRoute(const SegmentKeyContext& ctx) {
  db::Dataset& w = ctx.segments;
  if (ctx.host.RouteFormVisible() && w.isOpen() && !w.isEmpty())
    SyncRouteWithSegment(ctx.routeTable, w.field(sf::Name(sf::ODC)).asInteger());
}

CopyKey copyKeyOf(GridKey key) {
  switch (key) {
    case GridKey::Down: return CopyKey::Down;
    case GridKey::Up: return CopyKey::Up;
    case GridKey::PageDown: return CopyKey::PageDown;
    default: return CopyKey::PageUp;
  }
}

}  // namespace

bool SegmentGridKeyDown(const SegmentKeyContext& ctx, SegmentFormMemory& memory, const KeyPress& key) {
  db::Dataset& w = ctx.segments;
  bool consumed = false;
  remember(ctx, memory);
  // An unfinished profile edit is posted before the key can change or recompute segments.
  if (ctx.profile.isOpen() && ctx.profile.isEditing()) ctx.profile.post();

  memory.lastKeyDown = key.key == GridKey::Down;
  if (key.key == GridKey::Down && w.isOpen() && !w.isEmpty() && w.field(sf::Name(sf::ID)).asString() != "punkt") {
    // Down never appends a record after the last node.
    ctx.dp.LocateWorkProfile();
    // The look-ahead moves the separate TrasaPom cursor, so the grid's own record stays put. If
    // stepping past the current node reaches the end, Down is swallowed.
    ctx.dp.LocateRouteNodeByMb(w.field(sf::Name(sf::Mb)).asFloat());
    ctx.dp.TrasaPom.next();
    if (ctx.dp.TrasaPom.eof()) consumed = true;
  }

  const int field = ctx.host.FocusedField();
  ctx.route.EditCode = field;

  {
    database::BusyScope busy(ctx.window);
    // While a record is being edited, Ctrl+Left and Ctrl+Right stay with the grid and the sheet
    // does not change.
    if (!w.isEditing()) {
      ctx.host.MarkAutoValues();
      const bool right = key.key == GridKey::Right;
      if (key.CtrlAlone() && (right || key.key == GridKey::Left)) {
        if (const auto sheet = SheetAfterCtrlArrow(field, right)) {
          ctx.host.SelectSheet(*sheet);
          consumed = true;
        }
        // Runs even when there is no further sheet in that direction; it uses the chainage stored
        // at the start of this key press.
        ApplySegmentSheetFilter(w, ctx.dp, ctx.host.ActiveSheet(), memory.rememberedMb);
      }
    }
  }

  ctx.window.ViewRegenerationHeld = 0;

  // Fields numbered below K1 (23) never reach the writing commands, so Ctrl+Enter on Mb (8) falls
  // through.
  if (key.CtrlAlone() && field >= sf::K1) {
    switch (key.key) {
      case GridKey::Enter:
        ToggleSegmentAutoValue(w, ctx.host.CellContext(), field);
        return true;
      case GridKey::Letter:
        // Other letters leave the switch and return whatever the earlier steps decided.
        if (key.letter != 'D' && key.letter != 'O' && key.letter != 'S') break;
        SetSegmentLevelKey(w, field, key.letter, ctx.host.CellContext().computeFromEnd);
        return true;
      case GridKey::PageUp:
      case GridKey::PageDown:
      case GridKey::Up:
      case GridKey::Down:
        CopySegmentValue({w, ctx.window, ctx.route, ctx.status, ctx.host}, field, copyKeyOf(key.key),
                         ctx.host.CellContext().connectedProfile);
        return true;
      default: break;
    }
  }
  if (key.alt && !key.ctrl && !key.shift && key.key == GridKey::Enter) {
    ctx.host.ToggleAutoAdvance();
    return true;
  }
  return consumed;
}

void SegmentGridKeyUp(const SegmentKeyContext& ctx, SegmentFormMemory& memory) {
  // Syncing the route or repainting waits until the record is no longer in edit state.
  if (ctx.segments.isEditing()) return;
  remember(ctx, memory);
  followWithRoute(ctx);
  ctx.host.MarkAutoValues();
  ctx.host.RepaintSideGrids();
}

void SegmentGridCellClick(const SegmentKeyContext& ctx, SegmentFormMemory& memory) {
  database::BusyScope busy(ctx.window);
  ctx.route.EditCode = ctx.host.FocusedField();
  remember(ctx, memory);
  followWithRoute(ctx);
  ctx.host.MarkAutoValues();
}

}  // namespace forms
