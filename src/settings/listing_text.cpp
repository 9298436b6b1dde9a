#include "settings/listing_text.h"

#include <algorithm>
#include <filesystem>

#include "output/cad_text.h"
#include "output/output_file.h"
#include "platform/db/dataset.h"
#include "platform/text/codepage.h"

namespace settings {
namespace {

class TextListing {
 public:
  TextListing(ListingRun& run, const ListingMasks& masks, output::OutputFile& file)
      : run_(run), s_(run.settings), masks_(masks), file_(file), quote_(s_.textDoubleQuote ? "\"" : "'") {}

  void writeHead() {
    const ListingHeaderTexts& h = run_.header;
    const std::string project = "Projekt: " + run_.sources.project.field("N9").asString();
    if (!s_.textNoHeader) {
      line(quoted(h.organisation));
      line(quoted("Temat: " + h.topicPath));
      line(quoted(ListingDateLine(h)));
      line("");
    }
    line(quoted(project));
  }

  void overRange(int group, std::uint32_t bit) {
    ListingCursorKeeper keep(run_.sources);
    ListingLayout layout;
    if (!BuildListingLayout(group, bit, masks_, ListingOutputKind::TextFile, s_.textOneLine, run_.sources, layout))
      return;
    listed = true;
    line("");
    line(quoted(layout.title));
    if (group <= kListingGroupObjects) line(ValuesModeText(s_.mode));
    line("");
    WalkListingProfiles(
        layout, run_.sources, s_, [&] { profileBlock(layout); }, [](bool) {});
  }

  bool listed = false;

 private:
  // A project text may hold a line break or a control character: the file
  // keeps one record per line whatever the data hold.
  void line(const std::string& text) { file_.writeLine(output::OneLineText(text)); }
  std::string quoted(const std::string& text) const { return s_.textQuoted ? enclosed(text) : text; }
  // The text within the quote character; a quote character inside it is
  // doubled, so that a spreadsheet still reads one field.
  std::string enclosed(const std::string& text) const {
    std::string out = quote_;
    for (char c : output::OneLineText(text)) {
      out += c;
      if (c == quote_[0]) out += c;
    }
    return out + quote_;
  }

  // The cell's text, quoted when asked, in at most `room` characters.
  std::string fittedText(const std::string& text, bool quote, std::size_t room) const {
    const std::string plain = output::OneLineText(text);
    for (std::size_t n = std::min(text::win1250Length(plain), room);; --n) {
      std::string t = text::truncateWin1250(plain, n);
      if (quote) t = enclosed(t);
      if (text::win1250Length(t) <= room || n == 0) return t;
    }
  }

  void profileBlock(const ListingLayout& layout) {
    if (run_.ui.processEvents) run_.ui.processEvents();
    if (auto profileLine = ListingProfileLine(layout.group, s_, run_.sources)) {
      line(quoted(*profileLine));
      line("");
    }
    db::Dataset& c = *layout.cursor;
    if (c.isEmpty()) {
      line(listing_text::NoData);
    } else {
      std::vector<ListingCell> captions;
      for (const ListingColumn& col : layout.columns) captions.push_back({col.caption, col.width});
      row(layout, captions, true);
      line("");
      int ordinal = 0;
      double chainage = 0.0;
      for (c.first(); !c.eof(); c.next()) {
        row(layout, FormatListingCell(CellPurpose::Saving, ++ordinal, layout, run_.sources, run_.cells), false);
        chainage = c.field("N8").asFloat();
      }
      if (layout.group == kListingGroupSegments) line(ListingTotalLengthLine(chainage));
    }
    line("");
  }

