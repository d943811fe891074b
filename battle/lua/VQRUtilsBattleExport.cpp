/*
 * Adds two static functions to a VQRUtils binding the caller supplies.
 */
#include "battle/lua/VQRUtilsBattleExport.h"

void VQRUtilsBattleExport::Add(LuaClass<VQRUtils>& utils) {
    utils.Static("LinearInterpokation", &VQRUtils::LinearInterpokation)
        .Static("Tracing", &VQRUtils::Tracing);
}
