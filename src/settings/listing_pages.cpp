#include "settings/listing_pages.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "database/number_text.h"
#include "forms/cell_look.h"
#include "output/cad_text.h"
#include "output/drawing_file.h"
#include "output/driver/drawing_run.h"
#include "output/dxf_groups.h"
#include "output/dxf_skeleton.h"
#include "output/format_text.h"
#include "platform/db/dataset.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace settings {
namespace {

using database::Round;

int roundInt(double v) { return static_cast<int>(Round(v)); }

// Where the printer places a cell's text, by the column's source field.
PageAlign alignOf(int field) {
  if (text::OneOf(field, {2, 3, 9, 11, 31, 34, 41, 42, 46, 64, 69})) return PageAlign::Centre;
  if (field == 8 || (field >= 12 && field <= 22)) return PageAlign::Right;
  return PageAlign::Left;
}

// The printer's job failed: the user is told so; nothing more is drawn.
struct PrinterFailed {};

class PageListing {
 public:
  PageListing(ListingRun& run, const ListingMasks& masks, ListingPrinter* printer, output::DrawingOutput* out)
      : run_(run), s_(run.settings), masks_(masks), printer_(printer), out_(out) {}

  void start() {
    if (cad()) {
      y_ = 300;
      cmX_ = cmY_ = 10;
      charW_ = 2;
      charH_ = roundInt(style().height);
    } else {
      y_ = 0;
      printer_->SetFont(PageFont::Chosen);
      cmX_ = roundInt(printer_->DpiX() / 2.54);
      cmY_ = roundInt(printer_->DpiY() / 2.54);
      charW_ = printer_->TextWidth("W");
      charH_ = printer_->TextHeight();
    }
    x_ = cmX_;
    charCell_ = cmX_ * 0.2;
    page_ = 1;
    pitch_ = charH_ + roundInt(charH_ * (s_.wideSpacing ? 0.875 : 0.5));
  }

  void overRange(int group, std::uint32_t bit) {
    ListingCursorKeeper keep(run_.sources);
    ListingLayout layout;
    if (!BuildListingLayout(group, bit, masks_, cad() ? ListingOutputKind::CadFile : ListingOutputKind::Printer,
                            false, run_.sources, layout))
      return;
    fitColumns(layout);
    const bool first = !listed;
    if (!listed) {
      if (!cad()) footer();
      listed = true;
    }
    // A drawing's text stands on its baseline: the header of a listing that
    // follows a table starts a line lower, or it would lie on the table's
    // last row.
    if (cad() && !first) down(pitch_);
    group_ = group;
    // A listing that follows another on the page starts on a new one when
    // its header would not leave room for its first profile's table.
    const int header = s_.noPageHeader ? cmY_ : roundInt(cmY_ * 1.5);
    if (!cad() && !first && !roomFor(header + blockStart())) startPage();
    if (!s_.noPageHeader)
      pageHeader();
    else
      down(cmY_);
    projectLine(layout.title);
    bool firstBlock = true;
    WalkListingProfiles(
        layout, run_.sources, s_,
        [&] {
          // The profile's heading goes with its captions and first row.
          if (!cad() && !firstBlock && !roomFor(blockStart())) continuedPage(layout, false);
          firstBlock = false;
          profileBlock(layout);
        },
        [&](bool atEnd) {
          if (!cad() && s_.separatePages && !atEnd) newPage();
        });
  }

  bool listed = false;

 private:
  bool cad() const { return out_ != nullptr; }
  bool aborted() const { return !cad() && printer_->Aborted(); }
  const database::TextStyle& style() const {
    return out_->config.textStyleTable[static_cast<std::size_t>(output::kListingTextStyle)];
  }
  // Down the page: the printer's y grows, the drawing's falls.
  void down(double step) { y_ += cad() ? -step : step; }

  // --- the CAD entities -------------------------------------------------------------

