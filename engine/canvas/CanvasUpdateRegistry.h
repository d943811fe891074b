#pragma once
#include <vector>

namespace engine {

class Graphic;

// The graphics waiting for a mesh rebuild. The canvases empty it once per frame (after the
// scripts' late updates), or at once on `Canvas::ForceUpdateCanvases`.
class CanvasUpdateRegistry {
public:
    static void RegisterGraphicForRebuild(Graphic* graphic);
    static void Unregister(Graphic* graphic);
    static void PerformUpdate();

private:
    static std::vector<Graphic*>& queue();
    static std::vector<Graphic*>& running();
};

}  // namespace engine
