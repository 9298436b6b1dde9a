#pragma once
// What the main window's logic asks of its widgets. TFormMain implements it;
// tests record it. The header and profile summaries of the desktop come
// through the database layer's views, which the window implements as well.

#include <string>

#include "database/services/main_header_view.h"
#include "settings/option_controls.h"

namespace shell {

class MainFormView : public database::MainHeaderView, public database::ProfileConnectionView {
 public:
  ~MainFormView() override = default;

  virtual void SetCaption(const std::string& caption) = 0;
  // LabelPlik: the topic path.
  virtual void ShowTopicPath(const std::string& path) = 0;
  // Expands the window to the desktop (GroupBox0 shown, SBPulpit down with
  // its hint "Zamknięcie pulpitu <F12>") or collapses it to the bar.
  virtual void SetDesktopOpen(bool open) = 0;
  // StatusApp and StatusDanych in place of the project grids (shown) or the
  // grids back with SBDodaj, SBUsun, SBKopiuj enabled (hidden).
  virtual void SetStartupStatus(bool shown, const std::string& line1, const std::string& line2) = 0;
  // PanelOpen, the busy indicator.
  virtual void SetBusyPanelVisible(bool visible) = 0;
  // SBKopiaBazy, "Regeneracja plików bazy danych".
  virtual void SetRegenerationButtonVisible(bool visible) = 0;
  // The group and tool buttons that need connected tables.
  virtual void EnableMainControls(bool enabled) = 0;
  // The main controls with the switches that need "Konfiguracja" and the
  // project's description edits; a window without them has the main
  // controls only.
  virtual void SetDescriptionControlsEnabled(bool on) { EnableMainControls(on); }
  virtual void SetToolTipsEnabled(bool enabled) = 0;
  // RBProfileAll checked; RBProfileLokal checked now.
  virtual void CheckRangeAll() = 0;
  virtual bool RangeLocalChecked() const = 0;
  // STxtObliczenia: "wykonane", "obowiązkowe", ...
  virtual void SetComputationStatus(const std::string& status) = 0;
  // CmBoxConfig: the selected network kind (-1 none) and its text.
  virtual int NetworkKindIndex() const = 0;
  virtual std::string NetworkKindText() const = 0;
  // The open dialog's initial folder and file name.
  virtual void PresetOpenDialog(const std::string& folder, const std::string& fileName) = 0;
  // The window's left edge placed from the remembered one (MainWindowLeft).
  virtual void PlaceFromRememberedLeft(int left) = 0;
  virtual void Repaint() = 0;
  virtual bool WindowVisible() const = 0;
  virtual void FocusProjectGrid() = 0;
  // Width in pixels of the screen the window stands on.
  virtual int ScreenWidth() const = 0;
  // Closes the window (the close request runs as if the user closed it).
  virtual void CloseWindow() = 0;
  // The switches of option words 11 and 14 set from `controls` (their
  // handlers are quiet meanwhile: the caller holds BusyFlag).
  virtual void ShowOptionSwitches(const settings::ProjectSwitchControls& controls) { (void)controls; }
  // The switches that need "Konfiguracja" enabled by it and by a project.
  virtual void UpdateSwitchAvailability() {}
  // No control of the window keeps the keyboard.
  virtual void ClearActiveControl() {}
};

}  // namespace shell
