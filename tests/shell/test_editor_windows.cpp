// The graphical editor of the plan and profile windows in the running
// program: "Edytor" shows and hides its panels, the targets and operations
// switch captions, buttons, headers and groups as the views offer them, the
// mouse points at pixel positions computed from the window's viewport and
// fills the entry grids (rounded, searched or as pointed), the overlay marks
// the found record, the catalogue fills the grid, and the editor settings
// are kept in "CONFIG.DB".

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <sys/stat.h>

#include "database/number_text.h"
#include "database/tables_config.h"
#include "platform/db/paradox_file.h"
#include "editor_pointing.h"
#include "screen_shot.h"
#include "main_window_fixture.h"
#include "computation/object_keywords.h"
#include "computation/object_placement.h"
#include "shell/object_catalogs.h"
#include "shell/restore_points.h"
#include "shell/startup.h"
#include "forms/ui/network_form.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "views/editor_search.h"
#include "views/ui/editor_panel.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/view_panes.h"

namespace main_form_test {
namespace {

using views::editor::Target;

class CatalogueMenuRecorder : public shell::CatalogueMenus {
 public:
  struct Call {
    shell::CatalogueMenu menu;
    bool nodeItems;
    std::string context;
  };
  void OpenCatalogueMenu(shell::CatalogueMenu menu, bool nodeItems, int, int) override {
    calls.push_back({menu, nodeItems, app->catalogPicks().MenuContext});
  }
  std::vector<Call> calls;
  shell::Application* app = nullptr;
};

class EditorWindows : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    main_ = window_.get();
    forms_.FormMain = std::move(window_);
    main_->show();
    clock_.Advance(100);
    forms_.FormTrasa = shell::CreateRouteForm(*app_, *main_);
    main_->sheets().RegisterSheet(shell::sheet::Route, forms_.FormTrasa.get());
    forms_.FormViewPlan = shell::CreatePreviewWindow(*app_, *main_, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(*app_, *main_, output::kProfileViewKind);
    forms_.FormGDR = shell::CreateGeneratorForm(*app_, forms_);
    shell::LinkPreviewWindows(*app_, forms_);
    plan = forms_.FormViewPlan.get();
    profile = forms_.FormViewProfil.get();
    menus_.app = app_.get();
    app_->catalogueMenus = &menus_;
    settle();
  }
  void TearDown() override {
    app_->catalogueMenus = nullptr;
    shell::UnlinkPreviewWindows(*app_, forms_);
    forms_.FormGDR.reset();
    forms_.FormViewPlan.reset();
    forms_.FormViewProfil.reset();
    forms_.Previews.reset();
    main_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    forms_.FormTrasa.reset();
    window_ = std::move(forms_.FormMain);
    MainWindowFolder::TearDown();
  }

  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    for (views::TFormView* v : {plan, profile})
      if (v && v->TimerRefresh->isActive()) v->Panes().TimerRefreshTick();
  }

  // S1 - S2 - S3 typed as distances on the route form: 30 m and 20 m, then
  // the existing terrain 100, 101 and 102 m typed at the nodes.
  void typeRoute() {
    main_->SBTrasa->click();
    forms::TFormTrasa& form = *forms_.FormTrasa;
    QApplication::setActiveWindow(&form);
    ui::DataGrid& g = *form.DBGrid21;
    for (const char* distance : {"30", "20"}) {
      app_->dm->Trasa.last();
      ASSERT_TRUE(g.setSelectedField("N12"));
      key(g, Qt::Key_Down);
      typeInto(g, "N12", distance);
    }
    int i = 0;
    for (const char* level : {"100", "101", "102"}) {
      app_->dm->Trasa.first();
      for (int k = 0; k < i; ++k) app_->dm->Trasa.next();
      typeInto(g, "N52", level);
      ++i;
    }
    form.close();
    settle();
  }

  views::EditorPanel& editor(views::TFormView* v) { return v->Editor(); }

  void openView(views::TFormView* v) {
    (v == plan ? main_->SBPlan : main_->SBProfil)->click();
    settle();
    ASSERT_TRUE(v->isVisible());
  }

  void editorOn(views::TFormView* v) {
    v->SBEdytor->click();
    settle();
    ASSERT_TRUE(v->SBEdytor->isChecked());
  }

  // The pixel of the main pane where the window draws a profile position.
  QPoint profilePixel(double chainage, double elevation) { return pointing::ProfilePixel(*profile, chainage, elevation); }
  // What the window reads at a pixel (the drawing is not continuous).
  std::pair<double, double> profileAt(QPoint p) { return pointing::ProfileAt(*profile, p); }
  QPoint planPixel(double x, double y) { return pointing::PlanPixel(*plan, x, y); }
  std::pair<double, double> planAt(QPoint p) { return pointing::PlanAt(*plan, p); }

