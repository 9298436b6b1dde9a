#pragma once
// The listings laid out as pages: on the printer as ruled tables with a
// page header, a footer and page breaks, and in the CAD file "zestawienia"
// as the same tables drawn with LINE and TEXT entities in the drawing
// format of the generator settings. The printer is reached through
// ListingPrinter, which the window library implements over Qt's printer (and
// tests with a recorder); the CAD file is written through the drawing
// output, which builds it under a temporary name and puts it in place only
// when it is complete.

#include <string>
#include <string_view>

#include "output/drawing_output.h"
#include "output/output_services.h"
#include "settings/listing_text.h"

namespace settings {

// A rectangle of the printer's page, in device units, y growing downwards.
struct PageRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

enum class PageAlign { Left, Centre, Right };

// The printer's fonts: the one chosen in the dialog, the same at size 8
// (header and footer), size 12 bold (headlines), and bold (or bold and
// underlined) for the column captions.
enum class PageFont { Chosen, Small, Headline, Captions, CaptionsUnderlined };

class ListingPrinter {
 public:
  virtual ~ListingPrinter() = default;
  // Starts the job; false when the printer cannot print (nothing was
  // printed then).
  virtual bool BeginJob() = 0;
  // Starts a new page; false when that failed (the job is then aborted).
  virtual bool NewPage() = 0;
  // Ends the job; false when the printer reports a failure.
  virtual bool EndJob() = 0;
  virtual void AbortJob() = 0;
  virtual bool Aborted() = 0;
  // LOGPIXELSX and LOGPIXELSY, and the page's size in device units.
  virtual int DpiX() = 0;
  virtual int DpiY() = 0;
  virtual int PageWidth() = 0;
  virtual int PageHeight() = 0;
  virtual void SetFont(PageFont font) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // The height of "X" in the current font.
  virtual int TextHeight() = 0;
  // The text with its top left corner at (x, y).
  virtual void Text(int x, int y, std::string_view text) = 0;
  // The text in the rectangle, aligned, clipped to it.
  virtual void TextInRect(const PageRect& r, PageAlign align, std::string_view text) = 0;
  virtual void Frame(const PageRect& r) = 0;
  // Lets pending window messages run ("Przerwij..." may abort the job).
  virtual void ProcessEvents() = 0;
};

namespace listing_pages {
inline constexpr const char* NothingChosen = "Bieżące ustawienia wydruku nie wskazują żadnej tabeli";
inline constexpr const char* Saved = "Dane zostały zapisane w pliku: ";
inline constexpr const char* PrinterCaption = "Drukowanie";
}  // namespace listing_pages

// The CAD file: the script folder, "zestawienia." and the extension of the
// drawing format ("scr", "zvk", "mst", "dxf", "cdl").
std::string ListingFileName(const output::GeneratorSettings& s);

// The whole printer output of `group` (-1: all groups). True when a job was
// printed; a printer that fails is reported in the program's message.
bool PrintListingsToPrinter(ListingRun& run, ListingPrinter& printer, int group, const ListingMasks& masks);

// The whole CAD output into ListingFileName of out.settings. True when the
// file was put in place; a file that cannot be made or written is reported
// in the program's message.
bool PrintListingsToCad(ListingRun& run, output::DrawingOutput& out, output::DxfSaveDialog& saveDialog, int group,
                        const ListingMasks& masks);

}  // namespace settings
