#pragma once
// Helpers of the DXF and prologue tests: a scratch folder, the bytes and
// lines of a written file, and the independent check of DXF files by ezdxf.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/codepage.h"
#include "support/test_dirs.h"

namespace output::testing {

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("dxf_test_") + info->test_suite_name() + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file written in Windows-1250 with CR LF, as UTF-8 texts.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(text::fromWin1250(bytes.substr(pos, end - pos)));
    pos = end + 2;
  }
  return out;
}

// Group code and value pairs of a DXF file (codes as written, with blanks).
using DxfPairs = std::vector<std::pair<std::string, std::string>>;
inline DxfPairs pairsOf(const std::vector<std::string>& lines) {
  DxfPairs pairs;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) pairs.emplace_back(lines[i], lines[i + 1]);
  return pairs;
}

// Runs the ezdxf checker on the files; returns its exit status and output.
inline std::pair<int, std::string> checkWithEzdxf(const std::vector<std::string>& paths) {
  std::string cmd = "/usr/bin/python3 " PROFILE_SOURCE_DIR "/tests/output/dxf_check.py";
  for (const auto& p : paths) cmd += " '" + p + "'";
  cmd += " 2>&1";
  std::string output;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot start the checker"};
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace output::testing