  void row(const ListingLayout& layout, const std::vector<ListingCell>& cells, bool captions) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool textColumn = IsListingTextField(layout.columns[i].field);
      const bool quote = s_.textQuoted && (captions || textColumn);
      if (s_.textNoGrid) {
        if (i > 0) out += ' ';
        out += quote ? enclosed(cells[i].text) : output::OneLineText(cells[i].text);
        continue;
      }
      const std::size_t width = static_cast<std::size_t>(cells[i].width) + (quote && textColumn ? 3 : 1);
      // A text longer than its column is cut to it, so that the columns after
      // it stay where a reader of fixed columns looks for them.
      const bool cut =
          !captions && ListingCellCutToColumn(layout.columns[i].field, i + 1 == cells.size(), cells[i].text);
      const std::string t = cut ? fittedText(cells[i].text, quote, width - 1)
                            : quote ? enclosed(cells[i].text)
                                    : output::OneLineText(cells[i].text);
      const std::size_t length = text::win1250Length(t);
      if (length < width) {
        out.append(width - length, ' ');
      } else if (i > 0) {
        // A cell wider than its column (doubled quotes, a long name) shifts
        // the rest of the row rather than running into the cell before it:
        // a reader that splits on blanks must still find every field.
        out += ' ';
      }
      out += t;
    }
    line(out);
  }

  ListingRun& run_;
  const ListingRunSettings& s_;
  const ListingMasks& masks_;
  output::OutputFile& file_;
  std::string quote_;
};

void showNotCreated(ListingRun& run, const std::string& fileName, const std::string& notAFolder) {
  run.ui.messages.ShowMessageBox(listing_text::Caption, "Nie można utworzyć pliku " + fileName + ".",
                                 notAFolder.empty() ? "Należy sprawdzić lokalizację plików i prawo zapisu." : notAFolder,
                                 database::MessageLogging::NotLogged);
}

}  // namespace

ListingCellSettings ListingCellSettingsOf(const ListingRunSettings& s, bool geodeticAxes,
                                          const database::DrawingConfig& config) {
  ListingCellSettings c;
  c.mode = s.mode;
  c.geodeticAxes = geodeticAxes;
  c.optionFlags = &config.optionFlags;
  c.optionValues = &config.optionValues;
  return c;
}

std::string TextListingFileName(const std::string& folder, const std::string& typedName) {
  const std::string name = typedName.empty() ? std::string("Dane.txt") : typedName + ".txt";
  return (std::filesystem::path(folder) / name).string();
}

bool ExportListingsToText(ListingRun& run, int group, const ListingMasks& masks, const std::string& fileName) {
  output::OutputFile file;
  if (!file.create(fileName)) {
    showNotCreated(run, fileName, file.whyNotCreated());
    return false;
  }
  struct NoticeUp {
    database::WaitNotice& notice;
    ~NoticeUp() { notice.CloseWaitNotice(); }
  } notice{run.ui.waitNotice};
  run.ui.waitNotice.ShowWaitNotice(listing_text::Notice, fileName, "");
  TextListing listing(run, masks, file);
  try {
    listing.writeHead();
    const int first = group < 0 ? 0 : group, last = group < 0 ? 6 : group;
    for (int g = first; g <= last; ++g) {
      listing.overRange(g, kListingBits[0]);
      if (run.settings.textOneLine && g != kListingGroupObjects && g != 5) continue;
      for (std::size_t b = 1; b < kListingBits.size(); ++b) listing.overRange(g, kListingBits[b]);
    }
    // A run that lists nothing still writes its header (and the titles of
    // the listings it found); the previous file is replaced only now, by
    // the whole new one.
    file.close();
  } catch (const output::OutputWriteError& e) {
    file.discard();
    run.ui.waitNotice.CloseWaitNotice();
    run.ui.messages.ShowMessageBox(listing_text::Caption, e.what(),
                                   "Należy sprawdzić lokalizację plików i prawo zapisu.",
                                   database::MessageLogging::NotLogged);
    return false;
  }
  run.ui.waitNotice.CloseWaitNotice();
  if (run.ui.repaintMainWindow) run.ui.repaintMainWindow();
  run.ui.statusHint.ShowStatusHint(database::HintKind::Notice, listing.listed
                                                                    ? std::string(listing_text::Saved) + fileName
                                                                    : std::string(listing_text::NothingChosen));
  return true;
}

}  // namespace settings
