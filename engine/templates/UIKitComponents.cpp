/*
 * Connects the user interface components, along with the camera and box collider, to the template
 * system. Each reader takes a component and its JSON fields and overwrites just the members whose
 * keys are present, so defaults set by the component survive. RegisterUIKitComponents enters the
 * readers in the component registry by component type. Fields are applied one after another, so
 * when one has the wrong shape and throws, those read before it stay changed.
 */
#include "engine/templates/UIKitComponents.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/templates/TemplateFields.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PlaySound.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetCamera.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace templatefields;


// Reader for components with no fields of their own here. A Behaviour still gets its enabled
// switch; for another type the body compiles to nothing, and registering it merely makes the type
// known with a reader.
template <class T>
void plain(T& component, const json& fields, const TemplateAssetLookup&) {
    if constexpr (std::is_base_of_v<Behaviour, T>) ReadEnabled(component, fields);
}

void readCanvas(Canvas& c, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(c, f);
    Read(f, "renderMode", c.renderMode);
    Read(f, "planeDistance", c.planeDistance);
    Read(f, "scaleFactor", c.scaleFactor);
    Read(f, "overrideSorting", c.overrideSorting);
    // The order sits behind a getter and setter, while Read needs a variable to write to. Hence
    // the local copy, passed on only when the key was there; the other readers follow the same
    // pattern for such properties.
    int order = c.sortingOrder();
    if (Read(f, "sortingOrder", order)) c.setSortingOrder(order);
}

void readCanvasGroup(CanvasGroup& g, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(g, f);
    Read(f, "alpha", g.alpha);
    Read(f, "interactable", g.interactable);
    Read(f, "blocksRaycasts", g.blocksRaycasts);
    Read(f, "ignoreParentGroups", g.ignoreParentGroups);
}

// Shared part of the button, toggle, slider and input field readers, which call it before reading
// their own fields. It lacks the lookup parameter because it is not registered itself.
void readSelectable(Selectable& s, const json& f) {
    ReadEnabled(s, f);
    bool interactable = s.interactable();
    if (Read(f, "interactable", interactable)) s.setInteractable(interactable);
}

// The registry entry needs a function whose first parameter is exactly Button, so this forwards to
// the shared reader.
void readButton(Button& b, const json& f, const TemplateAssetLookup&) { readSelectable(b, f); }

void readToggle(Toggle& t, const json& f, const TemplateAssetLookup&) {
    readSelectable(t, f);
    // Set without notifying, so loading a template does not look like a user's click to the
    // toggle's listeners.
    bool on = t.isOn();
    if (Read(f, "isOn", on)) t.SetIsOnWithoutNotify(on);
}

void readSlider(Slider& s, const json& f, const TemplateAssetLookup&) {
    readSelectable(s, f);
    // The limits and the whole-number setting go in before the value, so the value is set with the
    // template's own range in place. Keep that order when adding fields: with minValue 10,
    // maxValue 20 and value 15, the slider already has the range 10 to 20 when 15 arrives.
    float v = s.minValue();
    if (Read(f, "minValue", v)) s.setMinValue(v);
    v = s.maxValue();
    if (Read(f, "maxValue", v)) s.setMaxValue(v);
    bool whole = s.wholeNumbers();
    if (Read(f, "wholeNumbers", whole)) s.setWholeNumbers(whole);
    v = s.value();
    if (Read(f, "value", v)) s.SetValueWithoutNotify(v);
    Read(f, "direction", s.direction);
}

void readScrollRect(ScrollRect& s, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(s, f);
    Read(f, "horizontal", s.horizontal);
    Read(f, "vertical", s.vertical);
    Read(f, "movementType", s.movementType);
    Read(f, "inertia", s.inertia);
    Read(f, "elasticity", s.elasticity);
    Read(f, "decelerationRate", s.decelerationRate);
    Read(f, "scrollSensitivity", s.scrollSensitivity);
}

void readInputField(InputField& i, const json& f, const TemplateAssetLookup&) {
    readSelectable(i, f);
    // Starts empty rather than with the current text, which is harmless because it is used only
    // when the key was found. As with the toggle, no change is notified.
    std::string text;
    if (Read(f, "text", text)) i.SetTextWithoutNotify(text);
    Read(f, "characterLimit", i.characterLimit);
    Read(f, "readOnly", i.readOnly);
}

void readCamera(Camera& c, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(c, f);
    Read(f, "orthographic", c.orthographic);
    Read(f, "orthographicSize", c.orthographicSize);
    Read(f, "fieldOfView", c.fieldOfView);
    Read(f, "nearClipPlane", c.nearClipPlane);
    Read(f, "farClipPlane", c.farClipPlane);
    Read(f, "depth", c.depth);
    Read(f, "cullingMask", c.cullingMask);
}

void readBoxCollider(BoxCollider& b, const json& f, const TemplateAssetLookup&) {
    // The collider's enabled is a plain member, so it is read directly instead of through
    // ReadEnabled.
    Read(f, "enabled", b.enabled);
    Read(f, "isTrigger", b.isTrigger);
    // The size comes as three separate keys, each optional. Starting from the current size keeps
    // the axes not given: a size of (1, 2, 3) with only "sizeY": 5 becomes (1, 5, 3).
    float size[3] = {b.size.x, b.size.y, b.size.z};
    Read(f, "sizeX", size[0]);
    Read(f, "sizeY", size[1]);
    Read(f, "sizeZ", size[2]);
    b.size = {size[0], size[1], size[2]};
}

