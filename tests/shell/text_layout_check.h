#pragma once
// Finds texts of a window that cover one another or are cut: the texts of
// labels and buttons, wherever they stand under `root`, in root
// coordinates. Grids are left out: their cells clip by design.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <string>
#include <vector>

namespace text_layout {

struct TextBox {
  QWidget* widget;
  QRect rect;  // in root coordinates
  std::string name;
};

inline std::string describe(QWidget* w, const QString& text) {
  return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) +
         " \"" + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString() + "\"";
}

inline bool insideGrid(QWidget* w, QWidget* root) {
  for (QWidget* p = w->parentWidget(); p != nullptr && p != root; p = p->parentWidget())
    if (qobject_cast<QTableView*>(p) != nullptr) return true;
  return false;
}

inline QString textOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

// Every shown label and button with a text, with the rect its text needs.
inline std::vector<TextBox> textBoxes(QWidget* root) {
  std::vector<TextBox> out;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || insideGrid(w, root)) continue;
    const QString text = textOf(w);
    if (text.trimmed().isEmpty()) continue;
    QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      // A label wider than its text holds the text at its alignment.
      const QRect need = l->fontMetrics().boundingRect(l->contentsRect(), static_cast<int>(l->alignment()) |
                                                           (l->wordWrap() ? Qt::TextWordWrap : 0),
                                                       text);
      r = QRect(w->mapTo(root, need.topLeft()), need.size()).intersected(r);
    }
    out.push_back({w, r, describe(w, text)});
  }
  return out;
}

// The faults: texts that cover each other, texts their widget cuts, and
// widgets that reach past their window's right or bottom edge.
inline std::vector<std::string> Faults(QWidget* root) {
  std::vector<std::string> faults;
  const std::vector<TextBox> boxes = textBoxes(root);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (boxes[i].widget->isAncestorOf(boxes[j].widget) || boxes[j].widget->isAncestorOf(boxes[i].widget)) continue;
      if (boxes[i].rect.intersects(boxes[j].rect)) faults.push_back(boxes[i].name + " covers " + boxes[j].name);
    }
    QWidget* w = boxes[i].widget;
    const QString text = textOf(w);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const QSize need = l->wordWrap() ? QSize(0, l->heightForWidth(l->width()))
                                       : l->fontMetrics().size(Qt::TextShowMnemonic, text);
      if (need.width() > l->contentsRect().width() || need.height() > l->height())
        faults.push_back(boxes[i].name + " is cut");
    } else if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
      if (w->sizeHint().width() > w->width()) faults.push_back(boxes[i].name + " is cut");
    }
    QWidget* parent = w->parentWidget();
    if (parent != nullptr && (w->x() + w->width() > parent->width() || w->y() + w->height() > parent->height()))
      faults.push_back(boxes[i].name + " reaches past its window");
  }
  return faults;
}

inline std::string Joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

}  // namespace text_layout
