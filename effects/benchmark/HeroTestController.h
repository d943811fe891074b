#pragma once
#include <string>

#include "effects/model/AnimParticleController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Shows a copy of a hero model under this object and plays one of its clips over and over.
class HeroTestController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(HeroTestController)
public:
    static constexpr int kHeroLayer = 12;
    static constexpr const char* kDefaultClip = "ult";

    engine::Ref<AnimParticleController> ctrl;
    std::string animName = kDefaultClip;
    engine::Ref<engine::GameObject> heroGo;

    // Puts every object below t (not t itself) on the hero layer.
    static void ChangeLayer(engine::Transform* t);

    void Start() override;
    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
};
