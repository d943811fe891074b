/*
 * Turns a delay followed by a callback into a small coroutine for VQRScheduler, with a table that
 * maps the names of pending waits to their routines. The public waits build a routine and pass it
 * to registerWait, which stops the holder of the same name before it stores its own ticket. When
 * the delay is over, finish removes the name and runs the action. A wait with an empty name stays
 * out of the table, so it can't be queried or stopped by name.
 */
#include "core/VQRCo.h"

#include <memory>
#include <unordered_map>

#include "core/VQRScheduler.h"

namespace {

using engine::Routine;
using engine::RoutineId;

// The routine id is only known once its first step ran, but a zero-frame wait must find its name
// stored during that step; the ticket is stored first and learns the id afterwards.
struct Ticket {
    RoutineId routine = 0;
};

std::unordered_map<std::string, std::shared_ptr<Ticket>>& waits() {
    static std::unordered_map<std::string, std::shared_ptr<Ticket>> table;
    return table;
}

void finish(const std::string& name, const VQRCo::Action& action) {
    // Erased before the action runs: the action may start a new wait under the same name, and
    // erasing afterwards would drop that new entry.
    if (!name.empty()) waits().erase(name);
    if (action) action();
}

// Action and name are taken by value so that they live in the coroutine frame; references could
// dangle once the starting call has returned.
Routine timeWait(float seconds, VQRCo::Action action, std::string name) {
    co_await engine::WaitForSeconds{seconds};
    finish(name, action);
}

Routine frameWait(int frames, VQRCo::Action action, std::string name) {
    // With frames = 2 the loop suspends twice; with 0 or less it never suspends, so finish already
    // runs inside StartCoroutine.
    while (frames > 0) {
        --frames;
        co_await engine::NextFrame{};
    }
    finish(name, action);
}

Routine endOfFrameWait(VQRCo::Action action, std::string name) {
    co_await engine::WaitForEndOfFrame{};
    finish(name, action);
}

Routine fixedUpdateWait(VQRCo::Action action, std::string name) {
    co_await engine::WaitForFixedUpdate{};
    finish(name, action);
}

void stopPending(VQRScheduler& scheduler, const std::string& name) {
    const auto found = waits().find(name);
    if (found == waits().end()) return;
    scheduler.StopCoroutine(found->second->routine);
    waits().erase(found);
}

void registerWait(const std::string& name, Routine routine) {
    VQRScheduler* scheduler = VQRScheduler::Instance();
    if (scheduler == nullptr) return;
    if (!name.empty()) stopPending(*scheduler, name);
    auto ticket = std::make_shared<Ticket>();
    if (!name.empty()) waits()[name] = ticket;
    ticket->routine = scheduler->StartCoroutine(std::move(routine));
    // An inactive scheduler refuses the routine; its name must not stay pending forever.
    if (ticket->routine == 0 && !name.empty()) {
        const auto found = waits().find(name);
        // The tickets are compared because an action run during the first step may have stored
        // another wait under this name, and that entry has to stay.
        if (found != waits().end() && found->second == ticket) waits().erase(found);
    }
}

}  // namespace

void VQRCo::WaitForTime(float seconds, Action action, const std::string& name) {
    registerWait(name, timeWait(seconds, std::move(action), name));
}

void VQRCo::WaitForFrame(int frames, Action action, const std::string& name) {
    registerWait(name, frameWait(frames, std::move(action), name));
}

void VQRCo::WaitForEndOfFrame(Action action, const std::string& name) {
    registerWait(name, endOfFrameWait(std::move(action), name));
}

void VQRCo::WaitForFixedUpdate(Action action, const std::string& name) {
    registerWait(name, fixedUpdateWait(std::move(action), name));
}

void VQRCo::StopWait(const std::string& name) {
    VQRScheduler* scheduler = VQRScheduler::Instance();
    if (scheduler != nullptr && !name.empty()) stopPending(*scheduler, name);
}

bool VQRCo::IsWaitCoroutine(const std::string& name) { return waits().contains(name); }

void VQRCo::Reset() { waits().clear(); }
