// The sheets after a recomputation, in the running program's windows: an
// edit of one row changes rows below it (the next node's length in the
// spatial route model, the levels and depths after a drop), and every row
// the sheet shows is painted again with what its record now holds, not left
// as it was before the edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <cmath>
#include <map>
#include <sstream>

#include "forms/ui/route_form.h"
#include "forms/ui/segments_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"

namespace main_form_test {
namespace {

// What each cell of a grid last showed on the screen: the text its row held
// when the cell was last painted.
class PaintedCells : public QObject {
 public:
  explicit PaintedCells(ui::DataGrid& grid) : grid_(grid) { grid.viewport()->installEventFilter(this); }
  ~PaintedCells() override { grid_.viewport()->removeEventFilter(this); }

  // Every cell the user can see whose last painted text differs from the
  // text its record gives now; `seen` counts the cells looked at.
  std::vector<std::string> outdated(int& seen) const {
    std::vector<std::string> out;
    const QRegion visible = grid_.viewport()->visibleRegion();
    for (int r = 0; r < grid_.rowCount(); ++r)
      for (int c = 0; c < grid_.columnCount(); ++c) {
        const QModelIndex index = grid_.model()->index(r, c);
        if (grid_.isColumnHidden(c) || !visible.intersects(grid_.visualRect(index))) continue;
        ++seen;
        const QString now = grid_.model()->data(index, Qt::DisplayRole).toString();
        const auto it = painted_.find({r, c});
        if (it == painted_.end() || it->second != now) {
          std::ostringstream s;
          s << grid_.objectName().toStdString() << " row " << r << " " << grid_.columnField(c) << ": shows '"
            << (it == painted_.end() ? std::string("(never painted)") : it->second.toStdString()) << "', holds '"
            << now.toStdString() << "'";
          out.push_back(s.str());
        }
      }
    return out;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    for (int r = 0; r < grid_.rowCount(); ++r)
      for (int c = 0; c < grid_.columnCount(); ++c) {
        const QModelIndex index = grid_.model()->index(r, c);
        if (region.intersects(grid_.visualRect(index)))
          painted_[{r, c}] = grid_.model()->data(index, Qt::DisplayRole).toString();
      }
    return false;
  }

 private:
  ui::DataGrid& grid_;
  std::map<std::pair<int, int>, QString> painted_;
};

class RowsAfterRecomputation : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    // The route's length changes below the edited node: the question whether
    // to move what stands there is answered with Esc.
    QCoreApplication::instance()->installEventFilter(&closer_);
  }
  void TearDown() override {
    spies_.clear();
    ProgramWindows::TearDown();
  }
  // Types a value into a cell of the node's row and leaves the cell with
  // the key, or with a click on the cell below when `key` is 0.
  void typeInto(ui::DataGrid& grid, const char* node, const char* field, const char* text, int key) {
    ASSERT_TRUE(grid.dataset()->locate("N11", {db::Value::text(node)}));
    settle();
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField(field));
    typeText(&grid, QString::fromUtf8(text));
    if (key) {
      QTest::keyClick(&grid, static_cast<Qt::Key>(key));
    } else {
      const QModelIndex below = grid.model()->index(grid.currentRowIndex() + 1, grid.selectedColumn());
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(below).center());
    }
    settle();
  }
  // S1..S5 50 m apart, typed as the distance of each new node.
  void typeFiveNodes(forms::TFormTrasa& route) {
    ui::DataGrid& g = *route.DBGrid21;
    db::Dataset& t = app_->dm->Trasa;
    for (int i = 0; i < 4; ++i) {
      t.last();
      g.setFocus();
      ASSERT_TRUE(g.setSelectedField("N12"));
      QTest::keyClick(&g, Qt::Key_Down);
      typeText(&g, "50");
      QTest::keyClick(&g, Qt::Key_Return);
      settle();
    }
    ASSERT_EQ(t.recordCount(), 5);
  }
  // The grids of the sheet, watched from a full paint on.
  void watch(QWidget& sheet) {
    spies_.clear();
    for (ui::DataGrid* g : sheet.findChildren<ui::DataGrid*>()) {
      spies_.push_back(std::make_unique<PaintedCells>(*g));
      g->viewport()->update();
    }
    settle();
  }
  // Every visible cell of the watched grids shows what its record holds.
  void expectEveryRowShown(const std::string& step, int leastCells) {
    int seen = 0;
    for (const auto& spy : spies_)
      for (const std::string& cell : spy->outdated(seen)) ADD_FAILURE() << step << ": " << cell;
    EXPECT_GE(seen, leastCells) << step;
  }
  double number(const char* node, const char* field) {
    db::Dataset& t = app_->dm->Trasa;
    EXPECT_TRUE(t.locate("N11", {db::Value::text(node)}));
    return t.field(field).asFloat();
  }

  std::vector<std::unique_ptr<PaintedCells>> spies_;
};

