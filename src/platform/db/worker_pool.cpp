#include "platform/db/worker_pool.h"

#include <algorithm>
#include <limits>

namespace db {

WorkerPool::WorkerPool(unsigned helpers) {
  threads_.reserve(helpers);
  try {
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
  } catch (...) {
    // Fewer helpers than asked for (the system gave no more threads): the
    // caller's thread does their share.
  }
}

WorkerPool::~WorkerPool() {
  {
    // Helpers at a piece end it; none starts another.
    const std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  start_.notify_all();
  for (auto& t : threads_) t.join();
}

unsigned WorkerPool::helpersFor(std::size_t pieces) {
  // A bound, so that a machine of very many cores does not start a thread
  // for each when a pass of a few hundred pieces gains nothing from it.
  constexpr unsigned kMostHelpers = 7;
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned helpers = cores > 1 ? std::min(cores - 1, kMostHelpers) : 0;
  return pieces > 1 ? static_cast<unsigned>(std::min<std::size_t>(helpers, pieces - 1)) : 0;
}

void WorkerPool::run(std::size_t count, std::function<void(std::size_t)> piece) {
  start(count, std::move(piece));
  finish();
}

void WorkerPool::start(std::size_t count, std::function<void(std::size_t)> piece) {
  {
    const std::lock_guard lock(mutex_);
    piece_ = std::move(piece);
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    error_ = nullptr;
    errorAt_ = std::numeric_limits<std::size_t>::max();
    working_ = count > 0 ? threads_.size() : 0;
    if (working_ > 0) ++pass_;
  }
  start_.notify_all();
}

void WorkerPool::finish() {
  takePieces();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return working_ == 0; });
  count_ = 0;
  piece_ = nullptr;
  if (error_) {
    std::exception_ptr error = std::move(error_);
    error_ = nullptr;
    std::rethrow_exception(error);
  }
}

void WorkerPool::serve() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      start_.wait(lock, [&] { return stopping_ || pass_ != seen; });
      if (stopping_) return;
      seen = pass_;
    }
    takePieces();
    const std::lock_guard lock(mutex_);
    if (--working_ == 0) done_.notify_one();
  }
}

void WorkerPool::takePieces() {
  for (std::size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_ && !stopping_;
       i = next_.fetch_add(1, std::memory_order_relaxed)) {
    try {
      piece_(i);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (i < errorAt_) {
        errorAt_ = i;
        error_ = std::current_exception();
      }
    }
  }
}

}  // namespace db
