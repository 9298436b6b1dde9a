#pragma once
// The computation status of the main window (STxtObliczenia) and its
// computation range (RBProfileAll "wszystkie", RBProfileLokal "bieżące").
// Edits do not recompute at once: they mark the status pending, and the
// current profile is recomputed when the user leaves it or clicks the
// status text. Any status but "wykonane" asks for that recomputation.
//
// The application object owns one; the main window shows it through the
// hooks below, and the file diagnostics set it through the interface they
// declare.

#include <functional>
#include <string>
#include <string_view>

#include "database/services/file_diagnostics_services.h"

namespace shell {

namespace computation_status {
inline constexpr const char* Done = "wykonane";
inline constexpr const char* Pending = "oczekiwane";
inline constexpr const char* Running = "realizacja";
inline constexpr const char* Mandatory = "obowiązkowe";
inline constexpr const char* Interrupted = "przerwane";
}  // namespace computation_status

class ComputationStatus : public database::FileDiagnosticsWindow {
 public:
  const std::string& Caption() const { return caption_; }
  // The current profile needs no recomputation.
  bool UpToDate() const { return caption_ == computation_status::Done; }
  void SetComputationStatus(std::string_view status) override;
  // An edit awaits the recomputation of the current profile.
  void MarkPending() { SetComputationStatus(computation_status::Pending); }

  // "bieżące" checked; otherwise "wszystkie".
  bool CurrentProfileRangeSelected() override;
  void SelectComputationRange(bool currentProfileOnly) override;
  void RepaintMainWindow() override;

  // The main window's side: the status text shows `caption`, the range
  // buttons are read and set through the window. Without them the object
  // keeps the range itself (tests, start-up before the window exists).
  std::function<void(const std::string& caption)> showCaption;
  std::function<bool()> rangeLocalChecked;
  std::function<void(bool currentProfileOnly)> checkRange;
  std::function<void()> repaint;

 private:
  std::string caption_ = computation_status::Done;
  bool currentOnly_ = false;
};

}  // namespace shell
