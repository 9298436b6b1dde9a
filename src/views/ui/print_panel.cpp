/*
 * Builds and runs the print controls of a preview window, from the choice of a printer to the
 * finished print. The widgets are made late, so a position given before that is remembered and
 * applied after the build. One QPrinter holds the output format, the printer's name and the
 * orientation; the page's metrics are read from its layout and go, in a PrintTarget, to
 * ViewPanes::RenderPage for the preview and the print alike. The preview keeps its metrics in
 * page_, while a print reads them afresh. Alignment moves the origins of the viewport shared with
 * the panes, so the main pane shifts together with the preview.
 */
#include "views/ui/print_panel.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "database/data_modules.h"
#include "platform/db/file_at_name.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"
#include "platform/ui/widget_names.h"

namespace views {

namespace {

using ui::u8;

using ui::named;

// The button belongs to `parent`, which deletes it, so callers may keep plain pointers.
QToolButton* button(QWidget* parent, const char* name, const char* text) {
  auto* b = named(new QToolButton(parent), name);
  b->setText(u8(text));
  return b;
}

// The panel's least size in pixels: OpenPanel grows past it where the captions need more room but
// does not go below it.
constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 145;

}  // namespace

PrintPanel::PrintPanel(TFormView& window, windows::WindowContext& app)
    : w_(window), app_(app) {
  // The chooser is a public member, so a caller can replace it and supply a file name without any
  // dialog.
  ChoosePdfFile = [this] {
    return QFileDialog::getSaveFileName(&w_, u8(print_text::PdfDialogCaption), QString(), u8(print_text::PdfFilter));
  };
}

PrintPanel::~PrintPanel() = default;

void PrintPanel::BuildLateControls() {
  if (built_) return;
  // The flag goes up before build(), so a call that comes back here while the controls are being
  // made returns at once instead of building twice.
  built_ = true;
  build();
  // With PlacePanels(40) called before the build, both panels move to y = 40 here.
  if (placedTop_) PlacePanels(*placedTop_);
}

// Made at the first print or panel opening: a printer loads the print
// system's plugin and its libraries, which the start-up need not wait for.
QPrinter& PrintPanel::printer() const {
  // The pointer is mutable so that const readers such as ReadPageMetrics can be the first to need
  // the printer.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void PrintPanel::build() {
  PanelDrukuj = named(new QFrame(w_.PanelView), "PanelDrukuj");
  PanelDrukuj->setFrameShape(QFrame::Panel);
  PanelDrukuj->setFrameShadow(QFrame::Raised);
  PanelDrukuj->setAutoFillBackground(true);
  PanelDrukuj->resize(kPanelWidth, kPanelHeight);
  // Three rows, each as wide as its own items need: in one grid the
  // buttons' column widths would cut the radio captions above them.
  auto* rows = new QVBoxLayout(PanelDrukuj);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);
  auto* printerLabel = new QLabel(u8("Drukarka:"), PanelDrukuj);
  CmBoxPrinter = named(new QComboBox(PanelDrukuj), "CmBoxPrinter");
  // A printer's long name must not widen the panel.
  CmBoxPrinter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CmBoxPrinter->setMinimumContentsLength(12);
  RGPrintSkala = new ui::RadioGroup("RGPrintSkala", QString(), {u8("dopasuj do strony"), u8("skala rysunku")},
                                    PanelDrukuj);
  RGPrintStrona = new ui::RadioGroup("RGPrintStrona", QString(), {u8("pionowo"), u8("poziomo")}, PanelDrukuj);
  RGPrintKolor = new ui::RadioGroup("RGPrintKolor", QString(), {u8("kolor"), u8("mono")}, PanelDrukuj);
  // Item 0 is fit to page, portrait and colour. The rest of the code tests these groups for item
  // 1, so the order of the captions above must stay. No handler is attached yet, so nothing is
  // drawn.
  for (ui::RadioGroup* g : {RGPrintSkala, RGPrintStrona, RGPrintKolor}) g->setItemIndex(0);
  CBDopasuj = named(new QCheckBox(u8("Wyrównanie"), PanelDrukuj), "CBDopasuj");
  // Alignment belongs to a shown preview: SBViewClick enables the box along with it and HidePanels
  // disables it again.
  CBDopasuj->setEnabled(false);
  SBView = button(PanelDrukuj, "SBView", "Podgląd wydruku");
  SBView->setCheckable(true);
  SBPrint = button(PanelDrukuj, "SBPrint", "Wykonaj");
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(printerLabel);
  printerRow->addWidget(CmBoxPrinter, 1);
  auto* choices = new QHBoxLayout;
  for (ui::RadioGroup* g : {RGPrintSkala, RGPrintStrona, RGPrintKolor}) choices->addWidget(g);
  choices->addStretch(1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(CBDopasuj);
  commands->addStretch(1);
  commands->addWidget(SBView);
  commands->addWidget(SBPrint);
  for (QHBoxLayout* row : {printerRow, choices, commands}) {
    row->setSpacing(4);
    rows->addLayout(row);
  }
  PanelDrukuj->hide();

  PanelShowPrint = named(new QFrame(w_.PanelView), "PanelShowPrint");
  PanelShowPrint->setFrameShape(QFrame::Panel);
  PanelShowPrint->setFrameShadow(QFrame::Sunken);
  PanelShowPrint->setLineWidth(3);
  PanelShowPrint->setStyleSheet(QStringLiteral("QFrame#PanelShowPrint { background: #FFFFE1; }"));
  // Kept as a QBoxLayout because fitPreview changes its direction to put the alignment group under
  // or beside the page.
  auto* preview = previewLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, PanelShowPrint);
  preview->setContentsMargins(4, 4, 4, 4);
  Image1 = new PaintBox("Image1", PanelShowPrint);
  Image1->setCursor(Qt::ArrowCursor);
  preview->addWidget(Image1, 1);
  Bevel1 = named(new QGroupBox(u8("Wyrównanie do krawędzi"), PanelShowPrint), "Bevel1");
  auto* align = new QGridLayout(Bevel1);
  align->setContentsMargins(2, 2, 2, 2);
  SBUp = button(Bevel1, "SBUp", "^");
  SBDown = button(Bevel1, "SBDown", "V");
  SBLeft = button(Bevel1, "SBLeft", "<");
  SBRight = button(Bevel1, "SBRight", ">");
  align->addWidget(SBUp, 0, 1);
  align->addWidget(SBLeft, 1, 0);
  align->addWidget(SBRight, 1, 2);
  align->addWidget(SBDown, 2, 1);
  Bevel1->hide();
  preview->addWidget(Bevel1, 0, Qt::AlignHCenter);
  PanelShowPrint->hide();

