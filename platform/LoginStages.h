#pragma once
#include <string>

// The login-stage events the framework itself reports (start-up stages, the bridge waking): a
// failure is logged as an error, which reaches the scripts' handler, and the caller goes on.
namespace loginstages {

void Report(const std::string& desc, int stageId, bool simple) noexcept;

}  // namespace loginstages
