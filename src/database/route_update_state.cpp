/*
 * Captures a route node's field values into a snapshot and builds from slot 1 the record that can
 * put an edited point back. The two steps share the route update state and depend on order: slot 1
 * must be filled first, since the second step copies whatever it holds without checking.
 */
#include "database/route_update_state.h"

namespace database {

void TakeRoutePointSnapshot(db::Dataset& trasaPom, RoutePointSnapshot& slot) {
  auto integer = [&](const char* f) { return static_cast<std::int32_t>(trasaPom.field(f).asInteger()); };
  auto number = [&](const char* f) { return trasaPom.field(f).asFloat(); };
  auto text = [&](const char* f) { return trasaPom.field(f).asString(); };
  // Must be set before ODn and Ozn2 below, which test it: PZ 0 empties both whatever N69 and N38
  // hold, while PZ 3 copies them.
  slot.PZ = integer("N6");
  slot.ODC = integer("N7");
  slot.Mb = number("N8");
  slot.Pkt = text("N11");
  slot.OID = text("N44");
  slot.Odl = number("N12");
  slot.Nr = integer("N10");
  slot.RTi = number("N17");
  slot.Kt = number("N13");
  slot.Az = number("N14");
  slot.X = number("N15");
  slot.Y = number("N16");
  slot.OX = number("N50");
  slot.OY = number("N51");
  slot.Typ = text("N32");
  slot.ORC1 = text("N62");
  slot.ORC2 = text("N63");
  slot.ORC3 = text("N64");
  slot.ORC4 = text("N65");
  // The route's start carries no pipe of its own to pass on.
  slot.ODn = slot.PZ != 0 ? text("N69") : std::string();
  slot.Ozn2 = slot.PZ != 0 ? text("N38") : std::string();
}

void TakeCurrentPointRecord(db::Dataset& trasaPom, RouteUpdateState& state, std::int32_t code) {
  const RoutePointSnapshot& s = state.snapshot[1];
  CurrentPointRecord& c = state.currentPoint;
  auto integer = [&](const char* f) { return static_cast<std::int32_t>(trasaPom.field(f).asInteger()); };
  c.RouteModel = state.RouteModel;
  c.EditCode = code;
  // The snapshot holds none of these three keys, so the cursor must still stand on a record of the
  // same profile.
  c.Kolektor = integer("N1");
  c.Profil = integer("N2");
  c.Trasa = integer("N3");
  // From here on the values come from the slot, not the cursor, so a field changed after the
  // capture still yields its earlier value.
  c.Mb = s.Mb;
  c.Pkt = s.Pkt;
  c.Odl = s.Odl;
  c.Kt = s.Kt;
  c.Az = s.Az;
  c.X = s.X;
  c.Y = s.Y;
}

}  // namespace database
