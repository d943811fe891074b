#pragma once

namespace engine {

// The thread that runs the frame loop. The world marks it when it is created; code that may be
// called from any thread asks here before it touches state that belongs to the frame.
class MainThread {
public:
    static void MarkCurrent();
    // False on every thread until one has been marked.
    static bool IsCurrent();
};

}  // namespace engine
