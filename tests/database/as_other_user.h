#pragma once
// File access as an unprivileged user while it lives: a file or folder that
// only its owner may write then refuses this process too when it runs as
// root (the tests run as root). Not root: the process is such a user
// already and nothing changes.

#include <sys/fsuid.h>
#include <unistd.h>

namespace database::testing {

class AsOtherUser {
 public:
  AsOtherUser() {
    if (::geteuid() == 0) {
      ::setfsuid(kNobody);
      ::setfsgid(kNobody);
      active_ = true;
    }
  }
  ~AsOtherUser() {
    if (active_) {
      ::setfsuid(0);
      ::setfsgid(0);
    }
  }
  AsOtherUser(const AsOtherUser&) = delete;
  AsOtherUser& operator=(const AsOtherUser&) = delete;
  static constexpr unsigned kNobody = 65534;

 private:
  bool active_ = false;
};

}  // namespace database::testing