  std::string n3(double v) const { return output::fmt::num(v, 3); }
  std::string comma(double x, double y) const { return n3(x) + "," + n3(y); }

  void cadLine(double x1, double y1, double x2, double y2) {
    const output::GeneratorSettings& s = out_->settings;
    using output::DrawingFormat;
    if (output::isScr(s)) {
      out_->line("_line " + comma(x1, y1) + " " + comma(x2, y2) + (s.format == DrawingFormat::Scr2 ? "  " : " "));
    } else if (output::isZvk(s)) {
      out_->line("L 0 0 0 " + comma(x1, y1) + " " + comma(x2, y2));
    } else if (output::isMstA(s)) {
      out_->line("L " + n3(x1) + " " + n3(y1) + " " + n3(x2) + " " + n3(y2));
    } else if (output::isDxf(s)) {
      entityStart("LINE", "AcDbLine");
      output::DxfGroupWriter g(out_->file);
      g.point(10, x1, y1);
      g.point(11, x2, y2);
    } else if (output::isCdl(s)) {
      const database::DrawingLayer& layer = out_->layerAt(0);
      out_->line("LINE    " + output::fmt::num(x1, 6) + ", " + output::fmt::num(y1, 6) + ", 0.000000, " +
                 output::fmt::num(x2, 6) + ", " + output::fmt::num(y2, 6) + ", 0.000000, 1," +
                 database::IntToText(layer.colour) + ",0,1," +
                 database::IntToText(static_cast<std::int32_t>(Round(layer.width * 100.0))) + ",1, 0");
    }
  }

  void cadText(double x, double y, std::string_view raw, bool prepare) {
    if (style().height <= 0) return;
    const output::GeneratorSettings& s = out_->settings;
    using output::DrawingFormat;
    const std::string t =
        prepare ? output::PrepareCadText(s, raw, s.noPolishLetters) : output::OneLineText(raw);
    const std::string h = output::fmt::num(style().height, 2);
    const std::string wf = output::fmt::num(style().widthFactor, 2);
    if (s.format == DrawingFormat::Scr2) {
      out_->line("_text;_style;Standard;" + comma(x, y) + ";" + h + ";0;" + (t.empty() ? std::string(";") : t));
    } else if (output::isScr(s)) {
      const bool semicolon = s.format == DrawingFormat::Scr1 && s.version == output::FormatVersion::B;
      out_->line(std::string("_text _style Standard") + (semicolon ? ";" : " ") + comma(x, y) + " " + h + " 0 " + t);
    } else if (output::isZvk(s)) {
      out_->line("T 0 " + h + " " + wf + " " + t + " " + comma(x, y) + " " + comma(x, y) + " 0");
    } else if (output::isMstA(s)) {
      const std::string p = n3(x) + " " + n3(y);
      out_->line("T 0 " + h + " " + wf + " " + p + " " + p + " 0 " + t);
    } else if (output::isDxf(s)) {
      entityStart("TEXT", "AcDbText");
      output::DxfGroupWriter g(out_->file);
      g.point(10, x, y);
      g.group(40, h);
      g.group(1, t);
      g.group(41, wf);
      g.group(7, output::dxfStyleName(out_->config, output::kListingTextStyle));
      if (s.version == output::FormatVersion::A) g.group(100, "AcDbText");
    } else if (output::isCdl(s)) {
      const database::DrawingLayer& layer = out_->layerAt(0);
      out_->line("FONT    tfont" + database::IntToText(output::kListingTextStyle) + ".vft,ff,0,1,");
      out_->line("ATTRIB  90.000000, 0.000000, " + output::fmt::num(style().height * style().widthFactor * 0.85, 6) +
                 ", " + h + ", 0.020000,");
      out_->file.writeLine("TEXT    " + output::fmt::num(x, 6) + ", " + output::fmt::num(y, 6) + ", 0.000000, #," +
                               database::IntToText(static_cast<std::int32_t>(text::win1250Length(t))) + "," + t +
                               ",1," + database::IntToText(layer.colour) + ",0,1,1,1,1, 0",
                           text::CodePage::Cp852);
    }
  }

