#include <gtest/gtest.h>

#include <array>

#include "computation/option_bits.h"
#include "computation/profile_roles.h"

namespace computation {
namespace {

TEST(ProfileRoles, EachDefinitionOfBranchStandsApart) {
  struct Case {
    ProfileRole p;
    bool joined, branch, connection, main;
    const char* status;
  };
  const Case cases[] = {
      {{1, 0, 0, ""}, false, false, false, true, "Kolektor"},
      {{2, 0, 0, ""}, false, false, false, false, "Kolektor"},
      // Joined to the route of collector 1 at node S5 without being a branch by number.
      {{2, 0, 0, "S5"}, false, false, false, false, "Kolektor"},
      {{1, 2, 0, "S5"}, true, true, false, false, "Odgałęzienie"},
      // A branch by number that names no receiving node is not joined.
      {{1, 2, 0, ""}, false, true, false, false, "Odgałęzienie"},
      {{1, 2, 3, "P1"}, true, true, true, false, "Przyłącze"},
      // A negative branch number with an outlet is joined but no numbered branch.
      {{1, -1, 0, "S5"}, true, false, false, false, "Kolektor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.kolektor) + "." + std::to_string(c.p.profil) + "." +
                 std::to_string(c.p.trasa) + " '" + std::string(c.p.pkt) + "'");
    EXPECT_EQ(isJoinedBranch(c.p), c.joined);
    EXPECT_EQ(isBranchProfile(c.p), c.branch);
    EXPECT_EQ(isServiceConnection(c.p), c.connection);
    EXPECT_EQ(isMainCollector(c.p), c.main);
    EXPECT_STREQ(profileStatusWord(c.p), c.status);
  }
}

TEST(OptionBits, ValuesNotBitCounts) {
  std::array<std::int32_t, 29> flags{};
  flags[27] = 0x4;  // the third box of "Wielkie litery": "Włączenia *"
  EXPECT_TRUE(option::isSet(flags, option::CB2703));
  EXPECT_FALSE(option::isSet(flags, option::CB2705));  // bit counted from 0 would be 4 = 0x10
  EXPECT_FALSE(option::isSet(flags, option::CB2704));
  flags[21] = 0x4;
  EXPECT_TRUE(option::isSet(flags, option::CB2103));
  flags[12] = 0x400;
  EXPECT_TRUE(option::isSet(flags, option::RG1211));
  EXPECT_FALSE(option::isSet(flags, option::RG1212));
  // A row the words do not reach reads as clear.
  EXPECT_FALSE(option::isSet(std::span<const std::int32_t>(flags.data(), 12), option::CB2103));
  EXPECT_FALSE(option::isSet({}, option::CB1103));
}

}  // namespace
}  // namespace computation
