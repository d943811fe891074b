#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Replaces chosen material slots of a hero with materials loaded from the bundles when the hero
// shows an artifact; each loaded material stays loaded as long as its renderer's object lives.
class ReplaceHeroMatByArtifactID : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ReplaceHeroMatByArtifactID)
public:
    struct MatInfo {
        std::shared_ptr<engine::Material> mat;
        std::string matPath;
        engine::Ref<engine::SkinnedMeshRenderer> smr;
        int matIndex = 0;
    };
    struct Mat {
        int artifactID = 0;
        std::vector<MatInfo> matInfo;
    };

    std::vector<Mat> artifactMats;

    // Maps each artifact id to its entry; a later entry with the same id wins.
    void resetDict();
    // Nothing for an unknown id. A loaded asset that is not a material, or a slot the renderer
    // does not have, leaves the slot as it was.
    void changeMat(int artifactID);

    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    std::optional<std::map<int, std::size_t>> artifactID2ListIndex;
};
