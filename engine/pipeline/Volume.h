#pragma once
#include <memory>
#include <vector>

#include "engine/pipeline/VolumeComponent.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A global post-processing volume: its profile's overridden parameters apply to the cameras
// whose volume layer mask includes its object's layer, by weight and in priority order.
class Volume : public Behaviour {
    ENGINE_COMPONENT_TYPE(Volume)
public:
    Volume();
    ~Volume() override;

    bool isGlobal = true;
    float priority = 0;
    float weight = 1;
    std::shared_ptr<VolumeProfile> profile;

    static const std::vector<Volume*>& all();
};

}  // namespace engine
