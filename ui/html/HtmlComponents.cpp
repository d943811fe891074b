/*
 * Fills the two HTML components from the JSON fields of an object template. Registration runs the
 * kit's own registration first and then adds one reader for each component. A reader takes the
 * enabled state and then the fields by name, straight into the component's members.
 */
#include "ui/html/HtmlComponents.h"

#include "engine/templates/KitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "ui/html/NGUIDemo.h"
#include "ui/html/NGUIHTML.h"

namespace {

using engine::TemplateAssetLookup;
using nlohmann::json;
namespace tf = engine::templatefields;

void readHtml(NGUIHTML& html, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(html, fields);
    tf::Read(fields, "_html", html._html);
    tf::Read(fields, "maxLineWidth", html.maxLineWidth);
    tf::Read(fields, "maxLineNums", html.maxLineNums);
    // The number is read into a copy and range-checked there, before the component's field is
    // assigned: 2 passes, 3 goes to Reject.
    NGUIHTML::AutoScroll scroll = html.autoScroll;
    if (tf::Read(fields, "autoScroll", scroll)) {
        if (scroll < NGUIHTML::AutoScroll::MANUAL || scroll > NGUIHTML::AutoScroll::AUTO_BOTTOM)
            tf::Reject("autoScroll", "0 (manual), 1 (auto top) or 2 (auto bottom)");
        html.autoScroll = scroll;
    }
    tf::Read(fields, "isMergeSameTextChunks", html.isMergeSameTextChunks);
    tf::Read(fields, "LINE_GAP", html.LINE_GAP);
    tf::Read(fields, "newLineGap", html.newLineGap);
    tf::Read(fields, "isArabicFlip", html.isArabicFlip);
}

void readDemo(NGUIDemo& demo, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(demo, fields);
    tf::Read(fields, "updateTime", demo.updateTime);
}

}  // namespace

void RegisterHtmlComponents() {
    // The initialiser of a function-local static runs on the first call only, so repeated calls
    // register nothing twice.
    static const bool registered = [] {
        engine::RegisterKitComponents();
        tf::RegisterReader(&readHtml);
        tf::RegisterReader(&readDemo);
        return true;
    }();
    (void)registered;
}
