#pragma once
// A modal dialog gives the activation and the keyboard focus back to the
// window and the control that had them when it showed. A window manager
// gives the activation, once a dialog is gone, to a window of its own
// choice (its parent, or the main window rather than a tool window such as
// a data sheet), and the key typed next would go there. What the answer
// does afterwards (a window it opens or closes) comes later and holds.
// The keys typed ahead, after the key that raised a dialog and before the
// window manager has given that dialog the focus, reach the dialog once it
// has it, as on a desktop where the dialog takes them at once, instead of
// being lost on the window the dialog blocks.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <array>
#include <deque>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

namespace ui {

class ModalActivationReturn : public QObject, public QAbstractNativeEventFilter {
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
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Shown {
    QPointer<QWidget> dialog;
    QPointer<QWidget> window;  // active when the dialog showed
    QPointer<QWidget> focus;   // that window's focused control
  };
  std::vector<Shown> shown_;
  // The window the last dialog gave the activation back to.
  QPointer<QWidget> returnedTo_;

  // The keys the window system sent (its own key events, as it sent them)
  // that no window of the program has been given yet, in their order; the
  // dialog shown and not yet active; the windows modal dialogs block.
  using WindowSystemKey = std::array<unsigned char, 32>;
  std::deque<WindowSystemKey> keysOnTheWay_;
  QPointer<QWidget> awaited_;
  std::vector<QPointer<QWindow>> blocked_;
  void keyGiven(const QKeyEvent& key);
  void handTheTypedAheadKeysTo(QWidget& dialog);
};

}  // namespace ui
