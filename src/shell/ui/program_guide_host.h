#pragma once
// The main window's side of the program guide: the guide window made on
// first use and freed when it closes, and the sheets, commands and keys its
// buttons reach.

#include <QPointer>
#include <functional>
#include <memory>

#include "shell/help/program_guide.h"

namespace shell {

class Application;
class MainSheetWindows;
class TFormHelp;
class TFormMain;

class ProgramGuideHost : private ProgramGuideWindows {
 public:
  ProgramGuideHost(Application& app, TFormMain& main, MainSheetWindows& sheets);
  ~ProgramGuideHost() override;

  ProgramGuide& guide() { return *guide_; }
  // Ctrl+F1 and "Szybki dostęp".
  void CF11Click() { guide_->CF11Click(); }
  // "Wykorzystanie klawiatury".
  void Klawiatura1Click() { guide_->Klawiatura1Click(); }
  // The auxiliary windows close with it.
  void Close();
  // The window while it exists.
  TFormHelp* window() const;

  // The commands of the popup menus the guide runs (set by the menus'
  // form): the workstation configuration, the settings forms, F2 and F3.
  std::function<void(GuideCommand)> menuCommand;
  // The pause before the keyboard page opens; tests take it away.
  std::function<void(int)> pause;

 private:
  bool GuideExists() override;
  void CreateGuide() override;
  bool GuideShown() override;
  void ShowGuide() override;
  void CloseGuide() override { Close(); }
  void RepaintGuide() override;
  void Pause(int milliseconds) override;
  bool KeyboardPageShown() override;
  void ShowKeyboardPage(bool shown, int height, const std::string& hint) override;
  void OpenDesktop() override;
  void FocusMainWindow() override;
  void RepaintMainWindow() override;
  void RunCommand(GuideCommand command) override;
  void ShowOrFocusSheet(std::int32_t type) override;
  void SelectSheetPage(std::int32_t type, int page) override;
  void SelectObjectGroup(int group) override;
  void FocusNetworkGrid() override;
  int RouteRowCount() override;
  void AppendProfileRow() override;

  Application& app_;
  TFormMain& main_;
  MainSheetWindows& sheets_;
  QPointer<TFormHelp> window_;
  std::unique_ptr<ProgramGuide> guide_;
};

}  // namespace shell
