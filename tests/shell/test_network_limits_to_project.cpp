// SIEĆ › PARAMETRY in the running program's windows: a limit typed for the
// main collector becomes the project's, and the limits the user left empty
// keep the project's values, so one typed limit never wipes the others nor
// moves the pipe.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "forms/ui/network_form.h"
#include "forms/ui/route_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "scripted_user.h"

namespace main_form_test {
namespace {

class NetworkLimitsToProject : public ProgramWindows {
 protected:
  // The windows the program let go (a closed wait notice) are gone before
  // the next step, as in the program's own event loop.
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void typeInto(ui::DataGrid& grid, const char* field, const char* text) {
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField(field));
    typeText(&grid, QString::fromUtf8(text));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
  }
  double number(const char* node, const char* field) {
    db::Dataset& t = app_->dm->Trasa;
    EXPECT_TRUE(t.locate("N11", {db::Value::text(node)}));
    return t.field(field).asFloat();
  }
  // The node's depth: designed terrain less the network's level.
  double depth(const char* node) { return number(node, "N18") - number(node, "N22"); }
  std::vector<std::string> projectLimits() {
    db::Dataset& p = app_->dm->Projekty;
    p.refresh();
    std::vector<std::string> out;
    for (const char* f : {"N27", "N28", "N29", "N30"}) out.push_back(p.field(f).asString());
    return out;
  }
};

// A new topic made "Wodociąg" (pressure, axis levels; I min 0.1, I max 50,
// Z min 1.4, Z max 3.0); the route S1 (0, terrain 120.00) - S2 (60 m,
// terrain 120.60) lies at the greatest depth, 3.00, since the terrain's
// slope of 0.60 / 60 = 1 % is within the slope limits. "0.3" typed as
// "I min." of profile 1: the project takes I min 0.3 and keeps the others,
// and the pipe, still 1 % ≥ 0.3 %, stays at 3.00.
TEST_F(NetworkLimitsToProject, OneTypedLimitKeepsTheProjectsOthers) {
  startOnNewTopic();
  settle();
  ScriptedUser user;
  user.buttons["Uwaga !"] = "Tak";
  mainWindow().CmBoxConfig->setCurrentIndex(1);
  emit mainWindow().CmBoxConfig->activated(1);
  settle();
  db::Dataset& project = app_->dm->Projekty;
  ASSERT_EQ(project.field("N7").asInteger(), 1) << "pressure";
  ASSERT_EQ(project.field("N13").asFloat(), 1.0) << "axis levels";
  ASSERT_EQ(projectLimits(), (std::vector<std::string>{"0.1", "50", "1.4", "3.0"}));

  mainWindow().SBTrasa->click();
  forms::TFormTrasa& route = *forms_->FormTrasa;
  ASSERT_NO_FATAL_FAILURE(activate(&route));
  ui::DataGrid& levels = *route.DBGrid21;
  db::Dataset& t = app_->dm->Trasa;
  t.last();
  levels.setFocus();
  ASSERT_TRUE(levels.setSelectedField("N12"));
  QTest::keyClick(&levels, Qt::Key_Down);
  typeText(&levels, "60");
  QTest::keyClick(&levels, Qt::Key_Return);
  settle();
  ASSERT_EQ(t.recordCount(), 2);
  for (auto [node, terrain] : {std::pair{"S1", "120"}, {"S2", "120.6"}}) {
    ASSERT_TRUE(t.locate("N11", {db::Value::text(node)})) << node;
    settle();
    ASSERT_NO_FATAL_FAILURE(typeInto(levels, "N53", terrain));
  }
  ASSERT_NEAR(number("S2", "N8"), 60, 1e-9);
  ASSERT_NEAR(number("S1", "N18"), 120.0, 1e-9);
  ASSERT_NEAR(number("S2", "N18"), 120.6, 1e-9);
  ASSERT_NEAR(depth("S1"), 3.0, 1e-6);
  ASSERT_NEAR(depth("S2"), 3.0, 1e-6);

  mainWindow().SBTrasa->click();
  mainWindow().SBSiec->click();
  forms::TFormSiec& network = *forms_->FormSiec;
  ASSERT_TRUE(network.isVisible());
  network.PageControl1->setCurrentIndex(2);
  ASSERT_NO_FATAL_FAILURE(activate(&network));
  db::Dataset& profile = app_->dm->Profile;
  ASSERT_EQ(profile.field("N1").asInteger(), 1);
  ASSERT_EQ(profile.field("N2").asInteger(), 0);
  ASSERT_NO_FATAL_FAILURE(typeInto(*network.DBGrid3, "N27", "0.3"));
  ASSERT_EQ(profile.field("N27").asString(), "0.3");

  EXPECT_EQ(projectLimits(), (std::vector<std::string>{"0.3", "50", "1.4", "3.0"}));
  EXPECT_NEAR(depth("S1"), 3.0, 1e-6);
  EXPECT_NEAR(depth("S2"), 3.0, 1e-6);
}

}  // namespace
}  // namespace main_form_test
