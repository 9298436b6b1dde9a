/*
 * Draws listing pages with a QPainter on the caller's QPrinter, which must outlive this object.
 * BeginJob has to succeed first, and EndJob or AbortJob closes the painter. Once it is closed,
 * drawing calls do nothing, text measures are 0 and NewPage and EndJob return false, so an
 * interrupted listing can run out harmlessly.
 */
#include "settings/ui/qt_listing_printer.h"

#include <QCoreApplication>
#include <QFontMetrics>

namespace settings {
namespace {

QString qs(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

}  // namespace

QtListingPrinter::QtListingPrinter(QPrinter& printer, const QFont& chosen) : printer_(printer), chosen_(chosen) {}

QtListingPrinter::~QtListingPrinter() {
  if (painter_.isActive()) painter_.end();
}

bool QtListingPrinter::BeginJob() {
  if (!painter_.begin(&printer_)) return false;
  painter_.setFont(chosen_);
  painter_.setPen(Qt::black);
  return true;
}

bool QtListingPrinter::NewPage() {
  if (!painter_.isActive() || !printer_.newPage()) {
    AbortJob();
    return false;
  }
  return true;
}

bool QtListingPrinter::EndJob() {
  if (!painter_.isActive()) return false;
  // The printer's state is asked after end(), which finishes the document and can itself bring up
  // an error.
  return painter_.end() && printer_.printerState() != QPrinter::Error;
}

void QtListingPrinter::AbortJob() {
  aborted_ = true;
  // Aborted before the painter ends, because ending it first would complete the job.
  printer_.abort();
  if (painter_.isActive()) painter_.end();
}

// The painter has a device only between begin and end; outside a job the printer answers.
int QtListingPrinter::DpiX() { return painter_.device() ? painter_.device()->logicalDpiX() : printer_.resolution(); }
int QtListingPrinter::DpiY() { return painter_.device() ? painter_.device()->logicalDpiY() : printer_.resolution(); }
int QtListingPrinter::PageWidth() { return painter_.device() ? painter_.device()->width() : printer_.width(); }
int QtListingPrinter::PageHeight() { return painter_.device() ? painter_.device()->height() : printer_.height(); }

void QtListingPrinter::SetFont(PageFont font) {
  // Starts from the chosen font each time, so bold and underline do not carry over.
  QFont f = chosen_;
  switch (font) {
    case PageFont::Chosen: break;
    case PageFont::Small: f.setPointSizeF(8); break;
    case PageFont::Headline:
      f.setPointSizeF(12);
      f.setBold(true);
      break;
    case PageFont::Captions: f.setBold(true); break;
    case PageFont::CaptionsUnderlined:
      f.setBold(true);
      f.setUnderline(true);
      break;
  }
  if (painter_.isActive()) painter_.setFont(f);
}

int QtListingPrinter::TextWidth(std::string_view text) {
  return painter_.isActive() ? painter_.fontMetrics().horizontalAdvance(qs(text)) : 0;
}

int QtListingPrinter::TextHeight() { return painter_.isActive() ? painter_.fontMetrics().height() : 0; }

void QtListingPrinter::Text(int x, int y, std::string_view text) {
  if (!painter_.isActive()) return;
  // Qt draws from the baseline while callers give the top: y 100 with ascent 12 draws at 112.
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), qs(text));
}

void QtListingPrinter::TextInRect(const PageRect& r, PageAlign align, std::string_view text) {
  if (!painter_.isActive()) return;
  const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const Qt::Alignment h = align == PageAlign::Left    ? Qt::AlignLeft
                          : align == PageAlign::Right ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
  // Save and restore confine the clipping to this one cell.
  painter_.save();
  painter_.setClipRect(rect);
  painter_.drawText(rect, static_cast<int>(h | Qt::AlignTop | Qt::TextSingleLine), qs(text));
  painter_.restore();
}

void QtListingPrinter::Frame(const PageRect& r) {
  if (!painter_.isActive()) return;
  painter_.drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

// Lets a click on the cancel button arrive during a run.
void QtListingPrinter::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace settings
