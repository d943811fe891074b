/*
 * Exercises the thread pool and the serial queues that run on it, mostly by making tasks wait for
 * one another instead of timing them. Tasks that can finish only together prove parallel running,
 * and a closed gate keeps work queued while the test does something else. Results are read after a
 * latch, WaitIdle or the pool's destructor has synchronised with the workers, which is why several
 * are plain variables. The rest covers exceptions that leave a task and the paired thread limits,
 * where the minimum may not pass the maximum.
 */
#include "engine/threads/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/SerialQueue.h"
#include "tests/support/EngineLogCapture.h"

using engine::LogType;
using engine::SerialQueue;
using engine::ThreadPool;
using testsupport::EngineLogCapture;

namespace {

// Each party waits until all have arrived, so arriving together proves the parties ran at the
// same time. The bound only keeps a failing run from hanging.
class Meeting {
public:
    explicit Meeting(int parties) : missing_(parties) {}
    // Returns false when the wait times out before everyone came. The last party brings the count
    // to 0, wakes the others and passes its own wait at once, because the predicate is tested
    // before sleeping.
    bool Arrive() {
        std::unique_lock lock(lock_);
        if (--missing_ == 0) all_.notify_all();
        return all_.wait_for(lock, std::chrono::seconds(30), [this] { return missing_ <= 0; });
    }

private:
    std::mutex lock_;
    std::condition_variable all_;
    int missing_;
};

// The minimum goes to zero first, because a maximum below the current minimum is refused. The
// assertions return from this helper alone, so a failure here is recorded but the calling test
// goes on.
void limitWorkers(ThreadPool& pool, int maxWorkers) {
    ASSERT_TRUE(pool.SetMinThreads(0, 0));
    ASSERT_TRUE(pool.SetMaxThreads(maxWorkers, 1));
}

std::vector<int> upTo(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// Records the order a queue ran its tasks in, and whether two of them ever overlapped.
struct QueueTrace {
    std::mutex lock;
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};

    // The task keeps a pointer to this trace, so the trace has to outlive every task made from it.
    std::function<void()> Task(int index) {
        return [this, index] {
            // fetch_add returns the count before the addition, so anything but 0 means another
            // task of the same queue is still inside.
            if (inside.fetch_add(1) != 0) overlapped = true;
            {
                std::lock_guard guard(lock);
                order.push_back(index);
            }
            // Giving up the processor while still counted as inside makes an overlap more likely
            // to show.
            std::this_thread::yield();
            inside.fetch_sub(1);
        };
    }
};

TEST(SerialQueue, RunsEachQueueInPostOrderOneTaskAtATimeWhileOtherQueuesRun) {
    constexpr int kQueues = 4;
    constexpr int kPosts = 2000;
    ThreadPool pool;
    std::vector<std::unique_ptr<SerialQueue>> queues;
    std::vector<std::unique_ptr<QueueTrace>> traces;
    for (int q = 0; q < kQueues; ++q) {
        queues.push_back(std::make_unique<SerialQueue>(pool));
        traces.push_back(std::make_unique<QueueTrace>());
    }
    // Each queue is posted to from one thread only, so the index order is the post order that the
    // trace must repeat.
    auto postAll = [&](int q) {
        for (int i = 0; i < kPosts; ++i) queues[q]->Post(traces[q]->Task(i));
    };
    std::vector<std::thread> posters;
    for (int q = 1; q < kQueues; ++q) posters.emplace_back(postAll, q);
    postAll(0);
    for (auto& poster : posters) poster.join();
    // After this no task still uses the traces, so they can be read without their lock.
    for (auto& queue : queues) queue->WaitIdle();

    for (int q = 0; q < kQueues; ++q) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(traces[q]->overlapped);
        EXPECT_EQ(traces[q]->order, upTo(kPosts));
    }
}

TEST(SerialQueue, TwoQueuesRunAtTheSameTime) {
    ThreadPool pool;
    SerialQueue first(pool);
    SerialQueue second(pool);
    Meeting meeting(2);
    std::atomic<bool> firstMet{false};
    std::atomic<bool> secondMet{false};
    // Each task blocks until the other has arrived, so both flags become true only if the queues
    // hold two workers at once.
    first.Post([&] { firstMet = meeting.Arrive(); });
    second.Post([&] { secondMet = meeting.Arrive(); });
    first.WaitIdle();
    second.WaitIdle();
    EXPECT_TRUE(firstMet);
    EXPECT_TRUE(secondMet);
}

TEST(SerialQueue, WaitIdleCoversEveryTaskPostedBeforeItAcrossRounds) {
    ThreadPool pool;
    SerialQueue queue(pool);
    // A plain int is enough: the queue runs one increment at a time, and WaitIdle orders them
    // before the read.
    int counted = 0;
    for (int round = 1; round <= 3; ++round) {
        for (int i = 0; i < 100; ++i) queue.Post([&counted] { ++counted; });
        queue.WaitIdle();
        EXPECT_EQ(counted, round * 100);
    }
}

