/*
 * Connects the small widget components to object templates. Each reader fills one component type
 * from a JSON object, and the registration function hands the readers to the template system. Base
 * fields or the enabled state are read first, then the component's own.
 */
#include "ui/widgets/WidgetComponents.h"

#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/KitComponents.h"
#include "ui/widgets/DrawTriangle.h"
#include "ui/widgets/ImageFlip.h"
#include "ui/widgets/ResizeToFullScreen.h"
#include "ui/widgets/UITextureWithUv2.h"
#include "ui/widgets/UITweenAlpha.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;
using engine::ReadRawImageFields;
using engine::ReadTextureWidgetFields;

void readUv2(UITextureWithUv2& t, const json& f, const TemplateAssetLookup& assets) {
    ReadTextureWidgetFields(t, f, assets);
    Read(f, "mHasUv2", t.mHasUv2);
    Read(f, "uv2", t.uv2);
}

void readTweenAlpha(UITweenAlpha& t, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(t, f);
    Read(f, "from", t.from);
    Read(f, "to", t.to);
    Read(f, "duration", t.duration);
    Read(f, "delay", t.delay);
    Read(f, "method", t.method);
    Read(f, "style", t.style);
    Read(f, "ignoreTimeScale", t.ignoreTimeScale);
    Read(f, "tweenGroup", t.tweenGroup);
}

void readFlip(ImageFlip& flip, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(flip, f);
    // Starts from the current type, and the setter runs only when Read reports success, so
    // otherwise the component keeps its type and its graphic is not dirtied.
    ImageFlip::FlipType type = flip.flipType();
    if (Read(f, "_type", type)) {
        // The range is checked because an enum variable can hold numbers that have no enumerator:
        // 3 is accepted, while 4 or -1 goes to Reject.
        if (static_cast<int>(type) < 0 || type > ImageFlip::FlipType::XAndY) Reject("_type", "0 (none), 1 (x), 2 (y) or 3 (both)");
        flip.setFlipType(type);
    }
}

void readResize(ResizeToFullScreen& resize, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(resize, f);
    // When this stays unset, the component falls back at start to the widget on its own object.
    ReadNode(f, "widget", resize.widget);
}

// Only the raw image's fields are read here; the vertex and triangle lists are given through
// SetInfos or set directly.
void readTriangles(DrawTriangle& draw, const json& f, const TemplateAssetLookup& assets) {
    ReadRawImageFields(draw, f, assets);
}

}  // namespace

void RegisterWidgetComponents() {
    // The initialiser of a function-local static runs once, even with concurrent callers, so
    // repeated calls register nothing twice.
    static const bool registered = [] {
        RegisterReader(&readUv2);
        RegisterReader(&readTweenAlpha);
        RegisterReader(&readFlip);
        RegisterReader(&readResize);
        RegisterReader(&readTriangles);
        return true;
    }();
    (void)registered;
}
