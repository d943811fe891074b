/*
 * Exposes four WebManager image setters to scripts by direct forwarding; no defaults are given, so
 * scripts supply the arguments themselves.
 */
#include "resources/lua/WebManagerExport.h"

#include "core/lua/bind/LuaClass.h"
#include "resources/web/WebManager.h"

void WebManagerExport::Register(lua_State* L) {
    LuaClass<WebManager>(L, kName)
        .Static("SetUISpriteRGB", &WebManager::SetUISpriteRGB)
        .Static("SetUISpriteRGBA", &WebManager::SetUISpriteRGBA)
        .Static("SetUITextureRGB", &WebManager::SetUITextureRGB)
        .Static("SetUITextureRGBA", &WebManager::SetUITextureRGBA);
}
