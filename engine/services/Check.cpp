/*
 * Logs a broken invariant first, so the message is issued even when the process then aborts.
 */
#include "engine/services/Check.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/services/Debug.h"

namespace engine {

bool CheckFailed(const char* condition, std::source_location where) {
    Debug::LogError(fmt::format("check failed: {0} ({1}:{2}, {3})", condition, where.file_name(), where.line(),
                                where.function_name()));
#ifndef NDEBUG
    std::abort();
#endif
    // Reached only when NDEBUG is defined.
    return false;
}

}  // namespace engine
