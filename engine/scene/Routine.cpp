/*
 * Each wait stores its condition in the promise of the coroutine that awaits it; since
 * await_suspend returns void, the coroutine then stays suspended until it is resumed.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Time.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {WaitKind::NextFrame, Time::frameCount() + 1, 0};
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    // Waiting 2 seconds at time 10 in frame 7 stores frame 8 and time 12.
    routine.promise().wait = {WaitKind::Seconds, Time::frameCount() + 1, Time::time() + seconds};
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {WaitKind::EndOfFrame, 0, 0};
}

void WaitForFixedUpdate::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {WaitKind::FixedUpdate, 0, 0};
}

}  // namespace engine
