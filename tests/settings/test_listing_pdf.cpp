// The listings printed through Qt's printer into a PDF file: every group of
// the small topic, one profile per page ("osobne strony"). The file holds
// one page per printed page of the run and the texts of the listing.
// LISTING_PDF_KEEP=<folder> keeps the file there to look at its pages.

#include <gtest/gtest.h>

#include <QFont>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "listing_topic.h"
#include "settings/listing_pages.h"
#include "settings/ui/qt_listing_printer.h"
#include "support/guarded_application.h"

namespace settings::testing {
namespace {

int countOf(const std::string& bytes, const std::string& what) {
  int n = 0;
  for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
  return n;
}

TEST(ListingPdf, EveryGroupPrintedOneProfilePerPage) {
  support::TestApplication();
  ListingTopic t;
  ListingRunSettings settings;
  settings.separatePages = true;
  settings.mode = ValuesMode::Screen;
  const char* keep = std::getenv("LISTING_PDF_KEEP");
  // A folder of the test's own: the shared temporary folder may hold a file
  // of that name that belongs to someone else.
  const std::filesystem::path folder =
      keep ? std::filesystem::path(keep)
           : std::filesystem::temp_directory_path() / ("listing_pdf_" + std::to_string(::getpid()));
  struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      std::error_code ec;
      if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
  } cleanup{keep ? std::filesystem::path() : folder};
  if (!keep) std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "zestawienia.pdf";
  std::filesystem::remove(file);
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QtListingPrinter qt(printer, QFont("DejaVu Sans", 9));
    ListingRun run{t.sources(), settings, ListingCellSettingsOf(settings, false, t.config),
                   ListingHeaderTexts{"PROJEKT-BIS", "Kraków", "/dane/Osiedle.db", 2026, 3, 5},
                   ListingRunServices{t.ui, t.ui, t.ui, {}, {}}};
    ListingMasks all;
    all.group = {0x7, 0x1F, 0x7, 0xF};
    ASSERT_TRUE(PrintListingsToPrinter(run, qt, -1, all));
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
  // Group 0: three listings of one block each; groups 1 to 3: one block per
  // profile (2), the route 5 listings, the segments 3, the objects 4 — a new
  // page after each block but the last of each listing: 0 + 5 + 3 + 4 = 12
  // new pages after the first.
  EXPECT_EQ(countOf(bytes, "/Type /Page\n") + countOf(bytes, "/Type /Page\r") + countOf(bytes, "/Type /Page "), 13)
      << "pages";
}

}  // namespace
}  // namespace settings::testing
