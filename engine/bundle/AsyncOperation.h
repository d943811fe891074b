#pragma once

namespace engine {

// An engine request completed over frames. It is done from the frame after the one it started
// in (later when framesToComplete is raised); the work itself runs once, at the first look at
// the request from then on, or at once when a caller forces the result.
class AsyncOperation {
public:
    // How many frames a request takes; tests raise it to keep requests in flight longer.
    inline static int framesToComplete = 1;

    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone();
    float progress() { return isDone() ? 1.0f : 0.0f; }

protected:
    AsyncOperation();
    // Runs the work now if it has not run yet.
    void Complete();
    virtual void Finish() = 0;

private:
    int dueFrame_;
    bool done_ = false;
};

}  // namespace engine
