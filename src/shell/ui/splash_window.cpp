/*
 * Builds the start-up window from labels and frames at fixed pixel positions and paints its
 * progress strip step by step. The strip is an off-screen image: DrawSplashProgress writes columns
 * into it through SetPixel, and paintEvent copies it to the screen. The column counter carries
 * over from step to step until ResetProgress sets it to 0; pixels already painted stay in the
 * image.
 */
#include "shell/ui/splash_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QEvent>
#include <QScreen>

namespace shell {

namespace {

constexpr int kStripWidth = 217;
constexpr int kStripHeight = 3;
// Nineteen steps fill 209 of the 217 columns; a twentieth would run over columns 209 to 219, and
// SetPixel drops the last three.
constexpr int kColumnsPerStep = 11;

// The font is set before adjustSize, which measures the text with it.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelSize,
                  QColor colour, bool visible) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->move(x, y);
  label->adjustSize();
  label->setVisible(visible);
  return label;
}

QFrame* makeBevel(QWidget* parent, const char* name, QRect geometry, bool visible) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1String(name));
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  frame->setGeometry(geometry);
  frame->setVisible(visible);
  return frame;
}

}  // namespace

// A new QImage holds undefined pixels, so the strip is filled with the window colour first.
SplashProgressBox::SplashProgressBox(QWidget* parent)
    : QWidget(parent), strip_(kStripWidth, kStripHeight, QImage::Format_RGB32) {
  strip_.fill(palette().color(QPalette::Window));
  setFixedSize(kStripWidth, kStripHeight);
}

// Pixels outside the strip are ignored, so a caller may count past the last column.
void SplashProgressBox::SetPixel(int column, int row, QColor colour) {
  if (column < 0 || column >= kStripWidth || row < 0 || row >= kStripHeight) return;
  strip_.setPixelColor(column, row, colour);
}

void SplashProgressBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, strip_);
}

// The controls are siblings of Panel1, not its children. They are made after it and therefore
// stack above it.
TFormLoad::TFormLoad() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormLoad"));
  setFixedSize(632, 169);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setGeometry(0, 0, 632, 169);
  const QColor navy(0, 0, 128);
  Label1 = makeLabel(this, "Label1", QStringLiteral("PROFILE SIECI"), 26, 21, 23, Qt::black, false);
  Label2 = makeLabel(this, "Label2", QString(), 26, 50, 16, Qt::black, false);
  LabelWersja = makeLabel(this, "LabelWersja", QString(), 26, 76, 16, QColor(128, 0, 0), false);
  Bevel1 = makeBevel(this, "Bevel1", QRect(14, 15, 194, 97), false);
  Bevel2 = makeBevel(this, "Bevel2", QRect(463, 10, 160, 83), true);
  Label6 = makeLabel(this, "Label6", QStringLiteral("Parametryczny Edytor"), 468, 21, 13, navy, true);
  Label7 = makeLabel(this, "Label7", QStringLiteral("Sieci Sanitarnych"), 468, 41, 13, navy, true);
  Label3 = makeLabel(this, "Label3", QStringLiteral("z generatorem CAD"), 468, 65, 13, navy, true);
  LabelBar = makeLabel(this, "LabelBar", QStringLiteral("Trwa uruchamianie programu ..."), 16, 132, 13,
                       Qt::black, false);
  PBox = new SplashProgressBox(this);
  PBox->setObjectName(QStringLiteral("PBox"));
  PBox->move(242, 138);
  // With an available area of 1920 x 1080 at the origin the centres are (959, 539) and (315, 84),
  // which puts the window at (644, 455).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TFormLoad* TFormLoad::CreateForStartup() {
  auto* splash = new TFormLoad;
  splash->setAttribute(Qt::WA_DeleteOnClose);
  return splash;
}

void TFormLoad::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) repaint();
}

void TFormLoad::DrawSplashProgress(QColor colour) {
  for (int i = 0; i < kColumnsPerStep; ++i) {
    for (int row = 0; row < kStripHeight; ++row) PBox->SetPixel(progressColumn_, row, colour);
    ++progressColumn_;
  }
  // repaint() draws at once, so a step shows even while no event loop runs.
  PBox->repaint();
}

// No layout manages the labels, so each is resized by hand after its text changes.
void TFormLoad::FillSplashTexts(const QString& programName, const QString& versionTag) {
  LabelWersja->setText(versionTag);
  LabelWersja->adjustSize();
  Label2->setText(programName + QStringLiteral(" 7"));
  QPalette palette = Label2->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 128, 128));
  Label2->setPalette(palette);
  Label2->adjustSize();
}

}  // namespace shell
