#include "shell/ui/qt_status_hint.h"

#include "shell/ui/qt_shell_timer.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace shell {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The height of the hint's text line in a strip of the standard height.
constexpr int kHintTextHeight = 24;

void restart(ShellTimer& timer, int intervalMs) {
  timer.SetEnabled(false);
  timer.SetInterval(intervalMs);
  timer.SetEnabled(true);
}

}  // namespace

QtStatusHint::QtStatusHint(NoticeHost host, QObject* parent, ShellTimer* timer)
    : QObject(parent), host_(std::move(host)) {
  if (!timer) {
    ownTimer_ = std::make_unique<QtShellTimer>("TimerHint");
    ownTimer_->OnTimer = [this] { TimerHintTick(); };
    timer = ownTimer_.get();
  }
  timer_ = timer;
  timer_->SetInterval(HintLifetime::kPeriodMs);
}

QtStatusHint::~QtStatusHint() { removeStrip(); }

void QtStatusHint::ShowStatusHint(database::HintKind kind, std::string_view text) {
  if (!host_.hintSwitches().allows(kind)) return;

  QWidget* main = host_.mainWindow();
  QWidget* active = host_.activeForm();
  QWidget* target = active && (active == main || host_.isSheet(active)) ? active : main;
  if (!target) return;  // nothing to draw on before the main window exists

  const bool stripWasUp = static_cast<bool>(strip_);
  const int previousHeight = stripWasUp ? strip_->height() : kHintCreatedHeight;
  if (!strip_) {
    strip_ = new QFrame(target);
    strip_->setAutoFillBackground(true);
    strip_->resize(strip_->width(), kHintCreatedHeight);
  }
  strip_->hide();

  // The main window's bar stays in sight and its controls reachable: on
  // the open desktop the strip stands below the bar, and a window folded to
  // its bar gets the strip as a window of its own right under its frame,
  // where the sheets and views stand.
  HintTarget where = HintTarget::TopOfTarget;
  QWidget* parent = target;
  int parentHeight = target->height();
  if (target == main && host_.desktopOpen()) {
    where = HintTarget::MainWindowBelowBar;
  } else if (target == main) {
    where = HintTarget::BelowFoldedBar;
    parentHeight = main->frameGeometry().height();
  } else if (QWidget* pane = host_.drawingPane(target)) {
    where = HintTarget::PreviewPane;
    parent = pane;
    parentHeight = pane->height();
  }
  const bool ownWindow = where == HintTarget::BelowFoldedBar;
  if (strip_->parentWidget() != parent || strip_->isWindow() != ownWindow) {
    // A tooltip window: no frame, no focus taken from the work, placed
    // exactly where asked.
    if (ownWindow) strip_->setParent(parent, Qt::ToolTip);
    else strip_->setParent(parent);
  }
  HintPlace place = placeStatusHint(where, target->width(), parentHeight,
                                    previousHeight >= kHintHeight);

  if (!caption_) {
    caption_ = new QLabel(strip_);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setMouseTracking(true);
    caption_->installEventFilter(this);
  }
  if (!text_) {
    text_ = new QLabel(strip_);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = text_->font();
    font.setPointSize(12);
    text_->setFont(font);
  }
  caption_->setText(qs(hintCaption(kind)));
  const QString whole = qs(text);
  QRect captionAt, textAt;
  if (place.oneLine) {
    // The drawing of a low pane keeps its room: the text beside the kind
    // word, shortened to what the pane shows; the tooltip holds it whole.
    place.width = std::min(place.width, parent->width());
    const int captionWidth = caption_->sizeHint().width();
    const int textLeft = 4 + captionWidth + 8;
    const int textWidth = std::max(0, place.width - textLeft - 4);
    text_->setWordWrap(false);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_->setText(text_->fontMetrics().elidedText(whole, Qt::ElideRight, textWidth));
    captionAt = QRect(4, 0, captionWidth, place.height);
    textAt = QRect(textLeft, 0, textWidth, place.height);
  } else {
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setText(whole);
    // A text wider than the strip wraps, and the strip grows to hold it (in a
    // preview upwards, where its bottom keeps to the pane).
    const int textWidth = std::max(0, place.width - 20);
    int textHeight = std::max(kHintTextHeight, text_->heightForWidth(textWidth));
    int grown = textHeight - kHintTextHeight;
    // Where the window has no room for more lines (the main window folded to
    // its bar), the one line ends in "..." so that the cut shows; the tooltip
    // holds the whole text.
    const int room = where == HintTarget::PreviewPane ? place.top + place.height : parentHeight - place.top;
    if (grown > 0 && !ownWindow && place.height + grown > room) {
      text_->setWordWrap(false);
      text_->setText(text_->fontMetrics().elidedText(whole, Qt::ElideRight, textWidth));
      textHeight = kHintTextHeight;
      grown = 0;
    }
    place.height += grown;
    if (where == HintTarget::PreviewPane) place.top = std::max(0, place.top - grown);
    captionAt = QRect(0, 0, place.width, 20);
    textAt = QRect(10, 25, textWidth, textHeight);
  }

  QPalette palette = strip_->palette();
  palette.setColor(QPalette::Window, place.yellow ? QColor(Qt::yellow)
                                                  : palette.color(QPalette::ToolTipBase));
  strip_->setPalette(palette);
  if (ownWindow) {
    const QRect frame = main->frameGeometry();
    strip_->setGeometry(frame.left(), frame.top() + place.top, place.width, place.height);
  } else {
    strip_->setGeometry(0, place.top, place.width, place.height);
  }
  strip_->setToolTip(whole);
  strip_->show();
  caption_->setGeometry(captionAt);
  text_->setGeometry(textAt);
  caption_->show();
  text_->show();

  lifetime_.shown();
  restart(*timer_, lifetime_.intervalMs());
  strip_->raise();
  strip_->repaint();
}

void QtStatusHint::HideStatusHint() {
  if (!strip_) return;
  if (lifetime_.tick() == HintLifetime::Tick::KeepStrip) {
    restart(*timer_, lifetime_.intervalMs());
    return;
  }
  timer_->SetEnabled(false);
  removeStrip();
}

void QtStatusHint::SetStatusHintTitle(std::string_view title) {
  if (!strip_ || !caption_) return;
  caption_->setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  KeepOneMorePeriod();
}

void QtStatusHint::TimerHintTick() {
  timer_->SetEnabled(false);
  timer_->SetInterval(HintLifetime::kPeriodMs);
  if (!strip_) {
    lifetime_.removed();
    return;
  }
  HideStatusHint();
}

bool QtStatusHint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && strip_ && watched == caption_) {
    lifetime_.pointerOverCaption();
    restart(*timer_, lifetime_.intervalMs());
  }
  return QObject::eventFilter(watched, event);
}

void QtStatusHint::removeStrip() {
  lifetime_.removed();
  // The caption's filter goes first: a label being destroyed still sends events.
  if (caption_) caption_->removeEventFilter(this);
  delete strip_.data();  // its labels with it
  strip_.clear();
  caption_.clear();
  text_.clear();
}

}  // namespace shell
