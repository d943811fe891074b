/*
 * Binds two sets of static text functions into the Lua state, so a script calls them on the class
 * itself and needs no instance.
 */
#include "ui/lua/BidiInterfaceExport.h"

#include "core/lua/bind/LuaClass.h"
#include "ui/arabic/ArabicFixer.h"
#include "ui/arabic/BidiInterface.h"

void BidiInterfaceExport::Register(lua_State* L) {
    using B = BidiInterface;
    LuaClass<B>(L, kName)
        .Static("GetBaseLevel", &B::GetBaseLevel)
        .Static("GetBBCodeBaseLevel", &B::GetBBCodeBaseLevel)
        .Static("GetHtmlBaseLevel", &B::GetHtmlBaseLevel)
        .Static("GetDisplay", &B::GetDisplay)
        .Static("GetBBCodeDisplay", &B::GetBBCodeDisplay);
    using F = ArabicFixer;
    // Fix is registered three times under one name, taking one, two or four arguments, and each
    // lambda gives its form an exact signature. Fix(text, true) therefore reaches F::Fix(text,
    // rtl), where the flag means rtl and not showTashkeel.
    LuaClass<F>(L, "ArabicFixer")
        .Static("Fix", [](const std::string& text) { return F::Fix(text); })
        .Static("Fix", [](const std::string& text, bool rtl) { return F::Fix(text, rtl); })
        .Static("Fix", [](const std::string& text, bool showTashkeel, bool useHinduNumbers, bool considerBBCode) {
            return F::Fix(text, showTashkeel, useHinduNumbers, considerBBCode);
        })
        .Static("FixHtmlStr", [](const std::string& text, bool showTashkeel, bool useHinduNumbers, bool considerBBCode) {
            return F::FixHtmlStr(text, showTashkeel, useHinduNumbers, considerBBCode);
        });
}
