#pragma once
// A modal dialog gives the activation and the keyboard focus back to the
// window and the control that had them when it showed. A window manager
// gives the activation, once a dialog is gone, to a window of its own
// choice (its parent, or the main window rather than a tool window such as
// a data sheet), and the key typed next would go there. What the answer
// does afterwards (a window it opens or closes) comes later and holds.

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace ui {

class ModalActivationReturn : public QObject {
 public:
  // Watches every modal window of the application while it exists.
  explicit ModalActivationReturn(QObject* parent = nullptr);
  ~ModalActivationReturn() override;

  // The window the user works in: the active one, or, right after a dialog
  // has gone and before the window system has made the window it went back
  // to active again, that window; for a dialog still up, the window it was
  // asked from. A hint given by the command that asked stands there.
  QWidget* windowInUse() const;
  // The window is being made active again because a dialog went, not by
  // the user's choice: true from the dialog's going until that activation
  // has been handled. What the command did after its dialog (a hint) stays.
  bool returnsTo(const QWidget* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    QPointer<QWidget> dialog;
    QPointer<QWidget> window;  // active when the dialog showed
    QPointer<QWidget> focus;   // that window's focused control
  };
  std::vector<Shown> shown_;
  // The window the last dialog gave the activation back to.
  QPointer<QWidget> returnedTo_;
};

}  // namespace ui
