// One running copy of the program taking the locks of topics, as the open
// takes them, for the tests that run two copies under two users at once.
//
//   topic_lock_copy <folder> <trials> <start ns> <period ns> <shift ns> <name>
//
// Trial i takes the lock of <folder>/proba-<i>/temat.db at the planned
// instant start + i * period + shift(i) (CLOCK_REALTIME), where shift(i) is
// ((i % 21) - 10) * <shift ns>, so that the copies meet at many distances.
// Locks won are kept. When all trials are done the copy prints one letter
// per trial:
//   W  the lock is ours and the topic writable     R  ours, topic read-only
//   B  refused: held by another copy               L  refused: a link or no plain file
//   O  refused: the folder takes no file           F  refused: any other failure
// and waits for a line on its input; then it prints, for each lock it won,
// "+" when the lock file at the path is still the one it won, as it was
// then (with its line, or the line of the copy that left it where it was
// taken over as it stood), or "!" when another copy removed, replaced or
// wrote it, lets its locks go as the program does, and ends.

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "database/project_file_lock.h"

namespace {

void sleepUntil(std::int64_t ns) {
  timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &at, nullptr) != 0) {
  }
}

char letterOf(database::LockRefusal refusal) {
  switch (refusal) {
    case database::LockRefusal::Held:
      return 'B';
    case database::LockRefusal::NotAFile:
      return 'L';
    case database::LockRefusal::ReadOnlyFolder:
      return 'O';
    default:
      return 'F';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "topic_lock_copy <folder> <trials> <start ns> <period ns> <shift ns> <name>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const int trials = std::atoi(argv[2]);
  const std::int64_t start = std::atoll(argv[3]), period = std::atoll(argv[4]), shift = std::atoll(argv[5]);
  const std::string name = argv[6];

  database::LocalFileSystem files;
  struct Won {
    std::unique_ptr<database::HeldLockFile> lock;
    std::string there;  // the lock file's text when won
    ino_t file = 0;
  };
  auto textOf = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto fileAt = [](const std::string& path) -> ino_t {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  std::vector<Won> won;
  std::string letters;
  for (int i = 0; i < trials; ++i) {
    database::TopicFileState topic;
    topic.currentFolder = database::JoinPath(folder, "proba-" + std::to_string(i));
    topic.currentFileName = "temat";
    const std::string line = database::LockFileLine(topic.currentFileName, name);
    sleepUntil(start + i * period + ((i % 21) - 10) * shift);
    database::LockAttempt attempt = files.tryLockFile(database::LockFilePath(topic), line);
    if (!attempt.held) {
      letters += letterOf(attempt.refusal);
      continue;
    }
    letters += files.isReadOnly(database::JoinPath(topic.currentFolder, "temat.db")) ? 'R' : 'W';
    const std::string path = attempt.held->path();
    std::string there = textOf(path);
    // A file taken over where it could be written holds our line.
    if (::access(path.c_str(), W_OK) == 0 && there != line) there = "?";
    won.push_back({std::move(attempt.held), there, fileAt(path)});
  }
  std::cout << letters << std::endl;

  std::string go;
  std::getline(std::cin, go);
  std::string kept;
  for (Won& w : won)
    kept += w.file != 0 && fileAt(w.lock->path()) == w.file && textOf(w.lock->path()) == w.there ? '+' : '!';
  std::cout << kept << std::endl;
  for (Won& w : won) w.lock->removeFile();
  return 0;
}
