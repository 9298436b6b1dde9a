#pragma once
// Another user of a shared folder, as a process of its own: a child that
// takes the user's ids (and no groups) and then puts things beside a topic.
// Only root can start it; the tests skip where they are not root.

#include <grp.h>
#include <sys/stat.h>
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

// A design team: two colleagues who share the group kTeam and work with the
// creation mask 002, as a team keeping its topics in a group folder does.
inline constexpr unsigned kTeam = 64300;
inline constexpr unsigned kMemberA = 64203;
inline constexpr unsigned kMemberB = 64204;

// Runs `work` in a child process as the team member `uid` (his own group as
// the primary one, kTeam besides, umask 002) and waits for it. True when the
// child became that member and `work` returned true.
inline bool AsMember(unsigned uid, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const gid_t team = kTeam;
    if (::setgroups(1, &team) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
      ::_exit(2);
    ::umask(002);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes `folder` the team's folder: the administrator's, of the group kTeam,
// mode 2775 (setgid), or 3775 with `sticky` (a member may remove or replace
// only his own files there). Its parents must let the members through.
inline bool MakeTeamFolder(const std::filesystem::path& folder, bool sticky) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec && ::chown(folder.c_str(), 0, kTeam) == 0 && ::chmod(folder.c_str(), sticky ? 03775 : 02775) == 0;
}

}  // namespace support
