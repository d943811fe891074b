/*
 * Runs two loops over the shared state: one writes queued frames to the current link, the other
 * moves raised events to the main thread's queue.
 */
#include "net/SocketWorkers.h"

#include <utility>

#include "net/SocketConnectionState.h"

void SocketWorkers::SendLoop(std::shared_ptr<SocketConnectionState> state) {
    const FrameSender::Raise raise = [&state](NSEvent event) { state->Raise(std::move(event)); };
    while (!state->_isDisposed) {
        // Held for the whole pass, so a Disconnect elsewhere cannot destroy the link during Pump.
        const std::shared_ptr<TcpLink> link = state->Link();
        if (!link || !link->connected() || !state->_sender.HasWork()) {
            state->_sendEvent.WaitFor(kIdleWait);
            continue;
        }
        switch (state->_sender.Pump(*link, raise)) {
            // Uses the time stored by the last main-thread drain, so it is only as fine as a
            // frame.
            case FrameSender::Step::Sent: state->_lastSendTime = state->_currTime.load(); break;
            case FrameSender::Step::Failed: state->Rest(kRetryDelay); break;
            case FrameSender::Step::Idle:
            case FrameSender::Step::Paused: break;
        }
    }
}

void SocketWorkers::ProcessLoop(std::shared_ptr<SocketConnectionState> state) {
    for (;;) {
        if (std::optional<NSEvent> event = state->_msgQueue.TryPop()) {
            state->_queue.Push(std::move(*event));
            continue;
        }
        // Tested only once the queue is empty, so events already raised are still moved on.
        if (state->_isDisposed) return;
        state->_msgEvent.WaitFor(kIdleWait);
    }
}