  auto click = [this](QToolButton* b, std::function<void()> f) {
    // The signal passes a bool that the handlers do not take; the generic lambda drops it.
    QObject::connect(b, &QToolButton::clicked, &w_, ui::Guarded([f = std::move(f)](auto&&...) { f(); }));
  };
  // `activated` comes from the user's choice and not from changes made in code, so refilling the
  // list in OpenPanel does not run this handler.
  QObject::connect(CmBoxPrinter, &QComboBox::activated, &w_, ui::Guarded([this](int) { CmBoxPrinterChange(); }));
  RGPrintStrona->clicked = ui::Guarded([this](int) { RGPrintStronaClick(); });
  // Scale and colour leave the page's size as it is, so a new picture is enough; the orientation
  // needs the box measured again.
  RGPrintSkala->clicked = ui::Guarded([this](int) { renderPreview(); });
  RGPrintKolor->clicked = ui::Guarded([this](int) { renderPreview(); });
  click(SBView, [this] { SBViewClick(); });
  click(SBPrint, [this] { SBPrintClick(); });
  QObject::connect(CBDopasuj, &QCheckBox::clicked, &w_, ui::Guarded([this](bool) { CBDopasujClick(); }));
  click(SBLeft, [this] { Align(0); });
  click(SBUp, [this] { Align(1); });
  click(SBRight, [this] { Align(2); });
  click(SBDown, [this] { Align(3); });
  Image1->paintRequested = [this] {
    // A picture of the box's size is shown as it is; another size means the box has changed since
    // the last rendering.
    if (Image1->Picture().size() != Image1->size()) renderPreview();
  };
  // The mouse over the preview counts as over the main pane at the point
  // the preview shows there: the focus rules run and the status line tells
  // where it points.
  Image1->mouseMoved = [this](QMouseEvent* event) {
    const long double previewScale = PrintPixelsPerUnit(w_.Panes().viewport(), previewTarget());
    const double pixelsPerUnit = w_.Panes().viewport().PixelsPerUnit;
    // Turns preview pixels into pane pixels: with 4 pixels per unit in the pane and 2 in the
    // preview the factor is 2, so a point at 50 counts as 100. Where either scale is not positive,
    // as in a viewport not placed yet, the point is passed on unchanged.
    const long double toPane = previewScale > 0 && pixelsPerUnit > 0 ? pixelsPerUnit / previewScale : 1.0L;
    w_.Panes().PreviewMouseMove(event, static_cast<double>(toPane));
  };
}

