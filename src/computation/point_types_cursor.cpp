#include "computation/point_types_cursor.h"
#include "database/work_cursors.h"

#include "computation/point_types.h"
#include "computation/record_fields.h"

namespace computation {

void BuildArmatureDescription(std::string_view name, db::Dataset& trasaPom, db::Dataset& obiektyPom,
                              db::Dataset& projektyPom) {
  if (name == "Armatura") {
    db::Dataset& o = obiektyPom;
    const FittingTypeFields f = BuildFittingTypeFields(o.field("N32").asString(), o.field("N33").asString(),
                                                       o.field("N29").asString(), o.field("N30").asString());
    ensureEditing(o);
    storeText(o.field("N82"), f.statusCode);
    storeText(o.field("N83"), f.typ);
    storeText(o.field("N84"), f.rodz);
    storeFloat(o.field("N76"), f.dx);
    storeFloat(o.field("N77"), f.dy);
    return;
  }
  db::Dataset& t = trasaPom;
  std::string type = t.field("N32").asString();
  if (type.empty()) type = projektyPom.field("N32").asString();
  const NodeTypeFields f = BuildNodeTypeFields(type, t.field("N33").asString(), t.field("N36").asString());
  ensureEditing(t);
  storeText(t.field("N31"), f.stat);
  storeText(t.field("N82"), f.statusCode);
  storeText(t.field("N83"), f.typ);
  storeText(t.field("N84"), f.rodz);
}

void BuildArmatureDescription(std::string_view name, database::TDP& dp) {
  BuildArmatureDescription(name, dp.TrasaPom, dp.ObiektyPom, dp.ProjektyPom);
}

}  // namespace computation
