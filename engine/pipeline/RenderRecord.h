#pragma once
#include <string_view>
#include <vector>

#include "engine/pipeline/RenderCommand.h"

namespace engine {

class Renderer;

// Every operation the pipeline ran in the latest frame that ran any, in order, with the camera
// and command buffer it ran for, so tests can read what a frame did. A new frame starts the
// record afresh; its storage is kept, so recording allocates nothing in steady state.
class RenderRecord {
public:
    struct Entry {
        int cameraId;  // instance id of the camera being rendered, -1 outside a camera
        int bufferNameId;
        RenderCommand command;

        std::string_view bufferName() const { return ShaderProperty::Name(bufferNameId); }
    };

    static void Add(int bufferNameId, const RenderCommand& command);
    // Adds a draw and the renderers it drew.
    static void AddDraw(int bufferNameId, RenderCommand command, const std::vector<Renderer*>& drawn);

    static const std::vector<Entry>& entries();
    // The renderers of a recorded draw.
    static std::vector<Renderer*> DrawnBy(const RenderCommand& draw);
    // The entries of one operation, in order.
    static std::vector<Entry> Of(RenderOp op);

    // The camera whose frame is being rendered (its instance id), -1 for none.
    static void SetCurrentCamera(int cameraId);
    static int currentCamera();
    static void Clear();
};

}  // namespace engine