  // The listing's entities stand on layer "0", the one layer its DXF file
  // defines.
  void entityStart(const char* type, const char* subclass) {
    const bool v2000 = out_->settings.version == output::FormatVersion::A;
    output::DxfGroupWriter g(out_->file);
    g.group(0, type);
    g.handle(5, out_->takeEntityHandle());
    if (v2000) {
      g.handle(330, out_->modelSpaceOwner);
      g.group(100, "AcDbEntity");
    }
    g.group(8, "0");
    if (v2000) g.group(100, subclass);
  }

  // --- texts of the page --------------------------------------------------------------

  void text(double x, double y, const std::string& t) {
    if (cad())
      cadText(x, y, t, true);
    else if (!printer_->Aborted())
      printer_->Text(roundInt(x), roundInt(y), forms::ScreenText(t));
  }

  void headline(const std::string& t, int step) {
    if (cad()) {
      cadText(x_, y_, t, false);
    } else if (!printer_->Aborted()) {
      printer_->SetFont(PageFont::Headline);
      printer_->Text(x_, roundInt(y_), forms::ScreenText(t));
      printer_->SetFont(PageFont::Chosen);
    }
    down(step);
  }

  void pageHeader() {
    const ListingHeaderTexts& h = run_.header;
    const std::string date = ListingDateLine(h);
    const std::string topic = ListingTopicLine(h, group_, s_.mode);
    if (cad()) {
      text(x_, y_, date);
      down(roundInt(cmY_ * 0.5));
      text(x_, y_, topic);
      down(roundInt(cmY_ * 0.5));
      return;
    }
    if (!printer_->Aborted()) {
      printer_->SetFont(PageFont::Small);
      printer_->Text(x_, 0, h.organisation);
      printer_->Text(printer_->PageWidth() - 50 - printer_->TextWidth(date), 0, date);
      printer_->Text(x_, roundInt(cmY_ * 0.5), topic);
      printer_->SetFont(PageFont::Chosen);
    }
    down(roundInt(cmY_ * 1.5));
  }

  void footer() {
    if (printer_->Aborted()) return;
    printer_->SetFont(PageFont::Small);
    const std::string t = "Strona: " + std::to_string(page_);
    printer_->Text((printer_->PageWidth() - printer_->TextWidth(t)) / 2, printer_->PageHeight() - pitch_, t);
    printer_->SetFont(PageFont::Chosen);
  }

  void newPage() {
    startPage();
    if (!s_.noPageHeader) pageHeader();
  }

  // A new page with its footer, the header not yet written.
  void startPage() {
    y_ = 0;
    ++page_;
    if (printer_->Aborted()) return;
    if (!printer_->NewPage()) throw PrinterFailed{};
    footer();
  }

  // Whether `height` more below the current y leaves the line above the
  // footer free: a row is drawn only while the page is at least three line
  // pitches below its top, the footer taking the last.
  bool roomFor(int height) const { return printer_->PageHeight() >= roundInt(y_) + height + 2 * pitch_; }

  // From a profile block's start to the end of its first row: a centimetre,
  // the profile line, the captions and the row.
  int blockStart() const { return cmY_ + 3 * pitch_; }

  // A new page in the middle of a listing: the header, the project line
  // with " c.d." and, inside a profile's table, a centimetre and the
  // captions again.
  void continuedPage(const ListingLayout& layout, bool inTable) {
    newPage();
    x_ = cmX_;
    projectLine(layout.title + " c.d.");
    if (!inTable) return;
    down(cmY_);
    captionRow(layout, layout.cursor->recordCount());
  }

