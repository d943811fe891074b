/*
 * Adds the crash-reporting calls to a VQRUtils class object that the caller has already created.
 */
#include "core/lua/export/VQRUtilsCrashlyticsExport.h"

void VQRUtilsCrashlyticsExport::Add(LuaClass<VQRUtils>& utils) {
    // The flag is loaded anew each time the lambda runs, so a script sees it change without a new
    // registration.
    utils.Static("SetCrashlyticsPlayerID", &VQRUtils::SetCrashlyticsPlayerID)
        .Static("SetCrashlyticsCustomKey", &VQRUtils::SetCrashlyticsCustomKey)
        .Static("SetCrashlyticsLog", &VQRUtils::SetCrashlyticsLog)
        .Static("SetCrashlyticsLogException", &VQRUtils::SetCrashlyticsLogException)
        .Static("TestSendFirebaseError", &VQRUtils::TestSendFirebaseError)
        .StaticProperty("FirebaseInited", [] { return VQRUtils::FirebaseInited.load(); });
}
