#include "audio/lua/AudioExports.h"

#include "audio/lua/AudioManagerExport.h"
#include "audio/lua/AudioTypesExport.h"
#include "audio/lua/ClipInfoExport.h"
#include "core/lua/bind/LuaBindings.h"

namespace {

// The engine types come first: the records and the manager hand them out.
constexpr LuaBindings::Export kExports[] = {
    {AudioTypesExport::kName, &AudioTypesExport::Register},
    {ClipInfoExport::kName, &ClipInfoExport::Register},
    {AudioManagerExport::kName, &AudioManagerExport::Register},
};

}  // namespace

void AudioExports::Register() {
    AudioTypesExport::ListComponentTypes();
    LuaBindings::Register(kExports);
}

void AudioExports::Unregister() { LuaBindings::Unregister(kExports); }
