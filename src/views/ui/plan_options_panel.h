#pragma once
// The plan window's options panel `PanelOpcje` (its "Opcje" button): the
// label switches of the nodes, the segments and the objects on the plan,
// the angle of the node labels and the precision of coordinates. Every
// change packs the panel's controls into the project's option word, posts
// it, loads the controls back and draws the plan of every project again.

#include <QCheckBox>
#include <QFrame>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "platform/ui/radio_group.h"

namespace windows {
struct WindowContext;
}

namespace views {

class PlanOptionsPanel {
 public:
  PlanOptionsPanel(QWidget* parent, windows::WindowContext& app);

  QFrame* PanelOpcje;
  ui::RadioGroup *RGKatOdn, *RGDec, *RGShortL;
  QToolButton *SBDefaultIn, *SBDefaultOut, *SBClose;

  // The controls of one option word by their names.
  QCheckBox* check(const char* name) const;
  ui::RadioGroup* group(const char* name) const;

  // LoadPlanOptionControls: the controls from the option words and value,
  // then the enabling rules.
  void LoadPlanOptionControls();
  // "Precyzja": the coordinates' decimals stored as the project's value of
  // the points row, and the drawings made again.
  void RGDecClick(int item);
  // An option box that an edit needs to be seen (the additional terrain
  // points' levels, an object group): when it is off it is switched on as a
  // click would, stored and the plan drawn again; true then, false when it
  // was on already (or is no box of the panel).
  bool SwitchOn(const char* name);
  // The words as the controls stand now.
  std::int32_t PackPointsWord() const;
  std::int32_t PackObjectsWord() const;

  // After a stored change: the plan of every project drawn again.
  std::function<void()> regeneratePlan;
  // "Precyzja" chosen and stored: the drawing options form follows and the
  // profile is drawn again too.
  std::function<void(int item)> precisionChosen;
  std::function<void()> regenerateProfile;
  // "Zamknij".
  std::function<void()> closed;
  // The copies between the project's plan options and the defaults of its
  // network kind: the confirmation asked first (false: nothing is copied),
  // the report afterwards, and the kind (1..4) of the main window's list.
  std::function<bool(bool take, const std::string& section)> confirmDefaults;
  std::function<void(bool taken, const std::string& section)> reportDefaults;
  std::function<int()> networkKind;

  // "Przywróć ustwienia domyślne" and "Zapisz jako domyślne".
  void RestoreDefaults();
  void SaveDefaults();

 private:
  void build();
  void store(int row);
  void applyStates();
  bool defaultsReachable() const;
  bool checkedOrItem1(const char* name) const;

  windows::WindowContext& app_;
  std::map<std::string, QCheckBox*> checks_;
  std::map<std::string, ui::RadioGroup*> groups_;
};

}  // namespace views
