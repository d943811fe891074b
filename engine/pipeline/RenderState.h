#pragma once

namespace engine {

// Render state that holds across cameras until it is set back: a mirrored render draws with
// face culling inverted.
struct RenderState {
    inline static bool invertCulling = false;
};

}  // namespace engine
