/*
 * Describes the canvas kit's classes to Lua in one pass and enters component names in another.
 * Register runs four helpers, for button events, graphics, controls and roots, and each declares
 * its classes through LuaClass with the C++ base and the members a script may reach. A member
 * bound with a getter and a setter runs component code on assignment, while one bound with Field
 * names the data member itself. ListComponentTypes touches no Lua state; it only fills
 * ComponentTypes. This code keeps no state of its own between calls.
 */
#include "ui/lua/CanvasKitExport.h"

#include <memory>
#include <string>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "ui/lua/CheckedEnum.h"

namespace e = engine;

namespace {

using ClickEvent = e::Button::ClickEvent;
using PressEvent = e::Button::PressEvent;

// An event reaches Lua sharing its button's lifetime, so a kept event never dangles.
template <class Event>
std::shared_ptr<Event> eventOf(e::Button& button, Event* event) {
    // OnPress hands over a pointer, so a button may have no press event, and the script then gets
    // an empty reference. The two click events are passed by the address of an existing object and
    // do not take this branch.
    if (event == nullptr) return nullptr;
    // The aliasing constructor joins the button's ownership count to the event's address: the
    // pointer leads to the event, but what it keeps alive is the whole button. A script that
    // stores an event therefore also holds the button's memory. shared_from_this needs a button
    // already owned by a shared_ptr and throws std::bad_weak_ptr otherwise.
    return std::shared_ptr<Event>(button.shared_from_this(), event);
}

void registerEvents(lua_State* L) {
    // The entries here offer RemoveAllListeners but no removal of a single listener, so a script
    // that calls it also drops listeners added by others.
    LuaClass<ClickEvent>(L, "ButtonClickedEvent")
        .Method("AddListener", [](ClickEvent& ev, std::function<void()> f) { ev.AddListener(std::move(f)); })
        .Method("RemoveAllListeners", &ClickEvent::RemoveAllListeners)
        .Method("Invoke", [](ClickEvent& ev) { ev.Invoke(); })
        .Property("listenerCount", &ClickEvent::listenerCount);
    // Has the same entries as the click event, but listeners and Invoke carry one boolean. A Lua
    // listener without parameters still works here, since Lua drops surplus arguments.
    LuaClass<PressEvent>(L, "ButtonPressEvent")
        .Method("AddListener", [](PressEvent& ev, std::function<void(bool)> f) { ev.AddListener(std::move(f)); })
        .Method("RemoveAllListeners", &PressEvent::RemoveAllListeners)
        .Method("Invoke", [](PressEvent& ev, bool pressed) { ev.Invoke(pressed); })
        .Property("listenerCount", &PressEvent::listenerCount);
}

// The two enumerations cross to Lua as plain integers: the getters cast to int, and the setters
// take an int and check it before casting back.
void registerImage(lua_State* L) {
    using Type = e::Image::Type;
    using Mirror = e::Image::MirrorType;
    // CheckedEnum throws before setType or setMirrorType is reached, so a bad value leaves the
    // image as it was: type = -1 fails with "Image.type out of range: -1". The upper bounds are
    // MirroredSliced and Quarter, so an enumerator added above either one is refused until the
    // bound moves with it. It also needs its own entry in the name table before scripts can use it
    // by name.
    LuaClass<e::Image>(L, "Image")
        .Base<e::MaskableGraphic>()
        .Enum<Type>("Type", {{"Simple", Type::Simple},
                             {"Sliced", Type::Sliced},
                             {"Tiled", Type::Tiled},
                             {"Filled", Type::Filled},
                             {"SlicedFilled", Type::SlicedFilled},
                             {"InverseSliced", Type::InverseSliced},
                             {"MirroredSimple", Type::MirroredSimple},
                             {"MirroredSliced", Type::MirroredSliced}})
        .Enum<Mirror>("MirrorType", {{"Horizontal", Mirror::Horizontal}, {"Vertical", Mirror::Vertical}, {"Quarter", Mirror::Quarter}})
        .Property("sprite", &e::Image::sprite, &e::Image::setSprite)
        .Property("atlasName", &e::Image::atlasName)
        .Property("spriteName", &e::Image::spriteName, &e::Image::setSpriteName)
        .Property("fillAmount", &e::Image::fillAmount, &e::Image::setFillAmount)
        .Property("type", [](e::Image& i) { return static_cast<int>(i.type()); },
                  [](e::Image& i, int t) { i.setType(CheckedEnum(t, Type::MirroredSliced, "Image.type")); })
        .Property("mirrorType", [](e::Image& i) { return static_cast<int>(i.mirrorType()); },
                  [](e::Image& i, int t) { i.setMirrorType(CheckedEnum(t, Mirror::Quarter, "Image.mirrorType")); })
        .Method("SetNativeSize", &e::Image::SetNativeSize);
}

// Declares the drawing classes from the base down, so each class that others here inherit from is
// declared before they name it.
void registerGraphics(lua_State* L) {
    // The grey material is a static property, read from the class and not from one graphic, and it
    // has no setter. color and isUseGrayMat go through setters, while raycastTarget is bound as a
    // field.
    LuaClass<e::Graphic>(L, "Graphic")
        .Property("isUseGrayMat", &e::Graphic::isUseGrayMat, &e::Graphic::setIsUseGrayMat)
        .Property("color", &e::Graphic::color, &e::Graphic::setColor)
        .Field("raycastTarget", &e::Graphic::raycastTarget)
        .StaticProperty("defaultGraphicGrayMaterial", [] { return e::Graphic::DefaultGrayMaterial(); })
        .Method("SetAllDirty", &e::Graphic::SetAllDirty)
        .Method("SetVerticesDirty", &e::Graphic::SetVerticesDirty);
    LuaClass<e::MaskableGraphic>(L, "MaskableGraphic")
        .Base<e::Graphic>()
        .Property("maskable2D", &e::MaskableGraphic::maskable2D, &e::MaskableGraphic::setMaskable2D);
    registerImage(L);
    LuaClass<e::RawImage>(L, "RawImage").Base<e::MaskableGraphic>();
    // preferredWidth and preferredHeight have getters only, so scripts can measure a text but not
    // size it through them. LayoutElement uses the same two names for values that can be written.
    LuaClass<e::Text>(L, "Text")
        .Base<e::MaskableGraphic>()
        .Property("text", &e::Text::text, [](e::Text& t, const std::string& s) { t.setText(s); })
        .Field("fontSize", &e::Text::fontSize)
        .Property("preferredWidth", &e::Text::preferredWidth)
        .Property("preferredHeight", &e::Text::preferredHeight)
        .Method("ApplyGrey", &e::Text::ApplyGrey)
        .Method("ApplyDark", &e::Text::ApplyDark)
        .Method("ApplyOrigin", &e::Text::ApplyOrigin);
}

// Selectable comes before Button, Toggle, Slider and InputField, which inherit from it and share
// its interactable property. ScrollRect stands apart, with Behaviour as its base.
void registerControls(lua_State* L) {
    LuaClass<e::Selectable>(L, "Selectable")
        .Base<e::Behaviour>()
        .Property("interactable", &e::Selectable::interactable, &e::Selectable::setInteractable)
        .Method("Select", &e::Selectable::Select);
    // The three event properties make a new handle through eventOf on each read and have no
    // setter, so a script can add listeners to an event but not replace it. clickNameCallFun is
    // one static function for the whole Button class: a second assignment replaces the first for
    // every button, and the getter returns a copy.
    LuaClass<e::Button>(L, "Button")
        .Base<e::Selectable>()
        .Property("onClick", [](e::Button& b) { return eventOf(b, &b.onClick()); })
        .Property("onGuideClick", [](e::Button& b) { return eventOf(b, &b.onGuideClick()); })
        .Property("OnPress", [](e::Button& b) { return eventOf(b, b.OnPress()); })
        .Method("GetIsAddListerner", &e::Button::GetIsAddListerner)
        .Method("Press", &e::Button::Press)
        .StaticProperty("clickNameCallFun", [] { return e::Button::clickNameCallFun; },
                        [](std::function<void(const std::string&)> f) { e::Button::clickNameCallFun = std::move(f); })
        .StaticProperty("maskMark", &e::Button::maskMark, &e::Button::maskMark)
        .StaticProperty("isOnOffMaskMark", &e::Button::isOnOffMaskMark, &e::Button::isOnOffMaskMark);
    LuaClass<e::Toggle>(L, "Toggle").Base<e::Selectable>().Property("isOn", &e::Toggle::isOn, &e::Toggle::setIsOn);
    LuaClass<e::Slider>(L, "Slider")
        .Base<e::Selectable>()
        .Property("value", &e::Slider::value, &e::Slider::setValue)
        .Property("minValue", &e::Slider::minValue, &e::Slider::setMinValue)
        .Property("maxValue", &e::Slider::maxValue, &e::Slider::setMaxValue);
    LuaClass<e::ScrollRect>(L, "ScrollRect")
        .Base<e::Behaviour>()
        .Property("normalizedPosition", &e::ScrollRect::normalizedPosition, &e::ScrollRect::setNormalizedPosition)
        .Method("StopMovement", &e::ScrollRect::StopMovement);
    // isFocused can only be read; a script moves the focus with the activate and deactivate
    // methods.
    LuaClass<e::InputField>(L, "InputField")
        .Base<e::Selectable>()
        .Property("text", &e::InputField::text, [](e::InputField& f, const std::string& s) { f.setText(s); })
        .Field("characterLimit", &e::InputField::characterLimit)
        .Property("isFocused", &e::InputField::isFocused)
        .Method("ActivateInputField", &e::InputField::ActivateInputField)
        .Method("DeactivateInputField", &e::InputField::DeactivateInputField);
}

// Several classes here add no member of their own. They are declared for their type and base, so
// scripts can name them and use what the base offers.
void registerRoots(lua_State* L) {
    LuaClass<e::Canvas>(L, "Canvas")
        .Base<e::Behaviour>()
        .Property("sortingOrder", &e::Canvas::sortingOrder, &e::Canvas::setSortingOrder)
        .Field("overrideSorting", &e::Canvas::overrideSorting)
        .Field("scaleFactor", &e::Canvas::scaleFactor)
        .Static("ForceUpdateCanvases", &e::Canvas::ForceUpdateCanvases);
    // These are plain fields, so alpha = 0.5 is stored with no setter or range check in this
    // binding.
    LuaClass<e::CanvasGroup>(L, "CanvasGroup")
        .Base<e::Behaviour>()
        .Field("alpha", &e::CanvasGroup::alpha)
        .Field("interactable", &e::CanvasGroup::interactable)
        .Field("blocksRaycasts", &e::CanvasGroup::blocksRaycasts);
    LuaClass<e::GraphicRaycaster>(L, "GraphicRaycaster").Base<e::Behaviour>();
    LuaClass<e::RectMask2D>(L, "RectMask2D").Base<e::Behaviour>();
    LuaClass<e::EventTrigger>(L, "EventTrigger").Base<e::Behaviour>();
    LuaClass<e::LayoutGroup>(L, "LayoutGroup").Base<e::Behaviour>();
    // spacing is declared once on this shared base, and the horizontal and vertical groups take it
    // from here. As a field it runs no setter, whereas HorizontalOrVerticalLayoutGroupPro binds
    // the same name again with one.
    LuaClass<e::HorizontalOrVerticalLayoutGroup>(L, "HorizontalOrVerticalLayoutGroup")
        .Base<e::LayoutGroup>()
        .Field("spacing", &e::HorizontalOrVerticalLayoutGroup::spacing);
    LuaClass<e::HorizontalLayoutGroup>(L, "HorizontalLayoutGroup").Base<e::HorizontalOrVerticalLayoutGroup>();
    LuaClass<e::VerticalLayoutGroup>(L, "VerticalLayoutGroup").Base<e::HorizontalOrVerticalLayoutGroup>();
    // The script names differ from the C++ ones: preferredWidth stands for preferredWidthValue,
    // preferredHeight for preferredHeightValue and ignoreLayout for ignore. Scripts depend on the
    // strings, not on the member names.
    LuaClass<e::LayoutElement>(L, "LayoutElement")
        .Base<e::Behaviour>()
        .Field("preferredWidth", &e::LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &e::LayoutElement::preferredHeightValue)
        .Field("ignoreLayout", &e::LayoutElement::ignore);
    LuaClass<e::ContentSizeFitter>(L, "ContentSizeFitter").Base<e::Behaviour>();
    LuaClass<e::StandaloneInputModule>(L, "StandaloneInputModule").Base<e::Behaviour>();
    // IsPointerOverGameObject is bound without an argument and with an id, so the argument count
    // tells the two apart. The clickNameCallFun here belongs to one event system, unlike the
    // static member of the same name on Button.
    LuaClass<e::EventSystem>(L, "EventSystem")
        .Base<e::Behaviour>()
        .StaticProperty("current", [] { return e::EventSystem::current(); })
        .Property("currentSelectedGameObject", &e::EventSystem::currentSelectedGameObject)
        .Field("clickNameCallFun", &e::EventSystem::clickNameCallFun)
        .Method("IsPointerOverGameObject", [](e::EventSystem& s) { return s.IsPointerOverGameObject(); })
        .Method("IsPointerOverGameObject", [](e::EventSystem& s, int id) { return s.IsPointerOverGameObject(id); });
}

}  // namespace

