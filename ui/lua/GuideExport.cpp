/*
 * Exposes the tutorial overlay and its hit-test components to scripts. GuideMask is the involved
 * one: its mask records live by value inside the component, while Lua handles them as shared
 * pointers, so the helpers at the top convert in both directions. What a script reads from the
 * mask lists is therefore a snapshot, and a change takes effect only when the list is assigned
 * back. The remaining classes are plain field and method bindings.
 */
#include "ui/lua/GuideExport.h"

#include <memory>
#include <vector>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/camera/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/widgets/SpriteWidget.h"
#include "ui/guide/GuideHit.h"
#include "ui/guide/GuideHitCheck.h"
#include "ui/guide/GuideImage.h"
#include "ui/guide/GuideMask.h"

namespace {

using Info = GuideMask::MaskInfo;
using InfoRef = std::shared_ptr<Info>;

// Textures reach the scripts by handle; the overlay shares the texture's ownership.
std::shared_ptr<engine::Texture2D> owned(engine::Texture2D* texture) {
    // A missing texture stays a null pointer, because calling shared_from_this through it would be
    // undefined.
    if (texture == nullptr) return nullptr;
    // shared_from_this yields a pointer to a base type, hence the cast back; the result shares the
    // existing ownership count and does not start a second one. The texture must already be held
    // by a shared_ptr, or the call throws std::bad_weak_ptr.
    return std::static_pointer_cast<engine::Texture2D>(texture->shared_from_this());
}

// Scripts see the mask lists as copies of their records.
std::vector<InfoRef> records(const std::vector<Info>& list) {
    std::vector<InfoRef> out;
    out.reserve(list.size());
    // Each record is copied into its own allocation. Setting X = 5 on an element of masks changes
    // that copy alone; the script must then assign the list back to masks for the overlay to hold
    // 5.
    for (const Info& info : list) out.push_back(std::make_shared<Info>(info));
    return out;
}

std::vector<Info> values(const std::vector<InfoRef>& list) {
    std::vector<Info> out;
    for (const InfoRef& info : list) {
        // Empty entries are dropped, so later records move up: a list of A, empty, B becomes A, B,
        // and B's index falls from 2 to 1.
        if (info) out.push_back(*info);
    }
    return out;
}

void registerMaskInfo(LuaClass<GuideMask>& mask) {
    // New has two forms that differ in the third argument, a texture or a sprite widget. Textures
    // pass through owned, so the record shares their ownership, while sprites are handed over as
    // raw pointers. The property setters keep the same split.
    mask.Nested<Info>("MaskInfo")
        .Static("New", [](int x, int y, engine::Texture2D* t, float sx, float sy) { return std::make_shared<Info>(x, y, owned(t), sx, sy); })
        .Static("New", [](int x, int y, engine::SpriteWidget* s, float sx, float sy) { return std::make_shared<Info>(x, y, s, sx, sy); })
        .Field("X", &Info::X)
        .Field("Y", &Info::Y)
        .Property("mTexture", [](Info& i) { return i.mTexture.get(); }, [](Info& i, engine::Texture2D* t) { i.mTexture = owned(t); })
        .Property("mUISprite", [](Info& i) { return i.mUISprite.get(); }, [](Info& i, engine::SpriteWidget* s) { i.mUISprite = s; })
        .Field("mScaleX", &Info::mScaleX)
        .Field("mScaleY", &Info::mScaleY);
    using Pos = GuideMask::AlphaPos;
    mask.Nested<Pos>("AlphaPos").Field("X", &Pos::X).Field("Y", &Pos::Y);
}

void registerGuideMask(lua_State* L) {
    using M = GuideMask;
    // The builder is a named variable because registerMaskInfo later adds the nested types to the
    // same class.
    LuaClass<M> mask(L, "GuideMask");
    mask.Base<engine::Behaviour>()
        .Method("InitTexture", &M::InitTexture)
        .Method("AddMask", [](M& m, int x, int y, engine::Texture2D* t, float sx, float sy) { m.AddMask(x, y, owned(t), sx, sy); })
        .Method("AddMask", [](M& m, int x, int y, engine::SpriteWidget* s, float sx, float sy) { m.AddMask(x, y, s, sx, sy); })
        .Method("AddMask", [](M& m, const InfoRef& info) {
            // An empty record is ignored here, and the two single-pixel checks answer false for
            // one, since their && stops before the dereference.
            if (info) m.AddMask(*info);
        })
        .Method("ClearMask", &M::ClearMask)
        .Method("DrawMask", &M::DrawMask)
        .Method("DrawSpriteMask", &M::DrawSpriteMask)
        .Method("CleanAlphaPos", &M::CleanAlphaPos)
        .Method("CheckPixel", &M::CheckPixel)
        .Method("CheckSinglePixel", [](M& m, const InfoRef& info, int x, int y) { return info && m.CheckSinglePixel(*info, x, y); })
        .Method("CheckSpritePixel", &M::CheckSpritePixel)
        .Method("CheckSingleSpritePixel",
                [](M& m, const InfoRef& info, int x, int y) { return info && m.CheckSingleSpritePixel(*info, x, y); })
        .Method("SetDefaultColor", &M::SetDefaultColor)
        .Property("masks", [](M& m) { return records(m.masks); }, [](M& m, const std::vector<InfoRef>& v) { m.masks = values(v); })
        .Property("maskSprites", [](M& m) { return records(m.maskSprites); },
                  [](M& m, const std::vector<InfoRef>& v) { m.maskSprites = values(v); })
        .Property("mTexture", [](M& m) { return m.mTexture.get(); })
        .Property("alphaPos", [](M& m) {
            // The positions are copied out one by one and the property has no setter, so editing
            // the returned list never reaches the mask.
            std::vector<std::shared_ptr<GuideMask::AlphaPos>> out;
            for (const auto& p : m.alphaPos) out.push_back(std::make_shared<GuideMask::AlphaPos>(p));
            return out;
        })
        .Field("defaultColor", &M::defaultColor)
        .Field("alphaColor", &M::alphaColor);
    registerMaskInfo(mask);
}

}  // namespace

