/*
 * Maps the JSON fields of component templates onto the UI framework's components. Each reader
 * takes a fresh component and its field object, and fills the members key by key. Readers for
 * lists, scroll views and layout groups built on an engine kind first call the engine's reader for
 * the shared fields, then add their own. RegisterUIComponentTemplates hands these readers to the
 * template system and then calls the registration functions of the other UI areas, so it has to
 * run before templates with these components are read.
 */
#include "ui/UIComponentTemplates.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/templates/LayoutComponents.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/UIKitComponents.h"
#include "ui/guide/GuideComponents.h"
#include "ui/html/HtmlComponents.h"
#include "ui/layout/FlowLayoutGroup.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"
#include "ui/lists/MultiRowWrapContent.h"
#include "ui/lists/MyScrollView.h"
#include "ui/lists/ScrollSnapToItem.h"
#include "ui/lists/UGUIWrapContent.h"
#include "ui/screens/ScreenComponents.h"
#include "ui/animation/AnimationTemplates.h"
#include "ui/text/TextComponents.h"
#include "ui/utils/ThreePosToTwoPos.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using nlohmann::json;
using namespace engine::templatefields;

// The asset lookup is unnamed here and in the other readers because their fields refer to no
// assets; it stays in the signature that registration expects.
void readFlexibleWrapContent(FlexibleWrapContent& w, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(w, f);
    Read(f, "itemSize", w.itemSize);
    Read(f, "cullContent", w.cullContent);
    Read(f, "minIndex", w.minIndex);
    Read(f, "maxIndex", w.maxIndex);
    Read(f, "hideInactive", w.hideInactive);
    // The clamp has to follow both reads, since it compares the final values: a minIndex of 4 with
    // a maxIndex of 0 gives a maxIndex of 4.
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
    // The shared scroll view fields come from the engine's reader, so a change there reaches this
    // component too.
    engine::ReadScrollViewFields(s, f);
    Read(f, "minXY_", s.minXY_);
    Read(f, "maxXY_", s.maxXY_);
}

void readUGUIWrapContent(UGUIWrapContent& w, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(w, f);
    Read(f, "hideInactive", w.hideInactive);
    Read(f, "minIndex", w.minIndex);
    Read(f, "maxIndex", w.maxIndex);
    Read(f, "flexible", w.flexible);
    std::vector<float> sizes;
    // The sizes go through a setter instead of straight into a member, hence the local list. The
    // setter runs only when Read reports success, so a template without the field does not replace
    // the component's sizes with an empty list.
    if (Read(f, "mItemSizes", sizes)) w.setItemSizes(std::move(sizes));
    Read(f, "itemSize", w.itemSize);
    Read(f, "multiLine", w.multiLine);
    Read(f, "itemSize2", w.itemSize2);
    Read(f, "lineNum", w.lineNum);
}

void readScrollSnapToItem(ScrollSnapToItem& s, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(s, f);
    Read(f, "itemSize", s.itemSize);
}

void readFlowLayoutGroup(FlowLayoutGroup& g, const json& f, const engine::TemplateAssetLookup&) {
    engine::ReadLayoutGroupFields(g, f);
    // The keys must match the spelling in the templates exactly, "ChildForeExpandWidth" included;
    // correcting it on this side alone would stop the value from being found.
    Read(f, "Spacing", g.Spacing);
    Read(f, "ChildForeExpandWidth", g.ChildForeExpandWidth);
    Read(f, "ChildForeExpandHeight", g.ChildForeExpandHeight);
}

// Shared body for the row and column variants, taking their common base. The keys carry the "m_"
// prefix of the stored data, although most of the members they fill do not.
void readPro(HorizontalOrVerticalLayoutGroupPro& g, const json& f) {
    engine::ReadLayoutGroupFields(g, f);
    Read(f, "m_Spacing", g.spacing);
    Read(f, "m_SpacingList", g.m_SpacingList);
    Read(f, "m_ChildForceExpandWidth", g.childForceExpandWidth);
    Read(f, "m_ChildForceExpandHeight", g.childForceExpandHeight);
    Read(f, "m_ChildControlWidth", g.childControlWidth);
    Read(f, "m_ChildControlHeight", g.childControlHeight);
    Read(f, "m_ChildScaleWidth", g.childScaleWidth);
    Read(f, "m_ChildScaleHeight", g.childScaleHeight);
    Read(f, "m_ReverseArrangement", g.reverseArrangement);
}

void readMultiRowWrapContent(MultiRowWrapContent& w, const json& f, const engine::TemplateAssetLookup&) {
    // Reads the fields shared with the engine's wrap content first; the lines below add just the
    // multi-row settings.
    engine::ReadWrapContentFields(w, f);
    Read(f, "rowNum", w.rowNum);
    Read(f, "rowWidth", w.rowWidth);
    Read(f, "padding", w.padding);
    Read(f, "bAutoAdjust", w.bAutoAdjust);
}

void readThreePosToTwoPos(ThreePosToTwoPos& t, const json& f, const engine::TemplateAssetLookup&) {
    ReadEnabled(t, f);
    Read(f, "offsetHeight", t.offsetHeight);
}

// Two thin wrappers are needed because registration receives nothing but the function, so the
// component type can come only from its first parameter. Registering the shared body would name
// the base instead of the row or column class.
void readRowPro(HorizontalLayoutGroupPro& g, const json& f, const engine::TemplateAssetLookup&) { readPro(g, f); }
void readColumnPro(VerticalLayoutGroupPro& g, const json& f, const engine::TemplateAssetLookup&) { readPro(g, f); }

}  // namespace

// A new component in this file needs both a reader above and a line here; without the line its
// reader is never used.
void RegisterUIComponentTemplates() {
    RegisterReader(&readFlexibleWrapContent);
    RegisterReader(&readUILayout);
    RegisterReader(&readMyScrollView);
    RegisterReader(&readUGUIWrapContent);
    RegisterReader(&readScrollSnapToItem);
    RegisterReader(&readFlowLayoutGroup);
    RegisterReader(&readRowPro);
    RegisterReader(&readColumnPro);
    RegisterReader(&readMultiRowWrapContent);
    RegisterReader(&readThreePosToTwoPos);
    // The remaining areas keep their readers in their own sources and register them through these
    // calls. Dropping one would leave that whole area's components without readers.
    RegisterScreenComponents();
    RegisterGuideComponents();
    RegisterHtmlComponents();
    RegisterTextComponents();
    RegisterAnimationComponents();
    RegisterWidgetComponents();
}
