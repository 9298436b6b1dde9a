#pragma once
// A fresh folder of its own for each test: test programs of several builds
// run at the same time on one machine.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace database::testing {

inline std::filesystem::path makeTestFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
  return pattern;
}

}  // namespace database::testing
