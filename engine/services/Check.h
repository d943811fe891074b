#pragma once
#include <source_location>

// For what cannot happen: VQR_CHECK(condition) is the condition, and when it is false the broken
// invariant is logged as an engine error naming the condition and its place, so the recovery
// that follows (`if (!VQR_CHECK(p != nullptr)) return 0;`) is never silent. Debug builds stop
// at the failed check instead.
#define VQR_CHECK(condition) (static_cast<bool>(condition) || ::engine::CheckFailed(#condition))

namespace engine {

// Logs the failed check; false, for the recovery to go on with. Debug builds abort.
bool CheckFailed(const char* condition, std::source_location where = std::source_location::current());

}  // namespace engine
