/*
 * Recolours or re-depths whole subtrees of UI objects. The grey, dark and origin calls share two
 * walkers, one for pictures and one for texts, which take the change as a callable and honour an
 * exception list; the filter and label calls walk the tree themselves. Pictures are set directly,
 * while texts and labels are told to apply or undo the effect on their own. A null root does
 * nothing.
 */
#include <algorithm>

#include "core/VQRUtils.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"

namespace {

using Excepts = std::vector<engine::GameObject*>;

// Compares only the component's own object, so the children of an excepted object are still
// changed unless they are listed too.
bool excepted(const engine::Component& component, const Excepts& excepts) {
    return std::find(excepts.begin(), excepts.end(), component.gameObject()) != excepts.end();
}

// Images and raw images of the active subtree, the excepted objects' own left out.
template <class Apply>
void eachPicture(const engine::GameObject& object, const Excepts& excepts, Apply apply) {
    for (engine::Image* image : object.GetComponentsInChildren<engine::Image>()) {
        if (!excepted(*image, excepts)) apply(*image);
    }
    for (engine::RawImage* image : object.GetComponentsInChildren<engine::RawImage>()) {
        if (!excepted(*image, excepts)) apply(*image);
    }
}

template <class Apply>
void eachText(const engine::GameObject& object, const Excepts& excepts, Apply apply) {
    for (engine::Text* text : object.GetComponentsInChildren<engine::Text>()) {
        if (!excepted(*text, excepts)) apply(*text);
    }
}

}  // namespace

void VQRUtils::ApplyChildrenGrey(const engine::GameObject* object, const Excepts& excepts) {
    if (object == nullptr) return;
    eachPicture(*object, excepts, [](engine::Graphic& g) {
        g.setColor(greyColor);
        g.setIsUseGrayMat(true);
    });
    eachText(*object, excepts, [](engine::Text& t) { t.ApplyGrey(); });
}

void VQRUtils::ApplyChildrenDark(const engine::GameObject* object, float scale, const Excepts& excepts) {
    if (object == nullptr) return;
    // An exact float comparison: only 0.6f picks the preset colour. A scale of 0.5 gives (0.5,
    // 0.5, 0.5) with full alpha.
    const engine::Color tint = scale == 0.6f ? defaultDarkColor : engine::Color{scale, scale, scale, 1};
    eachPicture(*object, excepts, [&tint](engine::Graphic& g) { g.setColor(tint); });
    eachText(*object, excepts, [scale](engine::Text& t) { t.ApplyDark(scale); });
}

// Takes no exceptions, so objects spared earlier are reset as well. Pictures get the fixed normal
// colour, not the one they had before.
void VQRUtils::ApplyChildrenOrigin(const engine::GameObject* object) {
    if (object == nullptr) return;
    eachPicture(*object, {}, [](engine::Graphic& g) {
        g.setColor(normalColorFilter);
        g.setIsUseGrayMat(false);
    });
    eachText(*object, {}, [](engine::Text& t) { t.ApplyOrigin(); });
}

// Reaches inactive children too. The filter colour goes to images only; texts turn grey whatever
// the filter is, and raw images are not touched.
void VQRUtils::UseFilter(const engine::GameObject* object, const engine::Color& filter) {
    if (object == nullptr) return;
    for (engine::Image* image : object->GetComponentsInChildren<engine::Image>(true)) image->setColor(filter);
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>(true)) text->ApplyGrey();
}

void VQRUtils::RemoveFilter(const engine::GameObject* object) {
    if (object == nullptr) return;
    for (engine::SpriteWidget* sprite : object->GetComponentsInChildren<engine::SpriteWidget>(true)) {
        sprite->color = normalColorFilter;
        sprite->MarkAsChanged();
    }
    for (engine::Label* label : object->GetComponentsInChildren<engine::Label>(true)) label->ApplyOrigin();
}

void VQRUtils::AdjustLabelDepth(const engine::GameObject* object) {
    if (object == nullptr) return;
    const std::vector<engine::Label*> labels = object->GetComponentsInChildren<engine::Label>();
    // Starts at 0, so labels that all have negative depths are raised to 0; depths 3 and 7 both
    // become 7. The maximum must be complete before the second loop writes.
    int depth = 0;
    for (const engine::Label* label : labels) depth = std::max(depth, label->depth);
    for (engine::Label* label : labels) {
        label->depth = depth;
        label->MarkAsChanged();
    }
}
