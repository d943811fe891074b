#pragma once
#include <functional>
#include <memory>

#include "engine/threads/ThreadPool.h"

namespace engine {

// Runs its tasks on a thread pool one after another, in the order they were posted. At most one
// pool task drains a queue at a time, so queues run in parallel with each other but never
// within themselves. The queue may be destroyed with tasks pending: they still run, and they
// hold the queue's state, not the queue.
class SerialQueue {
public:
    explicit SerialQueue(ThreadPool& pool = ThreadPool::Shared());
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted so far has run. Never call it from a task of this queue.
    void WaitIdle();

private:
    struct State;
    static void Drain(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace engine
