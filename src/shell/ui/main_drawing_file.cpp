/*
 * Ties the drawing-file commands to the main window: F4 and Ctrl+F4 call commands_, which works
 * over run_, and run_ is given the panel choices, the save dialog and this object. Members are
 * built in the order the class declares them, so run_ exists before commands_ takes it.
 */
#include "shell/ui/main_drawing_file.h"

#include <QApplication>
#include <QShortcut>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/ui/main_window.h"

namespace shell {

MainDrawingFile::MainDrawingFile(Application& app, TFormMain& main)
    : main_(main), panel_(main), dialog_(&main), run_(app, panel_, dialog_, *this), commands_(app, run_, *this) {
  // F4 and Ctrl+F4 work from the main window while its controls are on.
  const std::pair<QKeySequence, void (DrawingFileCommands::*)()> keys[] = {
      {QKeySequence(Qt::Key_F4), &DrawingFileCommands::F41Click},
      {QKeySequence(Qt::CTRL | Qt::Key_F4), &DrawingFileCommands::CF41Click}};
  for (const auto& [key, command] : keys) {
    auto* shortcut = new QShortcut(key, &main_);
    shortcut->setObjectName(key == QKeySequence(Qt::Key_F4) ? QStringLiteral("F41") : QStringLiteral("CF41"));
    // The button is tested at each key press, so the keys follow its state without being switched
    // themselves.
    QObject::connect(shortcut, &QShortcut::activated, &main_, ui::Guarded([this, command = command] {
                       if (main_.SBTemat->isEnabled()) (commands_.*command)();
                     }));
  }
}

// The panel pointer is read on each call; without a panel, default choices are returned.
output::GeneratorPanelChoices MainDrawingFile::CurrentPanel::PanelChoices() {
  output::GeneratorPanelState* panel = main_.form().GeneratorPanel;
  return panel != nullptr ? panel->PanelChoices() : output::GeneratorPanelChoices{};
}

bool MainDrawingFile::PlanViewActive() {
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr && active->objectName() == QLatin1String("FormViewPlan");
}

void MainDrawingFile::MinimiseProgram() { main_.showMinimized(); }

void MainDrawingFile::RepaintMainWindow() { main_.Repaint(); }

}  // namespace shell
