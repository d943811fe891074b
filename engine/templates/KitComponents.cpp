/*
 * Turns the JSON fields of a template's component into settings on that component, with one reader
 * per component type. A reader runs its base layer's reader first, so an image passes through
 * readMaskable and readGraphic before its own members, and a trail renderer through readRenderer.
 * Members are looked up by name, and an absent one leaves the component's value as it was; a value
 * out of range or of the wrong shape ends in Reject. RegisterKitComponents hands the readers to
 * the registry and has to run before a template using these types is decoded.
 */
#include "engine/templates/KitComponents.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Shadow.h"
#include "engine/canvas/Text.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/LayoutComponents.h"
#include "engine/templates/SkinnedMeshFields.h"
#include "engine/templates/UIKitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetAtlas.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace templatefields;


// The innermost layer for images, raw images and texts. Material and color sit behind setters, so
// each is read into a local and the setter runs only when the template gives the member.
// raycastTarget is a plain field and is filled in place.
void readGraphic(Graphic& graphic, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(graphic, fields);
    std::shared_ptr<Material> material;
    if (ReadAsset(fields, "material", AssetType::Material, assets, material)) graphic.setMaterial(material);
    Color color = graphic.color();
    if (Read(fields, "color", color)) graphic.setColor(color);
    Read(fields, "raycastTarget", graphic.raycastTarget);
}

// Graphics made from templates keep the rectangular clipping switch as the template says.
void readMaskable(MaskableGraphic& graphic, const json& fields, const TemplateAssetLookup& assets) {
    readGraphic(graphic, fields, assets);
    // Read into a copy because the switch sits behind a getter and a setter; without the member
    // the setter is not called and the graphic keeps its own state.
    bool maskable2D = graphic.maskable2D();
    if (Read(fields, "maskable2D", maskable2D)) graphic.setMaskable2D(maskable2D);
    Read(fields, "maskable", graphic.maskable);
}

// Reached from the registry for plain images and through ReadImageFields for types derived from
// Image. The type and mirrorType numbers are checked before they are passed to their setters, so a
// rejected one never reaches the image.
void readImage(Image& image, const json& fields, const TemplateAssetLookup& assets) {
    readMaskable(image, fields, assets);
    std::shared_ptr<Sprite> sprite;
    if (ReadAsset(fields, "sprite", AssetType::Sprite, assets, sprite)) image.setSprite(sprite);
    ReadAsset(fields, "atlas", AssetType::SpriteAtlas, assets, image.atlas);
    Image::Type type = image.type();
    if (Read(fields, "type", type)) {
        // The cast to int catches negative numbers and the comparison catches those past the last
        // enumerator: with types 0 to 7, both -1 and 8 are rejected while 7 passes.
        if (static_cast<int>(type) < 0 || type > Image::Type::MirroredSliced) Reject("type", "an image type from 0 to 7");
        image.setType(type);
    }
    Image::MirrorType mirror = image.mirrorType();
    if (Read(fields, "mirrorType", mirror)) {
        // The same two-sided check: 2 passes and 3 does not. It relies on Reject leaving the
        // function, or the setter below would still receive the bad number.
        if (static_cast<int>(mirror) < 0 || mirror > Image::MirrorType::Quarter) Reject("mirrorType", "0 (horizontal), 1 (vertical) or 2 (quarter)");
        image.setMirrorType(mirror);
    }
    Read(fields, "fillMethod", image.fillMethod);
    Read(fields, "fillOrigin", image.fillOrigin);
    // Unlike the fill fields around it, the amount has a setter, so it is read into a local first.
    float amount = image.fillAmount();
    if (Read(fields, "fillAmount", amount)) image.setFillAmount(amount);
    Read(fields, "fillClockwise", image.fillClockwise);
    Read(fields, "fillCenter", image.fillCenter);
    Read(fields, "preserveAspect", image.preserveAspect);
}