// In the spatial route model a node moved by its coordinates takes the next
// node's length from the coordinates, the following nodes keep theirs and
// shift their chainage: S3 moved from (100, 0) to (100, 30) lies
// sqrt(50² + 30²) = 58.31 m from S2 and from S4, so S4's chainage becomes
// 50 + 2 × 58.31 = 166.62 and S5's 216.62. Every row shows it at once,
// whichever way the cell is left.
TEST_F(RowsAfterRecomputation, TheRouteSheetShowsTheNextNodesNewLength) {
  mainWindow().RGModel->button(1)->click();
  mainWindow().SBTrasa->click();
  forms::TFormTrasa& route = *forms_->FormTrasa;
  ASSERT_NO_FATAL_FAILURE(activate(&route));
  ASSERT_NO_FATAL_FAILURE(typeFiveNodes(route));
  QTest::keyClick(&route, Qt::Key_P, Qt::AltModifier);
  settle();
  ASSERT_TRUE(route.CBPlanXY->isChecked());
  ASSERT_TRUE(route.CBProjektPZ->isChecked());
  ui::DataGrid& xy = *route.DBGrid1;
  ASSERT_NEAR(number("S3", "N15"), 100, 1e-9);
  ASSERT_NEAR(number("S4", "N15"), 150, 1e-9);
  watch(route);

  struct Step {
    const char* y;
    int key;
  };
  const double side = std::hypot(50.0, 30.0);
  const Step steps[] = {{"30", Qt::Key_Return}, {"0", Qt::Key_Down}, {"30", Qt::Key_Tab}, {"0", 0}, {"30", 0}};
  for (const Step& s : steps) {
    const std::string step = std::string("S3 Y = ") + s.y + (s.key ? "" : " (click)");
    ASSERT_NO_FATAL_FAILURE(typeInto(xy, "S3", "N16", s.y, s.key));
    const double moved = std::string(s.y) == "30" ? side : 50.0;
    EXPECT_NEAR(number("S3", "N12"), moved, 1e-6) << step;
    EXPECT_NEAR(number("S4", "N12"), moved, 1e-6) << step;
    EXPECT_NEAR(number("S4", "N15"), 150, 1e-9) << step;
    EXPECT_NEAR(number("S4", "N8"), 50 + 2 * moved, 1e-6) << step;
    EXPECT_NEAR(number("S5", "N8"), 100 + 2 * moved, 1e-6) << step;
    expectEveryRowShown(step, 5 * 10);
  }
}

// A drop typed at S3 raises the start of its segment and every level after
// it by the drop, so each following node's depth changes by 0.50; the
// segments sheet and the route sheet's levels show every row's new depth.
TEST_F(RowsAfterRecomputation, TheSegmentsSheetShowsTheDepthsAfterADrop) {
  mainWindow().SBTrasa->click();
  forms::TFormTrasa& route = *forms_->FormTrasa;
  ASSERT_NO_FATAL_FAILURE(activate(&route));
  ASSERT_NO_FATAL_FAILURE(typeFiveNodes(route));
  for (const char* node : {"S1", "S2", "S3", "S4", "S5"})
    ASSERT_NO_FATAL_FAILURE(typeInto(*route.DBGrid21, node, "N53", "105", Qt::Key_Return));
  mainWindow().SBTrasa->click();
  mainWindow().SBOdcinki->click();
  forms::TFormOdcinki& segments = *forms_->FormOdcinki;
  ASSERT_NO_FATAL_FAILURE(activate(&segments));
  ui::DataGrid& slope = *segments.DBGrid1;
  ASSERT_NO_FATAL_FAILURE(typeInto(slope, "S2", "N63", "102", Qt::Key_Return));
  ASSERT_NO_FATAL_FAILURE(typeInto(slope, "S2", "N64", "0.5", Qt::Key_Return));
  auto depths = [&] {
    std::vector<double> d;
    for (const char* node : {"S3", "S4", "S5"}) d.push_back(number(node, "N18") - number(node, "N22"));
    return d;
  };
  watch(segments);

  struct Step {
    const char* drop;
    int key;
    double change;  // of the depths after S3
  };
  const Step steps[] = {{"0.5", Qt::Key_Return, -0.5}, {"0.2", Qt::Key_Down, 0.3}, {"0.5", 0, -0.3}};
  for (const Step& s : steps) {
    const std::string step = std::string("drop at S3 = ") + s.drop + (s.key ? "" : " (click)");
    const std::vector<double> before = depths();
    ASSERT_NO_FATAL_FAILURE(typeInto(slope, "S3", "N62", s.drop, s.key));
    const std::vector<double> after = depths();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i] - before[i], s.change, 1e-6) << step << " " << i;
    expectEveryRowShown(step, 5 * 5);
  }
}

}  // namespace
}  // namespace main_form_test
