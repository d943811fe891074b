/*
 * Registers the widget kit with the script layer: cameras and colliders, widgets and panels, input
 * components, and tweens. Register runs one helper for each of these groups, and each helper sets
 * up a base class before the classes that derive from it. ListComponentTypes separately enters the
 * component names for lookup by type. Plain data is bound as fields, while lambdas are used where
 * a write must also refresh the widget, a pointer may be null, or a callback has to be moved into
 * a listener list.
 */
#include "ui/lua/WidgetKitExport.h"

#include <string>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/EventDelegate.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PlaySound.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/Tweens.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetKit.h"
#include "engine/widgets/WidgetSlider.h"
#include "engine/widgets/WidgetWrapContent.h"
#include "ui/lua/CheckedEnum.h"

namespace e = engine;

namespace {

// Sets up the scene types that UI scripts need. Collider goes before BoxCollider, which inherits
// its enabled field.
void registerScene(lua_State* L) {
    // The main camera is a static property with a getter only, so scripts read Camera.main and
    // cannot assign it. The getter runs on each read, so the result follows whatever C++ regards
    // as the main camera at that moment.
    LuaClass<e::Camera>(L, "Camera")
        .Base<e::Behaviour>()
        .Field("orthographic", &e::Camera::orthographic)
        .Field("orthographicSize", &e::Camera::orthographicSize)
        .Field("fieldOfView", &e::Camera::fieldOfView)
        .Field("depth", &e::Camera::depth)
        .Field("cullingMask", &e::Camera::cullingMask)
        .StaticProperty("main", [] { return e::Camera::main(); })
        .Method("WorldToScreenPoint", &e::Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &e::Camera::ScreenToWorldPoint);
    LuaClass<e::Collider>(L, "Collider").Base<e::Component>().Field("enabled", &e::Collider::enabled);
    LuaClass<e::BoxCollider>(L, "BoxCollider")
        .Base<e::Collider>()
        .Field("center", &e::BoxCollider::center)
        .Field("size", &e::BoxCollider::size);
}

// Registers what is drawn and what holds it. Widget precedes Label, which takes width, height,
// depth, colour and alpha from it. Other exports build on these tables: UIPanelExtExport adds
// helpers to Panel and derives MyScrollView from ScrollView.
void registerWidgets(lua_State* L) {
    // Width, height, depth and color are bound as raw fields, whereas alpha goes through setAlpha
    // so that its setter code runs on each write.
    LuaClass<e::Widget>(L, "Widget")
        .Field("width", &e::Widget::width)
        .Field("height", &e::Widget::height)
        .Field("depth", &e::Widget::depth)
        .Field("color", &e::Widget::color)
        .Property("alpha", &e::Widget::alpha, &e::Widget::setAlpha)
        .Method("MarkAsChanged", &e::Widget::MarkAsChanged)
        .Method("ResizeCollider", &e::Widget::ResizeCollider);
    // The sprite's name, type and slide amount are plain members in C++, so their setters here
    // store the value and then mark the widget as changed. By contrast, fillAmount is bound as a
    // bare field, and writing it makes no such call from this binding.
    LuaClass<e::SpriteWidget>(L, "SpriteWidget")
        .Property("spriteName", [](e::SpriteWidget& w) { return w.spriteName; },
                  [](e::SpriteWidget& w, const std::string& name) {
                      w.spriteName = name;
                      // Storing the name alone would tell nobody about it, so this call reports
                      // that the sprite has to be refreshed.
                      w.MarkAsChanged();
                  })
        .Field("fillAmount", &e::SpriteWidget::fillAmount)
        .Property("type", [](e::SpriteWidget& w) { return static_cast<int>(w.type); },
                  [](e::SpriteWidget& w, int t) {
                      // Scripts hold the type as an integer, and CheckedEnum turns it back into
                      // the enum, given MirroredCrossSimple as its limit and the property name for
                      // its message. It runs before the assignment, so if it does not return, the
                      // old type stays and the widget is not marked.
                      w.type = CheckedEnum(t, e::SpriteWidget::Type::MirroredCrossSimple, "SpriteWidget.type");
                      w.MarkAsChanged();
                  })
        .Property("slideAmount", [](e::SpriteWidget& w) { return w.slideAmount; },
                  [](e::SpriteWidget& w, float amount) {
                      w.slideAmount = amount;
                      w.MarkAsChanged();
                  })
        .Method("MakePixelPerfect", &e::SpriteWidget::MakePixelPerfect);
    // The text setter is a lambda so that scripts pass just the string. Since processedText has a
    // getter only, scripts change it by way of the text.
    LuaClass<e::Label>(L, "Label")
        .Base<e::Widget>()
        .Property("text", &e::Label::text, [](e::Label& l, const std::string& s) { l.setText(s); })
        .Field("fontSize", &e::Label::fontSize)
        .Field("effectColor", &e::Label::effectColor)
        .Field("effectDistance", &e::Label::effectDistance)
        .Property("processedText", &e::Label::processedText)
        .Method("ApplyGrey", &e::Label::ApplyGrey)
        .Method("ApplyDark", &e::Label::ApplyDark)
        .Method("ApplyOrigin", &e::Label::ApplyOrigin);
    // Depth and clipOffset are written through their setters, while alpha is a bare field. The
    // callback to assign is onClipMove, and OnClippingMoved names the delegate type for it.
    LuaClass<e::Panel>(L, "Panel")
        .Base<e::Behaviour>()
        .Property("depth", &e::Panel::depth, &e::Panel::setDepth)
        .Field("alpha", &e::Panel::alpha)
        .Property("clipOffset", &e::Panel::clipOffset, &e::Panel::setClipOffset)
        .Field("onClipMove", &e::Panel::onClipMove)
        .Delegate("OnClippingMoved");
    LuaClass<e::ScrollView>(L, "ScrollView")
        .Base<e::Behaviour>()
        .Method("MoveRelative", &e::ScrollView::MoveRelative)
        .Method("ResetPosition", &e::ScrollView::ResetPosition)
        .Method("RestrictWithinBounds", &e::ScrollView::RestrictWithinBounds)
        .Method("SetDragAmount", &e::ScrollView::SetDragAmount)
        .Method("InvalidateBounds", &e::ScrollView::InvalidateBounds);
    using W = e::WidgetWrapContent;
    // Two names differ only in the case of their first letter: onInitializeItem is the callback a
    // script assigns, and OnInitializeItem is the delegate type.
    LuaClass<W>(L, "WidgetWrapContent")
        .Base<e::Behaviour>()
        .Method("SortBasedOnScrollMovement", &W::SortBasedOnScrollMovement)
        .Method("SortAlphabetically", &W::SortAlphabetically)
        .Method("UpdateCurrentItems", &W::UpdateCurrentItems)
        .Method("WrapContent", &W::WrapContent)
        .Field("itemSize", &W::itemSize)
        .Field("cullContent", &W::cullContent)
        .Field("minIndex", &W::minIndex)
        .Field("maxIndex", &W::maxIndex)
        .Field("hideInactive", &W::hideInactive)
        .Field("onInitializeItem", &W::onInitializeItem)
        .Field("startDo", &W::startDo)
        .Delegate("OnInitializeItem");
}

// Registers the components that react to touches and clicks, along with the delegate list, sound,
// root and clipboard types that go with them.
void registerInput(lua_State* L) {
    // The C++ Get takes a reference, so the pointer is tested before it is dereferenced and a null
    // object gives null back. VoidDelegate and BoolDelegate are the delegate type names that
    // scripts can use with the callback fields.
    LuaClass<e::EventListener>(L, "EventListener")
        .Base<e::Behaviour>()
        .Static("Get", [](e::GameObject* object) { return object ? e::EventListener::Get(*object) : nullptr; })
        .Field("onSubmit", &e::EventListener::onSubmit)
        .Field("onClick", &e::EventListener::onClick)
        .Field("onGuideClick", &e::EventListener::onGuideClick)
        .Field("onDoubleClick", &e::EventListener::onDoubleClick)
        .Field("onHover", &e::EventListener::onHover)
        .Field("onPress", &e::EventListener::onPress)
        .Field("onSelect", &e::EventListener::onSelect)
        .Field("onScroll", &e::EventListener::onScroll)
        .Field("onDragStart", &e::EventListener::onDragStart)
        .Field("onDrag", &e::EventListener::onDrag)
        .Field("onDragOver", &e::EventListener::onDragOver)
        .Field("onDragOut", &e::EventListener::onDragOut)
        .Field("onDragEnd", &e::EventListener::onDragEnd)
        .Field("onDrop", &e::EventListener::onDrop)
        .Delegate("VoidDelegate")
        .Delegate("BoolDelegate");
    // This has no members for scripts, but WidgetButton names it as its base and so needs it
    // registered first.
    LuaClass<e::ButtonColor>(L, "ButtonColor").Base<e::Behaviour>();
    // Enabling goes through setIsEnabled and not a raw field. AddClick adds a listener next to
    // those already in onClick, and the callback is moved because the lambda owns its copy.
    LuaClass<e::WidgetButton>(L, "WidgetButton")
        .Base<e::ButtonColor>()
        .Property("isEnabled", &e::WidgetButton::isEnabled, &e::WidgetButton::setIsEnabled)
        .Method("SetText", &e::WidgetButton::SetText)
        .Method("AddClick", [](e::WidgetButton& b, std::function<void()> f) { b.onClick.AddListener(std::move(f)); });
    // Scripts can count, clear and run such a list, but there is no method here for adding to it.
    // That is done through AddEventDelegate in the VQRUtils table.
    LuaClass<e::EventDelegateList>(L, "EventDelegateList")
        .Property("Count", &e::EventDelegateList::count)
        .Method("Clear", &e::EventDelegateList::Clear)
        .Method("Execute", &e::EventDelegateList::Execute);
    // Writing value calls setValue. The onChange property has no setter, so a script can read it
    // but cannot put another in its place.
    LuaClass<e::WidgetSlider>(L, "WidgetSlider")
        .Base<e::Behaviour>()
        .Property("value", &e::WidgetSlider::value, &e::WidgetSlider::setValue)
        .Property("onChange", [](e::WidgetSlider& s) { return s.onChange; });
    LuaClass<e::ButtonMessage>(L, "ButtonMessage")
        .Base<e::Behaviour>()
        .Field("functionName", &e::ButtonMessage::functionName);
    LuaClass<e::PlaySound>(L, "PlaySound")
        .Base<e::Behaviour>()
        .Field("volume", &e::PlaySound::volume)
        .Field("pitch", &e::PlaySound::pitch)
        .Method("Register", &e::PlaySound::Register)
        .Method("Play", &e::PlaySound::Play);
    // The lambda fixes the call to a single screen point, the one argument that scripts pass.
    LuaClass<e::WidgetCamera>(L, "WidgetCamera")
        .Base<e::Behaviour>()
        .Static("Raycast", [](const e::Vector2& screen) { return e::WidgetCamera::Raycast(screen); });
    LuaClass<e::UIRoot>(L, "UIRoot")
        .Base<e::Behaviour>()
        .Field("manualWidth", &e::UIRoot::manualWidth)
        .Field("manualHeight", &e::UIRoot::manualHeight)
        .Property("activeHeight", &e::UIRoot::activeHeight);
    // The clipboard is static data with no accessor functions, so two lambdas act as its getter
    // and setter. The getter returns a copy of the text.
    LuaClass<e::WidgetKit>(L, "WidgetKit")
        .StaticProperty("clipboard", [] { return e::WidgetKit::clipboard; },
                        [](const std::string& text) { e::WidgetKit::clipboard = text; });
}

// Tweener carries the timing fields and the play controls, and the three concrete tweens add only
// a static Begin. A script can therefore call TweenAlpha.Begin(object, 0.5, 0) and then use
// PlayReverse or AddOnFinished on what it returns.
void registerTweens(lua_State* L) {
    LuaClass<e::Tweener>(L, "Tweener")
        .Base<e::Behaviour>()
        .Field("duration", &e::Tweener::duration)
        .Field("delay", &e::Tweener::delay)
        .Method("PlayForward", &e::Tweener::PlayForward)
        .Method("PlayReverse", &e::Tweener::PlayReverse)
        .Method("ResetToBeginning", &e::Tweener::ResetToBeginning)
        .Method("AddOnFinished", [](e::Tweener& t, std::function<void()> f) { t.onFinished.AddListener(std::move(f)); });
    LuaClass<e::TweenPosition>(L, "TweenPosition")
        .Base<e::Tweener>()
        .Static("Begin", [](e::GameObject* o, float duration, const e::Vector3& to) {
            // Begin needs a reference, so a null object ends here with a null tween. Scripts that
            // may pass a destroyed or absent object have to test the result before using it.
            return o ? e::TweenPosition::Begin(*o, duration, to) : nullptr;
        });
    LuaClass<e::TweenAlpha>(L, "TweenAlpha")
        .Base<e::Tweener>()
        .Static("Begin", [](e::GameObject* o, float duration, float alpha) { return o ? e::TweenAlpha::Begin(*o, duration, alpha) : nullptr; });
    LuaClass<e::TweenScale>(L, "TweenScale")
        .Base<e::Tweener>()
        .Static("Begin", [](e::GameObject* o, float duration, const e::Vector3& to) { return o ? e::TweenScale::Begin(*o, duration, to) : nullptr; });
}

}  // namespace

