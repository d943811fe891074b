#pragma once

namespace engine {

// Where a pass runs in a camera's frame; passes run in ascending order, ties in the order they
// were enqueued. The renderer's own draws sit between these points.
enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    AfterRendering = 1000,
};

}  // namespace engine
