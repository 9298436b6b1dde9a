#pragma once
// Helper threads for a pass made of pieces that each depend only on what the
// pass reads and write only their own result: encoding the blocks a large
// batch changed is the largest such pass, every block encoded from its own
// records. The pool lives as long as the pass; the caller's thread works
// beside the helpers, so a pool of none runs everything on it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace db {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Helpers worth starting for `pieces` pieces: one fewer than the
  // processor's cores, none where there is only one, at most one per piece
  // beyond the caller's.
  static unsigned helpersFor(std::size_t pieces);
  unsigned helpers() const { return static_cast<unsigned>(threads_.size()); }

  // Calls piece(i) once for every i below count and returns when all have
  // returned. Should pieces throw, the exception of the lowest i is thrown
  // here, after every piece has run.
  void run(std::size_t count, std::function<void(std::size_t)> piece);
  // The same in two steps: start() sets the helpers to the pieces and
  // returns at once, so that the caller can do other work meanwhile;
  // finish() takes the pieces left on the caller's thread, waits for the
  // helpers and throws as run() does. A pool destroyed in between waits for
  // the pieces under way and starts no other.
  void start(std::size_t count, std::function<void(std::size_t)> piece);
  void finish();

 private:
  void serve();
  void takePieces();

  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::vector<std::thread> threads_;
  // The running pass, set under the mutex before the helpers are woken.
  std::function<void(std::size_t)> piece_;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::uint64_t pass_ = 0;
  std::size_t working_ = 0;  // helpers not yet through the running pass
  std::atomic<bool> stopping_{false};
  std::exception_ptr error_;
  std::size_t errorAt_ = 0;
};

}  // namespace db
