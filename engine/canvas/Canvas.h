#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Extra vertex channels a canvas hands to its shaders.
namespace ShaderChannels {
constexpr int None = 0;
constexpr int TexCoord1 = 1;
constexpr int TexCoord2 = 2;
constexpr int TexCoord3 = 4;
constexpr int Normal = 8;
constexpr int Tangent = 16;
}  // namespace ShaderChannels

// The root of a canvas UI tree. A root canvas in screen space sizes and places its rectangle
// over the screen (an overlay canvas in pixels, a camera canvas at its plane distance), and
// every frame, after the scripts' late updates, the dirty graphics are rebuilt.
class Canvas : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;
    bool overrideSorting = false;
    int sortingLayerID = 0;
    int additionalShaderChannels = ShaderChannels::None;

    // A nested canvas that does not override sorting takes its root's order.
    int sortingOrder() const;
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera events on this canvas are seen through: null for an overlay canvas.
    Camera* eventCamera() const;

    // Places a root canvas over the screen now.
    void UpdateRootRect();
    // Rebuilds every dirty graphic now.
    static void ForceUpdateCanvases();

    void Awake() override { UpdateRootRect(); }
    void LateUpdate() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    Canvas* parentCanvas() const;
    int sortingOrder_ = 0;
};

}  // namespace engine
