// SIEĆ › PARAMETRY in the running program's windows with the network's
// "przesuwanie kursora w bok" on: Enter after a value moves the cursor to
// the column on its right, never back to the left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "database/tables_config.h"
#include "forms/ui/network_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"

namespace main_form_test {
namespace {

class NetworkParametersAdvance : public ProgramWindows {
 protected:
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
};

// Every cell of the parameters grid, typed in the order the columns stand
// ("Metraż", "Odstęp", "PP", "Skala", "Rysunek", "Obliczenia", "I min.",
// "I max.", "Z min.", "Z max.", "Strefa", "Plan") and left with Enter,
// passes the cursor to the next column; the last one keeps it.
TEST_F(NetworkParametersAdvance, EnterMovesToTheNextColumnOnTheRight) {
  startOnNewTopic();
  QCoreApplication::instance()->installEventFilter(&closer_);
  ASSERT_EQ(app_->dmc->settings().integer(database::cfg::AutoAdvanceNetwork), 1);
  mainWindow().SBSiec->click();
  forms::TFormSiec& network = *forms_->FormSiec;
  ASSERT_TRUE(network.isVisible());
  network.PageControl1->setCurrentIndex(2);
  settle();
  QApplication::setActiveWindow(&network);
  settle();
  ASSERT_EQ(QApplication::activeWindow(), &network);
  ASSERT_TRUE(network.windowTitle().contains(QStringLiteral("przesuwanie kursora w bok")))
      << network.windowTitle().toStdString();
  ui::DataGrid& grid = *network.DBGrid3;
  const struct {
    const char* field;
    const char* typed;
    const char* next;
  } cells[] = {
      {"N8", "10", "N12"},       {"N12", "3", "N17"},       {"N17", "95", "N21"},     {"N21", "500", "N33"},
      {"N33", "Koniec", "N32"},  {"N32", "Koniec", "N27"},  {"N27", "1", "N28"},      {"N28", "5", "N29"},
      {"N29", "1", "N30"},       {"N30", "4", "N22"},       {"N22", "700", "N35"},    {"N35", "350", "N35"},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.field);
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField(c.field));
    typeText(&grid, QString::fromUtf8(c.typed));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(app_->dm->Profile.state(), db::DatasetState::Browse);
    EXPECT_FALSE(app_->dm->Profile.field(c.field).isNull());
    EXPECT_EQ(grid.columnField(grid.selectedColumn()), c.next);
  }
}

}  // namespace
}  // namespace main_form_test
