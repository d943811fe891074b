#pragma once

namespace engine {

class Camera;
class RenderContext;
class RenderTexture;

// Renders the frame after the scripts' late updates: every enabled camera in depth order,
// through the active pipeline asset (the camera-begin event, then the camera's renderer), or,
// with none active, through the built-in path, where the camera's image effects run. A failure
// inside one camera is logged and the next camera still renders.
class RenderPipeline {
public:
    static void RenderFrame();
    // Renders one camera through the active pipeline now, as features that drive a camera of
    // their own do; does nothing without an active pipeline.
    static void RenderSingleCamera(RenderContext& context, Camera& camera);
    // Renders one camera now, as a script's camera render does, through whichever path the
    // frame would take. Its pixels are drawn on the CPU even when the executor is off, so a
    // capture reads what the camera saw.
    static void RenderCamera(Camera& camera);

    // The screen: what cameras without a target texture render into, sized to the screen.
    static RenderTexture& BackBuffer();
    static void ResetForTests();
};

}  // namespace engine
