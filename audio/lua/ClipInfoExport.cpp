/*
 * Binds ClipInfo so that scripts can create a record, fill its fields and hand it to AudioManager.
 * Plain members are bound directly, while the weak handles Au and PlayObj go through a getter and
 * setter pair that converts between the handle and a raw pointer.
 */
#include "audio/lua/ClipInfoExport.h"

#include <memory>

#include "audio/ClipInfo.h"
#include "core/lua/bind/LuaClass.h"

namespace {

// A field held by weak handle reaches scripts as the object, or nil once it is gone.
template <class T>
auto handleGetter(engine::Ref<T> ClipInfo::*field) {
    return [field](ClipInfo& info) { return (info.*field).get(); };
}
template <class T>
auto handleSetter(engine::Ref<T> ClipInfo::*field) {
    // The record stores the object as a weak handle again, so assigning it does not keep the
    // object alive.
    return [field](ClipInfo& info, T* object) { info.*field = object; };
}

}  // namespace

void ClipInfoExport::Register(lua_State* L) {
    // New returns a shared_ptr because the AudioManager calls that take a record expect that type.
    LuaClass<ClipInfo>(L, kName)
        .Static("New", [] { return std::make_shared<ClipInfo>(); })
        .Method("Clear", &ClipInfo::Clear)
        .Field("index", &ClipInfo::index)
        .Property("Au", handleGetter(&ClipInfo::Au), handleSetter(&ClipInfo::Au))
        .Field("Clip", &ClipInfo::Clip)
        .Field("Priority", &ClipInfo::Priority)
        .Field("Volume", &ClipInfo::Volume)
        .Field("Pitch", &ClipInfo::Pitch)
        .Field("PanLevel", &ClipInfo::PanLevel)
        .Field("Loop", &ClipInfo::Loop)
        .Field("DelaySecond", &ClipInfo::DelaySecond)
        .Field("Type", &ClipInfo::Type)
        .Property("PlayObj", handleGetter(&ClipInfo::PlayObj), handleSetter(&ClipInfo::PlayObj))
        .Field("Position", &ClipInfo::Position)
        .Field("IsPause", &ClipInfo::IsPause)
        .Field("Path", &ClipInfo::Path)
        .Field("IgnoreSysVolume", &ClipInfo::IgnoreSysVolume)
        .Field("refTimes", &ClipInfo::refTimes);
}