  static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    pointing::Mouse(w, type, at, button, buttons);
  }
  void moveTo(views::TFormView* v, QPoint at) { mouse(v->PB01, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void press(views::TFormView* v, QPoint at) {
    moveTo(v, at);
    mouse(v->PB01, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  }
  void release(views::TFormView* v, QPoint at) {
    mouse(v->PB01, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  void click(views::TFormView* v, QPoint at) {
    press(v, at);
    release(v, at);
  }

  static std::string cell(QTableWidget* g, int column) { return g->item(0, column)->text().toStdString(); }
  static std::string header(QTableWidget* g, int column) {
    return g->horizontalHeaderItem(column) ? g->horizontalHeaderItem(column)->text().toStdString() : "";
  }
  static std::string fixed2(double v) { return views::editor::Fixed2(v); }

  database::ConfigSettings& config() { return app_->dmc->settings(); }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  shell::StartupForms forms_;
  shell::TFormMain* main_ = nullptr;
  views::TFormView* plan = nullptr;
  views::TFormView* profile = nullptr;
  CatalogueMenuRecorder menus_;
};

// The sheets read the plan view as it is: the automatic values of the
// network and route sheets take its detail level, the route's leader
// length its scale factor (1 : N is N / 1000 metres per drawing unit), and
// the network sheet switches the plan's editor off when it comes to the
// front.
TEST_F(EditorWindows, TheNetworkAndRouteSheetsFollowThePlanView) {
  auto network = shell::CreateNetworkForm(*app_, *main_);
  main_->sheets().RegisterSheet(shell::sheet::Network, network.get());
  openView(plan);
  for (int detail : {2, 0, 3}) {
    plan->CmBoxRysunek->setCurrentIndex(detail);
    EXPECT_EQ(network->CellSettings().planDetailLevel, detail);
    EXPECT_EQ(forms_.FormTrasa->CellSettings().planDetailLevel, detail);
  }
  const QString scale = plan->CmBoxSkalaX->currentText();  // "1 : N"
  const double n = scale.mid(scale.indexOf(':') + 1).trimmed().toDouble();
  ASSERT_GT(n, 0) << scale.toStdString();
  EXPECT_DOUBLE_EQ(forms_.FormTrasa->CellSettings().planScaleFactor, n / 1000);

  editorOn(plan);
  main_->SBSiec->click();
  settle();
  ASSERT_TRUE(network->isVisible());
  QApplication::setActiveWindow(network.get());
  settle();
  EXPECT_FALSE(plan->SBEdytor->isChecked());
  network->close();
  main_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
}

TEST_F(EditorWindows, EditorButtonShowsThePanelsAndLeavesTheDrawingAsItWas) {
  typeRoute();
  for (views::TFormView* v : {profile, plan}) {
    openView(v);
    const QImage before = v->PB01->grab().toImage();
    editorOn(v);
    views::EditorPanel& e = editor(v);
    EXPECT_TRUE(e.PanelEdycja->isVisible());
    EXPECT_TRUE(e.PanelEdit->isVisible());
    EXPECT_TRUE(e.SBEdycja->isChecked());
    EXPECT_TRUE(e.SBInne->isChecked());
    EXPECT_EQ(e.RGTabela->button(0)->text().toStdString(), v == plan ? "Tr&asa" : "S&ieć");
    EXPECT_EQ(e.SBRzedna->isEnabled(), v == profile);
    EXPECT_EQ(e.SBLokalizacja->isEnabled(), v == profile);
    EXPECT_TRUE(e.SBDostosuj->isEnabled());
    EXPECT_EQ(e.SBDostosuj->text().toStdString(), v == plan ? "Dostoso&wanie opisu" : "Dostoso&wanie spadku");
    EXPECT_EQ(e.CBOK1->isVisible(), v == plan);
    EXPECT_EQ(e.LabelInfo->text().toStdString(), "Wybierz pole edycji, wskaż obiekt i naciśnij prawy klawisz myszki.");
    // Pomiar checked and locked while the editor is on.
    EXPECT_TRUE(v->CBPomiar->isChecked());
    EXPECT_FALSE(v->CBPomiar->isEnabled());
    v->SBEdytor->click();
    settle();
    EXPECT_FALSE(e.PanelEdycja->isVisible());
    EXPECT_TRUE(v->CBPomiar->isEnabled());
    settle();
    EXPECT_EQ(v->PB01->grab().toImage(), before);
    v->close();
    settle();
  }
}

// Each target and operation, in both views: the enabled buttons, the grids'
// headers and the groups shown.
// "Całość" with the editor on fits the whole drawing into the part of the
// main pane that the editor's panel leaves visible.
TEST_F(EditorWindows, WholeDrawingFitsBelowTheEditorPanel) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  profile->BBProfilAll->click();
  settle();
  // What stands on the pane: the panel's scroller.
  const QWidget* panel = editor(profile).EdycjaScroller;
  ASSERT_TRUE(panel->isVisible());
  const int coveredBottom = panel->geometry().bottom() + 1 - profile->PanelView1->mapTo(profile->PanelView, QPoint(0, 0)).y();
  ASSERT_GT(coveredBottom, 0) << "the panel lies over the main pane";
  const views::Viewport& vp = profile->Panes().viewport();
  const views::PaneOrigin origin = vp.originOf(views::Pane::Main);
  const views::ScreenPoint a = vp.WorldToScreen({vp.ExtentMinX, vp.ExtentMinY}, origin);
  const views::ScreenPoint b = vp.WorldToScreen({vp.ExtentMaxX, vp.ExtentMaxY}, origin);
  const double top = static_cast<double>(std::min(a.y, b.y)), bottom = static_cast<double>(std::max(a.y, b.y));
  const double left = static_cast<double>(std::min(a.x, b.x)), right = static_cast<double>(std::max(a.x, b.x));
  EXPECT_GE(top, coveredBottom - 1.0) << "the drawing starts under the editor's panel";
  EXPECT_LE(bottom, profile->PanelView1->height() + 1.0);
  EXPECT_GE(left, -1.0);
  EXPECT_LE(right, profile->PanelView1->width() + 1.0);
}

// The deflection beside the rounding group gets its text only when the mouse
// moves over the plan, after the panel took its size: the controls of the
// panel's first row keep the room they need and stay side by side.
TEST_F(EditorWindows, TheDeflectionShownWhileAddingLeavesThePanelsFirstRowApart) {
  typeRoute();
  openView(plan);
  editorOn(plan);
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  // Switched off and on again, the editor lays its panel out afresh.
  plan->SBEdytor->click();
  editorOn(plan);
  ASSERT_TRUE(e.SBDodaj->isChecked());
  ASSERT_TRUE(e.LabelAzymut->isVisible());
  moveTo(plan, planPixel(62, 8));
  settle();
  ASSERT_FALSE(e.LabelAzymut->text().isEmpty());
  const auto* rows = qobject_cast<QBoxLayout*>(e.PanelEdycja->layout());
  ASSERT_NE(rows, nullptr);
  QLayout* first = rows->itemAt(0)->layout();
  ASSERT_NE(first, nullptr);
  std::vector<QWidget*> shown;
  for (int i = 0; i < first->count(); ++i)
    if (QWidget* w = first->itemAt(i)->widget(); w && w->isVisible()) shown.push_back(w);
  ASSERT_GE(shown.size(), 5u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QWidget* w = shown[i];
    EXPECT_GE(w->width(), std::max(w->minimumWidth(), w->minimumSizeHint().width())) << w->objectName().toStdString();
    if (i + 1 < shown.size())
      EXPECT_LT(w->geometry().right(), shown[i + 1]->geometry().left())
          << w->objectName().toStdString() << " runs under " << shown[i + 1]->objectName().toStdString();
  }
}

// "zaznaczenie obszaru" with the editor on: the panel makes way while the
// rectangle is chosen and comes back once the drawing is zoomed to it, so
// that the editor points again without being switched off and on.
TEST_F(EditorWindows, TheEditorPanelComesBackAfterAZoomRectangle) {
  typeRoute();
  openView(plan);
  editorOn(plan);
  views::EditorPanel& e = editor(plan);
  const double before = plan->Panes().viewport().PixelsPerUnit;
  plan->CBZoom->click();
  ASSERT_TRUE(plan->CBZoom->isChecked());
  const QPoint from = planPixel(-5, 10), to = planPixel(55, -10);
  moveTo(plan, from);
  EXPECT_FALSE(e.PanelEdycja->isVisible());
  EXPECT_FALSE(plan->SBEdytor->isEnabled());
  press(plan, from);
  mouse(plan->PB01, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  release(plan, to);
  settle();
  ASSERT_GT(plan->Panes().viewport().PixelsPerUnit, before) << "the drawing was not zoomed to the rectangle";
  ASSERT_FALSE(plan->CBZoom->isChecked());
  moveTo(plan, planPixel(20, 0.1));
  settle();
  EXPECT_TRUE(plan->SBEdytor->isChecked());
  EXPECT_TRUE(plan->SBEdytor->isEnabled());
  EXPECT_TRUE(e.PanelEdycja->isVisible());
  // The editor points again: adding, the route row takes the pointed position.
  e.SBDodaj->click();
  moveTo(plan, planPixel(62, 8));
  EXPECT_FALSE(cell(e.SGrid1, 1).empty());
}

TEST_F(EditorWindows, TargetsAndOperationsSwitchCaptionsButtonsAndGroups) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  // Dodaj on the route: the route grid with the profile's headers.
  e.SBDodaj->click();
  EXPECT_FALSE(e.PanelButton->isVisible());
  EXPECT_TRUE(e.GBTrasa->isVisible());
  EXPECT_FALSE(e.GBUzbrojenie->isVisible());
  EXPECT_TRUE(e.GBZaokr->isVisible());
  EXPECT_TRUE(e.CBRzedna->isVisible());
  EXPECT_TRUE(e.RGRzedne->isVisible());
  EXPECT_EQ(header(e.SGrid1, 0), "Mb");
  EXPECT_EQ(header(e.SGrid1, 1), "Odl.");
  EXPECT_EQ(header(e.SGrid1, 2), "Rz. ter.");
  EXPECT_EQ(header(e.SGrid1, 8), "Szer.");
  EXPECT_EQ(e.Lbl1->text().toStdString(), "Odl = ");
  // A utility: the object grid and its prompt.
  e.RGTabela->button(2)->click();
  EXPECT_TRUE(e.GBUzbrojenie->isVisible());
  EXPECT_FALSE(e.GBTrasa->isVisible());
  EXPECT_FALSE(e.GBZaokr->isVisible());
  EXPECT_EQ(header(e.SGrid2, 7), "Rz. osi");
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Wstawienie nowego uzbrojenia (rzędna domyślna).");
  // Edycja with Dane on an element: the field choice with "Długość".
  e.SBEdycja->click();
  e.RGTabela->button(4)->click();
  EXPECT_TRUE(e.PanelButton->isVisible());
  EXPECT_TRUE(e.RGInne->isVisible());
  EXPECT_EQ(e.RGInne->count(), 6);
  EXPECT_EQ(e.RGInne->button(3)->text().toStdString(), "Długość");
  EXPECT_TRUE(e.SBDostosuj->isEnabled());
  EXPECT_EQ(e.SBDostosuj->text().toStdString(), "Dostoso&wanie opisu");
  // The terrain: no catalogue, one data field, no entry panel in Dane.
  e.RGTabela->button(1)->click();
  EXPECT_FALSE(e.PanelB1->isVisible());
  EXPECT_EQ(e.RGInne->count(), 1);
  EXPECT_FALSE(e.PanelDodaj1->isVisible());
  EXPECT_FALSE(e.SBDostosuj->isEnabled());
  // Lokalizacja on the route: "Przesuń pozostałe", the search choice greyed.
  e.RGTabela->button(0)->click();
  e.SBLokalizacja->click();
  EXPECT_TRUE(e.PanelPrzesun->isVisible());
  EXPECT_EQ(e.CBOK1->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(e.CBOK1->isEnabled());
  // Alt+U picks the utility only while the editor is on.
  e.Uzbrojenie1->trigger();
  EXPECT_EQ(e.RGTabela->itemIndex(), 2);
  profile->SBEdytor->click();
  e.Trasa1->trigger();
  EXPECT_EQ(e.RGTabela->itemIndex(), 2);

  // The plan: Dodaj on the route has the X/Y headers and the deflection.
  openView(plan);
  editorOn(plan);
  views::EditorPanel& p = editor(plan);
  p.SBDodaj->click();
  EXPECT_EQ(header(p.SGrid1, 0), "Odl.");
  EXPECT_EQ(header(p.SGrid1, 1), "Wsp. X");
  EXPECT_EQ(header(p.SGrid1, 2), "Wsp. Y");
  EXPECT_TRUE(p.LabelAzymut->isVisible());
  EXPECT_FALSE(p.CBRzedna->isVisible());
  EXPECT_EQ(p.LabelInfo->text().toStdString(), "Dostawienie nowego punktu wewnątrz trasy");
  p.SBEdycja->click();
  p.SBDostosuj->click();
  EXPECT_EQ(header(p.SGrid1, 1), "Az odn.");
  EXPECT_EQ(header(p.SGrid1, 2), "R  odn.");
  EXPECT_TRUE(p.CBOK1->isEnabled());
  EXPECT_FALSE(p.SBLokalizacja->isEnabled());
  EXPECT_EQ(p.LabelInfo->text().toStdString(), "Zmiana położenia odnośnika opisowego.");
}

// Dodaj on the route in the profile: the pointed chainage, its distance from
// the segment start and, without "Rzędna z ekranu", the segment start's
// terrain; rounded to 0.5 m with "Wskazanie zaokrąglone".
// Qt's warnings while a test runs.
std::vector<std::string>* warningSink = nullptr;
void keepWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (warningSink) warningSink->push_back(text.toStdString());
}

// The editor's Alt keys choose the target and press the mode and operation
// buttons while the editor is on, and do nothing while it is off; no key is
// claimed by a caption as well, which would leave it to neither.
TEST_F(EditorWindows, AltKeysChooseTheTargetAndTheButtonsWhileTheEditorIsOn) {
  typeRoute();
  std::vector<std::string> warnings;
  warningSink = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
  auto alt = [](views::TFormView* v, Qt::Key k) {
    QApplication::setActiveWindow(v);
    QTest::keyClick(v, k, Qt::AltModifier);
  };
  openView(plan);
  views::EditorPanel& e = editor(plan);
  alt(plan, Qt::Key_U);
  alt(plan, Qt::Key_2);
  editorOn(plan);
  EXPECT_EQ(e.RGTabela->itemIndex(), 0);
  EXPECT_TRUE(e.SBEdycja->isChecked());
  const std::pair<Qt::Key, int> targets[] = {
      {Qt::Key_U, 2}, {Qt::Key_A, 3}, {Qt::Key_E, 4}, {Qt::Key_N, 1}, {Qt::Key_P, 0}};
  for (auto [k, target] : targets) {
    alt(plan, k);
    EXPECT_EQ(e.RGTabela->itemIndex(), target) << QKeySequence(k).toString().toStdString();
  }
  alt(plan, Qt::Key_2);
  EXPECT_TRUE(e.SBDodaj->isChecked());
  alt(plan, Qt::Key_1);
  EXPECT_TRUE(e.SBEdycja->isChecked());
  alt(plan, Qt::Key_W);
  EXPECT_TRUE(e.SBDostosuj->isChecked());

  // The profile's "S&ieć" and "Dane (&i)" share a letter; Alt+I is Dane's.
  openView(profile);
  editorOn(profile);
  views::EditorPanel& p = editor(profile);
  alt(profile, Qt::Key_L);
  EXPECT_TRUE(p.SBLokalizacja->isChecked());
  alt(profile, Qt::Key_R);
  EXPECT_TRUE(p.SBRzedna->isChecked());
  alt(profile, Qt::Key_I);
  EXPECT_TRUE(p.SBInne->isChecked());
  alt(profile, Qt::Key_A);
  EXPECT_EQ(p.RGTabela->itemIndex(), 3);

  // Adding on the route shows the rounding group, whose "&Wskazanie
  // zaokrąglone" underlines W: Alt+W stays the adjustment's.
  alt(profile, Qt::Key_P);
  alt(profile, Qt::Key_2);
  ASSERT_TRUE(p.SBDodaj->isChecked());
  ASSERT_TRUE(p.GBZaokr->isVisible());
  EXPECT_EQ(p.CBZaokr->text().toStdString(), "&Wskazanie zaokrąglone");
  const bool rounding = p.CBZaokr->isChecked();
  ASSERT_FALSE(p.SBDostosuj->isChecked());
  alt(profile, Qt::Key_W);
  EXPECT_TRUE(p.SBDostosuj->isChecked());
  EXPECT_EQ(p.CBZaokr->isChecked(), rounding);

  qInstallMessageHandler(previous);
  warningSink = nullptr;
  for (const std::string& w : warnings) EXPECT_EQ(w.find("Ambiguous shortcut"), std::string::npos) << w;
}

TEST_F(EditorWindows, PointingInTheProfileFillsTheRouteGridRounded) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  e.SBDodaj->click();
  const QPoint at = profilePixel(41.3, 104);
  const auto [chainage, elevation] = profileAt(at);
  ASSERT_GT(chainage, 30.5);
  ASSERT_LT(chainage, 49.5);
  click(profile, at);
  // Inside S2 (30) - S3 (50): measured from S2, on S2's terrain 101.
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(chainage));
  EXPECT_EQ(cell(e.SGrid1, 1), fixed2(chainage - 30));
  EXPECT_EQ(cell(e.SGrid1, 2), "101.00");
  EXPECT_TRUE(e.BBOK1->isEnabled());
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Wstawienie punktu węzłowego (bez rzędnej terenu)");
  EXPECT_EQ(e.SGrid1->property("Tag").toLongLong(), 3000);
  (void)elevation;

  e.CBZaokr->click();
  e.CBox1->setCurrentIndex(5);  // "co 50 cm"
  e.CBox1Change();
  click(profile, at);
  const double rounded = std::nearbyint((chainage - 30) * 2) / 2;
  EXPECT_EQ(cell(e.SGrid1, 1), fixed2(rounded));
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(30 + rounded));
  // Beyond the route's end: added after S3.
  click(profile, profilePixel(57, 104));
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Dostawienie punktu węzłowego (bez rzędnej terenu)");
  EXPECT_EQ(e.SGrid1->property("Tag").toLongLong(), 5000);
  // The settings went to "CONFIG.DB": F2 on, F4 item 5.
  EXPECT_EQ(config().integerOr(database::cfg::ProfileRoundedPointing, 0), 1);
  EXPECT_EQ(config().integerOr(database::cfg::ProfileFirstChoice, 0), 5);
}

