#include "audio/lua/ClipInfoExport.h"

#include <memory>

#include "audio/ClipInfo.h"
#include "core/lua/bind/LuaClass.h"

void ClipInfoExport::Register(lua_State* L) {
    LuaClass<ClipInfo>(L, kName)
        .Static("New", [] { return std::make_shared<ClipInfo>(); })
        .Method("Clear", &ClipInfo::Clear)
        .Field("index", &ClipInfo::index)
        .Property("Au", [](ClipInfo& info) { return info.Au.get(); },
                  [](ClipInfo& info, engine::AudioSource* source) { info.Au = source; })
        .Field("Clip", &ClipInfo::Clip)
        .Field("Priority", &ClipInfo::Priority)
        .Field("Volume", &ClipInfo::Volume)
        .Field("Pitch", &ClipInfo::Pitch)
        .Field("PanLevel", &ClipInfo::PanLevel)
        .Field("Loop", &ClipInfo::Loop)
        .Field("DelaySecond", &ClipInfo::DelaySecond)
        .Field("Type", &ClipInfo::Type)
        .Property("PlayObj", [](ClipInfo& info) { return info.PlayObj.get(); },
                  [](ClipInfo& info, engine::Transform* transform) { info.PlayObj = transform; })
        .Field("Position", &ClipInfo::Position)
        .Field("IsPause", &ClipInfo::IsPause)
        .Field("Path", &ClipInfo::Path)
        .Field("IgnoreSysVolume", &ClipInfo::IgnoreSysVolume)
        .Field("refTimes", &ClipInfo::refTimes);
}
