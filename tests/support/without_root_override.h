#pragma once
// The calling thread as an ordinary user sees the files: root's override of
// file modes (reading, writing and searching whatever the mode says, acting
// as any file's owner) taken out of the thread's effective capabilities for
// the life of the scope and given back at its end. A folder of mode 0555
// then refuses a new file to root as to anyone, while everything the test
// made (root's own, with the owner's write bit) stays writable. Capabilities
// belong to a thread: only the work done on the calling thread is bound.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace support {

class WithoutRootOverride {
 public:
  WithoutRootOverride() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutRootOverride() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  WithoutRootOverride(const WithoutRootOverride&) = delete;
  WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

  // The override is off (or was never there: not root).
  bool active() const { return active_ || ::geteuid() != 0; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace support