// Compared by caption, since the item's index depends on how many printers are installed.
bool PrintPanel::PdfChosen() const { return CmBoxPrinter->currentText() == u8(print_text::PdfItem); }

void PrintPanel::OpenPanel() {
  // Its design size, or wider where the screen's font needs it for the
  // captions ("dopasuj do strony" whole); asked once its looks are known.
  PanelDrukuj->ensurePolished();
  const QSize needed = PanelDrukuj->sizeHint();
  PanelDrukuj->resize(std::max(kPanelWidth, needed.width()), std::max(kPanelHeight, needed.height()));
  // The right edge lies at x = 1024, or at the area's own width when that is smaller. A panel 300
  // wide in an area of 1600 starts at 724; in an area of 250 the result is -50, which the next
  // line turns into 0.
  const int left = std::min(1024, w_.PanelView->width()) - PanelDrukuj->width();
  PanelDrukuj->move(std::max(0, left), PanelDrukuj->y());
  CmBoxPrinter->clear();
  const QStringList names = QPrinterInfo::availablePrinterNames();
  for (const QString& name : names)
    if (CmBoxPrinter->findText(name) < 0) CmBoxPrinter->addItem(name);
  // Added whatever printers were found, so the list is not empty and the fallback to index 0 below
  // is valid.
  CmBoxPrinter->addItem(u8(print_text::PdfItem));
  // The printer in use stays chosen; a first opening takes the default.
  QString current =
      printer().outputFormat() == QPrinter::PdfFormat ? u8(print_text::PdfItem) : printer().printerName();
  // No name means no printer is in use yet. A default name that is not in the list is not found
  // below, and the first item is taken.
  if (current.isEmpty()) current = names.isEmpty() ? u8(print_text::PdfItem) : QPrinterInfo::defaultPrinterName();
  const int index = CmBoxPrinter->findText(current);
  CmBoxPrinter->setCurrentIndex(index >= 0 ? index : 0);
  // Setting the index in code does not emit `activated`, so the printer is switched by hand, and
  // before its orientation is read below.
  choosePrinter();
  {
    // While the state is busy RGPrintStronaClick returns at once, so showing the printer's
    // orientation is not taken for a user's choice.
    database::BusyScope hold(app_.state);
    RGPrintStrona->setItemIndex(printer().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
  }
  for (QWidget* c : std::initializer_list<QWidget*>{CmBoxPrinter, SBView, SBPrint}) c->setEnabled(true);
  PanelDrukuj->show();
  PanelDrukuj->raise();
  if (SBView->isChecked()) SBViewClick();
}

void PrintPanel::HidePanels() {
  // Panels not built yet are hidden as they will be made.
  if (!built_) return;
  PanelDrukuj->hide();
  // Unchecking in code does not emit `clicked`, so the preview is hidden by its own call below.
  // The tick in CBDopasuj stays, and the next preview opens with the alignment group if it was on.
  SBView->setChecked(false);
  PanelShowPrint->hide();
  CBDopasuj->setEnabled(false);
}

void PrintPanel::PlacePanels(int top) {
  if (!built_) {
    // Reaching a panel here would build the controls, so just the top is kept; a later call
    // replaces it.
    placedTop_ = top;
    return;
  }
  PanelDrukuj->move(PanelDrukuj->x(), top);
  PanelShowPrint->move(PanelShowPrint->x(), top);
}

// Puts the list's choice into the shared QPrinter. The PDF format set here is also how a later
// OpenPanel knows to select the PDF item again.
void PrintPanel::choosePrinter() {
  if (PdfChosen()) {
    printer().setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer().setOutputFormat(QPrinter::NativeFormat);
    printer().setPrinterName(CmBoxPrinter->currentText());
  }
}

void PrintPanel::CmBoxPrinterChange() {
  if (app_.state.BusyFlag) return;
  choosePrinter();
  // Another printer may bring its own page layout, so the orientation chosen in the panel is set
  // once more.
  printer().setPageOrientation(RGPrintStrona->itemIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Paper and margins may differ between printers: SBViewClick measures the page again and refits
  // the box.
  if (PanelShowPrint->isVisible()) SBViewClick();
}

void PrintPanel::RGPrintStronaClick() {
  if (app_.state.BusyFlag) return;
  {
    database::BusyScope hold(app_.state);
    printer().setPageOrientation(RGPrintStrona->itemIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  // Turning the page swaps its width and height, so the metrics and the box are renewed, not just
  // the picture.
  if (PanelShowPrint->isVisible()) SBViewClick();
}

PageMetrics PrintPanel::ReadPageMetrics() const {
  const QPageLayout layout = printer().pageLayout();
  PageMetrics page;
  // Measured without the margins. A printable width of 190 mm at 600 dpi gives 190 / 25.4 * 600,
  // about 4488 pixels.
  page.widthMm = layout.paintRect(QPageLayout::Millimeter).width();
  const QRect pixels = layout.paintRectPixels(printer().resolution());
  page.widthPx = pixels.width();
  page.heightPx = pixels.height();
  return page;
}

// Follows the button's state instead of toggling it, so other handlers call it to measure and draw
// a shown preview again.
void PrintPanel::SBViewClick() {
  if (SBView->isChecked()) {
    page_ = ReadPageMetrics();
    if (app_.dp) {
      app_.dp->LocateWorkProject();
      app_.dp->LocateWorkProfile();
    }
    fitPreview();
  }
  // Comes after fitPreview, which sets the size of the picture, and before renderPreview, which
  // does nothing while the panel is hidden.
  PanelShowPrint->setVisible(SBView->isChecked());
  CBDopasuj->setEnabled(SBView->isChecked());
  if (SBView->isChecked()) {
    PanelShowPrint->raise();
    renderPreview();
  }
}

// The page's box and the alignment under it; where the drawing area is too
// low for both, the alignment goes beside the box, and a box higher than
// the area is made as high as the area, the page's proportions kept: the
// whole page and every control stay in the window.
void PrintPanel::fitPreview() {
  const bool landscape = printer().pageLayout().orientation() == QPageLayout::Landscape;
  const BoxSize page = PrintPreviewBox(landscape, page_);
  // Asks isHidden() and not isVisible(): the panel around the group may not be shown yet, and the
  // group must be counted even then.
  const bool aligning = !Bevel1->isHidden();
  const QSize bevel = aligning ? Bevel1->sizeHint().expandedTo(Bevel1->minimumSizeHint()) : QSize(0, 0);
  // With an area 600 high and the panel at y = 30 the room is 562. A page 500 high and a group of
  // 90 need 594, so the group goes beside the page, which keeps its 500.
  const int room = w_.PanelView->height() - PanelDrukuj->y() - 8;
  const bool below = !aligning || page.height + 4 + bevel.height() <= room;
  previewLayout_->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  previewLayout_->setAlignment(Bevel1, below ? Qt::AlignHCenter : Qt::AlignTop);
  const BoxSize box = FitPreviewBox(page, room - (below && aligning ? bevel.height() + 4 : 0));
  Image1->setFixedSize(box.width, box.height);
  // A layout caches its size hint; it is dropped here so that the panel takes the size of the new
  // box and direction.
  previewLayout_->invalidate();
  PanelShowPrint->resize(previewLayout_->totalSizeHint());
  // Stands 5 pixels to the left of the print panel with the tops level, but does not start left of
  // the area.
  PanelShowPrint->move(std::max(0, PanelDrukuj->x() - PanelShowPrint->width() - 5), PanelDrukuj->y());
}

void PrintPanel::PanelsResized() {
  if (!built_ || !PanelShowPrint->isVisible()) return;
  const QSize before = Image1->size();
  fitPreview();
  // A resize that leaves the box as it was needs no new picture.
  if (Image1->size() != before) renderPreview();
}

void PrintPanel::RepaintPreview() {
  // Pans and zooms end here too; without this test the first of them would build controls the
  // window may not need.
  if (!built_) return;
  if (PanelShowPrint->isVisible()) renderPreview();
}

void PrintPanel::renderPreview() {
  // A hidden preview is skipped because SBViewClick draws it when it is shown, and a painter
  // cannot work on an image without area.
  if (!PanelShowPrint->isVisible() || Image1->size().isEmpty()) return;
  QImage image(Image1->size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the paper is filled in before anything is drawn.
  image.fill(Qt::white);
  const PrintTarget t = previewTarget();
  {
    // The block ends the painter before the image is handed to Image1.
    QPainter painter(&image);
    w_.Panes().RenderPage(painter, t, image.size());
  }
  Image1->SetPicture(image);
}

PrintTarget PrintPanel::previewTarget() {
  // Metrics not known yet are read at first need; after that they stay until SBViewClick reads
  // them again.
  if (!page_.known()) page_ = ReadPageMetrics();
  PrintTarget t;
  t.mono = RGPrintKolor->itemIndex() == 1;
  t.scale = RGPrintSkala->itemIndex() == 1 ? PrintScale::DrawingScale : PrintScale::FitToPage;
  t.previewCanvas = true;
  // The page's size is given together with the box's width: a page of 4488 pixels in a box 300
  // wide is shrunk about 15 times.
  t.previewWidth = Image1->width();
  t.pageWidthPx = page_.widthPx;
  t.pageHeightPx = page_.heightPx;
  t.pageWidthMm = page_.widthMm;
  return t;
}

void PrintPanel::CBDopasujClick() {
  Bevel1->setVisible(CBDopasuj->isChecked());
  // Showing or hiding the group changes the room left for the page, so the box is fitted again.
  if (SBView->isChecked()) SBViewClick();
}

void PrintPanel::Align(int edge) {
  Viewport& vp = w_.Panes().viewport();
  // A snapshot of the viewport taken before any origin changes; the right and bottom cases compute
  // from it.
  ScreenPlacement s;
  s.originX = static_cast<double>(vp.ViewOriginX);
  s.originY = static_cast<double>(vp.ViewOriginY);
  s.drawingWidthPx = static_cast<double>(vp.DrawingWidthPx);
  s.drawingHeightPx = static_cast<double>(vp.DrawingHeightPx);
  s.pixelsPerUnit = vp.PixelsPerUnit;
  // The spans are positive whichever of the two bounds is the larger.
  s.extentSpanX = static_cast<double>(std::abs(vp.ExtentMaxX - vp.ExtentMinX));
  s.extentSpanY = static_cast<double>(std::abs(vp.ExtentMaxY - vp.ExtentMinY));
  const PrintScaleMode mode = RGPrintSkala->itemIndex() == 1 ? PrintScaleMode::DrawingScale : PrintScaleMode::FitToPage;
  const int paneWidth = w_.PanelView1->width();
  const int paneHeight = w_.PanelView1->height();
  switch (edge) {
    case 0: vp.ViewOriginX = AlignLeftOriginX(); break;
    case 1:
      vp.ViewOriginY = AlignTopOriginY();
      vp.SplitOriginY = -paneHeight;
      break;
    case 2: vp.ViewOriginX = AlignRightOriginX(mode, page_, s, paneWidth); break;
    // Edge 3, the bottom; any other number also ends here.
    default:
      vp.ViewOriginY = AlignBottomOriginY(mode, page_, s, paneWidth, {Image1->width(), Image1->height()});
      // The split pane continues the main one downward, so its origin lies one pane height less:
      // 120 with a pane 400 high gives -280.
      vp.SplitOriginY = vp.ViewOriginY - paneHeight;
      break;
  }
  w_.Panes().RequestRepaint();
  renderPreview();
}

void PrintPanel::SBPrintClick() {
  // The list's choice is set again, so the job goes where the list points at this moment.
  choosePrinter();
  const std::string notStarted = print_text::NotStarted + CmBoxPrinter->currentText().toStdString();
  // A PDF file is written through a descriptor of a file made aside, in a
  // folder made for it alone, and put at the chosen name when complete:
  // nothing another user of a shared folder puts at either name is written
  // through or put in the file's place, and a failed print leaves the old
  // file.
  std::unique_ptr<db::FileAside> pdfFile;
  // Declared from file to device to writer: on an early exit they are destroyed in reverse, so the
  // writer still has its device and the device its descriptor.
  QFile pdfDevice;
  std::unique_ptr<QPdfWriter> pdfWriter;
  const std::string title = PrintJobTitle(app_.programTitle, w_.IsPlan());
  printer().setDocName(QString::fromStdString(title));
  printer().setPageOrientation(RGPrintStrona->itemIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (PdfChosen()) {
    const QString file = ChoosePdfFile ? ChoosePdfFile() : QString();
    // Cancelled. No file has been made yet, so there is nothing to undo.
    if (file.isEmpty()) return;
    pdfFile = std::make_unique<db::FileAside>(QFile::encodeName(file).toStdString(), 0666);
    // The descriptor stays with pdfFile: with DontCloseHandle the device does not close it.
    if (pdfFile->fd() < 0 || !pdfDevice.open(pdfFile->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
      throw std::runtime_error(notStarted);
    pdfWriter = std::make_unique<QPdfWriter>(&pdfDevice);
    pdfWriter->setTitle(QString::fromStdString(title));
    // The PDF takes over the printer's resolution and layout, so the metrics read from the printer
    // below fit it too. The orientation must therefore be set before this.
    pdfWriter->setResolution(printer().resolution());
    pdfWriter->setPageLayout(printer().pageLayout());
  }
  if (app_.dp) {
    app_.dp->LocateWorkProject();
    app_.dp->LocateWorkProfile();
  }
  QPainter painter;
  if (!painter.begin(pdfWriter ? static_cast<QPaintDevice*>(pdfWriter.get()) : &printer()))
    throw std::runtime_error(notStarted);
  // Read now and not taken from page_, which may be unset, or measured before the orientation was
  // last set.
  const PageMetrics page = ReadPageMetrics();
  PrintTarget t;
  t.mono = RGPrintKolor->itemIndex() == 1;
  t.scale = RGPrintSkala->itemIndex() == 1 ? PrintScale::DrawingScale : PrintScale::FitToPage;
  t.pageWidthPx = page.widthPx;
  t.pageHeightPx = page.heightPx;
  t.pageWidthMm = page.widthMm;
  try {
    w_.Panes().RenderPage(painter, t, QSize(page.widthPx, page.heightPx));
  } catch (...) {
    // The painter is ended and the records are located again before the error goes on. putInPlace
    // is not reached, so a PDF under the chosen name stays as it was.
    painter.end();
    if (app_.dp) {
      app_.dp->LocateWorkProject();
      app_.dp->LocateWorkProfile();
    }
    throw;
  }
  const bool printed = painter.end();
  if (app_.dp) {
    app_.dp->LocateWorkProject();
    app_.dp->LocateWorkProfile();
  }
  if (pdfFile) {
    // The order matters: the writer lets go of the device, close() writes out what is still
    // buffered, and only then can error() tell whether the file is whole enough to be put in
    // place.
    pdfWriter.reset();
    pdfDevice.close();
    if (!printed || pdfDevice.error() != QFileDevice::NoError || !pdfFile->putInPlace())
      throw std::runtime_error(notStarted);
  }
}

}  // namespace views