// Each base class that is registered here sits in the same helper as its derived classes, so a
// type moved to another helper has to stay behind its base.
void WidgetKitExport::Register(lua_State* L) {
    registerScene(L);
    registerWidgets(L);
    registerInput(L);
    registerTweens(L);
}

// The strings match the table names used in Register, so a type goes by one name in both places.
// EventDelegateList and WidgetKit are left out because they are a list and a set of statics, not
// components to look up on an object.
void WidgetKitExport::ListComponentTypes() {
    ComponentTypes::Add<e::Camera>("Camera");
    // Collider and Tweener are general bases, entered as find-only, while BoxCollider and the
    // three concrete tweens use Add.
    ComponentTypes::AddFindOnly<e::Collider>("Collider");
    ComponentTypes::Add<e::BoxCollider>("BoxCollider");
    ComponentTypes::Add<e::Label>("Label");
    ComponentTypes::Add<e::WidgetSlider>("WidgetSlider");
    ComponentTypes::Add<e::Panel>("Panel");
    ComponentTypes::Add<e::ScrollView>("ScrollView");
    ComponentTypes::Add<e::DragScrollView>("DragScrollView");
    ComponentTypes::Add<e::WidgetWrapContent>("WidgetWrapContent");
    ComponentTypes::Add<e::EventListener>("EventListener");
    ComponentTypes::Add<e::ButtonColor>("ButtonColor");
    ComponentTypes::Add<e::WidgetButton>("WidgetButton");
    ComponentTypes::Add<e::ButtonMessage>("ButtonMessage");
    ComponentTypes::Add<e::PlaySound>("PlaySound");
    ComponentTypes::Add<e::WidgetCamera>("WidgetCamera");
    ComponentTypes::Add<e::UIRoot>("UIRoot");
    ComponentTypes::AddFindOnly<e::Tweener>("Tweener");
    ComponentTypes::Add<e::TweenPosition>("TweenPosition");
    ComponentTypes::Add<e::TweenAlpha>("TweenAlpha");
    ComponentTypes::Add<e::TweenScale>("TweenScale");
}
