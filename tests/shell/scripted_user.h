#pragma once
// The user at the running program's modal windows: each window is noted as
// it shows (its caption and, for a message or a question, its two lines)
// and answered as the script says: a question by the button named for its
// caption, a file dialog by the file named for it; anything else as Esc
// does.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "shell/ui/question_dialog.h"

namespace main_form_test {

class ScriptedUser : public QObject {
 public:
  struct Shown {
    std::string caption, line1, line2;
  };

  ScriptedUser() { QCoreApplication::instance()->installEventFilter(this); }
  ~ScriptedUser() override { QCoreApplication::instance()->removeEventFilter(this); }

  std::vector<Shown> shown;
  // Caption -> the button to press ("Tak", "Nie"); other questions: Esc.
  std::map<std::string, std::string> buttons;
  // Caption of a file dialog -> the file to choose; other dialogs: Esc.
  std::map<std::string, std::string> files;

  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.caption);
    return out;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    Shown s{window->windowTitle().toStdString(), {}, {}};
    if (auto* q = qobject_cast<shell::QuestionDialog*>(window)) {
      // The lines as said: the breaks the window puts in a long line to
      // fit it go.
      auto said = [](const QLabel* l) {
        return l->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
      };
      s.line1 = said(q->line1Label());
      s.line2 = said(q->line2Label());
    }
    shown.push_back(s);
    const auto button = buttons.find(s.caption);
    const auto file = files.find(s.caption);
    const std::string pressed = button == buttons.end() ? std::string() : button->second;
    const std::string chosen = file == files.end() ? std::string() : file->second;
    QTimer::singleShot(0, window, [window, pressed, chosen] {
      if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && !chosen.empty()) {
        dialog->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(dialog)->accept();  // as "Otwórz" does
        return;
      }
      if (!pressed.empty())
        for (QPushButton* b : window->findChildren<QPushButton*>())
          if (b->text().remove('&') == QString::fromStdString(pressed)) {
            b->click();
            return;
          }
      if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
      else
        window->close();
    });
    return false;
  }
};

}  // namespace main_form_test
