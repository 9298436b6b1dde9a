#pragma once
// Another user of a shared folder, as a process of its own: a child that
// takes the user's ids (and no groups) and then puts things beside a topic.
// Only root can start it; the tests skip where they are not root.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace support {

// Runs `plant` in a child process under `uid` (group `uid` too) and waits
// for it. True when the child became that user and `plant` returned true.
inline bool PlantAs(unsigned uid, const std::function<bool()>& plant) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
      ::_exit(2);
    ::_exit(plant() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The planter's usual plants at `at`: a link to `target`, or (without
// `link`) a plain file of his own.
inline bool PlantLinkOrFile(const std::filesystem::path& at, const std::filesystem::path& target, bool link) {
  return link ? ::symlink(target.c_str(), at.c_str()) == 0 : static_cast<bool>(std::ofstream(at) << "x");
}

// Users the planting copies run as: no account of this machine has them.
inline constexpr unsigned kPlanter = 64201;
inline constexpr unsigned kOwner = 64202;

}  // namespace support
