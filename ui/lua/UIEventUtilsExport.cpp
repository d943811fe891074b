/*
 * Gives scripts a table of UI event helpers for attaching and removing click, drag, press, slider,
 * toggle and input handlers. Most entries bind the C++ function directly, while lambdas adapt the
 * arguments of the two removers that take a function and of SetUrlTouch.
 */
#include "ui/lua/UIEventUtilsExport.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "ui/UIEventUtils.h"
#include "ui/lua/LuaListenerMatch.h"

void UIEventUtilsExport::Register(lua_State* L) {
    using U = UIEventUtils;
    using engine::GameObject;
    // The two removers pass SameLuaFunction, a matcher built from the script's function, to pick
    // the listener to drop. SetUrlTouch goes in twice under one name, so scripts may leave out the
    // callback.
    LuaClass<U>(L, kName)
        .Static("BtnGuideClick", &U::BtnGuideClick)
        .Static("BtnRemoveGuideClick", [](GameObject* o, const LuaFunction& f) { U::BtnRemoveGuideClick(o, SameLuaFunction<>(f)); })
        .Static("BtnRemoveAllGuideClick", &U::BtnRemoveAllGuideClick)
        .Static("BtnClick", &U::BtnClick)
        .Static("BtnRemoveClick", [](GameObject* o, const LuaFunction& f) { U::BtnRemoveClick(o, SameLuaFunction<>(f)); })
        .Static("Drag", &U::Drag)
        .Static("BeginDrag", &U::BeginDrag)
        .Static("EndDrag", &U::EndDrag)
        .Static("OnPress", &U::OnPress)
        .Static("BtnRemovePressAll", &U::BtnRemovePressAll)
        .Static("SliderOnValueChanged", &U::SliderOnValueChanged)
        .Static("ScrollRectOnValueChanged", &U::ScrollRectOnValueChanged)
        .Static("ToggleChange", &U::ToggleChange)
        .Static("InputChange", &U::InputChange)
        .Static("InputEditEnd", &U::InputEditEnd)
        .Static("InputKeyboardActive", &U::InputKeyboardActive)
        .Static("SetUrlTouch", [](GameObject* o, std::function<void(const std::string&)> f) { U::SetUrlTouch(o, std::move(f)); })
        .Static("SetUrlTouch", [](GameObject* o) { U::SetUrlTouch(o); });
}