// Rzędna on a segment: 95 % of its length edits the end node's level, 50 %
// the start level of the segment; the prompt and the value label follow.
TEST_F(EditorWindows, LevelPointingChoosesTheLevelByThePositionInTheSegment) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  e.SBRzedna->click();
  EXPECT_TRUE(e.CBOK1->isEnabled());
  moveTo(profile, profilePixel(40, 104));
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Zmiana rzędnej początkowej odcinka.");
  EXPECT_EQ(e.Lbl1->text().toStdString(), "Rz.p. =");
  EXPECT_EQ(header(e.SGrid1, 1), "Rz. pocz.");
  moveTo(profile, profilePixel(49.2, 150));
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Zmiana rzędnej górnej.");
  EXPECT_EQ(e.Lbl1->text().toStdString(), "Rz.g. =");
  // The pointer snaps to S3's chainage.
  EXPECT_EQ(cell(e.SGrid1, 0), "50.00");
  moveTo(profile, profilePixel(49.2, 50));
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Zmiana rzędnej dolnej.");
}

// Search mode finds the object nearest to the pointer and the overlay marks
// it with the blue square; the status hint tells a missing type.
TEST_F(EditorWindows, SearchFindsTheNearestObjectAndTheOverlayMarksIt) {
  typeRoute();
  {
    database::BusyScope busy(app_->state);
    db::Dataset& o = app_->dm->Obiekty;
    db::Dataset& p = app_->dm->Profile;
    for (double mb : {12.0, 40.0}) {
      o.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) o.field(k).setAsInteger(p.field(k).asInteger());
      o.field("N8").setAsFloat(mb);
      o.field("N9").setAsString("uzbr");
      o.field("N78").setAsFloat(99.5);
      o.field("N79").setAsFloat(99.5);
      o.post();
    }
  }
  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  e.RGTabela->button(2)->click();
  // Lokalizacja works without search: the double click selects.
  e.SBLokalizacja->click();
  moveTo(profile, profilePixel(37, 104));
  EXPECT_LT(e.Points().objectNr, 0);
  mouse(profile->PB01, QEvent::MouseButtonDblClick, profilePixel(37, 104), Qt::LeftButton, Qt::LeftButton);
  ASSERT_GE(e.Points().objectNr, 0);
  app_->dp->SeekWorkObjectByNr(e.Points().objectNr);
  EXPECT_DOUBLE_EQ(app_->dp->ObiektyPom.field("N8").asFloat(), 40.0);
  EXPECT_EQ(e.Lbl1->text().toStdString(), "Odl =");
  // The blue square at the object (chainage 40, level 99.5).
  settle();
  const QImage image = profile->PB01->grab().toImage();
  const QPoint mark = profilePixel(40, 99.5);
  int blue = 0;
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      const QColor c = image.pixelColor(mark + QPoint(dx, dy));
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
    }
  EXPECT_GT(blue, 20);
  // Dodaj without a type: the pointing is refused with the hint.
  e.SBDodaj->click();
  ui_.clear();
  click(profile, profilePixel(22, 104));
  EXPECT_FALSE(e.BBOK1->isEnabled());
  EXPECT_EQ(cell(e.SGrid2, 0), fixed2(profileAt(profilePixel(22, 104)).first));
  EXPECT_EQ(cell(e.SGrid2, 1), "S1");  // 22 m lies in S1 (0) - S2 (30)
  bool typeHint = false;
  for (const auto& c : ui_.calls()) typeHint |= c.line1 == "Wymagane jest określenie typu obiektu.";
  EXPECT_TRUE(typeHint);
  // With a type typed the same click is ready to apply.
  e.SGrid2->item(0, 4)->setText(QStringLiteral("GAZ"));
  click(profile, profilePixel(22, 104));
  EXPECT_TRUE(e.BBOK1->isEnabled());
  EXPECT_EQ(e.objectTexts[0][1], "GAZ");
}

// The plan without search: the pointed X/Y are used as they are; "bez
// wyszukiwania" is kept in F6 and read by a window made afterwards.
TEST_F(EditorWindows, PlanWithoutSearchUsesThePointedPositionAndKeepsTheSetting) {
  typeRoute();
  openView(plan);
  editorOn(plan);
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  e.CBOK1->click();
  EXPECT_TRUE(e.CBOK1->isChecked());
  EXPECT_EQ(config().integerOr(database::cfg::PlanPointingWithoutSearch, 0), 1);
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Dostawienie nowego punktu na końcu trasy");
  const QPoint at = planPixel(60, 3);
  const auto [x, y] = planAt(at);
  click(plan, at);
  EXPECT_EQ(cell(e.SGrid1, 1), views::editor::Fixed3(x));
  EXPECT_EQ(cell(e.SGrid1, 2), views::editor::Fixed3(y));
  // From S3 (50, 0): the distance to the pointer.
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(std::hypot(x - 50, y)));
  EXPECT_TRUE(e.BBOK1->isEnabled());

  auto again = shell::CreatePreviewWindow(*app_, *main_, output::kPlanViewKind);
  views::EditorContext ctx;
  ctx.dmc = app_->dmc.get();
  ctx.state = &app_->state;
  again->SetEditorContext(ctx);
  EXPECT_TRUE(again->Editor().CBOK1->isChecked());
}

// "Biblioteka" opens the catalogue of the target with the view's caller
// text; the picked entry fills the grid.
TEST_F(EditorWindows, TheCatalogueOfTheTargetFillsTheGrid) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  e.SBDodaj->click();
  e.SBBiblioteka1->click();
  ASSERT_EQ(menus_.calls.size(), 1u);
  EXPECT_EQ(menus_.calls[0].menu, shell::CatalogueMenu::Wezly);
  EXPECT_TRUE(menus_.calls[0].nodeItems);
  EXPECT_EQ(menus_.calls[0].context, "Profil");
  app_->catalogPicks().PickArmatura(1, 0);
  const shell::CatalogEntry& row = shell::CatalogRow(shell::Catalog::Armatura, 1);
  EXPECT_EQ(cell(e.SGrid1, 6), row.Typ);
  EXPECT_EQ(cell(e.SGrid1, 7), shell::CatalogSubtype(shell::Catalog::Armatura, 1, 0));

  e.RGTabela->button(2)->click();
  e.SBBiblioteka1->click();
  ASSERT_EQ(menus_.calls.size(), 2u);
  EXPECT_EQ(menus_.calls[1].menu, shell::CatalogueMenu::Uzbrojenie);
  app_->catalogPicks().PickUzbrojenie(1, 0);
  EXPECT_EQ(cell(e.SGrid2, 4), shell::CatalogRow(shell::Catalog::Uzbrojenie, 1).Typ);
  EXPECT_EQ(e.objectTexts[0][1], shell::CatalogRow(shell::Catalog::Uzbrojenie, 1).Typ);
  // Edycja with Dane: the objects' caller text.
  e.SBEdycja->click();
  e.SBBiblioteka1->click();
  EXPECT_EQ(menus_.calls.back().context, "Obiekty");
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Pictures of both windows with the editor on, for a look under Xvfb: run
// with QT_QPA_PLATFORM=xcb and PROFILE_EDITOR_SHOTS set to a folder; the
// whole screen is taken with ImageMagick's import after each state.
// The plan's snap figure (rounding 1 m and 5°) and the measure with the
// editor off, for a look on a real screen.
TEST_F(EditorWindows, ScreenshotsOfTheSnapFigureAndTheMeasureUnderXvfb) {
  const char* dir = std::getenv("PROFILE_EDITOR_SHOTS");
  if (!dir || QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no screen to take";
  typeRoute();
  auto shot = [&](const std::string& name) {
    settle();
    EXPECT_TRUE(ShotOfTheScreen(dir, name));
  };
  openView(plan);
  plan->move(0, 0);
  const QRect screen = plan->screen()->geometry();
  plan->resize(std::min(1600, screen.width()), std::min(1000, screen.height()));
  for (int i = 0; i < 3; ++i) plan->PUp1->trigger();
  settle();
  editorOn(plan);
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  e.CBox1->setCurrentIndex(6);
  e.CBox2->setCurrentIndex(5);
  if (!e.CBZaokr->isChecked()) e.CBZaokr->click();
  moveTo(plan, planPixel(62, 8));
  shot("plan_snap_figure");
  plan->SBEdytor->click();
  plan->CBPomiar->click();
  click(plan, planPixel(30, 0));
  moveTo(plan, planPixel(45, 8));
  shot("plan_measure");
}

TEST_F(EditorWindows, ScreenshotsOfTheEditorUnderXvfb) {
  const char* dir = std::getenv("PROFILE_EDITOR_SHOTS");
  if (!dir || QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no screen to take";
  typeRoute();
  auto shot = [&](const std::string& name) {
    settle();
    EXPECT_TRUE(ShotOfTheScreen(dir, name));
  };
  for (views::TFormView* v : {profile, plan}) {
    openView(v);
    v->move(0, 0);
    const QRect screen = v->screen()->geometry();
    v->resize(std::min(1600, screen.width()), std::min(1000, screen.height()));
    editorOn(v);
    // The whole plan of a 50 m route is a short line: zoomed in, its labels
    // and the editor's marks can be read.
    if (v == plan)
      for (int i = 0; i < 3; ++i) v->PUp1->trigger();
    views::EditorPanel& e = editor(v);
    const std::string kind = v == plan ? "plan" : "profile";
    for (int target = 0; target < 5; ++target) {
      e.RGTabela->button(target)->click();
      e.SBEdycja->click();
      if (target == 0 && v == profile) e.SBRzedna->click();
      const QPoint at = v == plan ? planPixel(35, 0.1) : profilePixel(35, 100);
      moveTo(v, at);
      shot(kind + "_edycja_" + std::to_string(target));
      e.SBDodaj->click();
      moveTo(v, at);
      shot(kind + "_dodaj_" + std::to_string(target));
    }
    if (v == profile) {
      // An edit before and after: S2 moved 6 m on, then the slope of the
      // moved S2 - S3 pointed.
      e.SBEdycja->click();
      e.RGTabela->button(0)->click();
      e.SBLokalizacja->click();
      // Lokalizacja takes the node nearest to where the mouse was (S2): a
      // single click measures from it.
      click(v, profilePixel(36, 104));
      shot("profile_location_click");
      mouse(v->PB01, QEvent::MouseButtonDblClick, profilePixel(31, 104), Qt::LeftButton, Qt::LeftButton);
      click(v, profilePixel(36, 104));
      shot("profile_move_before");
      e.Edit_1->setText(QString());
      QTest::keyClick(e.Edit_1, Qt::Key_Return);
      shot("profile_move_after");
      e.SBDostosuj->click();
      mouse(v->PB01, QEvent::MouseButtonDblClick, profilePixel(44, 93.5), Qt::LeftButton, Qt::LeftButton);
      click(v, profilePixel(44, 93.5));
      shot("profile_slope_before");
      QTest::keyClick(e.Edit_1, Qt::Key_Return);
      shot("profile_slope_after");
    }
    if (v == plan) {
      // A protective pipe added on S1 - S2, then its label gripped.
      e.RGTabela->button(4)->click();
      e.SBDodaj->click();
      e.SGrid2->item(0, 4)->setText(QStringLiteral("RURA"));
      e.SGrid2->item(0, 8)->setText(QStringLiteral("6"));
      click(v, planPixel(12, 0));
      shot("plan_pipe_add");
      e.Edit_1->setText(QString());
      QTest::keyClick(e.Edit_1, Qt::Key_Return);
      e.SBEdycja->click();
      e.SBDostosuj->click();
      moveTo(v, planPixel(18, 8));
      shot("plan_pipe_label");
    }
    v->SBEdytor->click();
    v->close();
  }
}

}  // namespace
}  // namespace main_form_test


