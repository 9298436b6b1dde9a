// The dialog "Ustawienia drukowania" over the small listing topic and a
// configuration row held in memory: the preselection by the active data
// form, the range and the explicit list switching each other off, the pick
// list with its refusals, and runs of the three outputs from the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/tables_config.h"
#include "listing_topic.h"
#include "settings/ui/print_form.h"
#include "support/guarded_application.h"
#include "support/output_recorders.h"

namespace settings::testing {
namespace {

// The dialog asks this object which data form is open and on which page. With the default of -1 no
// group matches, so a test that leaves the fields alone gets the dialog as opened without a data
// form.
struct FormsState : ListingFormsState {
  int visible = -1, active = -1, page = 1;
  bool FormVisible(int g) override { return g == visible; }
  bool FormActive(int g) override { return g == active; }
  int FormPage(int) override { return page; }
  bool ObjectsFiltered() override { return false; }
  int ObjectsScope() override { return 0; }
  bool DescriptionsListExists() override { return false; }
  bool DescriptionsListActive() override { return false; }
};

// Tests first change config, forms and t, then call make(). The form has to be destroyed before
// the fixture, because the callbacks it receives reach back into it; each test keeps the form in a
// local unique_ptr for that.
struct PrintFormDialog : ::testing::Test {
  ListingTopic t;
  database::ConfigRecord row;
  database::ConfigSettings config{row};
  database::MainWindowState state;
  output::DrawingOutput out;
  support::DxfSaveDialogScript saveDialog;
  FormsState forms;
  std::filesystem::path folder;
  int runsEnded = 0;

