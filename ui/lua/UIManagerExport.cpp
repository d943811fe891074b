/*
 * Builds the script table for UIManager out of static functions and two properties. The work is
 * split between one helper for the Show operations and one for closing, root handling and the
 * loading screen's setters, and both fill the same LuaClass object. The function pointer aliases
 * at the top serve to choose between C++ overloads.
 */
#include "ui/lua/UIManagerExport.h"

#include <string>

#include "core/lua/bind/LuaClass.h"
#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UIManager.h"

namespace {

using M = UIManager;
using ShortRepair = UIAutoRepair* (*)(const std::string&, const std::string&, const std::string&, bool, bool,
                                      M::TextCallback, M::Callback);
using LongRepair = UIAutoRepair* (*)(const std::string&, const std::string&, const std::string&, bool,
                                     const std::string&, const std::string&, bool, M::TextCallback, M::Callback);
using ProgressText = void (*)(const std::string&);
using ProgressNow = void (*)(float, bool);
using ProgressGlide = void (*)(float, float, bool);

// An overloaded function has no single address, so each ShowAutoRepair is cast to the exact
// signature wanted. The short form takes seven arguments and the long form nine, with two more
// strings between the flags. A changed C++ signature makes the cast fail to compile until its
// alias is changed too.
void registerShows(LuaClass<M>& manager) {
    manager.Static("ShowLoading", &M::ShowLoading)
        .Static("ShowSplash", &M::ShowSplash)
        .Static("ShowKoInform", &M::ShowKoInform)
        .Static("ShowBanned", &M::ShowBanned)
        .Static("ShowDelete", &M::ShowDelete)
        .Static("ShowConfirmAlert", &M::ShowConfirmAlert)
        .Static("ShowAlert", &M::ShowAlert)
        .Static("ShowUpdateAnnounce", &M::ShowUpdateAnnounce)
        .Static("ShowAutoRepair", static_cast<ShortRepair>(&M::ShowAutoRepair))
        .Static("ShowAutoRepair", static_cast<LongRepair>(&M::ShowAutoRepair))
        .Static("ShowAutoRepairRes", &M::ShowAutoRepairRes);
}

// SetLoadingProgress has three forms under one name, which differ in their number of arguments: a
// text alone, a float with a flag, or two floats with a flag. For example, (0.5, true) fits the
// second form and (0.2, 0.8, true) the third.
void registerRegistry(LuaClass<M>& manager) {
    manager.StaticProperty("changeUIRoot", &M::changeUIRoot)
        .StaticProperty("isPostUI", &M::isPostUI)
        .Static("ResetUIRoot", &M::ResetUIRoot)
        .Static("Close", &M::Close)
        .Static("CloseAll", &M::CloseAll)
        .Static("IsOpen", &M::IsOpen)
        .Static("SetLoadingVersion", &M::SetLoadingVersion)
        .Static("SetLoadingMessage", &M::SetLoadingMessage)
        .Static("SetLoadingConfigMessage", &M::SetLoadingConfigMessage)
        .Static("SetLoadingProgress", static_cast<ProgressText>(&M::SetLoadingProgress))
        .Static("SetLoadingProgress", static_cast<ProgressNow>(&M::SetLoadingProgress))
        .Static("SetLoadingProgress", static_cast<ProgressGlide>(&M::SetLoadingProgress));
}

}  // namespace

void UIManagerExport::Register(lua_State* L) {
    // The helpers take this object by reference, so it has to be a named variable and not a
    // temporary.
    LuaClass<M> manager(L, kName);
    registerShows(manager);
    registerRegistry(manager);
}
