/*
 * Keeps the camera callbacks in one list and calls them in subscription order. Unsubscribing marks
 * an entry dead, and dropRemoved erases dead entries once no dispatch is running, so indexes stay
 * valid while callbacks change the list.
 */
#include "engine/pipeline/RenderPipelineManager.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    int id;
    RenderPipelineManager::CameraCallback callback;
    bool live;
};

struct Subscribers {
    std::vector<Subscriber> list;
    int nextId = 1;
    // A depth, not a flag: a callback may render another camera, which starts a dispatch inside
    // this one.
    int dispatching = 0;
};

Subscribers& subscribers() {
    static Subscribers all;
    return all;
}

void dropRemoved() {
    Subscribers& s = subscribers();
    if (s.dispatching == 0) std::erase_if(s.list, [](const Subscriber& entry) { return !entry.live; });
}

}  // namespace

int RenderPipelineManager::SubscribeBeginCameraRendering(CameraCallback callback) {
    Subscribers& s = subscribers();
    s.list.push_back({s.nextId, std::move(callback), true});
    return s.nextId++;
}

void RenderPipelineManager::UnsubscribeBeginCameraRendering(int id) {
    for (Subscriber& entry : subscribers().list) {
        if (entry.id == id) entry.live = false;
    }
    dropRemoved();
}

int RenderPipelineManager::subscriberCount() {
    const auto& list = subscribers().list;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Subscriber& e) { return e.live; }));
}

void RenderPipelineManager::BeginCameraRendering(RenderContext& context, Camera& camera) {
    Subscribers& s = subscribers();
    ++s.dispatching;
    // Indexed: a callback may subscribe another, which waits for the next camera.
    const size_t count = s.list.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            if (!s.list[i].live) continue;
            // Copied because a callback that subscribes can make the vector reallocate, which
            // would move the function while it runs.
            const CameraCallback callback = s.list[i].callback;
            callback(context, camera);
        }
    } catch (...) {
        // Without this the count would stay above zero after a throw and dead entries would no
        // longer be erased.
        --s.dispatching;
        dropRemoved();
        throw;
    }
    --s.dispatching;
    dropRemoved();
}

void RenderPipelineManager::ResetForTests() { subscribers() = Subscribers{}; }

}  // namespace engine
