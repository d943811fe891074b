/*
 * Forwards a login-stage event and logs what it throws, because an exception leaving this noexcept
 * function would end the process.
 */
#include "platform/LoginStages.h"

#include <exception>

#include "core/VQRLog.h"
#include "core/VQRUtils.h"

namespace loginstages {

void Report(const std::string& desc, int stageId, bool simple) noexcept {
    try {
        VQRUtils::LogGameLoginEvent(desc, stageId, simple);
    } catch (const std::exception& failure) {
        VQRLog::Error("VQRSDK", "login stage {0} \"{1}\" not reported: {2}", stageId, desc, failure.what());
    } catch (...) {
        // A thrown value outside std::exception carries no text to log.
        VQRLog::Error("VQRSDK", "login stage {0} \"{1}\" not reported", stageId, desc);
    }
}

}  // namespace loginstages
