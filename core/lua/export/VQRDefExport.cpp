/*
 * Binds VQRDef to Lua entirely through static members, so scripts need no object. Register adds
 * three groups to one class object: functions, which scripts call with parentheses, then paths and
 * constants, which they read as properties.
 */
#include "core/lua/export/VQRDefExport.h"

#include "core/VQRDef.h"
#include "core/lua/bind/LuaClass.h"

namespace {

void addFunctions(LuaClass<VQRDef>& cls) {
    cls.Static("GetBuildPlatformName", &VQRDef::GetBuildPlatformName)
        .Static("GetDefaultLang", &VQRDef::GetDefaultLang)
        .Static("GetSdkLang", &VQRDef::GetSdkLang);
}

// Of all the properties bound here and in addConstants, IsArabic alone is given a setter; the rest
// can only be read. A new entry with one accessor is read-only in the same way.
void addPaths(LuaClass<VQRDef>& cls) {
    cls.StaticProperty("PkgName", &VQRDef::PkgName)
        .StaticProperty("AppPath", &VQRDef::AppPath)
        .StaticProperty("StrPath", &VQRDef::StrPath)
        .StaticProperty("DataPath", &VQRDef::DataPath)
        .StaticProperty("DatabasePath", &VQRDef::DatabasePath)
        .StaticProperty("LogPath", &VQRDef::LogPath)
        .StaticProperty("CrashPath", &VQRDef::CrashPath)
        .StaticProperty("RelativeResPath", &VQRDef::RelativeResPath)
        .StaticProperty("DataResPathNoFileProtocol", &VQRDef::DataResPathNoFileProtocol)
        .StaticProperty("DataResPath", &VQRDef::DataResPath)
        .StaticProperty("AppRawPath", &VQRDef::AppRawPath)
        .StaticProperty("AppResPath", &VQRDef::AppResPath)
        .StaticProperty("AppResPathNoFileProtocol", &VQRDef::AppResPathNoFileProtocol)
        .StaticProperty("IsArabic", &VQRDef::IsArabic, &VQRDef::IsArabic);
}

// FrameRate here is the read-only value of VQRDef. It is separate from the FrameRate property of
// VQRApp, which scripts can set.
void addConstants(LuaClass<VQRDef>& cls) {
    cls.StaticProperty("ABExt", &VQRDef::ABExt)
        .StaticProperty("LazyWebDownloadPrefix", &VQRDef::LazyWebDownloadPrefix)
        .StaticProperty("LazyLz4DownloadPrefix", &VQRDef::LazyLz4DownloadPrefix)
        .StaticProperty("LazyLuaDownloadPrefix", &VQRDef::LazyLuaDownloadPrefix)
        .StaticProperty("FrameRate", &VQRDef::FrameRate)
        .StaticProperty("LuaExt", &VQRDef::LuaExt)
        .StaticProperty("LangFormat", &VQRDef::LangFormat)
        .StaticProperty("PrefLangKey", &VQRDef::PrefLangKey)
        .StaticProperty("PrefServerKey", &VQRDef::PrefServerKey)
        .StaticProperty("LangUS", &VQRDef::LangUS)
        .StaticProperty("LangTW", &VQRDef::LangTW)
        .StaticProperty("LangEN", &VQRDef::LangEN);
}

}  // namespace

void VQRDefExport::Register(lua_State* L) {
    // All three groups write to this one object, so a name must be unique across them and not just
    // within its own group.
    LuaClass<VQRDef> cls(L, "VQRDef");
    addFunctions(cls);
    addPaths(cls);
    addConstants(cls);
}
