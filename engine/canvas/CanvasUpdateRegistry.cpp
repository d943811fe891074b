#include "engine/canvas/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectMask2D.h"

namespace engine {

std::vector<Graphic*>& CanvasUpdateRegistry::queue() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

std::vector<Graphic*>& CanvasUpdateRegistry::running() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

void CanvasUpdateRegistry::RegisterGraphicForRebuild(Graphic* graphic) {
    auto& q = queue();
    if (std::find(q.begin(), q.end(), graphic) == q.end()) q.push_back(graphic);
}

void CanvasUpdateRegistry::Unregister(Graphic* graphic) {
    std::erase(queue(), graphic);
    std::replace(running().begin(), running().end(), graphic, static_cast<Graphic*>(nullptr));
}

// Layouts first, as they move and size the graphics. Swapped out first: a rebuild may dirty
// other graphics, which then wait for the next update.
void CanvasUpdateRegistry::PerformUpdate() {
    LayoutRebuilder::RebuildPending();
    RectMask2D::PerformClippingAll();
    auto& now = running();
    now.clear();
    now.swap(queue());
    for (Graphic* graphic : now) {
        if (graphic != nullptr) graphic->Rebuild();
    }
    now.clear();
}

}  // namespace engine
