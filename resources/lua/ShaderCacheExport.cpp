/*
 * Exposes three ShaderCache statics to scripts by direct forwarding, with no argument defaults or
 * conversions of its own.
 */
#include "resources/lua/ShaderCacheExport.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/bundle/RenderAssets.h"
#include "resources/ShaderCache.h"

void ShaderCacheExport::Register(lua_State* L) {
    LuaClass<ShaderCache>(L, kName)
        .Static("Initialize", &ShaderCache::Initialize)
        .Static("LoadShader", &ShaderCache::LoadShader)
        .Static("Clear", &ShaderCache::Clear);
}
