/*
 * Exposes the font setup component and its data class to scripts, with the language and reset
 * functions callable on the class and the font settings on an instance.
 */
#include "ui/lua/FontInitExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/text/FontInit.h"

void FontInitExport::Register(lua_State* L) {
    // FontData derives from Object and not Behaviour, so it is declared as a class but not listed
    // among the component types.
    LuaClass<FontData>(L, "FontData").Base<engine::Object>();
    LuaClass<FontInit>(L, kName)
        .Base<engine::Behaviour>()
        .Static("Initialize", &FontInit::Initialize)
        .Static("Reset", &FontInit::Reset)
        .Static("SetLanguage", &FontInit::SetLanguage)
        .Method("Start", &FontInit::Start)
        .Method("SetFontNames", &FontInit::SetFontNames)
        .Field("fontData", &FontInit::fontData)
        .Field("language", &FontInit::language)
        .StaticProperty("Instance", &FontInit::Instance);
}

void FontInitExport::ListComponentTypes() { ComponentTypes::Add<FontInit>(kName); }