  void projectLine(const std::string& title) {
    const std::string id = run_.sources.project.field("N9").asString();
    text(x_, y_, "Projekt: ");
    text(x_ + 11 * charW_, y_, id);
    text(x_ + static_cast<double>(text::win1250Length(id) + 16) * charW_, y_, title);
  }

  // --- the table of one profile ---------------------------------------------------------

  void profileBlock(const ListingLayout& layout) {
    if (cad()) {
      if (run_.ui.processEvents) run_.ui.processEvents();
    } else {
      printer_->ProcessEvents();
    }
    down(cmY_);
    if (auto line = ListingProfileLine(layout.group, s_, run_.sources)) headline(*line, pitch_);
    x_ = cmX_;
    db::Dataset& c = *layout.cursor;
    if (c.isEmpty()) {
      text(x_, y_, listing_text::NoData);
      return;
    }
    const int records = c.recordCount();
    captionRow(layout, records);
    int ordinal = 0;
    double chainage = 0.0;
    for (c.first(); !c.eof() && !aborted(); c.next()) {
      // The first row was given room with the profile's heading.
      if (!cad() && ordinal > 0 && !roomFor(pitch_)) continuedPage(layout, true);
      dataRow(layout, FormatListingCell(CellPurpose::Printing, ++ordinal, layout, run_.sources, run_.cells));
      chainage = c.field("N8").asFloat();
    }
    if (layout.group == kListingGroupSegments) {
      if (cad()) down(pitch_);  // below the last row, not on it
      if (!cad() && !roomFor(pitch_)) continuedPage(layout, false);
      headline(ListingTotalLengthLine(chainage), pitch_);
    }
  }

  int cellWidth(int characters) const { return roundInt(charCell_ * characters); }
  // The printed width of the table's column `i` of `characters`.
  int columnWidth(std::size_t i, int characters) const {
    return i < widths_.size() ? widths_[i] : cellWidth(characters);
  }

