/*
 * Subscribes to the engine's threaded log callback for the lifetime of the object and stores what
 * arrives. The callback and the readers share one mutex, so a test can read while other threads
 * are still logging.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Debug.h"

namespace testsupport {

// Records every engine log message while it lives, from any thread.
class EngineLogCapture {
public:
    struct Message {
        std::string condition;
        std::string stackTrace;
        engine::LogType type;
    };

    EngineLogCapture()
        : id_(engine::Debug::AddLogMessageReceivedThreaded(
              [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
                  std::lock_guard lock(lock_);
                  messages_.push_back({condition, stackTrace, type});
              })) {}
    ~EngineLogCapture() { engine::Debug::RemoveLogMessageReceivedThreaded(id_); }
    // The registered callback captures this object's address, and a copy's destructor would remove
    // the same id again.
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    std::vector<Message> messages() const {
        std::lock_guard lock(lock_);
        return messages_;
    }
    std::size_t count(engine::LogType type) const {
        std::lock_guard lock(lock_);
        std::size_t n = 0;
        for (const auto& message : messages_) n += message.type == type ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex lock_;
    std::vector<Message> messages_;
    // Declared last because its initializer registers the callback, which needs lock_ and
    // messages_ already constructed.
    int id_;
};

}  // namespace testsupport
