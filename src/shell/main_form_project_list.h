#pragma once
// The desktop's project list bound to the application object and the main
// window: "Dodaj", "Usuń", "Kopiuj", the two guards and the next project of
// a new topic. Without the main window's sheet commands (a main form on
// its own) the calls to the sheets and auxiliary panels do nothing.

#include <functional>

#include "database/config_sets.h"
#include "database/project_copy.h"
#include "shell/application.h"
#include "shell/inert_neighbours.h"
#include "shell/project_list.h"

namespace shell {

class Application;
class MainForm;

class MainFormProjectList : private ProjectListWindow {
 public:
  // Needs the data modules, the wait notice and the status hint.
  MainFormProjectList(Application& app, MainForm& form, database::NewRouteComputation& computation);
  MainFormProjectList(const MainFormProjectList&) = delete;
  MainFormProjectList& operator=(const MainFormProjectList&) = delete;

  bool RequireProject() { return shell::RequireProject(ctx_); }
  bool RequireProfile() { return shell::RequireProfile(ctx_); }
  void SBDodajClick() { shell::SBDodajClick(ctx_); }
  void SBUsunClick() { shell::SBUsunClick(ctx_); }
  void SBKopiujClick() { shell::SBKopiujClick(ctx_); }
  void CreateNextProject() { shell::CreateNextProject(configSets_); }
  // The current project's parameters as the defaults of the selected set.
  void StoreConfigSet() { database::StoreConfigSet(configSets_); }
  // Profile 1.0.0 of a project that has none, with its starting route.
  void AddFirstProfile(std::int32_t project) { database::AddProfileWithRoute(configSets_, project, 1, 0, 0); }

  // SBPulpit down and the group buttons up, as the window does it.
  std::function<void()> pressDesktopButton;

 private:
  void CloseAuxPanels() override;
  void CloseAllSheets() override;
  bool DesktopOpen() override;
  void OpenDesktop() override;
  void PressDesktopButton() override;
  void ShowStartupStatus(const std::string& line1, const std::string& line2) override;
  void HideStartupStatus() override;
  void RefreshMainHeader() override;
  void ApplyProjectChange() override;
  void RecomputeAfterSettingChange() override;
  void ShowNetworkSheet() override;

  Application& app_;
  MainForm& form_;
  PluggedViews& views_ = app_.views;
  database::ConfigSetContext configSets_;
  database::ProjectCopyContext copy_;
  ProjectListContext ctx_;
};

}  // namespace shell