namespace main_form_test {
namespace {

struct Node {
  std::string name;
  double mb, odl;
};
void PrintTo(const Node& n, std::ostream* os) { *os << n.name << " Mb " << n.mb << " Odl " << n.odl; }
bool operator==(const Node& a, const Node& b) {
  return a.name == b.name && std::fabs(a.mb - b.mb) < 0.005 && std::fabs(a.odl - b.odl) < 0.005;
}

class EditorEdits : public EditorWindows {
 protected:
  // The route's nodes as the user's table holds them.
  std::vector<Node> nodes() {
    db::Dataset& t = app_->dm->Trasa;
    std::vector<Node> out;
    for (t.first(); !t.eof(); t.next())
      if (t.field("N9").asString() == "PZ")
        out.push_back({t.field("N11").asString(), t.field("N8").asFloat(), t.field("N12").asFloat()});
    return out;
  }
  db::Dataset& node(const char* name) {
    db::Dataset& t = app_->dm->Trasa;
    EXPECT_TRUE(t.locate("N11", {db::Value::text(name)}));
    return t;
  }
  void enter(views::TFormView* v, const char* typed = "") {
    views::EditorPanel& e = editor(v);
    e.Edit_1->setText(QString::fromUtf8(typed));
    QTest::keyClick(e.Edit_1, Qt::Key_Return);
    settle();
  }
  void doubleClick(views::TFormView* v, QPoint at) {
    moveTo(v, at);
    mouse(v->PB01, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  }
  int objects(const char* id) {
    int n = 0;
    db::Dataset& o = app_->dm->Obiekty;
    for (o.first(); !o.eof(); o.next()) n += o.field("N9").asString() == id;
    return n;
  }
  void startProfileEditor() {
    typeRoute();
    openView(profile);
    editorOn(profile);
  }
  // The plan's route runs along X: S1 (0, 0), S2 (30, 0), S3 (50, 0).
  void startPlanEditor() {
    typeRoute();
    openView(plan);
    editorOn(plan);
  }
  db::Dataset& object(const char* id) {
    db::Dataset& o = app_->dm->Obiekty;
    for (o.first(); !o.eof() && o.field("N9").asString() != id; o.next()) {
    }
    EXPECT_FALSE(o.eof()) << id;
    return o;
  }
};

// Lokalizacja in the profile: S2 double-clicked, then pointed 4 m further;
// S3 keeps its chainage unless "Przesuń pozostałe" is checked. A typed
// distance wins over the pointing.
TEST_F(EditorEdits, LocationMovesTheNodeAndKeepsOrShiftsTheFollowingOnes) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(31, 104));
  const QPoint to = profilePixel(34, 104);
  const double moved = profileAt(to).first - 30;
  click(profile, to);
  EXPECT_EQ(cell(e.SGrid1, 1), fixed2(moved));
  EXPECT_TRUE(e.BBOK1->isEnabled());
  enter(profile);
  const double d = std::stod(fixed2(moved));
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30 + d, 30 + d}, {"S3", 50, 20 - d}}));

  // Typed: S2 at 33 m; with "Przesuń pozostałe" S3 follows.
  e.CBPrzesun->setChecked(true);
  doubleClick(profile, profilePixel(33, 104));
  enter(profile, "33");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 33, 33}, {"S3", 50 - d + 3, 20 - d}}));
}

// Lokalizacja chosen while the mouse was last over S2 (the previous
// operation, Dane, did not follow it) selects S2 at once: a single click 4 m
// further then measures from S2 and Enter with 33 moves S2 to 33, S3 keeping
// its chainage 50 (its segment 17 m).
TEST_F(EditorEdits, ChoosingLocationSelectsTheNodeWhereTheMouseWas) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  ASSERT_TRUE(e.SBInne->isChecked());
  moveTo(profile, profilePixel(31, 104));
  e.SBLokalizacja->click();
  const QPoint to = profilePixel(34, 104);
  click(profile, to);
  EXPECT_EQ(cell(e.SGrid1, 1), fixed2(profileAt(to).first - 30));
  EXPECT_TRUE(e.BBOK1->isEnabled());
  enter(profile, "33");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 33, 33}, {"S3", 50, 17}}));
}

// Lokalizacja with no node selected (the mouse never over the view before):
// a single click selects nothing, so it promises no Enter and says how a
// node is selected; Enter then changes nothing and says it again.
TEST_F(EditorEdits, ASingleClickInLocationWithNoNodeSelectedPromisesNoEnter) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  ASSERT_LT(e.Points().routeNr, 0);
  ui_.clear();
  click(profile, profilePixel(31, 104));
  const auto hints = [&] {
    std::vector<std::string> out;
    for (const auto& h : ui_.callsOf(support::CallKind::ShowStatusHint)) out.push_back(h.line1);
    return out;
  };
  const std::string doubleClickHint = "W trybie bez wyszukiwania obiekt można wskazać podwójnym kliknięciem.";
  EXPECT_EQ(hints(), std::vector<std::string>{doubleClickHint});
  EXPECT_FALSE(e.BBOK1->isEnabled());
  EXPECT_EQ(cell(e.SGrid1, 1), "");
  ui_.clear();
  enter(profile, "56");
  EXPECT_EQ(hints(), std::vector<std::string>{doubleClickHint});
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
  // The double click selects; then the typed distance applies.
  doubleClick(profile, profilePixel(31, 104));
  enter(profile, "33");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 33, 33}, {"S3", 50, 17}}));
}

// The Lokalizacja prompt follows the found node: its terrain level of the
// chosen line is kept when it was entered (every node's existing level was
// typed, no designed one), else interpolated.
TEST_F(EditorEdits, LocationPromptFollowsTheFoundNodesTerrainLevel) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  const auto prompt = [&] { return e.LabelInfo->text().toStdString(); };
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(31, 104));
  EXPECT_EQ(prompt(), "Zmiana lokalizacji punktu węzłowego (bez zmiany rzędnej terenu).");
  click(profile, profilePixel(34, 104));
  EXPECT_EQ(prompt(), "Zmiana lokalizacji punktu węzłowego (bez zmiany rzędnej terenu).");

  // The designed line, chosen while adding.
  e.SBDodaj->click();
  e.CBRzedna->click();
  e.RGRzedne->button(1)->click();
  e.CBRzedna->click();
  e.SBEdycja->click();
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(31, 104));
  EXPECT_EQ(prompt(), "Zmiana lokalizacji punktu węzłowego (z interpolacją rzędnej terenu).");
}

TEST_F(EditorEdits, ASegmentLengthenedBeyondTheNextPointIsRefused) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(31, 104));
  ui_.clear();
  enter(profile, "55");
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość!");
  EXPECT_EQ(messages[0].line1, "Długość odcinka nie może być większa od");
  EXPECT_EQ(messages[0].line2, "sumy długoości dotychczasowego i następnego odcinka.");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  // Exactly at the next point it is accepted.
  doubleClick(profile, profilePixel(31, 104));
  enter(profile, "50");
  EXPECT_EQ(nodes()[1], (Node{"S2", 50, 50}));
}

// The value field reads a number as the sheets do: a hexadecimal or an
// exponent form, a word and a number too long for the program are no numbers.
TEST_F(EditorEdits, ATypedTextThatIsNoNumberIsRefusedAndNothingChanges) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  const std::string huge = "1" + std::string(399, '0');
  for (const std::string typed : {std::string("abc"), std::string("0x1p3"), std::string("1e1"), std::string("inf"), huge}) {
    SCOPED_TRACE(typed.substr(0, 8));
    doubleClick(profile, profilePixel(31, 104));
    ui_.clear();
    enter(profile, typed.c_str());
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, "'" + typed + "' nie jest poprawną liczbą.");
    EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
    EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  }
}

// Rzędna at 95 % of S2-S3 above the middle of the chamber: the upper level
// of S3 as an absolute level text; typed, as typed.
TEST_F(EditorEdits, LevelPointingWritesTheUpperLevelOfTheEndNode) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBRzedna->click();
  const double top = node("S3").field("N78").asFloat();
  const double bottom = node("S3").field("N79").asFloat();
  const QPoint at = profilePixel(49, top + 0.4 * (top - bottom) + 0.5);
  click(profile, at);
  ASSERT_EQ(e.Points().levelKind, 1);
  const std::string level = cell(e.SGrid1, 2);
  enter(profile);
  EXPECT_EQ(node("S3").field("N27").asString(), "$" + level);
  EXPECT_NEAR(node("S3").field("N78").asFloat(), std::stod(level), 0.005);
  click(profile, at);
  enter(profile, "103.7");
  EXPECT_EQ(node("S3").field("N27").asString(), "103.7");
  EXPECT_NEAR(node("S3").field("N78").asFloat(), 103.7, 1e-9);
}

int diskSyncs = 0;
void countDiskSync() { ++diskSyncs; }

// One edit in the profile writes the user's record and makes the profile's
// drawing again, its vertical descriptions rebuilt into a table emptied by
// replacing its file. None of that waits for the disk to flush a file,
// which made the edit as slow as the busiest disk: the typed level is in
// its table and the descriptions were made anew.
TEST_F(EditorEdits, AnAppliedEditWaitsForNoDiskFlush) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBRzedna->click();
  const double top = node("S3").field("N78").asFloat();
  const double bottom = node("S3").field("N79").asFloat();
  const QPoint at = profilePixel(49, top + 0.4 * (top - bottom) + 0.5);
  click(profile, at);
  ASSERT_EQ(e.Points().levelKind, 1);
  db::Dataset& table = app_->dp->OpisyPom;
  const std::string descriptions = app_->dm->session().resolvePath(table.folder(), table.tableName());
  const auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode(descriptions);
  diskSyncs = 0;
  db::paradox::setDiskSyncHook(countDiskSync);
  enter(profile, "103.7");
  db::paradox::setDiskSyncHook(nullptr);
  EXPECT_EQ(node("S3").field("N27").asString(), "103.7");
  EXPECT_NE(inode(descriptions), before);
  EXPECT_EQ(diskSyncs, 0);
}

// Dodaj in the profile: a node inside S2-S3 at the pointed distance, named
// from cell 3, whose next label waits for the next point; S3 stays.
TEST_F(EditorEdits, AddingANodeInsideTheRoute) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBDodaj->click();
  e.SGrid1->item(0, 3)->setText(QStringLiteral("P1"));
  const QPoint at = profilePixel(41.3, 104);
  click(profile, at);
  const double d = std::stod(cell(e.SGrid1, 1));
  enter(profile);
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"P1", 30 + d, d}, {"S3", 50, 20 - d}}));
  EXPECT_EQ(cell(e.SGrid1, 3), "P2");
  EXPECT_FALSE(e.BBOK1->isEnabled());
  // At the end: after S3.
  click(profile, profilePixel(58, 104));
  const double d2 = std::stod(cell(e.SGrid1, 1));
  enter(profile);
  ASSERT_EQ(nodes().size(), 5u);
  EXPECT_EQ(nodes().back(), (Node{"P2", 50 + d2, d2}));
}

// Held for one second the click applies itself; released before, it only
// points.
TEST_F(EditorEdits, HoldingTheButtonForOneSecondApplies) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.SBDodaj->click();
  const QPoint at = profilePixel(41.3, 104);
  click(profile, at);
  QTest::qWait(1200);
  EXPECT_EQ(nodes().size(), 3u);
  press(profile, at);
  EXPECT_TRUE(e.TimerEnter->isActive());
  QTest::qWait(1200);
  release(profile, at);
  EXPECT_EQ(nodes().size(), 4u);
}

