// libFuzzer target of the project-file open: any bytes, opened as a project
// file with the menu's "Otwórz" (the network computation behind it), must
// open or be refused with the program's message, and either way leave the
// program ready for the next command: nothing escapes the open, controls
// enabled, autosave running, and a good file opens after any bad one.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "project_file_harness.h"

namespace {

std::filesystem::path scratchParent() {
  // A memory-backed folder keeps a run from waiting on the disk.
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

struct Target {
  fuzz::ProjectFileHarness harness{scratchParent()};
  std::string input = (harness.projectsFolder() / "wejscie.db").string();
  std::string good = (harness.projectsFolder() / "dobry.db").string();
  Target() {
    harness.buildSampleTopic();
    if (!harness.save(good)) fail("the sample topic could not be saved");
    harness.clearTopic();
  }
  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "project file open: %s\n", what);
    std::abort();
  }
};

Target& target() {
  static Target* t = [] {
    auto* made = new Target;
    std::atexit([] { delete &target(); });
    return made;
  }();
  return *t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Target& t = target();
  {
    std::ofstream out(t.input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  // Every exception leaving the open is a fault: the shell has no handler
  // around it that would put the program right.
  t.harness.open(t.input);
  if (!t.harness.settled()) Target::fail("the program was left busy or with its controls disabled");
  // A refused file must leave nothing behind: a good file opens after it.
  if (t.harness.refusals() == 0) {
    t.harness.forgetCalls();
    return 0;
  }
  t.harness.open(t.good);
  if (!t.harness.settled() || t.harness.topic().currentPath != t.good)
    Target::fail("a good file was refused after this input");
  t.harness.forgetCalls();
  return 0;
}
