#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, FixedUpdate };

// What a suspended routine waits for; the world's routine runner reads it each phase.
struct WaitState {
    WaitKind kind = WaitKind::None;
    int notBeforeFrame = 0;  // a frame wait never resumes in the frame that asked for it
    float untilTime = 0;     // scaled game time for WaitForSeconds
};

// A routine is a C++20 coroutine: `Routine Blink() { co_await NextFrame{}; ... }`.
// It does nothing until a script behaviour starts it; the first step then runs inside that call.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { release(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    const WaitState& wait() const { return handle_.promise().wait; }

    // Runs the routine up to its next wait. A failure inside it is rethrown here.
    void Resume() {
        handle_.promise().wait = {};
        handle_.resume();
        if (auto failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The four waits. Each records itself in the routine's promise and suspends.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