// A terrain point with "Rzędna z ekranu": a record of kind "punkt" at the
// pointed chainage with the pointed existing terrain level.
TEST_F(EditorEdits, AddingATerrainPointAtThePointedLevel) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGTabela->button(1)->click();
  e.SBDodaj->click();
  e.CBRzedna->click();
  const QPoint at = profilePixel(12.2, 100.8);
  click(profile, at);
  ASSERT_TRUE(e.BBOK1->isEnabled());
  const std::string mb = cell(e.SGrid1, 0), level = cell(e.SGrid1, 2);
  enter(profile);
  db::Dataset& all = app_->dp->TrasaAll;
  app_->dp->LocateWorkProfile();
  all.refresh();
  int points = 0;
  for (all.first(); !all.eof(); all.next())
    if (all.field("N9").asString() == "punkt") {
      ++points;
      EXPECT_NEAR(all.field("N8").asFloat(), std::stod(mb), 0.005);
      EXPECT_NEAR(all.field("N52").asFloat(), std::stod(level), 0.005);
      EXPECT_NEAR(all.field("N17").asFloat(), std::stod(level), 0.005);
      EXPECT_NEAR(all.field("N12").asFloat(), std::stod(mb), 0.005);  // from S1 at 0
    }
  EXPECT_EQ(points, 1);
}

TEST_F(EditorEdits, AddingAUtilityNeedsATypeAndTakesThePointedChainage) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGTabela->button(2)->click();
  e.SBDodaj->click();
  ui_.clear();
  click(profile, profilePixel(36.4, 104));
  enter(profile);
  EXPECT_EQ(objects("uzbr"), 0);
  e.SGrid2->item(0, 4)->setText(QStringLiteral("GAZ"));
  e.SGrid2->item(0, 9)->setText(QStringLiteral("0.1"));
  const QPoint at = profilePixel(36.4, 104);
  click(profile, at);
  const std::string mb = cell(e.SGrid2, 0);
  enter(profile);
  ASSERT_EQ(objects("uzbr"), 1);
  db::Dataset& o = app_->dm->Obiekty;
  for (o.first(); o.field("N9").asString() != "uzbr"; o.next()) {
  }
  EXPECT_NEAR(o.field("N8").asFloat(), std::stod(mb), 0.005);
  EXPECT_EQ(o.field("N32").asString(), "GAZ");
  EXPECT_EQ(o.field("N34").asString(), "0.1");
  // Placed on the route by the objects table's events: measured from S2.
  EXPECT_EQ(o.field("N11").asString(), "S2");
  EXPECT_NEAR(o.field("N12").asFloat(), std::stod(mb) - 30, 0.005);
}

// Dane: pointing a node puts its stored value into the value edit as well
// as into the shown value, so it is edited rather than typed anew; the
// next node pointed brings its own.
TEST_F(EditorEdits, DataPointedFillsTheValueEdit) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGInne->button(4)->click();  // "Opis węzła"
  click(profile, profilePixel(48, 104));
  enter(profile, "komora K1");
  ASSERT_EQ(node("S3").field("N37").asString(), "komora K1");
  e.RGInne->button(0)->click();  // "Ozn węzła"
  click(profile, profilePixel(31, 104));
  EXPECT_EQ(e.LabelEdit->text().toStdString(), "S2");
  EXPECT_EQ(e.Edit_1->text().toStdString(), "S2");
  click(profile, profilePixel(48, 104));
  EXPECT_EQ(e.Edit_1->text().toStdString(), "S3");
  e.RGInne->button(4)->click();
  click(profile, profilePixel(48, 104));
  EXPECT_EQ(e.LabelEdit->text().toStdString(), "komora K1");
  EXPECT_EQ(e.Edit_1->text().toStdString(), "komora K1");
  // What is typed stays while the mouse moves over the same node.
  e.Edit_1->setText(QStringLiteral("komora K2"));
  moveTo(profile, profilePixel(49, 104));
  EXPECT_EQ(e.Edit_1->text().toStdString(), "komora K2");
}

// The value field's text goes into the field it edits as a sheet cell's
// does: the diameter sign users type becomes the program's own; a
// character the project file has no code for, and a text longer than its
// field (a node's name holds 8 characters), are refused with the message
// of the sheets, and the node keeps its values.
TEST_F(EditorEdits, TheValueFieldsTextIsCheckedAsASheetCellsIs) {
  shell::InstalledAppExceptionHandler installed(*app_, *main_, forms_);
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGInne->button(4)->click();  // "Opis węzła"
  click(profile, profilePixel(48, 104));
  enter(profile, "komora ø1000");
  EXPECT_EQ(node("S3").field("N37").asString(), "komora \u00A41000");
  struct Refused {
    int data;  // the RGInne button
    const char* typed;
    const char* line2;
  };
  for (const Refused& r :
       {Refused{4, "komora → K1", "Znak '→' nie może być zapisany w pliku projektu."},
        Refused{0, "gazociąg śr. ciśn.",
                "Tekst 'gazociąg śr. ciśn.' jest za długi (dopuszczalna liczba znaków w tym polu: 8)."},
        Refused{0, "S3-nowy-1", "Tekst 'S3-nowy-1' jest za długi (dopuszczalna liczba znaków w tym polu: 8)."}}) {
    SCOPED_TRACE(r.typed);
    e.RGInne->button(r.data)->click();
    click(profile, profilePixel(48, 104));
    ui_.clear();
    enter(profile, r.typed);
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, r.line2);
    EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  }
  EXPECT_EQ(node("S3").field("N37").asString(), "komora \u00A41000");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
  // Eight characters fit.
  e.RGInne->button(0)->click();
  click(profile, profilePixel(48, 104));
  enter(profile, "S3-nowy1");
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3-nowy1", 50, 20}}));
}

TEST_F(EditorEdits, DataOfANodeAndItsDeletionAsk) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGInne->button(4)->click();  // "Opis węzła"
  click(profile, profilePixel(48, 104));
  EXPECT_EQ(e.Lbl1->text().toStdString(), "Opis1 :");
  enter(profile, "komora K1");
  EXPECT_EQ(node("S3").field("N37").asString(), "komora K1");
  // "Usuń wartość bieżącą" clears it; the name is never cleared.
  click(profile, profilePixel(48, 104));
  e.Usun1->trigger();
  EXPECT_TRUE(node("S3").field("N37").isNull());
  e.RGInne->button(0)->click();
  click(profile, profilePixel(48, 104));
  e.Usun1->trigger();
  EXPECT_EQ(node("S3").field("N11").asString(), "S3");
  // "Usuń cały obiekt": asked first; "Nie" keeps the node.
  ui_.answerNext(database::DialogAnswer::No);
  click(profile, profilePixel(48, 104));
  e.Usun2->trigger();
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(nodes().size(), 3u);
  ui_.answerNext(database::DialogAnswer::Yes);
  click(profile, profilePixel(48, 104));
  e.Usun2->trigger();
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}}));
}

// A node other profiles are joined to (a connection point, as project files
// bring them) is not deleted from the drawing: the route table says why and
// asks nothing.
TEST_F(EditorEdits, AConnectionPointIsNotDeleted) {
  startProfileEditor();
  {
    database::BusyScope busy(app_->state);
    db::Dataset& s2 = node("S2");
    s2.edit();
    s2.field("N9").setAsString("PW");
    s2.post();
  }
  views::EditorPanel& e = editor(profile);
  ui_.clear();
  click(profile, profilePixel(31, 104));
  e.Usun2->trigger();
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Niedozwolone polecenie:");
  EXPECT_EQ(messages[0].line1, "Do tego punktu są włączone inne profile,");
  EXPECT_EQ(messages[0].line2, "należy rozłączyć profile lub zmienić ich wyloty.");
  EXPECT_TRUE(ui_.questions().empty());
  EXPECT_EQ(node("S2").field("N9").asString(), "PW");
  EXPECT_EQ(app_->dm->Trasa.recordCount(), 3);
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

TEST_F(EditorEdits, DeletingAnObjectAsksAndNoKeepsIt) {
  startProfileEditor();
  views::EditorPanel& e = editor(profile);
  e.RGTabela->button(3)->click();
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("ZASUWA"));
  click(profile, profilePixel(22, 104));
  enter(profile);
  ASSERT_EQ(objects("arm"), 1);
  e.SBEdycja->click();
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(22, 104));
  ui_.answerNext(database::DialogAnswer::No);
  e.Usun2->trigger();
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].caption, "Potwierdzenie usunięcia!");
  EXPECT_EQ(objects("arm"), 1);
  ui_.answerNext(database::DialogAnswer::Yes);
  e.Usun2->trigger();
  EXPECT_EQ(objects("arm"), 0);
}

// An edit is a change of the topic as a sheet entry is: it marks the topic
// modified, and undo brings back the point saved before it.
TEST_F(EditorEdits, AnEditIsUndoneByTheRestorePoints) {
  struct Controls : database::RestorePointControls, shell::RestorePointHost {
    void SetRestorePointButtons(bool, bool, bool) override {}
    void ShowRestoreCounters(const std::string&, const std::string&) override {}
    void RefreshMainHeader() override {}
    void RefreshSheetCaptions() override {}
    void RegenerateViews(bool) override {}
    void PauseAfterCopy() override {}
  } controls;
  app_->folders = shell::CreateRestorePointFolders(data_.string());
  startProfileEditor();
  shell::RestorePointCommands commands(*app_, main_->form(), controls);
  app_->topicChanges.ResetRestorePoints();
  app_->topicChanges.MarkTopicModified(true);
  commands.Zapiszpunktprzywracania1Click();
  ASSERT_FALSE(app_->topicChanges.ChangedSincePoint());
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  doubleClick(profile, profilePixel(31, 104));
  enter(profile, "35");
  EXPECT_EQ(nodes()[1], (Node{"S2", 35, 35}));
  EXPECT_TRUE(app_->topicChanges.ChangedSincePoint());
  EXPECT_TRUE(app_->topicChanges.UndoEnabled());
  commands.Cofnij1Click();
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
}

// Dodaj on the route in the plan, pointed beyond S3: the new node takes the
// pointed X/Y and its distance from S3 follows from them.
TEST_F(EditorEdits, PlanAddsANodeAtTheEndWhereTheMouseIs) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  const QPoint at = planPixel(62, 9);
  const auto [x, y] = planAt(at);
  click(plan, at);
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(std::hypot(x - 50, y)));
  EXPECT_EQ(cell(e.SGrid1, 1), views::editor::Fixed3(x));
  EXPECT_EQ(cell(e.SGrid1, 2), views::editor::Fixed3(y));
  enter(plan);
  const std::vector<Node> after = nodes();
  ASSERT_EQ(after.size(), 4u);
  const double X = std::stod(views::editor::Fixed3(x)), Y = std::stod(views::editor::Fixed3(y));
  EXPECT_NEAR(after[3].odl, std::hypot(X - 50, Y), 0.005);
  EXPECT_NEAR(after[3].mb, 50 + std::hypot(X - 50, Y), 0.005);
  db::Dataset& t = app_->dm->Trasa;
  t.last();
  EXPECT_NEAR(t.field("N15").asFloat(), X, 1e-9);
  EXPECT_NEAR(t.field("N16").asFloat(), Y, 1e-9);
  EXPECT_EQ((std::vector<Node>(after.begin(), after.begin() + 3)),
            (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
}

// A utility added on S1 - S2 in the plan at the pointed distance from S1,
// then moved along the segment by Lokalizacja.
TEST_F(EditorEdits, PlanAddsAUtilityAndMovesIt) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.RGTabela->button(2)->click();
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("KAN."));
  const QPoint at = planPixel(12, 0);
  const auto [x, y] = planAt(at);
  click(plan, at);
  const std::string mb = fixed2(std::hypot(x, y));
  EXPECT_EQ(cell(e.SGrid2, 0), mb);
  EXPECT_TRUE(e.BBOK1->isEnabled());
  enter(plan);
  ASSERT_EQ(objects("uzbr"), 1);
  EXPECT_NEAR(object("uzbr").field("N8").asFloat(), std::stod(mb), 1e-9);
  EXPECT_EQ(object("uzbr").field("N32").asString(), "KAN.");
  EXPECT_EQ(object("uzbr").field("N11").asString(), "S1");

  e.SBEdycja->click();
  e.SBLokalizacja->click();
  doubleClick(plan, planPixel(12, 0));
  const QPoint to = planPixel(21, 0);
  const auto [x2, y2] = planAt(to);
  click(plan, to);
  const std::string moved = fixed2(std::hypot(x2, y2));
  EXPECT_EQ(cell(e.SGrid2, 0), moved);
  EXPECT_EQ(cell(e.SGrid2, 2), moved);
  enter(plan);
  ASSERT_EQ(objects("uzbr"), 1);
  EXPECT_NEAR(object("uzbr").field("N8").asFloat(), std::stod(moved), 1e-9);
  EXPECT_NEAR(object("uzbr").field("N12").asFloat(), std::stod(moved), 1e-9);
}