  // Two millimetres a character, and on the printer each column at least
  // as wide as its heading in the headings' bold font with the room a
  // data text gets on both sides, so that no heading is clipped. A table
  // that would then run off the paper (the objects' 99 characters and a
  // margin are wider than an A4 page's printable width) is narrowed to end
  // a millimetre inside the printable width, where its frame's line is
  // still printed: the columns wider than their headings give the room, in
  // proportion to their characters, none of them below its heading; the
  // cells keep their texts clipped to them.
  void fitColumns(const ListingLayout& layout) {
    charCell_ = cmX_ * 0.2;
    widths_.clear();
    if (cad()) return;
    const std::size_t n = layout.columns.size();
    std::vector<int> heading(n, 0);
    printer_->SetFont(s_.noGrid ? PageFont::CaptionsUnderlined : PageFont::Captions);
    for (std::size_t i = 0; i < n; ++i)
      if (!layout.columns[i].caption.empty())
        heading[i] = printer_->TextWidth(layout.columns[i].caption) + 2 * (cmX_ / 10);
    printer_->SetFont(PageFont::Chosen);
    widths_.resize(n);
    int total = 0;
    for (std::size_t i = 0; i < n; ++i) total += widths_[i] = std::max(cellWidth(layout.columns[i].width), heading[i]);
    const int right = printer_->PageWidth() - cmX_ / 10;
    if (x_ + total <= right) return;
    // The columns held at their headings' widths, and the share of a
    // character in the others'; each rounded cell may gain half a dot.
    std::vector<bool> held(n, false);
    for (bool changed = true; changed;) {
      changed = false;
      int room = right - x_, characters = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (held[i]) {
          room -= heading[i];
        } else {
          characters += layout.columns[i].width;
          room -= 1;
        }
      }
      charCell_ = characters > 0 ? std::max(0.0, static_cast<double>(room) / characters) : 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        if (!held[i] && cellWidth(layout.columns[i].width) < heading[i]) held[i] = changed = true;
      }
    }
    for (std::size_t i = 0; i < n; ++i) widths_[i] = held[i] ? heading[i] : cellWidth(layout.columns[i].width);
  }


  void captionRow(const ListingLayout& layout, int records) {
    std::vector<ListingCell> captions;
    for (const ListingColumn& col : layout.columns) captions.push_back({col.caption, col.width});
    if (!cad()) {
      if (!printer_->Aborted()) {
        printer_->SetFont(s_.noGrid ? PageFont::CaptionsUnderlined : PageFont::Captions);
        int left = x_;
        const int top = roundInt(y_) + (pitch_ - charH_) / 2, bottom = roundInt(y_) + pitch_;
        for (std::size_t i = 0; i < captions.size(); ++i) {
          const int right = left + columnWidth(i, captions[i].width);
          printer_->TextInRect({left, top, right, bottom}, PageAlign::Centre, captions[i].text);
          left = right;
        }
        printer_->SetFont(PageFont::Chosen);
      }
      down(pitch_);
      return;
    }
    const double y1 = y_ - pitch_;
    if (!s_.noGrid) {
      double left = x_;
      const double length = static_cast<double>(records) * pitch_;
      for (const ListingCell& c : captions) {
        cadLine(left - 1, y1 - 0.8, left - 1, y1 - 0.8 - length);
        left += cellWidth(c.width);
      }
      cadLine(left + 1, y1 - 0.8, left + 1, y1 - 0.8 - length);
    }
    cadRow(captions);
  }

  void dataRow(const ListingLayout& layout, const std::vector<ListingCell>& cells) {
    if (cad()) {
      // A drawing's text is not clipped: one longer than its cell is cut to
      // the cell's characters, as the printer's cell clips it, and runs no
      // more into the cell after it.
      std::vector<ListingCell> fitted = cells;
      for (std::size_t i = 0; i < fitted.size(); ++i)
        if (ListingCellCutToColumn(layout.columns[i].field, i + 1 == fitted.size(), fitted[i].text))
          fitted[i].text = text::truncateWin1250(fitted[i].text, static_cast<std::size_t>(std::max(0, fitted[i].width)));
      cadRow(fitted);
      return;
    }
    if (!printer_->Aborted()) {
      int left = x_;
      const int y = roundInt(y_), y1 = y + pitch_;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const int right = left + columnWidth(i, cells[i].width);
        if (!s_.noGrid) printer_->Frame({left, y, right, y1});
        PageRect r{left, y + (pitch_ - charH_) / 2, right, y1};
        // The program's diameter mark is what the CAD fonts draw as the
        // diameter sign; the printer's font would print the currency sign.
        const std::string shown = forms::ScreenText(cells[i].text);
        if (printer_->TextWidth(shown) < 0.8 * (right - left)) {
          r.left += cmX_ / 10;
          r.right -= cmX_ / 10;
        }
        printer_->TextInRect(r, alignOf(layout.columns[i].field), shown);
        left = right;
      }
    }
    down(pitch_);
  }

  void cadRow(const std::vector<ListingCell>& cells) {
    const double y1 = y_ - pitch_;
    double left = x_;
    for (const ListingCell& c : cells) {
      cadText(left, y1 - 0.1, c.text, true);
      left += cellWidth(c.width);
    }
    if (!s_.noGrid) cadLine(x_ - 1, y1 - 0.8, left + 1, y1 - 0.8);
    down(pitch_);
  }

  ListingRun& run_;
  const ListingRunSettings& s_;
  const ListingMasks& masks_;
  ListingPrinter* printer_;
  output::DrawingOutput* out_;
  int group_ = 0;
  int cmX_ = 0, cmY_ = 0, charW_ = 0, charH_ = 0, pitch_ = 0, page_ = 1;
  double charCell_ = 0;  // a character's share of a cell's width
  std::vector<int> widths_;  // the printed table's columns
  int x_ = 0;
  double y_ = 0;
};

