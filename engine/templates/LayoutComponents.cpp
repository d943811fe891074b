/*
 * Reads the layout components of templates: row and column groups, layout elements, size fitters
 * and the wrapping list. Rows and columns share one reader, which builds on ReadLayoutGroupFields;
 * that function and ReadWrapContentFields are also open to readers of derived types. Absent
 * members keep the component's own values, and RegisterLayoutComponents makes the readers known to
 * the registry.
 */
#include "engine/templates/LayoutComponents.h"

#include <algorithm>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/templates/TemplateFields.h"
#include "engine/widgets/WidgetWrapContent.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace templatefields;

// Checks the whole array before assigning, so a bad side never leaves a half-written padding. [4,
// 4, 8, 2] gives left 4, right 4, top 8 and bottom 2; three numbers are rejected, and so is 4.0,
// which JSON parsing keeps as a floating-point number.
void readPadding(const json& fields, RectOffset& out) {
    const json* value = Find(fields, "padding");
    if (value == nullptr) return;
    constexpr const char* wanted = "a padding [left, right, top, bottom] in whole numbers";
    if (!value->is_array() || value->size() != 4) Reject("padding", wanted);
    for (const auto& side : *value) {
        if (!side.is_number_integer()) Reject("padding", wanted);
    }
    out = {(*value)[0].get<int>(), (*value)[1].get<int>(), (*value)[2].get<int>(), (*value)[3].get<int>()};
}

// Both directions carry the same members, so a single body serves them; the two thin functions
// below exist because each registered type needs a reader with its own parameter type.
void readRowOrColumn(HorizontalOrVerticalLayoutGroup& g, const json& f) {
    ReadLayoutGroupFields(g, f);
    Read(f, "spacing", g.spacing);
    Read(f, "childForceExpandWidth", g.childForceExpandWidth);
    Read(f, "childForceExpandHeight", g.childForceExpandHeight);
    Read(f, "childControlWidth", g.childControlWidth);
    Read(f, "childControlHeight", g.childControlHeight);
    Read(f, "childScaleWidth", g.childScaleWidth);
    Read(f, "childScaleHeight", g.childScaleHeight);
    Read(f, "reverseArrangement", g.reverseArrangement);
}

void readRow(HorizontalLayoutGroup& g, const json& f, const TemplateAssetLookup&) { readRowOrColumn(g, f); }
void readColumn(VerticalLayoutGroup& g, const json& f, const TemplateAssetLookup&) { readRowOrColumn(g, f); }

// The JSON names differ from the members they fill: "minWidth" goes to minWidthValue,
// "ignoreLayout" to ignore and "layoutPriority" to priority.
void readLayoutElement(LayoutElement& e, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(e, f);
    Read(f, "minWidth", e.minWidthValue);
    Read(f, "minHeight", e.minHeightValue);
    Read(f, "preferredWidth", e.preferredWidthValue);
    Read(f, "preferredHeight", e.preferredHeightValue);
    Read(f, "flexibleWidth", e.flexibleWidthValue);
    Read(f, "flexibleHeight", e.flexibleHeightValue);
    Read(f, "ignoreLayout", e.ignore);
    Read(f, "layoutPriority", e.priority);
}

void readSizeFitter(ContentSizeFitter& c, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(c, f);
    Read(f, "horizontalFit", c.horizontalFit);
    Read(f, "verticalFit", c.verticalFit);
}

void readWrapContent(WidgetWrapContent& w, const json& f, const TemplateAssetLookup&) { ReadWrapContentFields(w, f); }

}  // namespace

void ReadLayoutGroupFields(LayoutGroup& group, const json& fields) {
    ReadEnabled(group, fields);
    readPadding(fields, group.padding);
    Read(fields, "childAlignment", group.childAlignment);
}

void ReadWrapContentFields(WidgetWrapContent& w, const json& f) {
    ReadEnabled(w, f);
    Read(f, "itemSize", w.itemSize);
    Read(f, "cullContent", w.cullContent);
    Read(f, "minIndex", w.minIndex);
    Read(f, "maxIndex", w.maxIndex);
    Read(f, "hideInactive", w.hideInactive);
    Read(f, "startDo", w.startDo);
    // Runs after both limits are read, whichever the template gave, so the range is never
    // inverted: minIndex 3 with maxIndex 0 becomes 3 to 3, while -5 to 0 stays as it is.
    w.maxIndex = std::max(w.maxIndex, w.minIndex);  // as the editor keeps it
}

// Has no guard against repeated calls; when reached through RegisterKitComponents it runs under
// that function's static.
void RegisterLayoutComponents() {
    RegisterReader(&readRow);
    RegisterReader(&readColumn);
    RegisterReader(&readLayoutElement);
    RegisterReader(&readSizeFitter);
    RegisterReader(&readWrapContent);
}

}  // namespace engine
