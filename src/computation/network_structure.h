#pragma once
// The network structure analysis: every profile of the work project becomes
// a collector of its own, numbered 1..n in the key order of the old numbers,
// with its ordinal in Wersja. The connections between profiles (the joining
// point's name and the receiving profile's numbers) are left as they are.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/open_file_services.h"
#include "database/services/wait_notice.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

// One profile as the analysis sees it.
struct ProfileTableRow {
  std::int32_t kolektor = 0, profil = 0, trasa = 0;  // N1, N2, N3
  std::int32_t wersja = 0, obiekt = 0;               // N4, N5
  std::int32_t pz = 0, odc = 0;                      // N6, N7: the receiving profile
  std::string pkt;                                   // N11: the joining point
};

// Every profile of `profileSpr` in its current scope, in cursor (key) order.
// Not bounded: a project read from a file may bring more profiles than a
// user can add.
std::vector<ProfileTableRow> LoadProfileTable(db::Dataset& profileSpr);

struct NetworkStructureContext {
  database::TDP& dp;
  database::MainWindowState& state;
  database::WaitNotice& wait;
  // The main window's computation range and status.
  database::FileDiagnosticsWindow& range;
  // The route model applied to the route sheet; may be empty.
  std::function<void()> applyRouteModel = {};
};

// Renumbers the profiles of the work project (ProjektyPom, which is first
// put on the user's current project). Leaves ProfilePom on the last
// profile renumbered and ProfileSpr widened to the whole project.
//
// Two old keys that come to the same interim collector (Kolektor 0 or below
// goes where collector 1 goes) would collide; the later one then takes the
// next free interim collector, so it comes out after the profiles of
// collector 1 instead of failing with a key violation.
void AnalyseNetworkStructure(NetworkStructureContext& ctx);

class NetworkStructureAnalyser : public database::NetworkStructureAnalysis {
 public:
  explicit NetworkStructureAnalyser(NetworkStructureContext ctx) : ctx_(std::move(ctx)) {}
  void AnalyseNetworkStructure() override { computation::AnalyseNetworkStructure(ctx_); }

 private:
  NetworkStructureContext ctx_;
};

namespace network_text {
inline constexpr const char* Analysis = "Analiza struktury sieci";
inline constexpr const char* Mandatory = "obowiązkowe";
inline constexpr const char* Done = "wykonane";
}  // namespace network_text

}  // namespace computation