TEST(SerialQueue, TasksPendingWhenTheQueueIsDestroyedStillRunInOrder) {
    ThreadPool pool;
    std::latch gate(1);
    std::latch done(1);
    std::vector<int> ran;
    {
        SerialQueue queue(pool);
        // This task blocks the queue, so the ten behind it are still pending when the queue goes
        // out of scope. The gate opens only after that, which means the destructor must not wait
        // for the tasks or the test would hang.
        queue.Post([&gate] { gate.wait(); });
        for (int i = 0; i < 10; ++i) queue.Post([&ran, i] { ran.push_back(i); });
        // Posted last, so in a queue that keeps its order this signals that all the pushes are
        // done and ran may be read.
        queue.Post([&done] { done.count_down(); });
    }
    gate.count_down();
    done.wait();
    EXPECT_EQ(ran, upTo(10));
}

struct Thrower {
    const char* name;
    std::function<void()> task;
    // Empty: any text will do, as long as the message is logged as an exception.
    std::string logged;
    friend void PrintTo(const Thrower& t, std::ostream* os) { *os << t.name; }
};

class EscapingException : public ::testing::TestWithParam<Thrower> {
protected:
    // The exact count is asserted first, so the loop is known to check one exception message;
    // messages of other types are skipped.
    void ExpectLoggedOnce() const {
        const auto messages = capture_.messages();
        ASSERT_EQ(capture_.count(LogType::Exception), 1u);
        for (const auto& message : messages) {
            if (message.type != LogType::Exception) continue;
            if (GetParam().logged.empty()) {
                EXPECT_FALSE(message.condition.empty());
            } else {
                EXPECT_EQ(message.condition, GetParam().logged);
            }
        }
    }

    // As a fixture member it exists before the pool of the test body is created and until after
    // that pool is gone, so it covers every log call the workers make.
    EngineLogCapture capture_;
};

TEST_P(EscapingException, IsLoggedAndTheOnlyWorkerRunsLaterTasks) {
    ThreadPool pool;
    // With one worker the second task follows the throwing one, so once done opens the exception
    // has already been handled and the log can be checked.
    limitWorkers(pool, 1);
    std::latch done(1);
    pool.Submit(GetParam().task);
    pool.Submit([&done] { done.count_down(); });
    done.wait();
    ExpectLoggedOnce();
}

TEST_P(EscapingException, IsLoggedAndTheQueueRunsLaterTasks) {
    ThreadPool pool;
    SerialQueue queue(pool);
    bool laterRan = false;
    queue.Post(GetParam().task);
    queue.Post([&laterRan] { laterRan = true; });
    queue.WaitIdle();
    EXPECT_TRUE(laterRan);
    ExpectLoggedOnce();
}

