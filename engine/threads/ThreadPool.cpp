#include "engine/threads/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/services/Debug.h"

namespace engine {
namespace {

constexpr int kDefaultMaxWorker = 32;
constexpr int kDefaultMinCompletion = 1;
constexpr int kDefaultMaxCompletion = 8;
// How long a worker above the minimum waits for work before it exits.
constexpr auto kIdleTimeout = std::chrono::seconds(20);

int defaultMinWorker() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kDefaultMaxWorker);
}

// The pool whose worker is running on this thread, if any.
thread_local const ThreadPool* currentPool = nullptr;

}  // namespace

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

ThreadPool::ThreadPool()
    : minWorker_(defaultMinWorker()),
      minCompletion_(kDefaultMinCompletion),
      maxWorker_(kDefaultMaxWorker),
      maxCompletion_(kDefaultMaxCompletion) {}

ThreadPool::~ThreadPool() {
    std::unique_lock lock(lock_);
    stopping_ = true;
    wake_.notify_all();
    // A task that ends the process from a worker runs this on that worker, which cannot join
    // itself; it is left running and detached.
    const int self = currentPool == this ? 1 : 0;
    exited_.wait(lock, [&] { return threads_ == self; });
    Workers done = TakeExited();
    Workers left = std::move(running_);
    lock.unlock();
    for (auto& thread : done) thread.join();
    for (auto& thread : left) thread.detach();
}

void ThreadPool::Submit(std::function<void()> task) {
    std::unique_lock lock(lock_);
    if (stopping_ && threads_ == 0) {
        lock.unlock();
        RunGuarded(task);
        return;
    }
    tasks_.push_back(std::move(task));
    if (!stopping_) GrowForBacklog();
    wake_.notify_one();
    Workers done = TakeExited();
    lock.unlock();
    for (auto& thread : done) thread.join();
}

bool ThreadPool::SetMinThreads(int workerThreads, int completionPortThreads) {
    std::lock_guard lock(lock_);
    if (workerThreads < 0 || completionPortThreads < 0) return false;
    if (workerThreads > maxWorker_ || completionPortThreads > maxCompletion_) return false;
    minWorker_ = workerThreads;
    minCompletion_ = completionPortThreads;
    return true;
}

bool ThreadPool::SetMaxThreads(int workerThreads, int completionPortThreads) {
    std::lock_guard lock(lock_);
    if (workerThreads < 1 || completionPortThreads < 1) return false;
    if (workerThreads < minWorker_ || completionPortThreads < minCompletion_) return false;
    maxWorker_ = workerThreads;
    maxCompletion_ = completionPortThreads;
    if (!stopping_) GrowForBacklog();
    // Idle workers above a lowered maximum leave now.
    wake_.notify_all();
    return true;
}

void ThreadPool::GetMinThreads(int& workerThreads, int& completionPortThreads) const {
    std::lock_guard lock(lock_);
    workerThreads = minWorker_;
    completionPortThreads = minCompletion_;
}

void ThreadPool::GetMaxThreads(int& workerThreads, int& completionPortThreads) const {
    std::lock_guard lock(lock_);
    workerThreads = maxWorker_;
    completionPortThreads = maxCompletion_;
}

void ThreadPool::RunGuarded(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& exception) {
        Debug::LogException(exception);
    } catch (...) {
        Debug::LogException("a pool task threw a value that is not an exception");
    }
}

void ThreadPool::GrowForBacklog() {
    while (tasks_.size() > idle_ && threads_ < maxWorker_) {
        auto self = running_.emplace(running_.end());
        // The new worker touches its own entry only under the lock, which is held here.
        *self = std::thread([this, self] { WorkerLoop(self); });
        ++threads_;
        // A starting worker takes a task before it ever waits; count it as ready for one.
        ++idle_;
    }
}

bool ThreadPool::ShouldWake() const { return !tasks_.empty() || stopping_ || threads_ > maxWorker_; }

void ThreadPool::WorkerLoop(Workers::iterator self) {
    currentPool = this;
    std::unique_lock lock(lock_);
    --idle_;
    for (;;) {
        if (!tasks_.empty()) {
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            RunGuarded(task);
            task = nullptr;
            lock.lock();
            continue;
        }
        if (stopping_ || threads_ > maxWorker_) break;
        ++idle_;
        const bool woken = wake_.wait_for(lock, kIdleTimeout, [this] { return ShouldWake(); });
        --idle_;
        if (!woken && threads_ > minWorker_) break;
    }
    --threads_;
    finished_.splice(finished_.end(), running_, self);
    exited_.notify_all();
}

ThreadPool::Workers ThreadPool::TakeExited() {
    Workers done;
    done.swap(finished_);
    return done;
}

}  // namespace engine
