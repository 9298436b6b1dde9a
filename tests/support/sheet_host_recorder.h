/*
 * Implements forms::SheetHost without any window, so a test can drive a form and then inspect what
 * it asked for. Calls that would act on the window append one line to a shared list, while plain
 * getters and the setters of the active and previous kind touch only fields and leave no trace
 * there. The setters of sheet number, title and automatic values do both. Answers come from
 * fields, so a test sets those before it runs the form.
 */
#pragma once
// Stand-in for the main window as a data-entry form sees it: calls are
// recorded as "Name(arg,arg)" in order, the state a form reads and writes
// (slotTable, active kinds, NrArkusza, ShowAutoValues) lives in plain fields the
// test sets and checks. PlaceSheetForm takes the automatic slot (the top
// slot while free, else the next lower one, 20 pixels further each time).

#include <sstream>
#include <string>
#include <vector>

#include "forms/sheet_host.h"

namespace support {

class SheetHostRecorder : public forms::SheetHost {
 public:
  std::vector<std::string> calls;
  // Starts zeroed, so the top slot reads as free. Entries indexed by kind number hold a form's top
  // position; two more keep the placement state.
  forms::SheetSlotTable slotTable{};
  std::int32_t sheetTop = 60;
  std::int32_t sheetHeight = 250;
  std::int32_t lowerSlotStep = 332;
  int mainLeft = 7;
  std::int32_t t1 = 0, f8 = 0;
  std::int32_t activeKind = 1, previousKind = 1;
  int sheetNumber = 0;
  std::string sheetTitle;
  bool showAutoValues = false;
  bool helpOverlayExists = false;
  bool confirmAnswer = true;
  std::string captionSuffix = ",   Projekt: 1";

  // Needed for a test that marks the top slot taken before any placement: the next form then lands
  // at 60 + 332 = 392 instead of 0.
  SheetHostRecorder() { slotTable[forms::kSlotNextFree] = sheetTop + lowerSlotStep; }

  // How many recorded calls start with `prefix`.
  int count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the call. "SetSheet" counts both number
    // and title calls, and "SetSheetNumber(1" also counts 12, so include the closing bracket for
    // an exact argument.
    for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::string BuildSheetCaption(const std::string& groupName) override {
    log("BuildSheetCaption(" + groupName + ")");
    return groupName + captionSuffix;
  }
  // With the defaults, three placements in a row give 60, 392 and 412, leaving 432 as next free.
  // Once the top flag is cleared, the next form gets 60 again and the lower slots restart at 392.
  void PlaceSheetForm(forms::SheetKind kind) override {
    const int k = forms::SheetKindNumber(kind);
    log("PlaceSheetForm(" + std::to_string(k) + ")");
    if (slotTable[forms::kSlotTopTaken] == 0) {
      slotTable[k] = sheetTop;
      slotTable[forms::kSlotNextFree] = sheetTop + lowerSlotStep;
    } else {
      slotTable[k] = slotTable[forms::kSlotNextFree];
    }
    // Decided by the resulting position, not by the branch taken above, so a next free value equal
    // to sheetTop also marks the top as taken.
    if (slotTable[k] == sheetTop) {
      slotTable[forms::kSlotTopTaken] = 1;
    } else {
      slotTable[forms::kSlotNextFree] += 20;
    }
  }
  // Returned by reference, so what a form writes here shows up in the test's slotTable without a
  // recorded call.
  forms::SheetSlotTable& SheetSlots() override { return slotTable; }
  std::int32_t SheetTop() override { return sheetTop; }
  std::int32_t SheetHeight() override { return sheetHeight; }
  int MainWindowLeft() override { return mainLeft; }
  std::int32_t SheetDocking() override { return t1; }
  std::int32_t SheetExpansion() override { return f8; }
  void SetGroupButton(forms::SheetKind kind, bool down, const std::string& hint) override {
    log("SetGroupButton(" + std::to_string(forms::SheetKindNumber(kind)) + "," + (down ? "down" : "up") + "," +
        hint + ")");
  }
  void CloseDesktop() override { log("CloseDesktop()"); }
  bool HelpOverlayExists() override { return helpOverlayExists; }
  void CloseOtherConfigForms(int sheetType) override {
    log("CloseOtherConfigForms(" + std::to_string(sheetType) + ")");
  }
  void CloseAuxPanels() override { log("CloseAuxPanels()"); }
  std::int32_t ActiveSheetKind() override { return activeKind; }
  void SetActiveSheetKind(std::int32_t kind) override { activeKind = kind; }
  std::int32_t PreviousSheetKind() override { return previousKind; }
  void SetPreviousSheetKind(std::int32_t kind) override { previousKind = kind; }
  void UpdateMainFormShade() override { log("UpdateMainFormShade()"); }
  void SetSheetNumber(int number) override {
    sheetNumber = number;
    log("SetSheetNumber(" + std::to_string(number) + ")");
  }
  int SheetNumber() override { return sheetNumber; }
  void SetSheetTitle(const std::string& title) override {
    sheetTitle = title;
    log("SetSheetTitle(" + title + ")");
  }
  void ShowStatusHint(database::HintKind kind, const std::string& text) override {
    log("ShowStatusHint(" + std::to_string(static_cast<int>(kind)) + "," + text + ")");
  }
  void HideStatusHint() override { log("HideStatusHint()"); }
  bool ShowAutoValues() override { return showAutoValues; }
  void SetShowAutoValues(bool show) override {
    showAutoValues = show;
    log(std::string("SetShowAutoValues(") + (show ? "1" : "0") + ")");
  }
  void RepaintSheetGrids() override { log("RepaintSheetGrids()"); }
  void BindDescriptionFields() override { log("BindDescriptionFields()"); }
  void ToggleAutoAdvance(forms::SheetKind kind) override {
    log("ToggleAutoAdvance(" + std::to_string(forms::SheetKindNumber(kind)) + ")");
  }
  // Shares confirmAnswer with ConfirmCopyUp; only the recorded name tells the two questions apart.
  bool ConfirmCopyDown() override {
    log("ConfirmCopyDown()");
    return confirmAnswer;
  }
  bool ConfirmCopyUp() override {
    log("ConfirmCopyUp()");
    return confirmAnswer;
  }
  void RefreshSheetCaptions() override { log("RefreshSheetCaptions()"); }

 private:
  void log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace support
