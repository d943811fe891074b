#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The scene component every named wait runs on, so that stopping its routines cancels them all.
class VQRScheduler : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(VQRScheduler)
public:
    static VQRScheduler* Instance() { return instance_.get(); }

    void Awake() override { instance_ = this; }
    void Reset() { StopAllCoroutines(); }
    void Run() {}

private:
    inline static engine::Ref<VQRScheduler> instance_;
};
