#pragma once
#include <functional>
#include <string>

// Runs an action later: after seconds of game time, after frames, at the end of the frame or after
// the next physics step. A name identifies at most one pending wait; a new wait under a pending
// name replaces it. All waits run on VQRScheduler and are dropped when it is missing.
class VQRCo {
public:
    using Action = std::function<void()>;

    static void WaitForTime(float seconds, Action action, const std::string& name = {});
    // 0 or fewer frames runs the action inside this call.
    static void WaitForFrame(int frames, Action action, const std::string& name = {});
    static void WaitForEndOfFrame(Action action, const std::string& name = {});
    static void WaitForFixedUpdate(Action action, const std::string& name = {});

    static void StopWait(const std::string& name);
    static bool IsWaitCoroutine(const std::string& name);
    // Forgets every name; the scheduler's own Reset has already stopped the routines.
    static void Reset();
};
