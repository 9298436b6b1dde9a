#include "output/dxf_groups.h"

namespace output {

namespace {

std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

std::string dxfCode(int code) { return padLeft(std::to_string(code), 3); }
std::string dxfInt6(long long value) { return padLeft(std::to_string(value), 6); }
std::string dxfInt9(long long value) { return padLeft(std::to_string(value), 9); }

void DxfGroupWriter::group(int code, std::string_view value) {
  file_.writeLine(dxfCode(code));
  file_.writeLine(value);
}

}  // namespace output
