#include "ui/UIComponentTemplates.h"

#include <algorithm>

#include "engine/templates/TemplateFields.h"
#include "engine/templates/UIKitComponents.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"
#include "ui/lists/MyScrollView.h"

namespace {

using nlohmann::json;
using namespace engine::templatefields;

void readFlexibleWrapContent(FlexibleWrapContent& w, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(w, f);
    Read(f, "itemSize", w.itemSize);
    Read(f, "cullContent", w.cullContent);
    Read(f, "minIndex", w.minIndex);
    Read(f, "maxIndex", w.maxIndex);
    Read(f, "hideInactive", w.hideInactive);
    w.maxIndex = std::max(w.maxIndex, w.minIndex);  // as the editor keeps it
}

void readUILayout(UILayout& l, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(l, f);
    Read(f, "columns", l.columns);
    Read(f, "cellSize", l.cellSize);
    Read(f, "direction", l.direction);
    Read(f, "horizontalAlign", l.horizontalAlign);
    Read(f, "verticalAlign", l.verticalAlign);
    Read(f, "hideInactive", l.hideInactive);
    Read(f, "keepWithinPanel", l.keepWithinPanel);
    Read(f, "padding", l.padding);
    Read(f, "gap", l.gap);
}

void readMyScrollView(MyScrollView& s, const json& f, const engine::TemplateAssetLookup&) {
    engine::ReadScrollViewFields(s, f);
    Read(f, "minXY_", s.minXY_);
    Read(f, "maxXY_", s.maxXY_);
}

}  // namespace

void RegisterUIComponentTemplates() {
    RegisterReader(&readFlexibleWrapContent);
    RegisterReader(&readUILayout);
    RegisterReader(&readMyScrollView);
}
