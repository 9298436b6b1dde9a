#pragma once
// TFormHelp: the program guide, a borderless panel of quick-access buttons
// laid under the main window, and its keyboard page, a cheat sheet of the
// keys with a few live key buttons. The window only shows; every click goes
// to `clicked`, which the program guide's decisions answer.

#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "shell/help/program_guide.h"

namespace shell {

class TFormHelp : public QWidget {
 public:
  explicit TFormHelp(QWidget* owner);

  // A button by its name ("SBTrasa1"); null for none.
  QToolButton* button(GuideButton which) const;

  std::function<void(GuideButton)> clicked;
  // Run when the window closes (before it is freed).
  std::function<void()> closed;

  QFrame *PanelAll, *PanelTop;
  QLabel* LabelProgram;
  QToolButton* SBKey;
  QTabWidget* PageControlKey;

  static constexpr int kClientWidth = 792;
  static constexpr int kClientHeight = 498;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QToolButton* quickButton(QWidget* parent, GuideButton which, const char* name, const char* caption,
                           const char* hint);
  // A key picture: live when `which` is given, else inert.
  QToolButton* keyButton(QWidget* parent, const char* name, const char* key, const GuideButton* which = nullptr);
  void buildQuickAccess();
  void buildKeyboardPage();
  QWidget* programPage();
  QWidget* editingPage();
  QWidget* charactersPage();
  QWidget* commandsPage();

  std::map<GuideButton, QToolButton*> buttons_;
};

}  // namespace shell
