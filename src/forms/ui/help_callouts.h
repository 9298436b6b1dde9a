#pragma once
// The controls of the help overlay: seven labels, seven markers and seven
// lines, moved onto whichever window explains itself and placed from its
// help page. One set serves every form; a form without a shared set makes
// its own.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "forms/sheet_form_rules.h"

namespace forms {

// A thin line from one point to another, drawn inside its own box; it lets
// every click through.
class CalloutLine : public QWidget {
 public:
  explicit CalloutLine(QWidget* parent = nullptr);
  // Both points in the parent's coordinates.
  void SetEnds(const QPoint& from, const QPoint& to);
  QPoint from() const { return from_; }
  QPoint to() const { return to_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_, to_;
};

class HelpCallouts {
 public:
  HelpCallouts();
  ~HelpCallouts();
  HelpCallouts(const HelpCallouts&) = delete;
  HelpCallouts& operator=(const HelpCallouts&) = delete;

  // Moves the 21 controls onto `parent` (hidden until placed); null takes
  // them off any window and hides them.
  void AttachCallouts(QWidget* parent);
  QWidget* attachedTo() const;

  // Shows the callouts with a text, hides the others.
  void PlaceCallouts(const std::array<HelpCallout, kHelpCalloutCount>& callouts);

  QLabel* label(int i);
  QWidget* marker(int i);
  CalloutLine* line(int i);

  static constexpr int kMarkerSize = 10;

 private:
  void ensureControls();

  std::array<QPointer<QLabel>, kHelpCalloutCount> labels_;
  std::array<QPointer<QWidget>, kHelpCalloutCount> markers_;
  std::array<QPointer<CalloutLine>, kHelpCalloutCount> lines_;
};

}  // namespace forms
