/*
 * Reads the typed entries of one current record, has the type rules compute its texts, and writes
 * them back to that same record. The name decides between a fitting object and a route node;
 * neither path moves a cursor or posts, so the caller positions the record first and stores it
 * afterwards.
 */
#include "computation/point_types_cursor.h"
#include "database/work_cursors.h"

#include "computation/point_types.h"
#include "computation/record_fields.h"

namespace computation {

namespace {

// Looked up once: every node of every profile asks for them.
db::FieldKey kN29("N29"), kN30("N30"), kN31("N31"), kN32("N32"), kN33("N33"), kN36("N36"), kN76("N76"), kN77("N77"),
    kN82("N82"), kN83("N83"), kN84("N84");

}  // namespace

void BuildArmatureDescription(std::string_view name, db::Dataset& trasaPom, db::Dataset& obiektyPom,
                              db::Dataset& projektyPom) {
  if (name == "Armatura") {
    db::Dataset& o = obiektyPom;
    const FittingTypeFields f = BuildFittingTypeFields(kN32.in(o).asString(), kN33.in(o).asString(),
                                                       kN29.in(o).asString(), kN30.in(o).asString());
    ensureEditing(o);
    storeText(kN82.in(o), f.statusCode);
    storeText(kN83.in(o), f.typ);
    storeText(kN84.in(o), f.rodz);
    storeFloat(kN76.in(o), f.dx);
    storeFloat(kN77.in(o), f.dy);
    return;
  }
  db::Dataset& t = trasaPom;
  std::string type = kN32.in(t).asString();
  // The project's type serves only this computation; the node's own N32 stays empty.
  if (type.empty()) type = projektyPom.field("N32").asString();
  const NodeTypeFields f = BuildNodeTypeFields(type, kN33.in(t).asString(), kN36.in(t).asString());
  // Editing starts after the fields are built, so a material text that fails to convert throws
  // before the node is touched.
  ensureEditing(t);
  storeText(kN31.in(t), f.stat);
  storeText(kN82.in(t), f.statusCode);
  storeText(kN83.in(t), f.typ);
  storeText(kN84.in(t), f.rodz);
}

void BuildArmatureDescription(std::string_view name, database::TDP& dp) {
  BuildArmatureDescription(name, dp.TrasaPom, dp.ObiektyPom, dp.ProjektyPom);
}

}  // namespace computation
