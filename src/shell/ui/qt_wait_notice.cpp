/*
 * Shows three lines of text while work runs, either on a raised panel laid over the active sheet
 * or in a frameless tool window. ShowWaitNotice picks the form on each call; the helper for that
 * form makes only the widgets that are missing and passes the texts to applyLine, so a repeated
 * call updates the notice that is up. CloseWaitNotice removes both forms. The widgets are held
 * through QPointer, so a form destroyed along with its parent reads as absent and is built anew
 * next time.
 */
#include "shell/ui/qt_wait_notice.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/notice_rules.h"

namespace shell {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// A line equal to kKeepWaitLine leaves its label as it is, so a caller can change one line and
// keep the others. repaint draws at once; a queued update would wait for the event loop, which a
// busy caller may not reach.
void applyLine(QLabel* label, std::string_view incoming) {
  if (!label || incoming == database::kKeepWaitLine) return;
  label->setText(qs(incoming));
  label->repaint();
}

void paintSilver(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
  // Without this a child widget would not fill itself with the palette's Window colour.
  w->setAutoFillBackground(true);
}

constexpr int kPanelLabelTops[3] = {20, 50, 80};

}  // namespace

WaitWindow::WaitWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint) {
  // Closing frees the window, and the owner's QPointer then turns null by itself.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Czekaj"));
  setFixedSize(417, 123);
  paintSilver(this);
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(3);
  frame->setGeometry(0, 0, 417, 123);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(3, 0, 3, 0);
  layout->setSpacing(0);
  const char* initial[3] = {"Uwaga", "Komunikat", "Proszę czekać..."};
  const int spacers[3] = {12, 10, 10};
  QFont font = this->font();
  font.setPixelSize(16);
  for (int i = 0; i < 3; ++i) {
    // The spacing goes above each label: within the layout the tops are 12, 12+20+10 = 42 and
    // 42+20+10 = 72. The stretch at the end takes the remaining height, so these gaps stay fixed.
    layout->addSpacing(spacers[i]);
    auto* label = new QLabel(QString::fromUtf8(initial[i]), frame);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(20);
    label->setFont(font);
    layout->addWidget(label);
    lines_[static_cast<std::size_t>(i)] = label;
  }
  layout->addStretch();
}

QtWaitNotice::QtWaitNotice(NoticeHost host) : host_(std::move(host)) {}

QtWaitNotice::~QtWaitNotice() {
  delete window_.data();
  delete panel_.data();
}

void QtWaitNotice::ShowWaitNotice(std::string_view heading, std::string_view line2,
                                  std::string_view line3) {
  if (host_.demoRunning()) return;
  const std::array<std::string_view, 3> texts{heading, line2, line3};
  QWidget* active = host_.activeForm();
  QWidget* main = host_.mainWindow();
  const bool activeIsMain = active && active == main;
  // A window that is neither the main one nor a sheet leaves both flags false, just as no active
  // window does.
  const bool otherSheet = active && !activeIsMain && host_.isSheet(active);
  if (chooseWaitNoticeForm(activeIsMain, host_.desktopOpen(), otherSheet) == WaitNoticeForm::Panel)
    showOnPanel(active, texts);
  else
    showInWindow(texts);
}

void QtWaitNotice::showOnPanel(QWidget* sheet, const std::array<std::string_view, 3>& texts) {
  // An existing panel keeps its sheet and place, also when another sheet
  // became active meanwhile.
  if (!panel_) {
    auto* panel = new QFrame(sheet);
    panel->hide();
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    paintSilver(panel);
    const PanelPlace place = placeWaitPanel(sheet->width(), sheet->height());
    panel->setGeometry(place.left, place.top, kWaitPanelWidth, kWaitPanelHeight);
    panel->raise();
    panel->show();
    panel->repaint();
    panel_ = panel;
  }
  QFont font = panel_->font();
  font.setPointSize(12);
  for (std::size_t i = 0; i < 3; ++i) {
    // Labels die with their panel, so a new panel finds all three pointers null and gets new
    // labels. A new label given kKeepWaitLine stays empty, whereas the window form starts with
    // texts of its own.
    if (!panelLabels_[i]) {
      auto* label = new QLabel(panel_);
      label->setFont(font);
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      label->setGeometry(10, kPanelLabelTops[i], 400, 24);
      label->show();
      panelLabels_[i] = label;
    }
    applyLine(panelLabels_[i], texts[i]);
  }
}

void QtWaitNotice::showInWindow(const std::array<std::string_view, 3>& texts) {
  if (!window_) window_ = new WaitWindow(host_.mainWindow());
  const auto lines = window_->lines();
  for (std::size_t i = 0; i < 3; ++i) applyLine(lines[i], texts[i]);
  // Only a hidden window is placed; one in sight keeps its position. A main frame at left 100 and
  // 1017 wide gives 100 + (1017 - 417) / 2 = 400.
  if (!window_->isVisible()) {
    if (QWidget* main = host_.mainWindow()) {
      const QRect m = main->frameGeometry();
      window_->move(m.left() + (m.width() - window_->width()) / 2, m.top() + 290);
    }
    window_->show();
  } else {
    window_->raise();
  }
  window_->repaint();
}

void QtWaitNotice::CloseWaitNotice() {
  if (window_) {
    window_->hide();
    window_->deleteLater();
    // deleteLater frees the window only later, so the pointer is cleared now: isUp turns false at
    // once and the next notice makes a new window.
    window_.clear();
  }
  if (panel_) {
    for (auto& label : panelLabels_) {
      delete label.data();
      label.clear();
    }
    delete panel_.data();
    panel_.clear();
    if (QWidget* main = host_.mainWindow()) main->repaint();
  }
}

QStringList QtWaitNotice::panelLines() const {
  QStringList out;
  if (!panel_) return out;
  // A missing label gives an empty string, so the list keeps three entries while the panel exists.
  for (const auto& label : panelLabels_) out << (label ? label->text() : QString());
  return out;
}

QStringList QtWaitNotice::windowLines() const {
  QStringList out;
  if (!window_) return out;
  for (QLabel* label : window_->lines()) out << label->text();
  return out;
}

}  // namespace shell
