#pragma once
// A team member's copy of the program working beside the test, in a process
// of its own (support::AsMember), holding a topic's lock as the program
// holds it.

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "database/project_file_system.h"
#include "support/planting_copy.h"

namespace support {

// The member `uid` has the topic whose lock file is `lockPath` open in his
// copy: the lock is taken with the program's own routine when the object is
// made and kept until it ends, when the copy lets go as the program does.
class MemberHoldingLock {
 public:
  MemberHoldingLock(unsigned uid, const std::string& lockPath, const std::string& line) {
    int ready[2], stop[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(stop) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(stop[1]);
      const bool ok = AsMember(uid, [&] {
        database::LocalFileSystem files;
        database::LockAttempt attempt = files.tryLockFile(lockPath, line);
        const char c = attempt.held ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) return false;
        char end;
        while (::read(stop[0], &end, 1) > 0) {
        }
        if (attempt.held) attempt.held->removeFile();
        return attempt.held != nullptr;
      });
      ::_exit(ok ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    stop_ = stop[1];
    char c = 0;
    held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
    ::close(ready[0]);
  }
  ~MemberHoldingLock() {
    if (stop_ >= 0) ::close(stop_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  MemberHoldingLock(const MemberHoldingLock&) = delete;
  MemberHoldingLock& operator=(const MemberHoldingLock&) = delete;

  // The member's copy took the lock.
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  bool held_ = false;
};

}  // namespace support