void readRawImage(RawImage& image, const json& fields, const TemplateAssetLookup& assets) {
    readMaskable(image, fields, assets);
    // Held as a plain Asset, a pointer that could refer to an asset of another kind, so the
    // AssetType argument is what says a texture is wanted.
    std::shared_ptr<Asset> texture;
    if (ReadAsset(fields, "texture", AssetType::Texture, assets, texture)) image.setTexture(texture);
}

// Only gives the shared function the signature the registry takes; the work is in ReadTextFields,
// which readers of derived texts call as well.
void readText(Text& text, const json& fields, const TemplateAssetLookup& assets) {
    ReadTextFields(text, fields, assets);
}

// The lookup is unnamed because a shadow has no asset fields; the parameter stays so that the
// signature matches the other readers.
void readShadow(Shadow& shadow, const json& fields, const TemplateAssetLookup&) { ReadShadowFields(shadow, fields); }

// The common layer of the sprite and texture widget readers. It is not registered itself, so a
// template cannot name a bare widget through this function.
void readWidget(Widget& widget, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(widget, fields);
    Read(fields, "width", widget.width);
    Read(fields, "height", widget.height);
    Read(fields, "depth", widget.depth);
    std::string pivotName;
    if (Read(fields, "pivot", pivotName)) {
        // The template gives the pivot by name, not by number. An unknown name yields an empty
        // result, and the dereference below is valid only because Reject does not return.
        const auto pivot = WidgetPivotFromName(pivotName);
        if (!pivot) Reject("pivot", "a pivot name such as \"TopLeft\" or \"Center\"");
        widget.pivot = *pivot;
    }
    ReadAsset(fields, "material", AssetType::Material, assets, widget.material);
}

// The atlas of a sprite widget is the atlas component on the root of an atlas template.
void readSpriteWidget(SpriteWidget& widget, const json& fields, const TemplateAssetLookup& assets) {
    readWidget(widget, fields, assets);
    Read(fields, "spriteName", widget.spriteName);
    if (Read(fields, "type", widget.type) && (static_cast<int>(widget.type) < 0 || widget.type > SpriteWidget::Type::MirroredCrossSimple))
        Reject("type", "a sprite type from 0 to 10");
    Read(fields, "flip", widget.flip);
    Read(fields, "fillAmount", widget.fillAmount);
    Read(fields, "centerVisible", widget.centerVisible);
    Read(fields, "slideAmount", widget.slideAmount);
    // The reference names a whole object template, while the widget needs one component of it.
    // Without the member the function ends here and the widget's atlas stays as it was.
    std::shared_ptr<GameObjectTemplate> atlas;
    if (!ReadAsset(fields, "atlas", AssetType::GameObject, assets, atlas)) return;
    // A null asset, or a template already unloaded, has no root, and the widget's atlas then
    // becomes null. A component that is found still belongs to the template's tree, which is
    // destroyed when that asset is unloaded.
    GameObject* root = atlas ? atlas->root() : nullptr;
    widget.atlas = root ? root->GetComponent<WidgetAtlas>() : nullptr;
}

void readTextureWidget(TextureWidget& widget, const json& fields, const TemplateAssetLookup& assets) {
    readWidget(widget, fields, assets);
    std::shared_ptr<Asset> texture;
    if (ReadAsset(fields, "mainTexture", AssetType::Texture, assets, texture)) widget.setMainTexture(texture);
}

// Builds one entry of an atlas. Members the entry leaves out keep the defaults of WidgetSprite.
// Errors about the entry itself are reported under "sprites", as a list element has no member name
// of its own.
WidgetSprite readWidgetSprite(const json& entry) {
    if (!entry.is_object()) Reject("sprites", "a list of {name, x, y, width, height}");
    WidgetSprite sprite;
    Read(entry, "name", sprite.name);
    Read(entry, "x", sprite.x);
    Read(entry, "y", sprite.y);
    Read(entry, "width", sprite.width);
    Read(entry, "height", sprite.height);
    return sprite;
}

