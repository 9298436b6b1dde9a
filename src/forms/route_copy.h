#pragma once
// The route form's value keys: copying the focused value to the neighbouring
// point or down (up) a run of points, naming the neighbouring point after
// the current one, and switching a column between its automatic value and
// an entered one. Every write goes through the route table's field, so the
// data module's field event starts the route update; a run holds the
// update back (DeferRecompute) and recomputes once at its end.

#include <optional>
#include <string>

#include "forms/copy_key.h"
#include "forms/route_form_data.h"

namespace forms {

// Ctrl+Down / Ctrl+Up / Ctrl+PgDn / Ctrl+PgUp on field n. Leaves the route
// table refreshed in browse state with the cursor where the copy ended;
// DeferRecompute is clear again on every way out.
void CopyRouteValue(const RouteFormData& d, RouteKeyHost& host, int n, CopyKey key);

// Writes v into field n of the current record (edit state entered when
// needed). For `Typ` the source's `Stat` and `Rodz` go first, quietly.
void SetRouteValue(const RouteFormData& d, int n, const std::string& stat, const std::string& rodz,
                   const std::string& v);

// Ctrl+Up / Ctrl+Down on `Pkt`: the previous (next) point takes the
// previous (next) label of the current name. On the first point Ctrl+Up
// renames the point itself.
void StepPointName(const RouteFormData& d, bool down);

// The text Ctrl+Enter writes into an empty field n; nullopt for the fields
// it never fills (an empty text only empties the field).
std::optional<std::string> RouteAutoValueText(const RouteFormData& d, int n);

// Ctrl+Enter on field n: an entered value is emptied, an empty field takes
// its automatic value. Fields without an automatic text are left alone.
void ToggleRouteAutoValue(const RouteFormData& d, int n);

}  // namespace forms