// Dostosowanie on the route in the plan, in search mode: a click beside S2
// applies at once the leader's angle (as the route counts azimuths) and its
// length in tenths of the drawing's scale.
TEST_F(EditorEdits, PlanLeaderOfANodeIsSetByOneClick) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.SBDostosuj->click();
  ASSERT_TRUE(e.SBDostosuj->isEnabled());
  ASSERT_FALSE(e.CBOK1->isChecked());
  const QPoint at = planPixel(33, 4);
  const auto [x, y] = planAt(at);
  const double scale = plan->Panes().viewport().ScaleFactor;
  click(plan, at);
  settle();
  const double angle = std::atan2(y, x - 30) * 180 / std::numbers::pi;
  const double length = std::hypot(x - 30, y) / 10 / scale;
  db::Dataset& s2 = node("S2");
  EXPECT_NEAR(s2.field("N61").asFloat(), std::stod(fixed2(angle)), 1e-9);
  EXPECT_NEAR(s2.field("N60").asFloat(), std::stod(fixed2(angle)), 1e-9);
  EXPECT_NEAR(s2.field("N49").asFloat(), std::stod(fixed2(length)), 1e-9);
  EXPECT_EQ(nodes(), (std::vector<Node>{{"S1", 0, 0}, {"S2", 30, 30}, {"S3", 50, 20}}));
}

// Dodaj on the route in the plan, pointed inside S2 - S3: the segment
// search makes S2 the reference, so "Odl." is the distance from S2, and the
// new node goes between S2 and S3 at that distance.
TEST_F(EditorEdits, PlanAddsANodeInsideTheRouteMeasuredFromTheSegmentStart) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  const QPoint at = planPixel(34.86, 0.2);
  const auto [x, y] = planAt(at);
  ASSERT_GT(x, 31);
  ASSERT_LT(x, 49);
  moveTo(plan, at);
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(std::hypot(x - 30, y)));
  click(plan, at);
  EXPECT_EQ(cell(e.SGrid1, 0), fixed2(std::hypot(x - 30, y)));
  EXPECT_EQ(cell(e.SGrid1, 1), views::editor::Fixed3(x));
  EXPECT_EQ(e.LabelInfo->text().toStdString(), "Dostawienie nowego punktu wewnątrz trasy");
  enter(plan);
  const std::vector<Node> after = nodes();
  ASSERT_EQ(after.size(), 4u);
  const double d = std::hypot(std::stod(views::editor::Fixed3(x)) - 30, std::stod(views::editor::Fixed3(y)));
  EXPECT_EQ(after[1], (Node{"S2", 30, 30}));
  EXPECT_NEAR(after[2].mb, 30 + d, 0.005);
  EXPECT_NEAR(after[2].odl, d, 0.005);
  // S3 keeps its place at (50, 0), now measured from the new node.
  EXPECT_EQ(after[3].name, "S3");
  EXPECT_NEAR(after[3].odl, std::hypot(50 - std::stod(views::editor::Fixed3(x)), std::stod(views::editor::Fixed3(y))),
              0.005);
  EXPECT_NEAR(after[3].mb, 30 + d + after[3].odl, 0.005);
  db::Dataset& s3 = node("S3");
  EXPECT_NEAR(s3.field("N15").asFloat(), 50, 1e-9);
  EXPECT_NEAR(s3.field("N16").asFloat(), 0, 1e-9);
}

// Dodaj in the plan with rounding on, 1 m and 5°: the pointer at (62, 8) is
// 14.42 m from S3 at 33.69° off the route's direction, taken as 14 m at
// 35°. The snap figure about S3 shows three rays at 30°, 35° and 40°, each
// 2 x 1 + 14 = 16 m long, and three arcs of 13, 14 and 15 m from 27.5° to
// 42.5°; without rounding none of it is drawn.
TEST_F(EditorEdits, PlanSnapFigureShowsTheRoundedDirectionsAndDistances) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  e.CBox1->setCurrentIndex(6);
  e.CBox2->setCurrentIndex(5);
  if (!e.CBZaokr->isChecked()) e.CBZaokr->click();
  const QPoint at = planPixel(62, 8);
  moveTo(plan, at);
  EXPECT_EQ(cell(e.SGrid1, 0), "14.00");
  EXPECT_EQ(e.LabelAzymut->text().toStdString(), "35.0°");
  const QImage on = plan->PB01->grab().toImage();
  e.CBZaokr->click();
  moveTo(plan, at);
  const QImage off = plan->PB01->grab().toImage();
  // Ink within a pixel of the figure's point r metres from S3 at the angle.
  auto inked = [&](const QImage& image, double r, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const QPoint p = planPixel(50 + r * std::cos(a), r * std::sin(a));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.valid(p.x() + dx, p.y() + dy) && qGray(image.pixel(p.x() + dx, p.y() + dy)) < 128) return true;
    return false;
  };
  const std::pair<double, double> figure[] = {{16, 30},   {16, 40},   {15.6, 40}, {13, 27.5},
                                              {13, 42.5}, {15, 42.5}, {15, 27.5}};
  for (auto [r, degrees] : figure) {
    EXPECT_TRUE(inked(on, r, degrees)) << r << " m at " << degrees << "°";
    EXPECT_FALSE(inked(off, r, degrees)) << r << " m at " << degrees << "°";
  }
}

// "Pomiar" with the editor off: a click marks the start, the mouse then
// shows its distance from there in the status line.
TEST_F(EditorEdits, MeasureWithTheEditorOffShowsTheDistanceFromTheClick) {
  typeRoute();
  openView(plan);
  ASSERT_FALSE(plan->SBEdytor->isChecked());
  plan->CBPomiar->click();
  ASSERT_TRUE(plan->CBPomiar->isChecked());
  const QPoint from = planPixel(0, 0), to = planPixel(30, 4);
  click(plan, from);
  moveTo(plan, to);
  const auto [x0, y0] = planAt(from);
  const auto [x1, y1] = planAt(to);
  const std::string status = plan->STView1->text().toStdString();
  const std::string measured = "Pomiar:  L = " + fixed2(std::hypot(x1 - x0, y1 - y0)) + " m";
  EXPECT_NE(status.find(measured), std::string::npos) << status;
  // Without "Pomiar" the status line is the position alone.
  plan->CBPomiar->click();
  moveTo(plan, to);
  EXPECT_EQ(plan->STView1->text().toStdString().find("Pomiar"), std::string::npos);
}

// Dragging moves the drawing five times as far as the mouse, with
// Shift+left as far; with the editor on the left button points, and the
// middle button or Shift+left move the drawing while the editor waits.
// The first move after the press only takes the position.
TEST_F(EditorEdits, DraggingPansByFiveTimesTheMouseOrOnceWithShift) {
  typeRoute();
  openView(plan);
  views::Viewport& vp = plan->Panes().viewport();
  auto drag = [&](Qt::MouseButton button, Qt::KeyboardModifiers mods, bool checkWaiting = false) {
    const QPoint a(300, 300);
    const long double x0 = vp.ViewOriginX, y0 = vp.ViewOriginY;
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
      QMouseEvent ev(type, QPointF(at), plan->PB01->mapToGlobal(QPointF(at)), b, held, mods);
      QApplication::sendEvent(plan->PB01, &ev);
    };
    send(QEvent::MouseButtonPress, a, button, button);
    send(QEvent::MouseMove, a + QPoint(4, 2), Qt::NoButton, button);
    send(QEvent::MouseMove, a + QPoint(14, -1), Qt::NoButton, button);
    if (checkWaiting) {
      EXPECT_FALSE(plan->SBEdytor->isEnabled());
      EXPECT_FALSE(editor(plan).PanelEdycja->isVisible());
    }
    send(QEvent::MouseButtonRelease, a + QPoint(14, -1), button, Qt::NoButton);
    mouse(plan->PB01, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    return std::pair<long double, long double>{vp.ViewOriginX - x0, vp.ViewOriginY - y0};
  };
  using Offset = std::pair<long double, long double>;
  EXPECT_EQ(drag(Qt::LeftButton, Qt::NoModifier), (Offset{50, -15}));
  EXPECT_EQ(drag(Qt::MiddleButton, Qt::NoModifier), (Offset{50, -15}));
  EXPECT_EQ(drag(Qt::LeftButton, Qt::ShiftModifier), (Offset{10, -3}));
  editorOn(plan);
  EXPECT_EQ(drag(Qt::LeftButton, Qt::NoModifier), (Offset{0, 0}));
  EXPECT_EQ(drag(Qt::MiddleButton, Qt::NoModifier, true), (Offset{50, -15}));
  EXPECT_TRUE(plan->SBEdytor->isEnabled());
  EXPECT_TRUE(editor(plan).PanelEdycja->isVisible());
  EXPECT_EQ(drag(Qt::LeftButton, Qt::ShiftModifier), (Offset{10, -3}));
}

// The panes' cursor follows the editor: the hand while it is off, the
// cross while it is on, the arrow on a black background.
TEST_F(EditorEdits, ThePanesCursorFollowsTheEditor) {
  typeRoute();
  openView(plan);
  EXPECT_EQ(plan->PB01->cursor().shape(), Qt::PointingHandCursor);
  editorOn(plan);
  EXPECT_EQ(plan->PB01->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(plan->PB02->cursor().shape(), Qt::CrossCursor);
  plan->RGPaint->button(2)->click();
  EXPECT_EQ(plan->PB01->cursor().shape(), Qt::ArrowCursor);
  plan->SBEdytor->click();
  EXPECT_EQ(plan->PB01->cursor().shape(), Qt::PointingHandCursor);
}

// Applying shows the edit on the plan: a terrain point added while the
// plan's "Rzędne dodatkowych punktów terenu" is off switches that box on
// and stores it, as a utility added switches "Uzbrojenie" on.
TEST_F(EditorEdits, AnEditSwitchesOnThePlanOptionItNeeds) {
  startPlanEditor();
  views::PlanOptionsPanel& o = *plan->PlanOptions();
  o.LoadPlanOptionControls();
  for (const char* box : {"CBoxTeren", "CBoxObiekt1"})
    if (o.check(box)->isChecked()) o.check(box)->click();
  o.LoadPlanOptionControls();
  ASSERT_FALSE(o.check("CBoxTeren")->isChecked());
  ASSERT_FALSE(o.check("CBoxObiekt1")->isChecked());
  views::EditorPanel& e = editor(plan);
  e.RGTabela->button(1)->click();
  e.SBDodaj->click();
  e.SGrid1->item(0, 4)->setText(QStringLiteral("100.5"));
  click(plan, planPixel(12, 0));
  enter(plan);
  int terrainPoints = 0;
  db::Dataset& all = app_->dp->TrasaAll;
  app_->dp->LocateWorkProfile();
  all.refresh();
  for (all.first(); !all.eof(); all.next()) terrainPoints += all.field("N9").asString() == "punkt";
  ASSERT_EQ(terrainPoints, 1);
  o.LoadPlanOptionControls();
  EXPECT_TRUE(o.check("CBoxTeren")->isChecked());
  EXPECT_FALSE(o.check("CBoxObiekt1")->isChecked());

  e.RGTabela->button(2)->click();
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("KAN."));
  click(plan, planPixel(21, 0));
  enter(plan);
  ASSERT_EQ(objects("uzbr"), 1);
  o.LoadPlanOptionControls();
  EXPECT_TRUE(o.check("CBoxObiekt1")->isChecked());
  EXPECT_TRUE(o.check("CBoxTeren")->isChecked());
}

