#include "shell/program_names.h"

namespace shell {

// Plain constants: nothing in the program depends on hiding them.

std::string ProgramName() { return "Profile sieci"; }

std::string ProgramTitle() { return ProgramName() + " " + "- projektant"; }

std::string TemplateFolderName() { return "WZORCE"; }

std::string RestorePointFolderBase() { return "PRZYWRACANIE"; }

std::string VersionTag() { return std::string("{") + kProgramVersion + "}"; }

}  // namespace shell
