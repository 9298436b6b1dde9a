#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/worker_pool.h"

namespace dbtest {
namespace {

// Every piece runs exactly once, whatever the helpers and the count, and a
// pool runs pass after pass.
TEST(WorkerPool, RunsEveryPieceOnceInEveryPass) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    SCOPED_TRACE(std::to_string(helpers) + " helpers");
    db::WorkerPool pool(helpers);
    for (std::size_t count : {0u, 1u, 2u, 5u, 1000u}) {
      std::vector<std::atomic<int>> runs(count);
      pool.run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "piece " << i << " of " << count;
    }
  }
}

// The lowest piece's exception comes out, after all the others have run; the
// pool goes on with the next pass.
TEST(WorkerPool, ThrowsTheLowestPiecesExceptionOnceAllHaveRun) {
  for (unsigned helpers : {0u, 3u}) {
    SCOPED_TRACE(std::to_string(helpers) + " helpers");
    db::WorkerPool pool(helpers);
    std::vector<std::atomic<int>> runs(200);
    try {
      pool.run(runs.size(), [&](std::size_t i) {
        runs[i].fetch_add(1);
        if (i == 150 || i == 37 || i == 38) throw std::runtime_error("piece " + std::to_string(i));
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "piece 37");
    }
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "piece " << i;
    std::atomic<int> after{0};
    EXPECT_NO_THROW(pool.run(10, [&](std::size_t) { after.fetch_add(1); }));
    EXPECT_EQ(after.load(), 10);
  }
}

// The helpers do take pieces: each of three pieces waits (a while at most)
// until all three have started, which only three threads at once can do.
TEST(WorkerPool, HelpersTakePiecesBesideTheCaller) {
  db::WorkerPool pool(2);
  ASSERT_EQ(pool.helpers(), 2u);
  std::atomic<int> started{0};
  std::vector<std::thread::id> by(3);
  pool.run(3, [&](std::size_t i) {
    by[i] = std::this_thread::get_id();
    started.fetch_add(1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started.load() < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  });
  EXPECT_NE(by[0], by[1]);
  EXPECT_NE(by[1], by[2]);
  EXPECT_NE(by[0], by[2]);
}

// Started, the helpers work while the caller does something else; finish()
// does what is left and reports the lowest piece's exception. A pool gone
// before finish() waits for the pieces under way and runs no other after.
TEST(WorkerPool, StartedPiecesRunBesideTheCallerUntilFinished) {
  for (unsigned helpers : {0u, 2u}) {
    SCOPED_TRACE(std::to_string(helpers) + " helpers");
    db::WorkerPool pool(helpers);
    std::vector<std::atomic<int>> runs(300);
    pool.start(runs.size(), [&](std::size_t i) {
      runs[i].fetch_add(1);
      if (i == 299) throw std::runtime_error("last");
    });
    const auto ran = [&] {
      int n = 0;
      for (const auto& r : runs) n += r.load();
      return n;
    };
    // With helpers, pieces run before the caller comes to finish(); with
    // none, start() has run nothing on the caller's thread.
    if (helpers > 0) {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (ran() == 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
      EXPECT_GT(ran(), 0) << "no piece ran before finish()";
    } else {
      EXPECT_EQ(ran(), 0);
    }
    EXPECT_THROW(pool.finish(), std::runtime_error);
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "piece " << i;
    EXPECT_NO_THROW(pool.finish());  // nothing started since
  }
  auto runs = std::make_shared<std::vector<std::atomic<int>>>(100000);
  std::atomic<bool> poolGone{false}, ranAfter{false};
  {
    db::WorkerPool pool(3);
    pool.start(runs->size(), [runs, &poolGone, &ranAfter](std::size_t i) {
      if (poolGone.load()) ranAfter.store(true);
      (*runs)[i].fetch_add(1);
    });
  }
  poolGone.store(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(ranAfter.load());
  for (const auto& r : *runs) ASSERT_LE(r.load(), 1);
}

TEST(WorkerPool, StartsNoHelperForOnePieceAndNeverMoreThanPiecesBeyondTheCaller) {
  EXPECT_EQ(db::WorkerPool::helpersFor(0), 0u);
  EXPECT_EQ(db::WorkerPool::helpersFor(1), 0u);
  EXPECT_LE(db::WorkerPool::helpersFor(2), 1u);
  EXPECT_LE(db::WorkerPool::helpersFor(1000), 7u);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GE(db::WorkerPool::helpersFor(1000), 1u);
  }
}

}  // namespace
}  // namespace dbtest
