#pragma once
#include <cstddef>
#include <string>

namespace engine::java {

// Messages the Java layer sends to a named scene object: posted from any thread, delivered on
// the main thread at one point of the frame (after the fixed steps, before Update), in the order
// they were posted. A message for an object or method nobody receives is dropped with one log
// line. A message posted while the queue is being delivered waits for the next frame.
class JavaMessages {
public:
    static void Send(std::string objectName, std::string methodName, std::string text);
    // Main thread, once a frame.
    static void Deliver();
    static std::size_t PendingCount();
    static void ClearForTests();
};

}  // namespace engine::java