// The event classes are declared ahead of the controls because Button's properties hand out both
// of them.
void CanvasKitExport::Register(lua_State* L) {
    registerEvents(L);
    registerGraphics(L);
    registerControls(L);
    registerRoots(L);
}

// Listing is a separate step from Register: declaring a class there does not enter it here. Each
// string matches the class name given to LuaClass, and the two should change together.
void CanvasKitExport::ListComponentTypes() {
    // AddFindOnly is used for the three listed types that serve as bases in Register: this one,
    // Selectable and LayoutGroup. Leaf types such as Button use Add.
    ComponentTypes::AddFindOnly<e::MaskableGraphic>("MaskableGraphic");
    ComponentTypes::AddFindOnly<e::Selectable>("Selectable");
    ComponentTypes::Add<e::Button>("Button");
    ComponentTypes::Add<e::Toggle>("Toggle");
    ComponentTypes::Add<e::Slider>("Slider");
    ComponentTypes::Add<e::ScrollRect>("ScrollRect");
    ComponentTypes::Add<e::InputField>("InputField");
    ComponentTypes::Add<e::Canvas>("Canvas");
    ComponentTypes::Add<e::CanvasGroup>("CanvasGroup");
    ComponentTypes::Add<e::GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Add<e::RectMask2D>("RectMask2D");
    ComponentTypes::Add<e::EventTrigger>("EventTrigger");
    ComponentTypes::AddFindOnly<e::LayoutGroup>("LayoutGroup");
    ComponentTypes::Add<e::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Add<e::VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Add<e::LayoutElement>("LayoutElement");
    ComponentTypes::Add<e::ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Add<e::EventSystem>("EventSystem");
    ComponentTypes::Add<e::StandaloneInputModule>("StandaloneInputModule");
}
