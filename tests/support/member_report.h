#pragma once
// A team member's side of a test that says what it saw: the work runs as
// the member (see AsMember), in a child process, and the text it returns
// comes back to the test through a pipe, where the test checks it.

#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "support/planting_copy.h"

namespace support {

// The text `work` returned as the member `uid`; none when the child did not
// become the member or could not hand the text back. The text must fit the
// pipe (a few kilobytes of recorded messages do).
inline std::optional<std::string> ReportAsMember(unsigned uid, const std::function<std::string()>& work) {
  int ends[2];
  if (::pipe(ends) != 0) return std::nullopt;
  const bool ran = AsMember(uid, [&] {
    ::close(ends[0]);
    const std::string said = work();
    std::size_t done = 0;
    while (done < said.size()) {
      const ssize_t put = ::write(ends[1], said.data() + done, said.size() - done);
      if (put <= 0) return false;
      done += static_cast<std::size_t>(put);
    }
    return true;
  });
  ::close(ends[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  if (!ran) return std::nullopt;
  return said;
}

}  // namespace support
