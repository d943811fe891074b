#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A wake-up signal that releases one wait and then resets itself; a signal given while nobody
// waits is kept for the next wait.
class AutoResetEvent {
public:
    void Set() {
        {
            std::lock_guard lock(_lock);
            _signalled = true;
        }
        _changed.notify_one();
    }
    // True when signalled, false when the time ran out.
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(_lock);
        const bool signalled = _changed.wait_for(lock, timeout, [this] { return _signalled; });
        _signalled = false;
        return signalled;
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _signalled = false;
};
