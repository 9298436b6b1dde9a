// A profile copied with the network sheet's "Kopiuj" in the running
// program: the copy is computed as its source is, and the profile window
// draws it inside its sheet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QShortcut>

#include <algorithm>
#include <sstream>

#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "forms/ui/network_form.h"
#include "forms/ui/network_input_dialog.h"
#include "main_window_fixture.h"
#include "output/ui/generator_form.h"
#include "shell/main_form_recompute.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "views/ui/view_window.h"

namespace main_form_test {
namespace {

// The computed fields of a node or a crossing that the sheets show and the
// drawing reads: levels, type, kind, sizes and the description lines.
constexpr const char* kComputed[] = {"N78", "N79", "N80", "N81", "N82", "N83", "N84", "N85",
                                     "N86", "N88", "N90", "N92", "N103"};

struct ComputedRow {
  std::string name;
  std::vector<std::string> values;
  bool operator==(const ComputedRow&) const = default;
};
void PrintTo(const ComputedRow& r, std::ostream* os) {
  *os << r.name;
  for (std::size_t i = 0; i < r.values.size(); ++i) *os << " " << kComputed[i] << "=" << r.values[i];
}

class ProfileCopyWindows : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    main_ = window_.get();
    forms_.FormMain = std::move(window_);
    forms_.FormViewPlan = shell::CreatePreviewWindow(*app_, *main_, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(*app_, *main_, output::kProfileViewKind);
    forms_.FormGDR = shell::CreateGeneratorForm(*app_, forms_);
    shell::LinkPreviewWindows(*app_, forms_);
    main_->show();
    clock_.Advance(100);
    ASSERT_TRUE(app_->dm->Projekty.isOpen());
    forms_.FormSiec = shell::CreateNetworkForm(*app_, *main_);
    main_->sheets().RegisterSheet(shell::sheet::Network, forms_.FormSiec.get());
    ui_.clear();
  }
  void TearDown() override {
    main_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
    forms_.FormSiec.reset();
    shell::UnlinkPreviewWindows(*app_, forms_);
    forms_.FormGDR.reset();
    forms_.FormViewPlan.reset();
    forms_.FormViewProfil.reset();
    forms_.Previews.reset();
    forms_.FormMain.reset();
    MainWindowFolder::TearDown();
  }

  // A sewer of three nodes 40 m apart along Y: a manhole at S1, a plain
  // node at S2, a drop manhole at S3, each of size 1200, on terrain 100;
  // a water main crossing 20 m after S1 with its own description.
  void buildSewer() {
    database::TDM& dm = *app_->dm;
    database::BusyScope busy(app_->state);
    db::Dataset& t = dm.Trasa;
    struct Node {
      const char *name, *typ, *rodz;
    };
    const Node nodes[] = {{"S1", "Studnia", "bet."}, {"S2", "", ""}, {"S3", "Studnia", "kaskadowa"}};
    t.first();
    for (int i = 0; i < 3; ++i) {
      const Node& n = nodes[i];
      if (i == 0 && !t.isEmpty()) {
        t.edit();
      } else {
        t.append();
        for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(dm.Profile.field(k).asInteger());
      }
      t.field("N4").setAsInteger(i == 0 ? 0 : 1);
      t.field("N5").setAsInteger(i == 0 ? 0 : 1);
      t.field("N6").setAsInteger(i * 4000);
      t.field("N8").setAsFloat(i * 40.0);
      t.field("N9").setAsString("PZ");
      t.field("N11").setAsString(n.name);
      t.field("N12").setAsFloat(i == 0 ? 0.0 : 40.0);
      t.field("N14").setAsFloat(90);
      t.field("N15").setAsFloat(0);
      t.field("N16").setAsFloat(i * 40.0);
      t.field("N17").setAsFloat(100);
      t.field("N18").setAsFloat(100);
      if (*n.typ) t.field("N32").setAsString(n.typ);
      if (*n.rodz) t.field("N33").setAsString(n.rodz);
      t.field("N34").setAsString("1200");
      t.post();
    }
    db::Dataset& o = dm.Obiekty;
    o.append();
    for (const char* k : {"N0", "N1", "N2", "N3"}) o.field(k).setAsInteger(dm.Profile.field(k).asInteger());
    o.field("N4").setAsInteger(1);
    o.field("N5").setAsInteger(1);
    o.field("N6").setAsInteger(0);
    o.field("N7").setAsInteger(0);
    o.field("N8").setAsFloat(20);
    o.field("N9").setAsString("uzbr");
    o.field("N11").setAsString("S1");
    o.field("N12").setAsFloat(20);
    o.field("N31").setAsString("Istn.");
    o.field("N32").setAsString("wod");
    o.field("N34").setAsString("200");
    o.field("N27").setAsString("98.5");
    o.field("N37").setAsString("wodociąg z PE");
    o.post();
  }