  void SetUp() override {
    // Qt needs its application object before the first widget is constructed.
    support::TestApplication();
    // The process id keeps test processes running side by side out of each other's folder.
    // Removing it first clears files left by an earlier run with the same id.
    folder = std::filesystem::temp_directory_path() / ("print_form_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    out.config.textStyleTable[2] = {"Opisy", "txt.shx", 2.5, 0.8};
    t.onProfile(kCollector);
    // Both tables must stand on these records before a form is built. A failed ASSERT here makes
    // gtest skip the test body.
    ASSERT_TRUE(t.projekty.findKey({integer(1)}));
    ASSERT_TRUE(t.profile.findKey({integer(1), integer(1), integer(0), integer(0)}));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The caller owns the returned form.
  TFormPrint* make() {
    const std::string dir = folder.string();
    // The initializers are positional, so they follow the member order of PrintFormContext; t.ui
    // fills three consecutive places. The lambdas take dir by value because they are called after
    // make() has returned.
    PrintFormContext ctx{config,
                         t.projekty,
                         *t.dp,
                         state,
                         t.ui,
                         t.ui,
                         t.ui,
                         out,
                         saveDialog,
                         forms,
                         [dir] {
                           output::GeneratorSettings s;
                           s.format = output::DrawingFormat::Dxf;
                           s.folders.script = dir;
                           return s;
                         },
                         [dir] { return dir; },
                         [] { return ListingHeaderTexts{"", "", "/dane/Osiedle.db", 2026, 3, 5}; },
                         [] { return false; },
                         [this] { ++runsEnded; },
                         [dir](QPrinter& p) {
                           // Sends the print run to a PDF file in the test folder, so no printer
                           // is needed.
                           p.setOutputFormat(QPrinter::PdfFormat);
                           p.setOutputFileName(QString::fromStdString(dir + "/wydruk.pdf"));
                           return true;
                         }};
    auto* form = new TFormPrint(std::move(ctx));
    // With delete-on-close left on, closing the form would free it and the unique_ptr in the test
    // would free it a second time.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form;
  }
  // Binary mode keeps the bytes and line ends as written. A missing file reads as an empty string,
  // so a check that some text is absent proves something only beside one that finds text.
  std::string file(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Opened from the route form on its page "WĘZŁY": the caption names the
// group, the content panel is hidden, "Węzły" is ticked and stored in D2,
// and the run lists the nodes of that page only.
TEST_F(PrintFormDialog, RouteFormPreselectsItsPage) {
  forms.visible = forms.active = 1;
  forms.page = 2;
  config.setInteger(database::cfg::listingGroup(2), 0x1);  // "Przebieg" ticked before
  config.setInteger(database::cfg::ListingRange, 3);
  std::unique_ptr<TFormPrint> form(make());
  form->SetMode(2);
  form->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->windowTitle().toStdString(), "Drukowanie danych z grupy TRASA");
  EXPECT_TRUE(form->PanelControl->isHidden());
  EXPECT_TRUE(form->Boxes[1][1]->isChecked());
  // Page 2 adds bit 0x2 to the stored 0x1, giving 0x3: the earlier tick stays stored although the
  // run below leaves its section out.
  EXPECT_EQ(config.integerOr(database::cfg::listingGroup(2), 0), 0x3);
  EXPECT_EQ(form->FileEdit->text().toStdString(), "Osiedle");
  EXPECT_TRUE(form->RunListingOutput(2, 1));
  const std::string bytes = file("Osiedle.txt");
  // The listing is in a single-byte Central European code page, where 0xCA is Ę and 0xA3 is Ł, so
  // a UTF-8 literal would not match.
  EXPECT_NE(bytes.find("PUNKTY W\xCA" "Z\xA3OWE"), std::string::npos);
  EXPECT_EQ(bytes.find("TRASA SIECI"), std::string::npos);
  EXPECT_EQ(runsEnded, 1);
  EXPECT_EQ(t.dp->ProfilePom.masterFields(), "N0");
}

TEST_F(PrintFormDialog, RangeAndExplicitListSwitchEachOther) {
  // The first two fields are written to the configuration, the other three are the expected
  // states. editEnabled covers both the edit and the button of the pick list.
  struct Case {
    int range;
    bool list;
    bool rangeEnabled, listEnabled, editEnabled;
  };
  const Case cases[] = {
      {0, true, false, true, true},    // the list on: the range is fixed
      {1, false, true, true, false},   // the list off
      {3, true, true, false, false},   // "profil bieżący" turns the list off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    // Stored before make(), with a new form for each case, so the states come from opening the
    // dialog and not from clicks.
    config.setInteger(database::cfg::ListingRange, c.range);
    config.setInteger(database::cfg::ListingExactNumbering, c.list ? 1 : 0);
    std::unique_ptr<TFormPrint> form(make());
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->RGZakres2->isEnabled(), c.rangeEnabled);
    EXPECT_EQ(form->CBLpProfil2->isEnabled(), c.listEnabled);
    EXPECT_EQ(form->DBEdit2->isEnabled(), c.editEnabled);
    EXPECT_EQ(form->SBLBox2->isEnabled(), c.editEnabled);
    EXPECT_FALSE(form->PanelControl->isHidden());  // no data form
  }
}

TEST_F(PrintFormDialog, PickListAddsProfilesAndRefusesRepeats) {
  config.setInteger(database::cfg::ListingRange, 0);
  config.setInteger(database::cfg::ListingExactNumbering, 1);
  config.setInteger(database::cfg::listingGroup(2), 0x1);
  std::unique_ptr<TFormPrint> form(make());
  form->show();
  QCoreApplication::processEvents();
  form->SBLBox2->click();
  ASSERT_EQ(form->LBoxProfil->count(), 2);
  EXPECT_EQ(form->LBoxProfil->item(0)->text().toStdString(), "1       K1");
  EXPECT_EQ(form->SBLBox2->text().toStdString(), "Lista profili:");
  // Item 1 is picked before item 0, and the field becomes "2,1": numbers are appended in the order
  // of the clicks, not sorted.
  form->LBoxProfilClick(1);
  form->LBoxProfilClick(0);
  EXPECT_EQ(t.projekty.field("N37").asString(), "2,1");
  EXPECT_EQ(form->DBEdit2->text().toStdString(), "2,1");
  // Number 1 is already in the list, so this click must bring one message and leave the field at
  // "2,1".
  form->LBoxProfilClick(0);
  const auto dialogs = t.ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, "Uwaga !");
  EXPECT_EQ(dialogs[0].line1, "Wybrany numer: 1");
  EXPECT_EQ(dialogs[0].line2, "jest już unieszczony na liście profili.");
  EXPECT_EQ(t.projekty.field("N37").asString(), "2,1");
  // The explicit list of the text run: only the branch.
  t.projekty.edit();
  // Profile 2 is the branch, which the listing titles 1.1.
  t.projekty.field("N37").setAsString("2");
  t.projekty.post();
  form->FileEdit->setText("lista");
  EXPECT_TRUE(form->RunListingOutput(2, 1));
  const std::string bytes = file("lista.txt");
  EXPECT_NE(bytes.find("Profil nr 1.1"), std::string::npos);
  // The trailing space matters: it keeps the title of profile 1 apart from other numbers starting
  // with 1.
  EXPECT_EQ(bytes.find("Profil nr 1 "), std::string::npos);
}

// "Całość" with every box: the printer (a PDF file here) and the CAD file
// from the same dialog.
TEST_F(PrintFormDialog, PrinterAndCadRunsFromTheDialog) {
  // 0x1F sets the five lowest bits, ticking the boxes in each of the four groups.
  for (int g = 1; g <= 4; ++g) config.setInteger(database::cfg::listingGroup(g), 0x1F);
  config.setInteger(database::cfg::ListingRange, 0);
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<TFormPrint> form(make());
    form->SetMode(kind);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->GBOpcjePrint->isVisible(), true);
    EXPECT_FALSE(form->FileEdit->isEnabled());
    form->CBAll->click();
    EXPECT_FALSE(form->RGZawartosc->isEnabled());
    EXPECT_TRUE(form->Boxes[3][3]->isEnabled());
    // The whole listing is asked for with -1, where the text runs above pass 1.
    EXPECT_TRUE(form->RunListingOutput(kind, -1));
  }
  // Both files are read after the loop, when each kind has had its run. For the PDF only the
  // signature is compared.
  EXPECT_EQ(file("wydruk.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(file("zestawienia.dxf").find("DODATKOWE ELEMENTY SIECI"), std::string::npos);
}

}  // namespace
}  // namespace settings::testing