// A node added with an empty "Typ" cell is a manhole while the project
// gives no type of its own; with one it is left to the project's type, and
// a typed type is kept.
TEST_F(EditorEdits, ANewNodeWithoutATypeIsAManholeUnlessTheProjectHasOne) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.SBDodaj->click();
  const auto typeOfLast = [&] {
    db::Dataset& t = app_->dm->Trasa;
    t.last();
    return t.field("N32").asString();
  };
  click(plan, planPixel(62, 9));
  enter(plan);
  ASSERT_EQ(nodes().size(), 4u);
  EXPECT_EQ(typeOfLast(), "Studnia");

  e.SGrid1->item(0, 6)->setText(QStringLiteral("Wpust"));
  click(plan, planPixel(70, 9));
  enter(plan);
  ASSERT_EQ(nodes().size(), 5u);
  EXPECT_EQ(typeOfLast(), "Wpust");

  {
    database::BusyScope quiet(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N32").setAsString("Komora");
    p.post();
  }
  e.SGrid1->item(0, 6)->setText(QString());
  click(plan, planPixel(78, 9));
  enter(plan);
  ASSERT_EQ(nodes().size(), 6u);
  EXPECT_EQ(typeOfLast(), "");
}

// A node added by pointing inside a bent route splits the pointed segment
// and nothing else: every other node keeps its X/Y, the chainage follows
// from the distances, and deleting the new node gives the route back.
// The route is typed once by coordinates and once by distances and
// deflections.
struct Vertex {
  std::string name;
  double x, y, mb, odl;
};
void PrintTo(const Vertex& v, std::ostream* os) {
  *os << v.name << " (" << v.x << ", " << v.y << ") Mb " << v.mb << " Odl " << v.odl;
}
bool operator==(const Vertex& a, const Vertex& b) {
  return a.name == b.name && std::fabs(a.x - b.x) < 0.0005 && std::fabs(a.y - b.y) < 0.0005 &&
         std::fabs(a.mb - b.mb) < 0.005 && std::fabs(a.odl - b.odl) < 0.005;
}

class PlanNodeInsideTheRoute : public EditorEdits {
 protected:
  std::vector<Vertex> vertices() {
    db::Dataset& t = app_->dm->Trasa;
    std::vector<Vertex> out;
    for (t.first(); !t.eof(); t.next())
      if (t.field("N9").asString() == "PZ")
        out.push_back({t.field("N11").asString(), t.field("N15").asFloat(), t.field("N16").asFloat(),
                       t.field("N8").asFloat(), t.field("N12").asFloat()});
    return out;
  }
  forms::TFormTrasa& openRouteForm() {
    main_->SBTrasa->click();
    forms::TFormTrasa& form = *forms_.FormTrasa;
    QApplication::setActiveWindow(&form);
    return form;
  }
  // Each node appended on the coordinates view, X then Y.
  void typeByCoordinates(std::initializer_list<std::pair<const char*, const char*>> points) {
    forms::TFormTrasa& form = openRouteForm();
    form.CBPlanXY->click();
    ui::DataGrid& g = *form.DBGrid1;
    for (auto [x, y] : points) {
      app_->dm->Trasa.last();
      ASSERT_TRUE(g.setSelectedField("N15"));
      key(g, Qt::Key_Down);
      typeInto(g, "N15", x);
      app_->dm->Trasa.last();
      typeInto(g, "N16", y);
    }
    form.CBPlanXY->click();
    form.close();
    settle();
  }
  // Each node appended with its distance, then its deflection.
  void typeByDistances(std::initializer_list<std::pair<const char*, const char*>> legs) {
    forms::TFormTrasa& form = openRouteForm();
    form.CBPlanXY->click();
    ui::DataGrid& g = *form.DBGrid1;
    for (auto [odl, kt] : legs) {
      app_->dm->Trasa.last();
      ASSERT_TRUE(g.setSelectedField("N12"));
      key(g, Qt::Key_Down);
      typeInto(g, "N12", odl);
      app_->dm->Trasa.last();
      typeInto(g, "N13", kt);
    }
    form.CBPlanXY->click();
    form.close();
    settle();
  }
  // Dodaj at about (x, y), named "N1"; returns the pointed X/Y as the grid
  // shows it, which is where the node goes.
  std::pair<double, double> addAt(double x, double y, const char* typed = "") {
    if (!plan->isVisible()) openView(plan);
    if (!plan->SBEdytor->isChecked()) editorOn(plan);
    views::EditorPanel& e = editor(plan);
    e.SBDodaj->click();
    e.SGrid1->item(0, 3)->setText(QStringLiteral("N1"));
    const QPoint at = planPixel(x, y);
    click(plan, at);
    const double X = std::stod(cell(e.SGrid1, 1)), Y = std::stod(cell(e.SGrid1, 2));
    EXPECT_EQ(e.LabelInfo->text().toStdString(), "Dostawienie nowego punktu wewnątrz trasy");
    enter(plan, typed);
    return {X, Y};
  }
  void deleteAt(double x, double y) {
    views::EditorPanel& e = editor(plan);
    e.SBEdycja->click();
    e.SBLokalizacja->click();
    doubleClick(plan, planPixel(x, y));
    ui_.answerNext(database::DialogAnswer::Yes);
    e.Usun2->trigger();
    settle();
  }
};

TEST_F(PlanNodeInsideTheRoute, RouteTypedByCoordinates) {
  typeByCoordinates({{"30", "40"}, {"60", "0"}, {"84", "18"}, {"124", "48"}});
  const std::vector<Vertex> typed{{"S1", 0, 0, 0, 0},
                                  {"S2", 30, 40, 50, 50},
                                  {"S3", 60, 0, 100, 50},
                                  {"S4", 84, 18, 130, 30},
                                  {"S5", 124, 48, 180, 50}};
  ASSERT_EQ(vertices(), typed);
  // 15 m from S2 towards S3.
  const auto [x, y] = addAt(39, 28);
  const double a = std::hypot(x - 30, y - 40), b = std::hypot(60 - x, y);
  EXPECT_EQ(vertices(), (std::vector<Vertex>{{"S1", 0, 0, 0, 0},
                                             {"S2", 30, 40, 50, 50},
                                             {"N1", x, y, 50 + a, a},
                                             {"S3", 60, 0, 50 + a + b, b},
                                             {"S4", 84, 18, 80 + a + b, 30},
                                             {"S5", 124, 48, 130 + a + b, 50}}));
  deleteAt(x, y);
  EXPECT_EQ(vertices(), typed);

  // A typed distance puts the node on the segment, 10 m from S2.
  addAt(39, 28, "10");
  EXPECT_EQ(vertices(), (std::vector<Vertex>{{"S1", 0, 0, 0, 0},
                                             {"S2", 30, 40, 50, 50},
                                             {"N1", 36, 32, 60, 10},
                                             {"S3", 60, 0, 100, 40},
                                             {"S4", 84, 18, 130, 30},
                                             {"S5", 124, 48, 180, 50}}));
}

TEST_F(PlanNodeInsideTheRoute, RouteTypedByDistances) {
  typeByDistances({{"40", "0"}, {"30", "90"}, {"20", "-90"}, {"25", "90"}});
  const std::vector<Vertex> typed{{"S1", 0, 0, 0, 0},
                                  {"S2", 40, 0, 40, 40},
                                  {"S3", 40, 30, 70, 30},
                                  {"S4", 60, 30, 90, 20},
                                  {"S5", 60, 55, 115, 25}};
  ASSERT_EQ(vertices(), typed);
  // 12 m from S2 towards S3.
  const auto [x, y] = addAt(40, 12);
  const double a = std::hypot(x - 40, y), b = std::hypot(40 - x, 30 - y);
  EXPECT_EQ(vertices(), (std::vector<Vertex>{{"S1", 0, 0, 0, 0},
                                             {"S2", 40, 0, 40, 40},
                                             {"N1", x, y, 40 + a, a},
                                             {"S3", 40, 30, 40 + a + b, b},
                                             {"S4", 60, 30, 60 + a + b, 20},
                                             {"S5", 60, 55, 85 + a + b, 25}}));
  deleteAt(x, y);
  EXPECT_EQ(vertices(), typed);
}

// Profile Lokalizacja with "Przesuń pozostałe" unticked on a route typed by
// coordinates: S2 (mb 50, Odl 50) typed to 54 goes 4 m further along S1 -> S2
// (direction (0.6, 0.8): (32.4, 43.2)); S3 keeps its chainage 100 and its
// position, its segment is 4 m shorter, and nothing after S3 moves: S4, S5
// and the two crossings on S3 - S4 (mb 115 and 120, on the plan S3 + (0.8,
// 0.6) x 15 and x 20) keep their chainage and their coordinates. No
// question is asked about them.
TEST_F(PlanNodeInsideTheRoute, ProfileMoveWithoutTheFollowingPointsLeavesThemWhereTheyAre) {
  typeByCoordinates({{"30", "40"}, {"60", "0"}, {"84", "18"}, {"124", "48"}});
  {
    database::BusyScope busy(app_->state);
    db::Dataset& o = app_->dm->Obiekty;
    db::Dataset& p = app_->dm->Profile;
    for (const auto& [mb, typ] : {std::pair{115.0, "droga"}, std::pair{120.0, "rura osłonowa"}}) {
      o.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) o.field(k).setAsInteger(p.field(k).asInteger());
      o.field("N8").setAsFloat(mb);
      o.field("N9").setAsString("uzbr");
      o.field("N32").setAsString(typ);
      o.post();
    }
    database::TDP& dp = *app_->dp;
    dp.LocateWorkProject();
    dp.LocateWorkProfile();
    dp.TrasaSpr.refresh();
    dp.ObiektyPom.refresh();
    const computation::ObjectComputationContext ctx{dp, app_->descriptionVocabulary, app_->drawingConfig,
                                                    app_->profileComputation};
    std::vector<std::int32_t> nrs;
    for (dp.ObiektyPom.first(); !dp.ObiektyPom.eof(); dp.ObiektyPom.next())
      nrs.push_back(static_cast<std::int32_t>(dp.ObiektyPom.field("N10").asInteger()));
    for (const std::int32_t nr : nrs) {
      dp.SeekWorkObjectByNr(nr);
      computation::LocateObjectOnRoute(ctx, dp.TerenSpr.recordCount(), dp.ObiektyPom, ' ');
    }
    o.refresh();
  }
  struct Placed {
    double mb, x, y;
  };
  const auto crossings = [&] {
    std::vector<Placed> out;
    db::Dataset& o = app_->dm->Obiekty;
    for (o.first(); !o.eof(); o.next())
      out.push_back({o.field("N8").asFloat(), o.field("N15").asFloat(), o.field("N16").asFloat()});
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.mb < b.mb; });
    return out;
  };
  const auto expectCrossings = [&] {
    const std::vector<Placed> got = crossings();
    ASSERT_EQ(got.size(), 2u);
    const Placed want[] = {{115, 72, 9}, {120, 76, 12}};
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(got[i].mb, want[i].mb, 1e-9) << i;
      EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    }
  };
  expectCrossings();

  openView(profile);
  editorOn(profile);
  views::EditorPanel& e = editor(profile);
  e.SBLokalizacja->click();
  ASSERT_FALSE(e.CBPrzesun->isChecked());
  const views::Viewport& vp = profile->Panes().viewport();
  doubleClick(profile, profilePixel(51, static_cast<double>(vp.ProfileComparisonLevel) + 1));
  ui_.clear();
  ui_.answerAllWith(database::DialogAnswer::No);
  enter(profile, "54");
  EXPECT_EQ(vertices(), (std::vector<Vertex>{{"S1", 0, 0, 0, 0},
                                             {"S2", 32.4, 43.2, 54, 54},
                                             {"S3", 60, 0, 100, 46},
                                             {"S4", 84, 18, 130, 30},
                                             {"S5", 124, 48, 180, 50}}));
  expectCrossings();
  for (const auto& q : ui_.questions()) ADD_FAILURE() << q.caption << " / " << q.line1 << " / " << q.line2;
}