  std::vector<ComputedRow> computed(db::Dataset& ds) {
    std::vector<ComputedRow> out;
    for (ds.first(); !ds.eof(); ds.next()) {
      ComputedRow r{ds.field("N11").asString(), {}};
      for (const char* f : kComputed) r.values.push_back(ds.field(f).asString());
      out.push_back(std::move(r));
    }
    return out;
  }
  // The nodes and the crossing of a profile of the current project, their
  // point names without the prime a copy adds.
  std::vector<ComputedRow> computedOf(int collector) {
    database::TDP& dp = *app_->dp;
    dp.LocateWorkProject();
    dp.LocateWorkProfile(collector, 0, 0);
    std::vector<ComputedRow> rows = computed(dp.TrasaPom);
    for (ComputedRow& r : computed(dp.ObiektyPom)) rows.push_back(std::move(r));
    for (ComputedRow& r : rows) r.name.erase(std::remove(r.name.begin(), r.name.end(), '\''), r.name.end());
    dp.LocateWorkProfile();
    return rows;
  }

  // Every entity the profile window stores for a profile lies on its sheet:
  // between its bottom and its top, and across no more than half a manhole
  // beyond the profile's ends (the last node's manhole stands over the end).
  std::vector<std::string> entitiesOffTheSheet() {
    std::vector<std::string> off;
    const output::PreviewStore& store = forms_.FormViewProfil->Store();
    if (store.rows.empty()) return {"no drawing"};
    int drawn = 0;
    for (std::size_t slot = 0; slot < store.rows[0].profiles.size(); ++slot) {
      const output::EntycjeProfilu& p = store.rows[0].profiles[slot];
      const double x0 = static_cast<double>(p.xmin) - 6, x1 = static_cast<double>(p.xmax) + 6;
      const double y0 = static_cast<double>(p.ymin), y1 = static_cast<double>(p.ymax);
      for (std::size_t l = 0; l < p.layers.size(); ++l) {
        const output::WarstwaEntycji& layer = p.layers[l];
        auto check = [&](const char* what, int i, double x, double y) {
          ++drawn;
          if (x < x0 || x > x1 || y < y0 || y > y1) {
            std::ostringstream s;
            s << "layer " << l << " " << what << " " << i << " at (" << x << ", " << y << ") outside (" << x0 << ".."
              << x1 << ", " << y0 << ".." << y1 << ")";
            off.push_back(s.str());
          }
        };
        for (int i = 0; i < layer.counts[output::kLineArray]; ++i) {
          check("line", i, layer.lines[i].x1, layer.lines[i].y1);
          check("line", i, layer.lines[i].x2, layer.lines[i].y2);
        }
        for (int i = 0; i < layer.counts[output::kPolylineArray]; ++i)
          for (const auto& v : layer.polylines[i].vertices) check("polyline", i, v.X, v.Y);
        for (int i = 0; i < layer.counts[output::kArcArray]; ++i) check("arc", i, layer.arcs[i].cx, layer.arcs[i].cy);
        for (int i = 0; i < layer.counts[output::kTextArray]; ++i)
          check("text", i, layer.texts[i].x1, layer.texts[i].y1);
      }
    }
    if (drawn == 0) off.push_back("nothing drawn");
    return off;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  shell::StartupForms forms_;
  shell::TFormMain* main_ = nullptr;
};

TEST_F(ProfileCopyWindows, KopiujGivesACopyComputedAndDrawnAsItsSource) {
  buildSewer();
  main_->form().Recompute()->RecomputeCurrentProfile();
  const std::vector<ComputedRow> source = computedOf(1);
  ASSERT_EQ(source.size(), 4u);
  // The source as the description rules make it: the manhole's type word,
  // kind, the diameter sign and 1.2m; its size 1.2; the top level on the
  // terrain 100.
  EXPECT_EQ(source[0].values[5], "STUDNIA");
  EXPECT_EQ(source[0].values[7], "1.2");
  EXPECT_EQ(source[0].values[9], "studnia bet. \xC2\xA4" "1.2m");
  EXPECT_EQ(source[0].values[0], "100");
  EXPECT_EQ(source[2].values[9], "studnia kaskadowa \xC2\xA4" "1.2m");
  EXPECT_FALSE(source[3].values[7].empty());  // the crossing's size

  main_->SBProfil->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(forms_.FormViewProfil->isVisible());
  EXPECT_EQ(entitiesOffTheSheet(), std::vector<std::string>{});

  main_->SBSiec->click();
  forms_.FormSiec->RunInputDialog = [](forms::TFormEdit& dialog) { dialog.accept(); };
  forms_.FormSiec->BKopiuj->click();
  ASSERT_EQ(app_->dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(computedOf(2), source);

  // The profile window shows the copy, every part of it on its sheet.
  app_->views.RegenerateProfileView(0, 1, 1);
  EXPECT_EQ(app_->dp->WorkProfileLabel(), "2");
  EXPECT_EQ(entitiesOffTheSheet(), std::vector<std::string>{});
}

// The collector each profile the profile window holds was drawn for (its
// first slot stands for the drawing as a whole).
std::vector<std::int32_t> drawnCollectors(views::TFormView& view) {
  std::vector<std::int32_t> out;
  const auto& profiles = view.Store().rows.at(0).profiles;
  for (std::size_t slot = 1; slot < profiles.size(); ++slot) out.push_back(profiles[slot].kolektor);
  return out;
}

// After a copy the keys F5..F8 move between the source and its copy as
// between any two profiles: the profile window and its caption follow.
TEST_F(ProfileCopyWindows, AfterKopiujTheProfileKeysBringTheViewsAlong) {
  buildSewer();
  main_->form().Recompute()->RecomputeCurrentProfile();
  main_->SBProfil->click();
  QCoreApplication::processEvents();
  main_->SBSiec->click();
  forms_.FormSiec->RunInputDialog = [](forms::TFormEdit& dialog) { dialog.accept(); };
  forms_.FormSiec->BKopiuj->click();
  db::Dataset& profiles = app_->dm->Profile;
  ASSERT_EQ(profiles.field("N1").asInteger(), 2);
  if (profiles.isEditing()) profiles.post();
  // The copy comes after its source in the project's order.
  EXPECT_EQ(profiles.field("N4").asInteger(), 2);

  views::TFormView& view = *forms_.FormViewProfil;
  auto press = [&](Qt::Key k) {
    for (QShortcut* s : main_->findChildren<QShortcut*>())
      if (s->key() == QKeySequence(k)) emit s->activated();
    QCoreApplication::processEvents();
  };
  struct Step {
    Qt::Key key;
    std::int32_t collector;
    const char* caption;
  };
  for (const Step& s : {Step{Qt::Key_F5, 1, "Profil: 1  (1)"}, Step{Qt::Key_F8, 2, "Profil: 2  (2)"},
                        Step{Qt::Key_F6, 1, "Profil: 1  (1)"}, Step{Qt::Key_F7, 2, "Profil: 2  (2)"}}) {
    SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
    press(s.key);
    ASSERT_EQ(profiles.field("N1").asInteger(), s.collector);
    EXPECT_EQ(drawnCollectors(view), std::vector<std::int32_t>{s.collector});
    EXPECT_NE(view.windowTitle().toStdString().find(s.caption), std::string::npos) << view.windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace main_form_test
