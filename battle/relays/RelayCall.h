#pragma once
#include <utility>

// The physics relays hand an event on only to a callback a script has set.
namespace relaycall {

template <class Callback, class... Args>
void Relay(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace relaycall