// The second case throws an int, which carries no message to compare, so its empty text selects
// the weaker check for a message that is not blank.
INSTANTIATE_TEST_SUITE_P(
    Thrown, EscapingException,
    ::testing::Values(Thrower{"StdException", [] { throw std::runtime_error("disk full"); }, "disk full"},
                      Thrower{"NotAnException", [] { throw 7; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class PoolWidth : public ::testing::TestWithParam<int> {};

TEST_P(PoolWidth, StartsWorkersUpToTheMaximumAndNoMore) {
    const int width = GetParam();
    ThreadPool pool;
    limitWorkers(pool, width);

    // All tasks must be inside Arrive together, which takes as many workers as the width. With
    // fewer, the first arrivals time out and met stays below the width.
    Meeting meeting(width);
    std::atomic<int> met{0};
    std::latch together(width);
    for (int i = 0; i < width; ++i) {
        pool.Submit([&] {
            if (meeting.Arrive()) ++met;
            // Counted down after met is raised, so met is final once the wait returns.
            together.count_down();
        });
    }
    together.wait();
    EXPECT_EQ(met, width);

    constexpr int kTasks = 200;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::latch finished(kTasks);
    for (int i = 0; i < kTasks; ++i) {
        pool.Submit([&] {
            const int now = running.fetch_add(1) + 1;
            int seen = peak.load();
            // A failed exchange reloads seen with the current peak, so the loop ends when this
            // task has stored its count or another has stored one at least as high.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::yield();
            running.fetch_sub(1);
            finished.count_down();
        });
    }
    finished.wait();
    // Only the upper bound is certain here, because scheduling may keep fewer tasks running
    // together.
    EXPECT_LE(peak, width);
}

INSTANTIATE_TEST_SUITE_P(Widths, PoolWidth, ::testing::Values(1, 2, 4));

TEST(ThreadPoolShutdown, RunsQueuedTasksAndTheirFollowUpsBeforeJoining) {
    std::atomic<int> ran{0};
    std::latch gate(1);
    {
        ThreadPool pool;
        limitWorkers(pool, 1);
        // The gate keeps the single worker busy while ten more tasks queue up, and the follow-up
        // is submitted from inside a task, possibly when the destructor is already running. The
        // sum is 1 + 1 + 10 = 12.
        pool.Submit([&] {
            gate.wait();
            pool.Submit([&ran] { ++ran; });
            ++ran;
        });
        for (int i = 0; i < 10; ++i) pool.Submit([&ran] { ++ran; });
        gate.count_down();
    }
    EXPECT_EQ(ran, 12);
}

struct Limits {
    int minWorker, minCompletion, maxWorker, maxCompletion;
    friend bool operator==(const Limits&, const Limits&) = default;
    friend void PrintTo(const Limits& l, std::ostream* os) {
        *os << "min(" << l.minWorker << "," << l.minCompletion << ") max(" << l.maxWorker << ","
            << l.maxCompletion << ")";
    }
};

Limits limitsOf(const ThreadPool& pool) {
    Limits limits{};
    pool.GetMinThreads(limits.minWorker, limits.minCompletion);
    pool.GetMaxThreads(limits.maxWorker, limits.maxCompletion);
    return limits;
}

struct LimitChange {
    const char* name;
    bool setsMaximum;
    int worker, completion;
    bool accepted;
    friend void PrintTo(const LimitChange& c, std::ostream* os) { *os << c.name; }
};

// Every case starts from minimum (2, 2) and maximum (8, 4).
class ThreadLimits : public ::testing::TestWithParam<LimitChange> {
protected:
    // The order matters: clearing the minimum lets the maximum of (8, 4) be accepted whatever the
    // defaults are, and only then is the minimum raised to (2, 2).
    void SetUp() override {
        ASSERT_TRUE(pool_.SetMinThreads(0, 0));
        ASSERT_TRUE(pool_.SetMaxThreads(8, 4));
        ASSERT_TRUE(pool_.SetMinThreads(2, 2));
    }
    ThreadPool pool_;
};

TEST_P(ThreadLimits, AcceptsOrRefusesWithoutPartialChange) {
    const LimitChange& change = GetParam();
    const Limits before = limitsOf(pool_);
    const bool result = change.setsMaximum ? pool_.SetMaxThreads(change.worker, change.completion)
                                           : pool_.SetMinThreads(change.worker, change.completion);
    EXPECT_EQ(result, change.accepted);

    // The expected limits start as a copy of the old ones, so a refused change must leave all four
    // numbers alone, including the half that was valid by itself.
    Limits expected = before;
    if (change.accepted && change.setsMaximum) {
        expected.maxWorker = change.worker;
        expected.maxCompletion = change.completion;
    } else if (change.accepted) {
        expected.minWorker = change.worker;
        expected.minCompletion = change.completion;
    }
    EXPECT_EQ(limitsOf(pool_), expected);
}

// The cases ending in Only have one good half: a minimum of (3, 5) fits 3 under 8 workers but puts
// 5 above 4, so neither number may change. Equality between minimum and maximum is accepted.
INSTANTIATE_TEST_SUITE_P(
    Changes, ThreadLimits,
    ::testing::Values(LimitChange{"MinZero", false, 0, 0, true},
                      LimitChange{"MinEqualToMax", false, 8, 4, true},
                      LimitChange{"MinNegativeWorker", false, -1, 2, false},
                      LimitChange{"MinNegativeCompletion", false, 2, -1, false},
                      LimitChange{"MinWorkerAboveMax", false, 9, 2, false},
                      LimitChange{"MinCompletionAboveMaxOnly", false, 3, 5, false},
                      LimitChange{"MaxEqualToMin", true, 2, 2, true},
                      LimitChange{"MaxRaised", true, 64, 16, true},
                      LimitChange{"MaxZeroWorker", true, 0, 4, false},
                      LimitChange{"MaxZeroCompletion", true, 8, 0, false},
                      LimitChange{"MaxWorkerBelowMin", true, 1, 4, false},
                      LimitChange{"MaxCompletionBelowMinOnly", true, 8, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadLimitsDefaults, MinimumNeverExceedsMaximum) {
    ThreadPool pool;
    const Limits defaults = limitsOf(pool);
    EXPECT_GE(defaults.minWorker, 1);
    EXPECT_LE(defaults.minWorker, defaults.maxWorker);
    EXPECT_LE(defaults.minCompletion, defaults.maxCompletion);
}

TEST(ThreadLimits, RaisingTheMaximumStartsWorkersForQueuedTasks) {
    ThreadPool pool;
    limitWorkers(pool, 1);
    // The first task holds the only worker inside Arrive, so the second can join it only if
    // raising the maximum starts another worker for work already queued. Otherwise the first would
    // time out and met would end at 1.
    Meeting meeting(2);
    std::atomic<int> met{0};
    std::latch done(2);
    for (int i = 0; i < 2; ++i) {
        pool.Submit([&] {
            if (meeting.Arrive()) ++met;
            done.count_down();
        });
    }
    ASSERT_TRUE(pool.SetMaxThreads(2, 1));
    done.wait();
    EXPECT_EQ(met, 2);
}

}  // namespace
