/*
 * Draws help texts over a window, each tied by a thin leader line to a small square marker. The
 * controls become children of the window they explain and are deleted with it, so HelpCallouts
 * holds them through QPointers and ensureControls() makes the lost ones again before use.
 * AttachCallouts() has to come before PlaceCallouts(), which shows nothing without a parent.
 * Placing measures the texts first, then settles the positions, and last moves, shows and stacks
 * the controls.
 */
#include "forms/ui/help_callouts.h"

#include <QPainter>
#include <QString>
#include <algorithm>

namespace forms {

namespace {
const QColor kCalloutColor(0x80, 0x00, 0x00);
const QColor kLabelBackground(0xFF, 0xFF, 0xE1);
}  // namespace

CalloutLine::CalloutLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void CalloutLine::SetEnds(const QPoint& from, const QPoint& to) {
  from_ = from;
  to_ = to;
  // The margin of one pixel keeps both ends inside the box whichever way the line runs. From
  // (50,100) to (50,130) the box starts at (49,99) and is 3 wide and 33 high.
  const QRect box = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
  setGeometry(box);
  update();
}

void CalloutLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(kCalloutColor, 1));
  // The ends are kept in the parent's coordinates and painting uses the widget's own, so the
  // position is taken off: (50,100) in a box at (49,99) is drawn at (1,1).
  painter.drawLine(from_ - pos(), to_ - pos());
}

HelpCallouts::HelpCallouts() { ensureControls(); }

HelpCallouts::~HelpCallouts() {
  for (int i = 0; i < kHelpCalloutCount; ++i) {
    // A control that went with its window reads as null here, and deleting null does nothing; one
    // still attached removes itself from its parent.
    delete labels_[i].data();
    delete markers_[i].data();
    delete lines_[i].data();
  }
}

void HelpCallouts::ensureControls() {
  for (int i = 0; i < kHelpCalloutCount; ++i) {
    // A window that held them may have been destroyed with them.
    if (!labels_[i]) {
      labels_[i] = new QLabel;
      labels_[i]->setObjectName(QStringLiteral("LabelPomoc%1").arg(i + 1));
      labels_[i]->setAutoFillBackground(true);
      QPalette palette = labels_[i]->palette();
      palette.setColor(QPalette::Window, kLabelBackground);
      palette.setColor(QPalette::WindowText, kCalloutColor);
      labels_[i]->setPalette(palette);
      labels_[i]->setFrameShape(QFrame::Box);
      labels_[i]->setMargin(2);
    }
    if (!markers_[i]) {
      markers_[i] = new QWidget;
      markers_[i]->setObjectName(QStringLiteral("ShapePomoc%1").arg(i + 1));
      markers_[i]->setAutoFillBackground(true);
      QPalette palette = markers_[i]->palette();
      palette.setColor(QPalette::Window, kCalloutColor);
      markers_[i]->setPalette(palette);
      markers_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
      markers_[i]->resize(kMarkerSize, kMarkerSize);
    }
    if (!lines_[i]) {
      lines_[i] = new CalloutLine;
      lines_[i]->setObjectName(QStringLiteral("LinePomoc%1").arg(i + 1));
    }
  }
}

void HelpCallouts::AttachCallouts(QWidget* parent) {
  ensureControls();
  for (int i = 0; i < kHelpCalloutCount; ++i) {
    for (QWidget* control : {static_cast<QWidget*>(lines_[i].data()), markers_[i].data(),
                             static_cast<QWidget*>(labels_[i].data())}) {
      // Hidden explicitly, as a control that already has this parent is not reparented. With a
      // null parent the controls are top-level widgets and would open as windows of their own if
      // shown.
      control->hide();
      if (control->parentWidget() != parent) control->setParent(parent);
    }
  }
}

// The first label answers for the whole set, because AttachCallouts() moves all the controls
// together.
QWidget* HelpCallouts::attachedTo() const { return labels_[0] ? labels_[0]->parentWidget() : nullptr; }

void HelpCallouts::PlaceCallouts(const std::array<HelpCallout, kHelpCalloutCount>& callouts) {
  ensureControls();
  QWidget* parent = attachedTo();
  const int parentWidth = parent ? parent->width() : 0;
  std::array<CalloutPlacement, kHelpCalloutCount> places{};
  std::array<int, kHelpCalloutCount> widths{};
  std::array<int, kHelpCalloutCount> heights{};
  for (int i = 0; i < kHelpCalloutCount; ++i) {
    QLabel* text = labels_[i];
    text->setText(QString::fromStdString(callouts[i].text));
    text->adjustSize();
    widths[i] = text->width();
    heights[i] = text->height();
    places[i] = PlaceCallout(callouts[i], widths[i], heights[i], parentWidth);
  }
  // Needs the places and sizes of all the labels at once, which is why nothing is moved in the
  // loop above.
  SeparateCalloutLabels(places, widths, heights);
  for (int i = 0; i < kHelpCalloutCount; ++i) {
    QLabel* text = labels_[i];
    const CalloutPlacement& place = places[i];
    if (!place.visible || !parent) {
      text->hide();
      markers_[i]->hide();
      lines_[i]->hide();
      continue;
    }
    // Centres the marker on its point: with a size of 10, a markerX of 60 puts its left edge at
    // 55.
    markers_[i]->move(place.markerX - kMarkerSize / 2, place.markerY - kMarkerSize / 2);
    text->move(place.labelLeft, place.labelTop);
    // A vertical leader from the marker's centre to the label's edge nearest
    // to it: its top, or for a label above the marker its bottom edge.
    const int labelEdgeY = place.labelTop >= place.markerY ? place.labelTop : place.labelTop + text->height();
    // With the marker at y 80, a label with its top at 120 gets a line from 80 to 120; one with
    // its top at 20 and 30 high gets a line from 80 up to 50.
    lines_[i]->SetEnds(QPoint(place.markerX, place.markerY), QPoint(place.markerX, labelEdgeY));
    lines_[i]->show();
    markers_[i]->show();
    text->show();
  }
  // Every label over every leader, so that no line runs across a text.
  for (auto& line : lines_)
    if (!line->isHidden()) line->raise();
  // The last one raised lies on top, so the order lines, markers, labels must stay. isHidden()
  // looks at the control's own state and so works even while its window is not shown yet.
  for (auto& marker : markers_)
    if (!marker->isHidden()) marker->raise();
  for (auto& text : labels_)
    if (!text->isHidden()) text->raise();
}

// The index runs from 0 to kHelpCalloutCount - 1. The pointer is good only as long as the window
// holding the control lives, so ask again rather than keep it.
QLabel* HelpCallouts::label(int i) {
  ensureControls();
  return labels_[i];
}
QWidget* HelpCallouts::marker(int i) {
  ensureControls();
  return markers_[i];
}
CalloutLine* HelpCallouts::line(int i) {
  ensureControls();
  return lines_[i];
}

}  // namespace forms
