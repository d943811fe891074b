/*
 * Exposes the HTML text component, its demo driver and the link text to scripts. The text can be
 * set in two ways: html runs the component's setter, while _html stores the string and marks the
 * component as changed. Layout limits and gaps are plain fields, so writing them marks nothing by
 * itself.
 */
#include "ui/lua/HtmlExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/html/NGUIDemo.h"
#include "ui/html/NGUIHTML.h"
#include "ui/html/NGUILinkText.h"
#include "ui/lua/CheckedEnum.h"

namespace e = engine;

namespace {

void registerHtml(lua_State* L) {
    using H = NGUIHTML;
    using Scroll = H::AutoScroll;
    // autoScroll is an integer to scripts and is checked before the assignment: -1 fails with
    // "NGUIHTML.autoScroll out of range: -1" and the old mode stays. AUTO_BOTTOM is the upper
    // bound and must move if a mode is added after it.
    LuaClass<H>(L, "NGUIHTML")
        .Base<e::Behaviour>()
        .Enum<Scroll>("AutoScroll", {{"MANUAL", Scroll::MANUAL}, {"AUTO_TOP", Scroll::AUTO_TOP}, {"AUTO_BOTTOM", Scroll::AUTO_BOTTOM}})
        .Method("Execute", &H::Execute)
        .Method("getCompilerHeight", &H::getCompilerHeight)
        .Method("getDrewHeight", &H::getDrewHeight)
        .Method("getMaxWidth", &H::getMaxWidth)
        .Method("getLineNum", &H::getLineNum)
        .Property("html", &H::html, &H::setHtml)
        // Written directly, the text is drawn by the next frame step.
        .Property("_html", [](H& h) { return h._html; }, [](H& h, const std::string& text) {
            // This store goes past setHtml, so MarkChanged has to follow it; without that call,
            // nothing in this setter would tell the component that its text is new.
            h._html = text;
            h.MarkChanged();
        })
        .Property("autoScroll", [](H& h) { return static_cast<int>(h.autoScroll); },
                  [](H& h, int mode) { h.autoScroll = CheckedEnum(mode, Scroll::AUTO_BOTTOM, "NGUIHTML.autoScroll"); })
        .Field("maxLineWidth", &H::maxLineWidth)
        .Field("maxLineNums", &H::maxLineNums)
        .Field("isMergeSameTextChunks", &H::isMergeSameTextChunks)
        .Field("LINE_GAP", &H::LINE_GAP)
        .Field("newLineGap", &H::newLineGap)
        .Field("isArabicFlip", &H::isArabicFlip);
}

void registerDemo(lua_State* L) {
    using D = NGUIDemo;
    // Awake and FixedUpdate are bound as ordinary methods, so a script can run these steps itself.
    LuaClass<D>(L, "NGUIDemo")
        .Base<e::Behaviour>()
        .Method("getNguiHtml", &D::getNguiHtml)
        .Method("Awake", &D::Awake)
        .Method("FixedUpdate", &D::FixedUpdate)
        .Method("onLinkClicked", &D::onLinkClicked)
        .Field("onLinkClick", &D::onLinkClick);
}

}  // namespace

void HtmlExport::Register(lua_State* L) {
    registerHtml(L);
    registerDemo(L);
    LuaClass<NGUILinkText>(L, "NGUILinkText").Base<e::Component>().Field("linkText", &NGUILinkText::linkText);
}

void HtmlExport::ListComponentTypes() {
    ComponentTypes::Add<NGUIHTML>("NGUIHTML");
    ComponentTypes::Add<NGUIDemo>("NGUIDemo");
    ComponentTypes::Add<NGUILinkText>("NGUILinkText");
}