template <typename Each>
void forEachListing(int group, Each each) {
  const int first = group < 0 ? 0 : group, last = group < 0 ? 6 : group;
  for (int g = first; g <= last; ++g)
    for (std::uint32_t bit : kListingBits) each(g, bit);
}

void reportPrinterFailure(ListingRun& run) {
  run.ui.messages.ShowMessageBox(listing_pages::PrinterCaption, "Wydruk zestawienia nie powiódł się.",
                                 "Należy sprawdzić drukarkę i jej ustawienia.", database::MessageLogging::NotLogged);
}

}  // namespace

std::string ListingFileName(const output::GeneratorSettings& s) {
  std::string ext = "txt";
  if (output::isScr(s))
    ext = "scr";
  else if (output::isZvk(s))
    ext = "zvk";
  else if (output::isMstA(s))
    ext = "mst";
  else if (output::isDxf(s))
    ext = "dxf";
  else if (output::isCdl(s))
    ext = "cdl";
  return (std::filesystem::path(s.folders.script) / ("zestawienia." + ext)).string();
}

bool PrintListingsToPrinter(ListingRun& run, ListingPrinter& printer, int group, const ListingMasks& masks) {
  if (!printer.BeginJob()) {
    reportPrinterFailure(run);
    return false;
  }
  PageListing listing(run, masks, &printer, nullptr);
  try {
    listing.start();
    forEachListing(group, [&](int g, std::uint32_t bit) { listing.overRange(g, bit); });
  } catch (const PrinterFailed&) {
    if (!printer.Aborted()) printer.AbortJob();
    reportPrinterFailure(run);
    return false;
  } catch (...) {
    if (!printer.Aborted()) printer.AbortJob();
    throw;
  }
  if (!listing.listed) {
    if (!printer.Aborted()) printer.AbortJob();
    run.ui.statusHint.ShowStatusHint(database::HintKind::Notice, listing_pages::NothingChosen);
    return false;
  }
  if (printer.Aborted()) return false;
  if (!printer.EndJob()) {
    reportPrinterFailure(run);
    return false;
  }
  return true;
}

bool PrintListingsToCad(ListingRun& run, output::DrawingOutput& out, output::DxfSaveDialog& saveDialog, int group,
                        const ListingMasks& masks) {
  if (out.dxfFrame == nullptr) out.dxfFrame = &output::dxfSkeletonFrame();
  output::OutputFileServices services{run.ui.messages, run.ui.waitNotice, saveDialog};
  if (!output::OpenDrawingFile(out, ListingFileName(out.settings), services)) return false;
  const std::string name = out.file.path();
  PageListing listing(run, masks, nullptr, &out);
  try {
    if (output::isDxf(out.settings)) {
      output::WriteTablesSection(out, output::DxfDrawingKind::Listing);
      output::WriteBlocksSection(out);
      output::BeginEntitiesSection(out);
      output::StartEntityHandles(out);
    }
    listing.start();
    forEachListing(group, [&](int g, std::uint32_t bit) { listing.overRange(g, bit); });
    // A run that lists nothing still makes its file: the start and end
    // lines, and the header of any listing it found. The previous file is
    // replaced only now, by the whole new one.
    output::CloseDrawingFile(out);
  } catch (const output::OutputWriteError& e) {
    out.file.discard();
    run.ui.messages.ShowMessageBox(output::DrawingFileCaption(out.settings), e.what(),
                                   "Należy sprawdzić lokalizację plików i prawo zapisu.",
                                   database::MessageLogging::NotLogged);
    return false;
  } catch (...) {
    out.file.discard();
    throw;
  }
  run.ui.statusHint.ShowStatusHint(database::HintKind::Notice, listing.listed
                                                                    ? listing_pages::Saved + name
                                                                    : std::string(listing_pages::NothingChosen));
  return true;
}

}  // namespace settings
