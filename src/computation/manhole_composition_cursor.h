#pragma once
// The manhole make-up of the current node on the work cursors, and the node
// record the manhole drawing reads.

#include <array>
#include <cstdint>
#include <string>

#include "computation/manhole_catalog.h"
#include "computation/manhole_composition.h"
#include "computation/point_descriptions_cursor.h"
#include "platform/db/dataset.h"

namespace computation {

// Composes the current node of `trasaPom` from its fields, the configured
// point type copy and the node-size copy of the vocabulary (filled just
// before) and stores the result. `first` is not used.
void ComposeNodeDescription(const PointDescriptionContext& ctx, int first, bool axisMode,
                            const ManholeElementCatalog& catalog = manholeCatalog());

// Writes the composition into the node record, putting it into edit state
// when needed; the caller posts.
// `held`: the make-up the fields were given last (see PointDescriptionContext).
void StoreNodeComposition(db::Dataset& trasaPom, const NodeComposition& composition,
                          const NodeComposition* held = nullptr);

// A node as the manhole drawing reads it. Reals of the element stack are in
// vertical drawing units, except the counts (rings `SK15`, `SK17`, climbing
// steps `SK30`); an empty numeric field reads 0.
struct NodeRecord {
  std::int32_t profil = 0, obiekt = 0, pz = 0;             // N2, N5, N6
  double mb = 0, az = 0, x = 0, y = 0, rti = 0, rtp = 0;   // N8, N14..N18
  double rn3 = 0, rn4 = 0;                                 // N21, N22
  std::string rc1, rc2, stat, typ, rodz, dn, mat, ozn1, ozn2;  // N27, N28, N31..N34, N36..N38
  std::int32_t onr = 0;                                    // N45
  std::string orti, ortp, orc4, odn;                       // N52, N53, N65, N69
  double orn3 = 0, odnSize = 0;                            // N56, N103 (`_ODn`)
  double dx = 0, dy = 0, levelCover = 0, levelBottom = 0, levelChamber = 0, depth = 0;  // N76..N81
  double size = 0, second = 0;                             // N85, N86
  double orc1 = 0, orc2 = 0, orc3 = 0, orc4Size = 0;       // N96..N99
  std::string statusCode, typeWord, kindWord;              // N82..N84
  std::string material, text1, text2, ozn1Text, ozn2Text, opis1Text, opis2Text;  // N87..N93
  std::array<std::string, 11> skText{};  // SK1..SK10 at their numbers
  std::array<std::string, 11> w{};       // W1..W10
  std::array<std::string, 11> sm{};      // Sm1..Sm10
  std::array<double, 41> sk{};           // SK11..SK40 at their numbers
};

// Copies the current record of `route`; `verticalFactor` is the profile
// view's vertical drawing factor.
NodeRecord LoadNodeRecord(db::Dataset& route, double verticalFactor);

}  // namespace computation
