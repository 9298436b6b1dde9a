#include "shell/application.h"

#include "database/number_text.h"
#include "shell/program_names.h"

namespace shell {

Application::Application() : programName(ProgramName()), programTitle(ProgramTitle()) {}

Application::~Application() = default;

void Application::CreateMainDataModule() {
  dm = std::make_unique<database::TDM>();
  database::RefreshDecimalSeparatorChar();
}

void Application::CreateTemplateDataModule() { dmt = std::make_unique<database::TDMT>(); }

void Application::CreateConfigDataModule() { dmc = std::make_unique<database::TDMC>(); }

void Application::CreateAuxiliaryDataModule() { dp = std::make_unique<database::TDP>(); }

}  // namespace shell