void GuideExport::Register(lua_State* L) {
    registerGuideMask(L);
    LuaClass<GuideHitCheck>(L, "GuideHitCheck")
        .Base<engine::Behaviour>()
        .Field("threshold", &GuideHitCheck::threshold)
        .Field("offsetY", &GuideHitCheck::offsetY);
    LuaClass<GuideHit>(L, "GuideHit")
        .Base<engine::Behaviour>()
        .Field("threshold", &GuideHit::threshold)
        .Field("offsetX", &GuideHit::offsetX)
        .Field("offsetY", &GuideHit::offsetY)
        .Property("ClipTrans", [](GuideHit& h) { return h.ClipTrans.get(); },
                  [](GuideHit& h, engine::RectTransform* rect) { h.ClipTrans = rect; });
    // GuideImage names Image as its base, so it adds only the hit test on top. The hitCheck field
    // holds the callback, and HitCheck, with a capital, is a separate entry.
    LuaClass<GuideImage>(L, "GuideImage")
        .Base<engine::Image>()
        .Field("hitCheck", &GuideImage::hitCheck)
        .Field("alphaHitTestMinimumThreshold", &GuideImage::alphaHitTestMinimumThreshold)
        .Method("IsRaycastLocationValid", &GuideImage::IsRaycastLocationValid)
        .Delegate("HitCheck");
}

void GuideExport::ListComponentTypes() {
    ComponentTypes::Add<GuideMask>("GuideMask");
    ComponentTypes::Add<GuideHitCheck>("GuideHitCheck");
    ComponentTypes::Add<GuideHit>("GuideHit");
    ComponentTypes::Add<GuideImage>("GuideImage");
}
