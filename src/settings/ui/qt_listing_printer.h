#pragma once
// The listings' printer over Qt Print Support: a QPainter on a QPrinter (a
// real printer, or a PDF file) in the font chosen with "Czcionka".

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "settings/listing_pages.h"

namespace settings {

class QtListingPrinter : public ListingPrinter {
 public:
  QtListingPrinter(QPrinter& printer, const QFont& chosen);
  ~QtListingPrinter() override;

  bool BeginJob() override;
  bool NewPage() override;
  bool EndJob() override;
  void AbortJob() override;
  bool Aborted() override { return aborted_; }
  int DpiX() override;
  int DpiY() override;
  int PageWidth() override;
  int PageHeight() override;
  void SetFont(PageFont font) override;
  int TextWidth(std::string_view text) override;
  int TextHeight() override;
  void Text(int x, int y, std::string_view text) override;
  void TextInRect(const PageRect& r, PageAlign align, std::string_view text) override;
  void Frame(const PageRect& r) override;
  void ProcessEvents() override;

 private:
  QPrinter& printer_;
  QFont chosen_;
  QPainter painter_;
  bool aborted_ = false;
};

}  // namespace settings
