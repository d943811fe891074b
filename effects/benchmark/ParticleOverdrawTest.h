#pragma once
#include <map>
#include <vector>

#include "core/FPSCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/Label.h"

// Measures the frame rate while copies of one effect are stacked under this object, one a
// second after a level without any, until the average falls below 10 or the copies pass their
// limit; the averages per number of copies go to "/particle_overdraw_test_res.json".
class ParticleOverdrawTest : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleOverdrawTest)
public:
    static constexpr const char* kResultFile = "/particle_overdraw_test_res.json";
    static constexpr engine::Vector3 kCopyPosition{-10.7f, 6.2f, -2.1f};
    static constexpr engine::Vector3 kCopyEuler{35, 75, 0};

    engine::Ref<engine::Label> overdrawLabel;
    engine::Ref<engine::BoxCollider> btnRestC;
    engine::Ref<engine::GameObject> testParticle;
    engine::Ref<FPSCounter> _fps;
    bool _startFlag = false;
    std::map<float, float> _overdraw2Fps;
    std::vector<engine::Ref<engine::GameObject>> _particleList;
    float _curOverdraw = 0;
    int _curFrame = 0;
    float _curTime = 0;
    // The copies stop growing here as the other benchmarks' loads do, so a fast device ends.
    int _maxOverdraw = 800;

    // Measures into a fresh result map from the copies there are; needs the counter and the
    // effect.
    void StartTest();

    void Start() override;
    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void AddCopy();
    void BeginLevel();
    void Finish();
};
