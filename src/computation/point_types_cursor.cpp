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
    o.field("N82").setAsString(f.statusCode);
    o.field("N83").setAsString(f.typ);
    o.field("N84").setAsString(f.rodz);
    o.field("N76").setAsFloat(f.dx);
    o.field("N77").setAsFloat(f.dy);
    return;
  }
  db::Dataset& t = trasaPom;
  std::string type = t.field("N32").asString();
  if (type.empty()) type = projektyPom.field("N32").asString();
  const NodeTypeFields f = BuildNodeTypeFields(type, t.field("N33").asString(), t.field("N36").asString());
  ensureEditing(t);
  t.field("N31").setAsString(f.stat);
  t.field("N82").setAsString(f.statusCode);
  t.field("N83").setAsString(f.typ);
  t.field("N84").setAsString(f.rodz);
}

void BuildArmatureDescription(std::string_view name, database::TDP& dp) {
  BuildArmatureDescription(name, dp.TrasaPom, dp.ObiektyPom, dp.ProjektyPom);
}

}  // namespace computation
