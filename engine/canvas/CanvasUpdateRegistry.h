#pragma once
#include <vector>

namespace engine {

class Graphic;

// The graphics waiting for a mesh rebuild. The canvases empty it once per frame (after the
// scripts' late updates, and after rebuilding the queued layouts), or at once on
// `Canvas::ForceUpdateCanvases`.
class CanvasUpdateRegistry {
public:
    static void RegisterGraphicForRebuild(Graphic* graphic);
    static void Unregister(Graphic* graphic);
    static void PerformUpdate();
    // Bumped whenever a graphic appears, goes, or is switched on or off, so caches of the
    // graphics under a canvas know to rebuild.
    static int structureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }

private:
    inline static int structureVersion_ = 0;
    static std::vector<Graphic*>& queue();
    static std::vector<Graphic*>& running();
};

}  // namespace engine