void readWidgetAtlas(WidgetAtlas& atlas, const json& fields, const TemplateAssetLookup& assets) {
    ReadAsset(fields, "material", AssetType::Material, assets, atlas.material);
    const json* sprites = Find(fields, "sprites");
    if (sprites == nullptr) return;
    if (!sprites->is_array()) Reject("sprites", "a list of {name, x, y, width, height}");
    // A given list replaces the old entries instead of adding to them, so an empty list leaves the
    // atlas with no sprites, while a missing one returned above and changed nothing.
    atlas.sprites.clear();
    for (const json& entry : *sprites) atlas.sprites.push_back(readWidgetSprite(entry));
}

void readRigidbody(Rigidbody& body, const json& fields, const TemplateAssetLookup&) {
    // The flags are read as an int so that the bits can be tested before the value becomes a
    // RigidbodyConstraints.
    int constraints = static_cast<int>(body.constraints);
    if (Read(fields, "constraints", constraints)) {
        // Masks out the known flags and rejects whatever is left. With flags 2 to 64, the value 6
        // (2 + 4) leaves nothing and passes, while 1 leaves bit 1 and is rejected, as is a
        // negative number, whose high bits are set.
        if ((constraints & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) != 0) Reject("constraints", "freeze flags (2 to 64, added)");
        body.constraints = static_cast<RigidbodyConstraints>(constraints);
    }
    Read(fields, "isKinematic", body.isKinematic);
    Read(fields, "useGravity", body.useGravity);
}

// The common layer of the four renderer readers below. The enabled switch is read here as the
// renderer's own field, not through ReadEnabled as in the graphic and widget readers.
void readRenderer(Renderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    ReadAsset(fields, "sharedMaterial", AssetType::Material, assets, renderer.sharedMaterial);
    Read(fields, "receiveShadows", renderer.receiveShadows);
    Read(fields, "shadowCastingMode", renderer.shadowCastingMode);
    Read(fields, "enabled", renderer.enabled);
    Read(fields, "sortingOrder", renderer.sortingOrder);
}

void readSpriteRenderer(SpriteRenderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    readRenderer(renderer, fields, assets);
    ReadAsset(fields, "sprite", AssetType::Sprite, assets, renderer.sprite);
}

// Meshes are made in code (baked or built), not template assets: a template's filter starts empty
// and gives other components something to point at.
void readMeshFilter(MeshFilter&, const json&, const TemplateAssetLookup&) {}

// Adds nothing to the common renderer fields, but the registry needs a function whose parameter is
// this type.
void readMeshRenderer(MeshRenderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    readRenderer(renderer, fields, assets);
}

void readSkinnedMeshRenderer(SkinnedMeshRenderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    // The common fields come first, then ReadSkinnedMeshFields takes those special to skinning; it
    // gets no lookup, so it resolves no assets.
    readRenderer(renderer, fields, assets);
    ReadSkinnedMeshFields(renderer, fields);
}

void readTrailRenderer(TrailRenderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    readRenderer(renderer, fields, assets);
    Read(fields, "time", renderer.time);
    Read(fields, "emitting", renderer.emitting);
}

// Clips are listed as references and held under their own names; the wrap mode comes first, as
// it applies to the clips added after it.
void readAnimation(Animation& animation, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(animation, fields);
    std::string wrapName;
    if (Read(fields, "wrapMode", wrapName)) {
        // An unknown name gives an empty result, so the dereference below depends on Reject not
        // returning.
        const auto mode = WrapModeFromName(wrapName);
        if (!mode) Reject("wrapMode", "a wrap mode such as \"Once\" or \"Loop\"");
        animation.wrapMode = *mode;
    }
    Read(fields, "playAutomatically", animation.playAutomatically);
    // The default clip is set on its own, before the list, and an animation without a "clips"
    // member is complete after it.
    std::shared_ptr<AnimationClip> defaultClip;
    if (ReadAsset(fields, "clip", AssetType::AnimationClip, assets, defaultClip)) animation.setClip(defaultClip);
    const json* clips = Find(fields, "clips");
    if (clips == nullptr) return;
    if (!clips->is_array()) Reject("clips", "a list of clip references");
    for (const json& reference : *clips) {
        // The cast yields null for a null reference or for an asset that is not a clip, and such
        // an entry is skipped without dropping the rest of the list.
        auto clip = std::dynamic_pointer_cast<AnimationClip>(
            ResolveReference(reference, "clips", AssetType::AnimationClip, assets));
        if (clip) animation.AddClip(clip, clip->name());
    }
}

