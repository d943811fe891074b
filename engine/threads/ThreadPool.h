#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace engine {

// The process's pool of worker threads. Workers start on demand, up to the maximum; a worker
// idle for a while exits unless that would leave fewer than the minimum. The I/O completion
// numbers are only kept for those who read them back: no thread of ours serves I/O completions.
// An exception escaping a task goes to the engine log; the worker goes on.
class ThreadPool {
public:
    static ThreadPool& Shared();

    ThreadPool();
    // Runs what is queued, then joins every worker. A task that never returns blocks this.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Once the pool is shutting down and no worker is left, the task runs on the caller's thread
    // rather than being lost.
    void Submit(std::function<void()> task);

    // Both refuse, changing nothing, a minimum below 0, a maximum below 1, or a minimum above
    // the maximum.
    bool SetMinThreads(int workerThreads, int completionPortThreads);
    bool SetMaxThreads(int workerThreads, int completionPortThreads);
    void GetMinThreads(int& workerThreads, int& completionPortThreads) const;
    void GetMaxThreads(int& workerThreads, int& completionPortThreads) const;

    // Runs task; an exception that escapes it is written to the engine's exception log.
    static void RunGuarded(const std::function<void()>& task);

private:
    using Workers = std::list<std::thread>;

    void WorkerLoop(Workers::iterator self);
    bool ShouldWake() const;
    // Starts workers while queued tasks outnumber idle workers; lock held.
    void GrowForBacklog();
    Workers TakeExited();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable exited_;
    std::deque<std::function<void()>> tasks_;
    Workers running_;
    Workers finished_;
    int threads_ = 0;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    int minWorker_;
    int minCompletion_;
    int maxWorker_;
    int maxCompletion_;
};

}  // namespace engine
