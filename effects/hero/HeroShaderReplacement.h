#pragma once
#include <map>
#include <memory>
#include <vector>

#include "effects/hero/MeshClip.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/ScriptBehaviour.h"

// After a delay, switches chosen material slots of a hero's skinned meshes to a dissolve shader.
// The hero's owner arms it through StartReplace; the countdown runs after animation at mSpeed.
class HeroShaderReplacement : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(HeroShaderReplacement)
public:
    static constexpr const char* kShaderName = "ZB/Effect/DissolveFull";

    std::map<int, std::vector<int>> skinnedMRs;
    std::vector<MeshClip> meshClips;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::shared_ptr<engine::Shader> replaceShader;
    float Delay = 0;
    float mSpeed = 1;
    float curTime = 0;

    bool StartReplace() const { return _startReplace; }
    // True arms the countdown from Delay, false clears it.
    void setStartReplace(bool start);

    void Start() override;
    void LateUpdate() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    bool _startReplace = false;
};
