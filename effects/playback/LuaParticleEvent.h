#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"

// The finish timer of an effect: it works out how long the effect lasts when it starts, counts
// the frame time x its speed and calls the script's callback once with the effect's object when
// that time has passed. Switching it off forgets the callback, the pause and the count.
class LuaParticleEvent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaParticleEvent)
public:
    using GameObjectDelegate = std::function<void(engine::GameObject*)>;

    // How a systems's duration stretches into the effect's finish time.
    static constexpr float kDurationFactor = 2;
    static constexpr float kDurationMargin = 3.6f;

    bool isUseUI = false;
    bool UnscaledTime = false;
    GameObjectDelegate mComplete;
    bool didComplete = false;
    bool mPause = false;
    float mTimer = 0;
    // 0: worked out when the component starts.
    float mTotalTime = 0;
    float mSpeed = 1;

    void Reset();
    // Calls the callback now; the count goes on.
    void Execute();
    void Pause(bool value) { mPause = value; }
    void UpdateSpeed(float value) { mSpeed = value; }
    void SetComplete(GameObjectDelegate complete);
    // The finish time the effect's systems and clips give.
    float WorkOutTotalTime() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { mComplete = nullptr; }

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
