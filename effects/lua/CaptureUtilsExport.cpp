/*
 * Binds the two capture functions to Lua through one adapter, which wraps the image bytes in a
 * LuaByteBuffer before handing them to the script's callback with the md5.
 */
#include "effects/lua/CaptureUtilsExport.h"

#include "core/LuaByteBuffer.h"
#include "core/lua/bind/LuaClass.h"
#include "effects/lua/RectValue.h"
#include "effects/lua/VQRUtilsRenderExport.h"
#include "effects/utils/CaptureUtils.h"

namespace {

using LuaCallback = std::function<void(const std::string& md5, const LuaByteBuffer& bytes)>;
using Capture = void (*)(const engine::Rect&, const std::vector<engine::Camera*>&, int, const std::string&,
                         const CaptureUtils::Callback&);

// The capture function is a template argument, so each format gets its own plain function that the
// binding can take by address.
template <Capture capture>
void run(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras, int bufferDepth, const std::string& name,
         LuaCallback callback) {
    // The callback is held by reference and dies when run returns, so capture must call back
    // before it returns. A nil callback is skipped.
    capture(rect, cameras, bufferDepth, name, [&callback](const std::string& md5, const std::vector<std::uint8_t>& bytes) {
        if (callback) callback(md5, LuaByteBuffer(bytes));
    });
}

}  // namespace

void CaptureUtilsExport::Register(lua_State* L) {
    VQRUtilsRenderExport::RegisterTypes(L);
    LuaClass<CaptureUtils>(L, kName)
        .Static("CaptureJPG", &run<&CaptureUtils::CaptureJPG>)
        .Static("CapturePNG", &run<&CaptureUtils::CapturePNG>);
}
