/*
 * Checks that a subscriber list stays correct under concurrent use and when a subscriber calls
 * back into it. Add returns an id for Remove, and Dispatch calls the subscribers with a value.
 */
#include "core/VQRLogSubscribers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(VQRLogSubscribers, ConcurrentAddsAndRemovesAreNeverLost) {
    VQRLogSubscribers<int> subscribers;
    std::atomic<int> total{0};
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                const int id = subscribers.Add([&](int amount) { total += amount; });
                // Every second subscriber is removed, so 100 of 200 remain per thread and a final
                // Dispatch(1) adds up to 400.
                if (i % 2 == 0) subscribers.Remove(id);
            }
        });
    }
    threads.emplace_back([&] {
        // Dispatching 0 overlaps with the changes but leaves the total untouched.
        for (int i = 0; i < 500; ++i) subscribers.Dispatch(0);
    });
    for (auto& thread : threads) thread.join();
    subscribers.Dispatch(1);
    EXPECT_EQ(total, kThreads * kPerThread / 2);
}

TEST(VQRLogSubscribers, SubscriberMayDispatchAndSubscribeAgainOnItsThread) {
    VQRLogSubscribers<int> subscribers;
    std::vector<int> heard;
    subscribers.Add([&](int depth) {
        heard.push_back(depth);
        if (depth == 0) {
            subscribers.Add([&](int later) { heard.push_back(100 + later); });
            subscribers.Dispatch(1);
        }
    });
    subscribers.Dispatch(0);
    // The nested dispatch reaches the new subscriber, hence 101. The outer one does not, or 100
    // would follow.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 101}));
    EXPECT_FALSE(subscribers.Empty());
}

}  // namespace
