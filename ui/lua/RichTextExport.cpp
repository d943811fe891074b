/*
 * Exposes two text components as a chain, Text to HyperlinkText to TextPro, so TextPro also has
 * the members of both bases; its iconText can only be read.
 */
#include "ui/lua/RichTextExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/text/HyperlinkText.h"
#include "ui/text/TextPro.h"

void RichTextExport::Register(lua_State* L) {
    LuaClass<HyperlinkText>(L, "HyperlinkText").Base<engine::Text>();
    LuaClass<TextPro>(L, "TextPro").Base<HyperlinkText>().Property("iconText", &TextPro::iconText);
}

void RichTextExport::ListComponentTypes() {
    ComponentTypes::Add<HyperlinkText>("HyperlinkText");
    ComponentTypes::Add<TextPro>("TextPro");
}
