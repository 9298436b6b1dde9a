/*
 * Checks the number format and alignment that fieldDisplay returns for a component, a role and a
 * numeric flag, covering listed pairs as well as the fallback for unlisted ones.
 */
#include <gtest/gtest.h>

#include "database/tables_display.h"

namespace database {
namespace {

TEST(TablesDisplay, FormatsAndAlignmentsOfTheMainModule) {
  struct Case {
    const char* component;
    const char* role;
    bool numeric;
    const char* format;
    FieldAlignment alignment;
  };
  const Case cases[] = {
      {"Trasa", "Kt", true, "0.0", FieldAlignment::Default},
      {"Trasa", "_D1", true, "0.000", FieldAlignment::Default},
      {"Trasa", "__Zgo", true, "0.00", FieldAlignment::Default},
      {"Wykopy", "_ODn", true, "0.000", FieldAlignment::Center},
      {"Wykopy", "OOdl", true, "0.00", FieldAlignment::Right},
      {"Wykopy", "ORC3", false, "", FieldAlignment::Left},
      {"Projekty", "RC1", false, "", FieldAlignment::Center},
      {"Projekty", "K1", true, "0.00", FieldAlignment::Center},
      {"CfgDwg2", "RTi", true, "0", FieldAlignment::Default},
      {"CfgDwg2", "K3", true, "0.0", FieldAlignment::Default},
      {"Opisy", "_Dw", true, "0.00", FieldAlignment::Default},
      // Not listed: numbers show two decimals, texts nothing.
      {"Obiekty", "RTi", true, "0.00", FieldAlignment::Default},
      {"Obiekty", "Typ", false, "", FieldAlignment::Default},
      // Listed for one component only.
      {"Trasa", "K4", true, "0.00", FieldAlignment::Default},
  };
  for (const Case& c : cases) {
    // The role alone does not decide: RTi gives "0" under CfgDwg2 but the two-decimal fallback
    // under Obiekty. For an unlisted pair the numeric flag picks between "0.00" and an empty
    // format, while the alignment stays Default.
    const FieldDisplay d = fieldDisplay(c.component, c.role, c.numeric);
    EXPECT_EQ(d.format, c.format) << c.component << c.role;
    EXPECT_EQ(d.alignment, c.alignment) << c.component << c.role;
  }
}

}  // namespace
}  // namespace database
