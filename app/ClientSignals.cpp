/*
 * Turns SIGINT and SIGTERM into one flag that the frame loop polls.
 */
#include "app/ClientSignals.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<bool> received{false};
// A signal handler may touch an atomic only when it is lock-free.
static_assert(std::atomic<bool>::is_always_lock_free);

// One saved set for the whole process, so two ClientSignals must not overlap.
struct sigaction previousInt {};
struct sigaction previousTerm {};

void onSignal(int) { received.store(true); }

}  // namespace

ClientSignals::ClientSignals() {
    // Cleared before the handlers go in, so no new signal is lost.
    received.store(false);
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
}

ClientSignals::~ClientSignals() {
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
}

bool ClientSignals::Received() { return received.load(); }
