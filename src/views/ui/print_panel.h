#pragma once
// The print panel of a preview window (`PanelDrukuj`) and its page preview
// (`PanelShowPrint`): the printer, the scale rule, the orientation and the
// colour mode, the preview of the page as it will print, the alignment of
// the drawing to the page's edges and the print itself through Qt Print
// Support. Besides the installed printers the list offers a PDF file.
//
// The page's metrics are read from the printer's page layout; no job is
// started to learn them.

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPrinter>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/late_controls.h"
#include "platform/ui/radio_group.h"
#include "views/preview_renderer.h"
#include "views/print_layout.h"
#include "views/ui/paint_box.h"

namespace windows {
struct WindowContext;
}

namespace views {

using ui::LateControl;

class TFormView;

namespace print_text {
// The list item that prints into a PDF file.
inline constexpr const char* PdfItem = "Plik PDF";
inline constexpr const char* PdfDialogCaption = "Drukowanie do pliku PDF";
inline constexpr const char* PdfFilter = "Pliki PDF (*.pdf)";
inline constexpr const char* NotStarted = "Nie można rozpocząć wydruku na drukarce: ";
}  // namespace print_text

class PrintPanel : public ui::LateControlOwner {
 public:
  PrintPanel(TFormView& window, windows::WindowContext& app);
  ~PrintPanel();

  // The name of the PDF file to print into; empty cancels. By default a
  // save dialog asks.
  std::function<QString()> ChoosePdfFile;

  // SBDrukujClick when it opens the panel: the printers listed (each once,
  // the current one chosen), the orientation from the printer, the panel
  // shown at the window's right.
  void OpenPanel();
  void HidePanels();
  void PlacePanels(int top);
  // The preview box repainted when it shows.
  void RepaintPreview();
  // The window's size changed: the preview box fits the drawing area again.
  void PanelsResized();

  // --- handlers ---------------------------------------------------------------------
  void CmBoxPrinterChange();
  void RGPrintStronaClick();
  void SBViewClick();
  void SBPrintClick();
  void CBDopasujClick();
  void Align(int edge);  // 0 left, 1 up, 2 right, 3 down

  // The page of the chosen printer as its layout gives it.
  PageMetrics ReadPageMetrics() const;
  QPrinter& Printer() { return printer(); }
  bool PdfChosen() const;

  // --- components -------------------------------------------------------------------
  // Made when the panel is first opened or one of them is first reached:
  // most windows never print.
  LateControl<QFrame> PanelDrukuj{this}, PanelShowPrint{this};
  LateControl<QComboBox> CmBoxPrinter{this};
  LateControl<ui::RadioGroup> RGPrintSkala{this}, RGPrintStrona{this}, RGPrintKolor{this};
  LateControl<QCheckBox> CBDopasuj{this};
  LateControl<QToolButton> SBView{this}, SBPrint{this};
  LateControl<PaintBox> Image1{this};
  LateControl<QGroupBox> Bevel1{this};
  LateControl<QToolButton> SBUp{this}, SBDown{this}, SBLeft{this}, SBRight{this};

  // Builds the panels, once.
  void BuildLateControls() override;

 private:
  void build();
  void choosePrinter();
  void renderPreview();
  void fitPreview();
  // What the preview box draws on: the page shrunk to the box's width.
  PrintTarget previewTarget();

  TFormView& w_;
  windows::WindowContext& app_;
  bool built_ = false;
  QBoxLayout* previewLayout_ = nullptr;
  // Where PlacePanels put the panels before they were built.
  std::optional<int> placedTop_;
  QPrinter& printer() const;
  mutable std::unique_ptr<QPrinter> printer_;
  PageMetrics page_;
};

}  // namespace views
