#pragma once
#include <string_view>

#include "engine/pipeline/ShaderProperty.h"

namespace engine {

class RenderTexture;

// Names a render target in a command: the current camera's target, a temporary texture by its
// property id, or a render texture itself.
struct RenderTargetIdentifier {
    enum class Kind { None, CameraTarget, Temporary, Texture };

    Kind kind = Kind::None;
    int nameId = -1;
    RenderTexture* texture = nullptr;

    static RenderTargetIdentifier CameraTarget() { return {Kind::CameraTarget, -1, nullptr}; }
    static RenderTargetIdentifier Temporary(int nameId) { return {Kind::Temporary, nameId, nullptr}; }
    static RenderTargetIdentifier Of(RenderTexture* texture) {
        return texture ? RenderTargetIdentifier{Kind::Texture, -1, texture} : RenderTargetIdentifier{};
    }

    bool isNone() const { return kind == Kind::None; }
    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

// A pass's name for a temporary texture: Init gives it a property id; a handle never initialised
// is the camera target.
struct RenderTargetHandle {
    int id = -1;

    void Init(std::string_view name) { id = ShaderProperty::ToID(name); }
    RenderTargetIdentifier Identifier() const {
        return id < 0 ? RenderTargetIdentifier::CameraTarget() : RenderTargetIdentifier::Temporary(id);
    }
    static RenderTargetHandle CameraTarget() { return {}; }
    friend bool operator==(const RenderTargetHandle&, const RenderTargetHandle&) = default;
};

}  // namespace engine
