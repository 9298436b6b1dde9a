#pragma once
// What a profile is within its network, from the fields of its profile row.
// The computations use several different tests, and they are not
// interchangeable: a profile can be a branch by number without being joined
// to any route (its outlet name is empty), and a joined profile with a
// negative branch number is joined without being a numbered branch. Each test
// has its own predicate; callers pick the one their rule names.

#include <cstdint>
#include <string>

namespace computation {

// The fields of a profile row these tests read.
struct ProfileRole {
  std::int32_t kolektor = 0;  // N1
  std::int32_t profil = 0;    // N2, branch number within the collector
  std::int32_t trasa = 0;     // N3, sub-branch number
  std::string pkt;            // N11, name of the receiving node (outlet)
};

// Joined branch: the profile flows into another route at a named node
// (outlet name entered and branch number not 0). Its first node takes level,
// terrain and size from the receiving route.
inline bool isJoinedBranch(const ProfileRole& p) { return !p.pkt.empty() && p.profil != 0; }

// Branch by number: the profile is a branch of its collector (Profil > 0),
// whether or not it names a receiving node.
inline bool isBranchProfile(const ProfileRole& p) { return p.profil > 0; }

// Service connection: a sub-branch (Profil > 0 and Trasa > 0).
inline bool isServiceConnection(const ProfileRole& p) { return p.profil > 0 && p.trasa > 0; }

// The main collector of the project: Kolektor 1, Profil 0. Its parameter
// edits are copied into the project row.
inline bool isMainCollector(const ProfileRole& p) { return p.kolektor == 1 && p.profil == 0; }

// The status word of the project navigator: "Kolektor" for Profil <= 0,
// "Odgałęzienie" for Trasa <= 0, otherwise "Przyłącze".
inline const char* profileStatusWord(const ProfileRole& p) {
  if (p.profil <= 0) return "Kolektor";
  if (p.trasa <= 0) return "Odgałęzienie";
  return "Przyłącze";
}

}  // namespace computation
