#pragma once
// The running program's windows over a data folder of its own: the data
// modules and forms made in the start-up's order under a splash, then the
// links the program binds between them, as ProgramMain builds them. A
// behaviour that crosses windows is tested here, through the program's own
// wiring rather than links a test sets itself.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "database/number_text.h"
#include "main_form_fixture.h"
#include "shell/application.h"
#include "shell/startup.h"
#include "shell/ui/program_wiring.h"
#include "shell/ui/startup_windows.h"
#include "support/guarded_application.h"

namespace main_form_test {

class ProgramWindows : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    support::TestApplication();
    app_ = std::make_unique<shell::Application>();
    splash_ = std::make_unique<shell::TFormLoad>();
    shell::CreateDataModulesAndForms(*app_, *splash_, forms_.emplace());
    app_->folders = shell::CreateRestorePointFolders(data_.string());
    splash_.reset();
    wiring_ = std::make_unique<shell::ProgramWiring>(*app_, *forms_, data_.string(), std::vector<std::string>{});
  }
  void TearDown() override {
    shell::UnlinkPreviewWindows(*app_, *forms_);
    wiring_.reset();
    // In the program's order: the forms made last go first.
    forms_.reset();
    app_.reset();
    DataFolder::TearDown();
  }

  shell::TFormMain& mainWindow() { return *forms_->FormMain; }

  database::ScopedDecimalSeparator separator_{database::DecimalSeparatorChar()};
  std::unique_ptr<shell::Application> app_;
  std::unique_ptr<shell::TFormLoad> splash_;
  std::optional<shell::StartupForms> forms_;
  std::unique_ptr<shell::ProgramWiring> wiring_;
};

}  // namespace main_form_test
