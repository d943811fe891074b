/*
 * Finishes a request lazily: a poll from its due frame on, or a forced Complete, runs the work
 * once.
 */
#include "engine/bundle/AsyncOperation.h"

#include "engine/scene/Time.h"

namespace engine {

AsyncOperation::AsyncOperation() : dueFrame_(Time::frameCount() + (framesToComplete < 0 ? 0 : framesToComplete)) {}

bool AsyncOperation::isDone() {
    if (!done_ && Time::frameCount() >= dueFrame_) Complete();
    return done_;
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the work, so a Finish that asks isDone does not start it again.
    done_ = true;
    Finish();
}

}  // namespace engine
