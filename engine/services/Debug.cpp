/*
 * Fans each log message out to an optional stdout echo and then to the registered handlers, on the
 * calling thread. The handler list is never edited in place: adding or removing builds a new list
 * under the lock and swaps the pointer. A dispatch therefore keeps iterating the list it started
 * with, whatever happens to the registrations meanwhile.
 */
#include "engine/services/Debug.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

using HandlerList = std::vector<std::pair<int, Debug::LogHandler>>;

// Dispatch works on a snapshot, so a handler may add or remove handlers, and the list lock is
// never held while handlers run.
struct Hooks {
    std::mutex lock;
    // Never null, so dispatch and the copying code dereference it without a check.
    std::shared_ptr<const HandlerList> handlers = std::make_shared<const HandlerList>();
    int nextId = 1;
};

// Never destroyed: threads and exit-time destructors may still log.
Hooks& hooks() {
    static Hooks* value = new Hooks;
    return *value;
}

// Atomic because logging threads read it without taking the list lock.
std::atomic<bool> consoleEcho{false};

std::shared_ptr<const HandlerList> snapshot() {
    std::lock_guard lock(hooks().lock);
    return hooks().handlers;
}

void echo(const std::string& message) {
    // Text and newline go out in a single write, so lines from different threads do not mix.
    std::string line = message + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// A handler that logs re-enters this function and receives its own message too, so it must stop
// that recursion itself.
void dispatch(std::string_view message, std::string_view stackTrace, LogType type) {
    const std::string condition(message);
    const std::string stack(stackTrace);
    if (consoleEcho) echo(condition);
    const auto handlers = snapshot();
    for (const auto& [id, handler] : *handlers) {
        // A faulty handler must not break the caller's log statement, nor the other handlers.
        try {
            handler(condition, stack, type);
        } catch (...) {
        }
    }
}

}  // namespace

void Debug::Log(std::string_view message, std::string_view stackTrace) {
    dispatch(message, stackTrace, LogType::Log);
}

void Debug::LogWarning(std::string_view message, std::string_view stackTrace) {
    dispatch(message, stackTrace, LogType::Warning);
}

void Debug::LogError(std::string_view message, std::string_view stackTrace) {
    dispatch(message, stackTrace, LogType::Error);
}

void Debug::LogException(const std::exception& exception, std::string_view stackTrace) {
    dispatch(exception.what(), stackTrace, LogType::Exception);
}

void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    dispatch(message, stackTrace, LogType::Exception);
}

int Debug::AddLogMessageReceivedThreaded(LogHandler handler) {
    std::lock_guard lock(hooks().lock);
    auto next = std::make_shared<HandlerList>(*hooks().handlers);
    // Ids grow from 1 and are not reused after a removal: add, add, remove 1, add gives 1, 2, 3.
    const int id = hooks().nextId++;
    next->emplace_back(id, std::move(handler));
    hooks().handlers = std::move(next);
    return id;
}

void Debug::RemoveLogMessageReceivedThreaded(int id) {
    std::lock_guard lock(hooks().lock);
    auto next = std::make_shared<HandlerList>();
    // An id that matches nothing leaves an equal list, so removing twice is harmless.
    for (const auto& entry : *hooks().handlers) {
        if (entry.first != id) next->push_back(entry);
    }
    hooks().handlers = std::move(next);
}

void Debug::SetConsoleEcho(bool on) { consoleEcho = on; }

}  // namespace engine