// Only the enabled switch and the speed come from the template, hence the unnamed lookup.
void readAnimator(Animator& animator, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(animator, fields);
    Read(fields, "speed", animator.speed);
}

void readPlayableDirector(PlayableDirector& director, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(director, fields);
    ReadAsset(fields, "playableAsset", AssetType::PlayableAsset, assets, director.playableAsset);
}

}  // namespace

// The reader itself is local to this source file; this gives readers of derived types a way to
// call it.
void ReadImageFields(Image& image, const json& fields, const TemplateAssetLookup& assets) { readImage(image, fields, assets); }

// The text and font go through setters, so each is set only when the template gives it; the rest
// are plain fields filled in place. A derived text's reader that calls this must not read the
// graphic's members again, as readMaskable has done so.
void ReadTextFields(Text& text, const json& fields, const TemplateAssetLookup& assets) {
    readMaskable(text, fields, assets);
    std::string content;
    if (Read(fields, "text", content)) text.setText(content);
    std::shared_ptr<Font> font;
    if (ReadAsset(fields, "font", AssetType::Font, assets, font)) text.setFont(font);
    Read(fields, "fontSize", text.fontSize);
    Read(fields, "fontStyle", text.fontStyle);
    Read(fields, "lineSpacing", text.lineSpacing);
    Read(fields, "supportRichText", text.supportRichText);
    Read(fields, "alignment", text.alignment);
    Read(fields, "horizontalOverflow", text.horizontalOverflow);
    Read(fields, "verticalOverflow", text.verticalOverflow);
}

void ReadRawImageFields(RawImage& image, const json& fields, const TemplateAssetLookup& assets) { readRawImage(image, fields, assets); }

void ReadTextureWidgetFields(TextureWidget& widget, const json& fields, const TemplateAssetLookup& assets) {
    readTextureWidget(widget, fields, assets);
}

// Each value starts as the shadow's current one and is written back through its setter only when
// the template names it, so a partial set of fields changes just those.
void ReadShadowFields(Shadow& shadow, const json& fields) {
    ReadEnabled(shadow, fields);
    Color color = shadow.effectColor();
    if (Read(fields, "effectColor", color)) shadow.setEffectColor(color);
    Vector2 distance = shadow.effectDistance();
    if (Read(fields, "effectDistance", distance)) shadow.setEffectDistance(distance);
    bool useAlpha = shadow.useGraphicAlpha();
    if (Read(fields, "useGraphicAlpha", useAlpha)) shadow.setUseGraphicAlpha(useAlpha);
}

// The initializer of a local static runs once, even when several threads arrive together, so later
// calls register nothing again. Should it throw, the static stays uninitialized and the next call
// starts over.
void RegisterKitComponents() {
    static const bool registered = [] {
        RegisterReader(&readImage);
        RegisterReader(&readRawImage);
        RegisterReader(&readText);
        RegisterReader(&readShadow);
        RegisterReader(&readSpriteWidget);
        RegisterReader(&readRigidbody);
        RegisterReader(&readTextureWidget);
        RegisterReader(&readWidgetAtlas);
        RegisterReader(&readSpriteRenderer);
        RegisterReader(&readMeshFilter);
        RegisterReader(&readMeshRenderer);
        RegisterReader(&readSkinnedMeshRenderer);
        RegisterReader(&readTrailRenderer);
        RegisterReader(&readAnimation);
        RegisterReader(&readAnimator);
        RegisterReader(&readPlayableDirector);
        // The other two groups are registered inside the same initializer and so share its
        // once-only guard. A new reader in this file has to be added to this list, or templates
        // naming its type fail to decode.
        RegisterUIKitComponents();
        RegisterLayoutComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