void readPanel(Panel& p, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(p, f);
    int depth = p.depth();
    if (Read(f, "depth", depth)) p.setDepth(depth);
    Read(f, "alpha", p.alpha);
    Read(f, "clipping", p.clipping);
    // The clip size is stored in the last two components of the region, width in z and height in
    // w. The x and y components are left as the component had them.
    Read(f, "clipWidth", p.baseClipRegion.z);
    Read(f, "clipHeight", p.baseClipRegion.w);
}

void readLabel(Label& l, const json& f, const TemplateAssetLookup& assets) {
    ReadEnabled(l, f);
    Read(f, "width", l.width);
    Read(f, "height", l.height);
    Read(f, "depth", l.depth);
    Read(f, "color", l.color);
    std::string text;
    // Text goes through its setter, whereas the remaining label fields are written straight to the
    // members. An empty string in the template is still a present key and clears the text.
    if (Read(f, "text", text)) l.setText(text);
    // The reference must name a font kind or one below it. A missing key keeps the label's font,
    // while a null or unresolved reference clears it.
    ReadAsset(f, "font", AssetType::Font, assets, l.font);
    Read(f, "fontSize", l.fontSize);
    Read(f, "alignment", l.alignment);
    Read(f, "overflowMethod", l.overflowMethod);
    Read(f, "effectStyle", l.effectStyle);
    Read(f, "effectColor", l.effectColor);
    Read(f, "supportEncoding", l.supportEncoding);
    Read(f, "maxLineCount", l.maxLineCount);
    Read(f, "isArabicFlip", l.isArabicFlip);
    Read(f, "isflipVert", l.isflipVert);
    Read(f, "AutoFixArabic", l.AutoFixArabic);
    Read(f, "considerEast", l.considerEast);
}

void readScrollView(ScrollView& s, const json& f, const TemplateAssetLookup&) { ReadScrollViewFields(s, f); }

// Common to the two registered readers below, one for ButtonColor itself and one for WidgetButton,
// which derives from it. A colour field added here reaches both.
void readButtonColor(ButtonColor& b, const json& f) {
    ReadEnabled(b, f);
    Read(f, "hover", b.hover);
    Read(f, "pressed", b.pressed);
    Read(f, "disabledColor", b.disabledColor);
}

void readWidgetButton(WidgetButton& b, const json& f, const TemplateAssetLookup&) { readButtonColor(b, f); }
void readPlainButtonColor(ButtonColor& b, const json& f, const TemplateAssetLookup&) { readButtonColor(b, f); }

void readButtonMessage(ButtonMessage& m, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(m, f);
    Read(f, "functionName", m.functionName);
    Read(f, "trigger", m.trigger);
    Read(f, "includeChildren", m.includeChildren);
}

void readPlaySound(PlaySound& p, const json& f, const TemplateAssetLookup& assets) {
    ReadEnabled(p, f);
    // A clip that the lookup cannot supply leaves audioClip null without an error; a reference of
    // another kind throws.
    ReadAsset(f, "audioClip", AssetType::AudioClip, assets, p.audioClip);
    Read(f, "trigger", p.trigger);
    Read(f, "volume", p.volume);
    Read(f, "pitch", p.pitch);
}

void readUIRoot(UIRoot& r, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(r, f);
    Read(f, "scalingStyle", r.scalingStyle);
    Read(f, "manualWidth", r.manualWidth);
    Read(f, "manualHeight", r.manualHeight);
    Read(f, "fitWidth", r.fitWidth);
    Read(f, "fitHeight", r.fitHeight);
}

void readWidgetCamera(WidgetCamera& c, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(c, f);
    Read(f, "eventReceiverMask", c.eventReceiverMask);
}

}  // namespace

// Lies outside the unnamed namespace, unlike the other readers, so that code elsewhere can apply
// the same fields to a ScrollView. It takes no asset lookup because none of these fields refers to
// an asset.
void ReadScrollViewFields(ScrollView& s, const json& f) {
    ReadEnabled(s, f);
    Read(f, "movement", s.movement);
    Read(f, "dragEffect", s.dragEffect);
    Read(f, "restrictWithinPanel", s.restrictWithinPanel);
    Read(f, "disableDragIfFits", s.disableDragIfFits);
}

// RegisterReader deduces the component type from the reader's first parameter, so the signature
// alone decides which type a reader serves. The registered wrapper casts the component to that
// type without a check. A new reader must be added here to take effect, and a type without fields
// of its own can use plain with the type spelled out.
void RegisterUIKitComponents() {
    RegisterReader(&readCanvas);
    RegisterReader(&readCanvasGroup);
    RegisterReader(&plain<GraphicRaycaster>);
    RegisterReader(&plain<RectMask2D>);
    RegisterReader(&plain<EventSystem>);
    RegisterReader(&plain<StandaloneInputModule>);
    RegisterReader(&readButton);
    RegisterReader(&readToggle);
    RegisterReader(&readSlider);
    RegisterReader(&readScrollRect);
    RegisterReader(&readInputField);
    RegisterReader(&readCamera);
    RegisterReader(&readBoxCollider);
    RegisterReader(&readPanel);
    RegisterReader(&readLabel);
    RegisterReader(&readScrollView);
    RegisterReader(&plain<DragScrollView>);
    RegisterReader(&plain<EventListener>);
    RegisterReader(&readPlainButtonColor);
    RegisterReader(&readWidgetButton);
    RegisterReader(&readButtonMessage);
    RegisterReader(&readPlaySound);
    RegisterReader(&readUIRoot);
    RegisterReader(&readWidgetCamera);
}

}  // namespace engine
