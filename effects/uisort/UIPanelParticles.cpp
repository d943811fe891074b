/*
 * Holds the list of layers that follow widget draw calls and runs their updates from the panels'
 * onPanelsUpdated hook. Layers add and remove themselves; the list does not own them.
 */
#include "effects/uisort/UIPanelParticles.h"

#include <algorithm>

#include "effects/uisort/ParticleLayer.h"
#include "engine/services/Application.h"
#include "engine/widgets/Panel.h"

namespace {

std::vector<ParticleLayer*>& layers() {
    // Built on first use, so it does not depend on the initialisation order of other files'
    // statics.
    static std::vector<ParticleLayer*> listed;
    return listed;
}

}  // namespace

void UIPanelParticles::AddUIParticle(ParticleLayer* layer) {
    if (layer == nullptr || std::find(layers().begin(), layers().end(), layer) != layers().end()) return;
    layers().push_back(layer);
    // Installed only into an empty hook, so a handler already there is kept.
    if (!engine::Panel::onPanelsUpdated) engine::Panel::onPanelsUpdated = &UIPanelParticles::UpdateUIParticles;
}

void UIPanelParticles::RemoveUIParticle(ParticleLayer* layer) { std::erase(layers(), layer); }

// By index: a layer's update may not change the list, but a destroyed one leaves it safely.
void UIPanelParticles::UpdateUIParticles() {
    if (!engine::Application::isPlaying()) return;
    for (std::size_t i = 0; i < layers().size(); ++i) layers()[i]->UpdateUISort(false);
}

const std::vector<ParticleLayer*>& UIPanelParticles::uiParticles() { return layers(); }
