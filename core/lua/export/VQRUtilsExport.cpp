/*
 * Builds the VQRUtils class for one interpreter by running each stored theme on it.
 */
#include "core/lua/export/VQRUtilsExport.h"

#include <exception>

#include <fmt/format.h>

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaStackGuard.h"

namespace {

void addTheme(lua_State* L, LuaClass<VQRUtils>& utils, const VQRUtilsExport::Entry& entry) {
    LuaStackGuard guard(L);
    try {
        entry.theme(utils);
    } catch (const std::exception& failure) {
        // Only failures derived from std::exception are caught here. Functions the theme added
        // before it failed are not taken back.
        LuaReport::Error(fmt::format("failed to add the VQRUtils functions of '{0}': {1}", entry.name, failure.what()));
    }
}

}  // namespace

void VQRUtilsExport::Register(lua_State* L) {
    LuaClass<VQRUtils> utils(L, kName);
    // Snapshot returns a copy, so the lock is free while themes run, and a theme added meanwhile
    // waits for the next Register.
    for (const Entry& entry : Snapshot()) addTheme(L, utils, entry);
}
