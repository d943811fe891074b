#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/crowds/SheetAnimInfo.h"
#include "battle/crowds/SheetMeshEnums.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// One soldier of a crowd: a plain mesh renderer whose mesh is swapped for the next baked
// sample of its clip at a fixed rate, a team material and a blob shadow. The scripts call Init
// and the play operations and hear when a clip ends.
class SheetAnimMesh : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SheetAnimMesh)
public:
    using AnimNotify = std::function<void(ESheetMeshAnim)>;

    static constexpr float TIMESTEP = 0.025f;
    static constexpr int INVERSE_TIMESTEP = 40;

    float speed = 1;
    int keyframeCount = 0;
    // 1-based: the sample shown next.
    int stepIndex = 1;
    float animLength = 0;
    float animTimer = 0;
    float fixedAnimTimer = 0;
    std::shared_ptr<const SheetMeshList> curAnimMesh;
    engine::Ref<engine::MeshFilter> meshShower;
    ESheetMeshAnim curAnim = ESheetMeshAnim::MOVING;
    std::uint16_t modelID = 0;
    std::shared_ptr<engine::Material> uniqueMaterial;
    ESAWrapMode playMode = ESAWrapMode::LOOP;
    AnimNotify animNotify;
    bool isPlaying = true;
    bool pause = false;

    // Throws std::invalid_argument, changing nothing, for a soldier kind outside 1 to 4, a tier
    // below 1 or a team outside WAR_GRAY to MAX.
    void Init(int kind, int tier, int texNo, std::shared_ptr<engine::Material> mat);
    std::uint16_t CreateActor(int kind, int tier, ESheetMeshTexKind texNo);
    void SetSubMeshMaterials(engine::MeshRenderer& meshRenderer, const engine::Mesh& animesh, int kind, int sKind);
    void CreatBlobProjector();

    virtual bool PlayAnim(ESheetMeshAnim eAnim, ESAWrapMode mode, bool bRandomStartPoint, bool bForceReset);
    virtual void SampleAnimation(ESheetMeshAnim eAnim, float sampleTime);
    void Update() override;

    void OnDestroy() override;
    // The copy takes the settings and playback state; the baked clip, the callback and the held
    // loaders stay with this soldier (Init gives the copy its own).
    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    // Advances by the timer collected so far (steps 2 to 4 of a frame); false when the clip
    // ended and the step stopped there.
    bool Advance(ESAWrapMode mode);
    bool EndOfClip(ESAWrapMode mode);
    void Show(int sample);
    // The soldier keeps the loader behind a material it renders with for as long as it lives.
    void HoldWhileAlive(const SheetAnimInfo::LoaderPtr& loader);
};