// Dostosowanie of a protective pipe's description in the plan: the pipe is
// gripped where the plan writes its label, the object's X/Y moved by half
// the pipe's length along the route and by the leader (3 x the height of
// the pipe's text style while "ORN3" is empty, the typed length x 10 after)
// along Az + ORN1 (Az + 90 while ORN1 is empty); the grid measures the
// pointer from there and one click writes the angle and length.
TEST_F(EditorEdits, PlanPipeDescriptionIsGrippedAtItsLabel) {
  startPlanEditor();
  views::EditorPanel& e = editor(plan);
  e.RGTabela->button(4)->click();
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("RURA"));
  e.SGrid2->item(0, 8)->setText(QStringLiteral("6"));  // the pipe's length
  click(plan, planPixel(12, 0));
  enter(plan);
  ASSERT_EQ(objects("elem"), 1);
  db::Dataset& o = object("elem");
  ASSERT_EQ(o.field("N83").asString(), "RURA");
  ASSERT_DOUBLE_EQ(o.field("N81").asFloat(), 6.0);
  ASSERT_TRUE(o.field("N54").isNull());
  ASSERT_TRUE(o.field("N56").isNull());
  const double X = o.field("N15").asFloat(), Y = o.field("N16").asFloat(), az = o.field("N14").asFloat();
  const double f = plan->Panes().viewport().ScaleFactor;
  const double h = app_->drawingConfig.textStyleTable[53].height;
  ASSERT_GT(h, 0);
  const double deg = std::numbers::pi / 180;

  e.SBEdycja->click();
  e.SBDostosuj->click();
  ASSERT_TRUE(e.SBDostosuj->isEnabled());
  ASSERT_FALSE(e.CBOK1->isChecked());
  const QPoint at = planPixel(19, 9);
  const auto [px, py] = planAt(at);
  moveTo(plan, at);
  ASSERT_GE(e.Points().objectNr, 0);
  // Half the length, 3 m, along the route; the leader, 3 h f, at Az + 90.
  const double hx = X + 3 * std::cos(az * deg) + 3 * h * f * std::cos((az + 90) * deg);
  const double hy = Y + 3 * std::sin(az * deg) + 3 * h * f * std::sin((az + 90) * deg);
  EXPECT_NEAR(e.Points().object.x, hx, 1e-9);
  EXPECT_NEAR(e.Points().object.y, hy, 1e-9);
  // Measured from there, less the azimuth of S1 - S2 (the segment the pipe
  // lies on; 0 along X).
  const double angle = std::atan2(py - hy, px - hx) / deg;
  const double length = std::hypot(px - hx, py - hy) / 10 / f;
  EXPECT_EQ(header(e.SGrid2, 1), "Az");
  EXPECT_EQ(header(e.SGrid2, 2), "L");
  EXPECT_EQ(cell(e.SGrid2, 1), fixed2(angle));
  EXPECT_EQ(cell(e.SGrid2, 2), fixed2(length));

  // One click writes them; the grip moves to the new label.
  click(plan, at);
  settle();
  db::Dataset& after = object("elem");
  const double orn1 = std::stod(fixed2(angle)), orn3 = std::stod(fixed2(length));
  EXPECT_NEAR(after.field("N54").asFloat(), orn1, 1e-9);
  EXPECT_NEAR(after.field("N56").asFloat(), orn3, 1e-9);
  moveTo(plan, at);
  const double leader = orn3 * 10 * f;
  EXPECT_NEAR(e.Points().object.x, X + 3 * std::cos(az * deg) + leader * std::cos((az + orn1) * deg), 1e-9);
  EXPECT_NEAR(e.Points().object.y, Y + 3 * std::sin(az * deg) + leader * std::sin((az + orn1) * deg), 1e-9);

  // Any other element is gripped at its X/Y.
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("TEKST"));
  e.SGrid2->item(0, 8)->setText(QString());
  click(plan, planPixel(40, 0));
  enter(plan);
  ASSERT_EQ(objects("elem"), 2);
  e.SBEdycja->click();
  e.SBDostosuj->click();
  moveTo(plan, planPixel(41, 3));
  db::Dataset& t = app_->dm->Obiekty;
  for (t.first(); !t.eof() && t.field("N10").asInteger() != e.Points().objectNr; t.next()) {
  }
  ASSERT_FALSE(t.eof());
  ASSERT_NE(t.field("N83").asString(), "RURA");
  EXPECT_DOUBLE_EQ(e.Points().object.x, t.field("N15").asFloat());
  EXPECT_DOUBLE_EQ(e.Points().object.y, t.field("N16").asFloat());
}

// The status line follows the mouse: the plan's X/Y, the profile's
// chainage and level, each with the drawing position in centimetres.
TEST_F(EditorWindows, TheStatusLineNamesThePointedPosition) {
  typeRoute();
  openView(plan);
  const QPoint at = planPixel(20, 3);
  const auto [x, y] = planAt(at);
  moveTo(plan, at);
  const views::Viewport& vp = plan->Panes().viewport();
  const double dx = (x - vp.MapOffsetX) / vp.ScaleFactor, dy = (y - vp.MapOffsetY) / vp.ScaleFactor;
  auto cm = [](double v) { return database::FloatToFixedText(v / 10, database::Decimals(1)); };
  EXPECT_EQ(plan->STView1->text().toStdString(),
            "X = " + fixed2(x) + ",     Y = " + fixed2(y) + "   x = " + cm(dx) + " [cm],     y = " + cm(dy) + " [cm]");
  main_->CBGeoXY->setChecked(true);
  moveTo(plan, at);
  EXPECT_EQ(plan->STView1->text().toStdString().substr(0, 4), "Y = ");

  openView(profile);
  editorOn(profile);
  const QPoint p = profilePixel(36, 104);
  const auto [mb, rz] = profileAt(p);
  moveTo(profile, p);
  const std::string first = "mb = " + fixed2(mb) + ",     Rz = " + fixed2(rz) + " m n.p.m.   x = ";
  EXPECT_EQ(profile->STView1->text().toStdString().substr(0, first.size()), first);
}

// The window's caption is written with the status line: the main window's
// caption of the sheet "PLAN" or "PROFIL", with the project and profile.
TEST_F(EditorWindows, TheCaptionIsWrittenWithTheStatusLine) {
  typeRoute();
  db::Dataset& project = app_->dm->Projekty;
  db::Dataset& profileRow = app_->dm->Profile;
  {
    database::BusyScope busy(app_->state);
    project.edit();
    project.field("N9").setAsString("Osiedle Zachód");
    project.post();
    profileRow.edit();
    profileRow.field("N9").setAsString("Kanał K1");
    profileRow.post();
  }
  const auto whole = [](db::Dataset& d, const char* f) { return std::to_string(d.field(f).asInteger()); };
  std::string label = whole(profileRow, "N1");
  for (const char* f : {"N2", "N3"})
    if (profileRow.field(f).asInteger() > 0) label += "." + whole(profileRow, f);
  // The project's name has 14 characters (one byte each in the code page),
  // which leaves 3 blanks before "Profil: ".
  const std::string rest = ",   Projekt: " + whole(project, "N0") + "  Osiedle Zachód,   Profil: " +
                           whole(profileRow, "N4") + "  (" + label + ")   Kanał K1";
  openView(plan);
  EXPECT_EQ(plan->windowTitle().toStdString(), "PLAN SYTUACYJNY");
  moveTo(plan, planPixel(20, 3));
  EXPECT_EQ(plan->windowTitle().toStdString(), "PLAN" + rest);
  openView(profile);
  editorOn(profile);
  moveTo(profile, profilePixel(36, 104));
  EXPECT_EQ(profile->windowTitle().toStdString(), "PROFIL" + rest);
}

// In the entry grids the arrows move between cells (the view's pan keys
// are off while a grid has the focus and back when it leaves); Ctrl+letter
// puts a status into "Stat." and picks from the target's catalogue in the
// kind and subtype cells.
TEST_F(EditorWindows, GridKeysStatusLettersAndCatalogueShortcuts) {
  typeRoute();
  openView(profile);
  editorOn(profile);
  QApplication::setActiveWindow(profile);
  views::EditorPanel& e = editor(profile);
  e.SBDodaj->click();
  e.RGTabela->button(2)->click();
  EXPECT_EQ(profile->Lewo1->shortcut(), QKeySequence(Qt::Key_Left));
  e.SGrid2->setFocus();
  settle();
  ASSERT_TRUE(e.SGrid2->hasFocus());
  for (QAction* a : {profile->Lewo1, profile->Prawo1, profile->Gra1, profile->D1, profile->LD1, profile->PM1,
                     profile->GM1, profile->DM1})
    EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
  EXPECT_EQ(profile->Home1->shortcut(), QKeySequence(Qt::Key_Home));

  e.SGrid2->setCurrentCell(0, 3);
  QTest::keyClick(e.SGrid2, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(cell(e.SGrid2, 3), "Włącz.");
  EXPECT_EQ(e.objectTexts[0][0], "Włącz.");
  QTest::keyClick(e.SGrid2, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(cell(e.SGrid2, 3), "Włącz.");

  e.SGrid2->setCurrentCell(0, 4);
  QTest::keyClick(e.SGrid2, Qt::Key_K, Qt::ControlModifier);
  const shell::CatalogEntry& sewer = shell::CatalogRow(shell::Catalog::Uzbrojenie, 1);
  EXPECT_EQ(cell(e.SGrid2, 4), sewer.Typ);
  EXPECT_EQ(app_->catalogPicks().MenuContext, "Profil");
  ASSERT_EQ(computation::NormalizeUtilityKeyword(sewer.Typ), "KAN.");
  e.SGrid2->setCurrentCell(0, 5);
  QTest::keyClick(e.SGrid2, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(cell(e.SGrid2, 5), shell::CatalogSubtype(shell::Catalog::Uzbrojenie, 1, 1));

  e.RGTabela->button(0)->click();
  e.SGrid1->setFocus();
  e.SGrid1->setCurrentCell(0, 6);
  QTest::keyClick(e.SGrid1, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(cell(e.SGrid1, 6), shell::CatalogRow(shell::Catalog::Armatura, 1).Typ);

  e.Edit_1->setFocus();
  settle();
  EXPECT_EQ(profile->Lewo1->shortcut(), QKeySequence(Qt::Key_Left));
  EXPECT_EQ(profile->DM1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Down));
}

}  // namespace
}  // namespace main_form_test
