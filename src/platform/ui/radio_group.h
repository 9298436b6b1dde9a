#pragma once
// A framed group of radio buttons with an item index, as the settings
// panels use them: setting the index by code checks the button without
// emitting a click; only the user's clicks reach `clicked`.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ui {

class RadioGroup : public QGroupBox {
 public:
  // Items stacked downward, or side by side with `horizontal`.
  RadioGroup(const char* name, const QString& title, const QStringList& items, QWidget* parent,
             bool horizontal = false);

  // -1 when no button is checked.
  int itemIndex() const;
  void setItemIndex(int index);
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int index) const;
  void setItemText(int index, const QString& text);
  // Adds or removes the last item (the section group's "kreskowane").
  void addItem(const QString& text);
  void removeLastItem();

  // Called with the new index after a click of the user (or click() of a
  // test).
  std::function<void(int)> clicked;

 private:
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  bool horizontal_;
};

}  // namespace ui
