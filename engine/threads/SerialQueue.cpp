/*
 * Runs tasks in order through a shared State: Post queues a task and submits a drainer to the pool
 * if none is active, and Drain pops and runs tasks until none is left. The draining flag, guarded
 * by the queue's lock, links the two and is what WaitIdle waits on.
 */
#include "engine/threads/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

struct SerialQueue::State {
    explicit State(ThreadPool& owner) : pool(owner) {}

    ThreadPool& pool;
    std::mutex lock;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    // True from the post that starts a drainer until that drainer finds the queue empty.
    bool draining = false;
};

SerialQueue::SerialQueue(ThreadPool& pool) : state_(std::make_shared<State>(pool)) {}

void SerialQueue::Post(std::function<void()> task) {
    bool startDrainer = false;
    {
        std::lock_guard lock(state_->lock);
        state_->tasks.push_back(std::move(task));
        startDrainer = !state_->draining;
        state_->draining = true;
    }
    if (startDrainer) {
        // The lambda holds its own reference to the state, so draining can outlive the
        // SerialQueue.
        state_->pool.Submit([state = state_] { Drain(state); });
    }
}

void SerialQueue::WaitIdle() {
    std::unique_lock lock(state_->lock);
    state_->idle.wait(lock, [this] { return !state_->draining; });
}

void SerialQueue::Drain(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(state->lock);
            if (state->tasks.empty()) {
                // Cleared under the same lock that saw the queue empty, so a concurrent Post is
                // either picked up here or starts a new drainer.
                state->draining = false;
                state->idle.notify_all();
                return;
            }
            task = std::move(state->tasks.front());
            state->tasks.pop_front();
        }
        ThreadPool::RunGuarded(task);
    }
}

}  // namespace engine
