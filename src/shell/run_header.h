#pragma once
// The few fields of the working container's header ("Baza31.db" of the
// working folder) that the start-up recovery and the close need: whether the
// last run ended cleanly, the topic state and the folder and name of the
// edited file. Read and written through the main module's TableDest.
//
// This is the shell's own narrow access until the project-file layer's
// header routines are there to call; it writes nothing but the fields named.

#include <cstdint>
#include <optional>
#include <string>

namespace database {
class TDM;
}

namespace shell {

struct RunHeader {
  std::int32_t project = 0;  // N0
  std::int32_t runFlag = 0;  // N4: 1 while a run is in progress
  std::string state;         // N36
  std::string folder;        // N39
  std::string name;          // N40
};

// The header record, or nullopt when the container holds none. TableDest is
// closed afterwards.
std::optional<RunHeader> ReadRunHeader(database::TDM& dm);

// Sets N4 of the header record (creating a header with the version tag when
// the container is empty) and, unless null, N36, N39 and N40 from `topic`.
struct RunHeaderTopic {
  std::string state, folder, name, programName;
  std::int32_t project = 0;
};
void WriteRunFlag(database::TDM& dm, std::int32_t runFlag, const RunHeaderTopic* topic);

}  // namespace shell
