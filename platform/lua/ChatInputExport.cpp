/*
 * Binds the two text-input widgets for the scripts: one call enters both classes in ComponentTypes
 * by name, the other describes their members to a Lua state through LuaClass.
 */
#include "platform/lua/ChatInputExport.h"

#include <string>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/widgets/Label.h"
#include "platform/keyboard/ChatInput.h"

using engine::WidgetInput;

void ChatInputExport::ListComponentTypes() {
    ComponentTypes::Add<WidgetInput>("WidgetInput");
    ComponentTypes::Add<ChatInput>("ChatInput");
}

void ChatInputExport::Register(lua_State* L) {
    // value and label come with setters, while isSelected and the two selection bounds are given a
    // getter alone.
    LuaClass<WidgetInput>(L, "WidgetInput")
        .Base<engine::Behaviour>()
        .Property("value", &WidgetInput::value, &WidgetInput::setValue)
        .Property("isSelected", &WidgetInput::isSelected)
        .Property("selectionStart", &WidgetInput::selectionStart)
        .Property("selectionEnd", &WidgetInput::selectionEnd)
        .Field("characterLimit", &WidgetInput::characterLimit)
        .Field("keyboardType", &WidgetInput::keyboardType)
        .Field("hideInput", &WidgetInput::hideInput)
        .Property("label", [](WidgetInput& w) { return w.label.get(); },
                  [](WidgetInput& w, engine::Label* label) { w.label = label; })
        .Method("Submit", &WidgetInput::Submit);
    // ChatInput takes the members above through its base, so only Deselect is listed here.
    LuaClass<ChatInput>(L, kName).Base<WidgetInput>().Method("Deselect", &ChatInput::Deselect);
}
