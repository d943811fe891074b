/*
 * Fills animation components from the JSON fields of a template. RegisterAnimationComponents hands
 * the template system one reader per component type; a reader then receives the component, its
 * fields and, for asset references, the lookup that resolves them. List fields go through Find
 * first, so that an absent key leaves the component's own value alone, while a value of the wrong
 * shape goes to Reject with the field's name and the shape expected.
 */
#include "ui/animation/AnimationTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"
#include "ui/animation/AnimationController.h"
#include "ui/animation/Sprite2DAnimation.h"
#include "ui/animation/SpineAnim.h"
#include "ui/animation/Sprite2DAnimator.h"
#include "ui/animation/UGUISpriteAnimation.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

void readNames(const json& fields, std::vector<std::string>& out) {
    const json* names = Find(fields, "sprites");
    if (names == nullptr) return;
    if (!names->is_array()) Reject("sprites", "a list of sprite names");
    // Cleared only once the field is known to be an array, so the template's names replace the
    // component's and are not appended to them.
    out.clear();
    for (const json& name : *names) {
        if (!name.is_string()) Reject("sprites", "a list of sprite names");
        out.push_back(name.get<std::string>());
    }
}

void readEvents(const json& fields, Sprite2DAnimation& clip) {
    const json* events = Find(fields, "frameEvents");
    if (events == nullptr) return;
    if (!events->is_array()) Reject("frameEvents", "a list of {\"frame\", \"name\"}");
    // Engages the optional even for an empty array, and drops records from before. An absent key
    // has already returned above and leaves the optional as it was, so absent and empty stay
    // distinct.
    clip.frameEvents.emplace();
    for (const json& event : *events) {
        // A new record for each entry, so no frame or name carries over from the entry before.
        Sprite2DAnimation::FrameEvent record;
        Read(event, "frame", record.frame);
        Read(event, "name", record.name);
        clip.frameEvents->push_back(std::move(record));
    }
}

void readClip(Sprite2DAnimation& clip, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(clip, fields);
    Read(fields, "atlas", clip.atlas);
    // Lists have their own helpers because their elements are checked one by one; the plain fields
    // around them go straight through Read.
    readNames(fields, clip.sprites);
    Read(fields, "frame", clip.frame);
    Read(fields, "flip", clip.flip);
    Read(fields, "loop", clip.loop);
    readEvents(fields, clip);
}

void readPlayer(Sprite2DAnimator& player, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(player, fields);
    ReadNode(fields, "currAnimation", player.currAnimation);
    ReadNodes(fields, "animations", player.animations);
    ReadNode(fields, "spRenderer", player.spRenderer);
    ReadNode(fields, "luaAnimeEvent", player.luaAnimeEvent);
    ReadNode(fields, "flip", player.flip);
    Read(fields, "autoPlay", player.autoPlay);
}

void readCanvasPlayer(UGUISpriteAnimation& player, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(player, fields);
    Read(fields, "framesPerSecond", player.mFPS);
    Read(fields, "namePrefix", player.mPrefix);
    Read(fields, "loop", player.mLoop);
    Read(fields, "snap", player.mSnap);
    ReadAsset(fields, "atlas", engine::AssetType::SpriteAtlas, assets, player.mAtlas);
    ReadNode(fields, "sprite", player.mSprite);
    Read(fields, "isUseStaticPool", player.isUseStaticPool);
}

void readPreviewer(AnimationController& previewer, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(previewer, fields);
    const json* clips = Find(fields, "clips");
    if (clips == nullptr) return;
    if (!clips->is_array()) Reject("clips", "a list of clip references");
    previewer.clips.clear();
    for (const json& clip : *clips) {
        // The cast gives null when the resolved asset is not an animation clip. The null is stored
        // all the same, so the list keeps its length and later clips keep their index.
        previewer.clips.push_back(std::dynamic_pointer_cast<engine::AnimationClip>(
            ResolveReference(clip, "clips", engine::AssetType::AnimationClip, assets)));
    }
}

// The skeleton's text comes from the bundles; its atlases are filled by the code that loads it.
void readSkeleton(engine::skeleton::SkeletonGraphic& graphic, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(graphic, fields);
    std::shared_ptr<engine::TextAsset> text;
    // The data asset is created only when a text was read, and each graphic gets a new one instead
    // of sharing it. defaultMix is stored in that asset, so it is read in here and has no effect
    // without skeletonJson; timeScale and freeze belong to the graphic and are read either way.
    if (ReadAsset(fields, "skeletonJson", engine::AssetType::TextAsset, assets, text)) {
        graphic.skeletonDataAsset = std::make_shared<engine::skeleton::SkeletonDataAsset>();
        graphic.skeletonDataAsset->skeletonJson = std::move(text);
        Read(fields, "defaultMix", graphic.skeletonDataAsset->defaultMix);
    }
    Read(fields, "timeScale", graphic.timeScale);
    Read(fields, "freeze", graphic.freeze);
}

void readSkeletonPlayer(SpineAnim& player, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(player, fields);
    Read(fields, "effName", player.effName);
    Read(fields, "fillColor", player.fillColor);
}

}  // namespace

// Only function pointers are passed: a reader's first parameter is what ties it to its component
// type, so a changed parameter type changes which component it serves.
void RegisterAnimationComponents() {
    RegisterReader(&readSkeleton);
    RegisterReader(&readSkeletonPlayer);
    RegisterReader(&readPreviewer);
    RegisterReader(&readClip);
    RegisterReader(&readPlayer);
    RegisterReader(&readCanvasPlayer);
}
