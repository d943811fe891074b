#pragma once
#include <functional>

namespace engine {

class Camera;
class RenderContext;

// The pipeline's event before each camera renders. A subscriber may subscribe or unsubscribe
// others (and itself) while the event runs; a removed one is not called again.
class RenderPipelineManager {
public:
    using CameraCallback = std::function<void(RenderContext& context, Camera& camera)>;

    static int SubscribeBeginCameraRendering(CameraCallback callback);
    static void UnsubscribeBeginCameraRendering(int id);
    static int subscriberCount();

    // Called by the pipeline.
    static void BeginCameraRendering(RenderContext& context, Camera& camera);
    static void ResetForTests();
};

}  // namespace engine
