/*
 * Builds the group's radio buttons and keeps a button's place in the vector equal to its id in the
 * button group. Items come and go only at the end, so the checked id serves directly as the item
 * index.
 */
#include "platform/ui/radio_group.h"

#include <QBoxLayout>

namespace ui {

RadioGroup::RadioGroup(const char* name, const QString& title, const QStringList& items, QWidget* parent,
                       bool horizontal)
    : QGroupBox(title, parent), group_(this), horizontal_(horizontal) {
  // The name and the layout must be there before the items: addItem() uses both.
  setObjectName(QLatin1String(name));
  auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(1);
  group_.setExclusive(true);
  for (const QString& item : items) addItem(item);
  QObject::connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (clicked) clicked(id);
  });
}

int RadioGroup::itemIndex() const { return group_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
  // for a moment. Any index out of range, not just -1, ends here.
  if (QAbstractButton* checked = group_.checkedButton()) {
    group_.setExclusive(false);
    checked->setChecked(false);
    group_.setExclusive(true);
  }
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void RadioGroup::setItemText(int index, const QString& text) {
  if (QRadioButton* b = button(index)) b->setText(text);
}

void RadioGroup::addItem(const QString& text) {
  auto* b = new QRadioButton(text, this);
  // count() does not include the new button until push_back(), so the third item gets id 2 and a
  // name ending in 2.
  b->setObjectName(objectName() + QString::number(count()));
  group_.addButton(b, count());
  buttons_.push_back(b);
  layout()->addWidget(b);
}

void RadioGroup::removeLastItem() {
  if (buttons_.empty()) return;
  QRadioButton* b = buttons_.back();
  const bool wasChecked = b->isChecked();
  group_.removeButton(b);
  buttons_.pop_back();
  delete b;
  if (wasChecked) setItemIndex(-1);
}

}  // namespace ui
