/*
 * Turns the HTML text into child objects by compiling it and drawing the result under this
 * component's object. New text from setHtml is drawn at once, while Start only marks the text and
 * leaves the drawing to Update. Both ways end in Execute, which replaces the earlier children.
 */
#include "ui/html/NGUIHTML.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"
#include "engine/widgets/ScrollView.h"

namespace {

engine::ScrollView* nearestScrollViewAbove(const engine::Transform& transform) {
    // The walk starts at the parent, so a scroll view on this same object isn't considered.
    for (const engine::Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        if (auto* view = t->gameObject()->GetComponent<engine::ScrollView>()) return view;
    }
    return nullptr;
}

}  // namespace

void NGUIHTML::setHtml(const std::string& text) {
    // Empty text is ignored and leaves the current content standing.
    if (text.empty() || text == _html) return;
    _html = text;
    Execute();
}

void NGUIHTML::Execute() {
    // Cleared before the work, so a failed compile isn't tried again each frame.
    changed_ = false;
    engine::Transform* root = transform();
    std::vector<engine::GameObject*> drawn;
    // Children are gathered first, so destroying them can't disturb the walk by index.
    for (int i = 0; i < root->childCount(); ++i) drawn.push_back(root->GetChild(i)->gameObject());
    for (engine::GameObject* child : drawn) engine::Object::Destroy(child);
    engine::HtmlCompiler::Options options;
    options.maxLineWidth = maxLineWidth > 0 ? maxLineWidth : engine::Screen::width;
    options.maxLineNums = maxLineNums;
    options.mergeSameTextChunks = isMergeSameTextChunks;
    options.lineGap = LINE_GAP;
    options.newLineGap = newLineGap;
    // The old children are already destroyed here, so a failed compile leaves nothing new drawn.
    if (!compiler_.Compile(_html, options)) return;
    compiler_.Draw(root);
    if (autoScroll != AutoScroll::MANUAL) ResetScrollViewAtEndOfFrame();
}

void NGUIHTML::ResetScrollViewAtEndOfFrame() {
    engine::ScrollView* view = nearestScrollViewAbove(*transform());
    if (view == nullptr) return;
    // The view is a parameter, not a capture: a coroutine keeps its parameters, while the captures
    // would die with the temporary lambda. The Ref is tested after the wait because the view may
    // be gone by then.
    StartCoroutine([](engine::Ref<engine::ScrollView> target) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        if (target) target->ResetPosition();
    }(view));
}

void NGUIHTML::Start() {
    if (!_html.empty()) changed_ = true;
}

void NGUIHTML::Update() {
    if (changed_) Execute();
}

engine::Component* NGUIHTML::CloneOnto(engine::GameObject& target) const {
    // Settings and text are copied, compiled state isn't; the copy's own Start marks its text for
    // drawing.
    auto* copy = target.AddComponent<NGUIHTML>();
    copy->setEnabled(enabled());
    copy->_html = _html;
    copy->maxLineWidth = maxLineWidth;
    copy->maxLineNums = maxLineNums;
    copy->autoScroll = autoScroll;
    copy->isMergeSameTextChunks = isMergeSameTextChunks;
    copy->LINE_GAP = LINE_GAP;
    copy->newLineGap = newLineGap;
    copy->isArabicFlip = isArabicFlip;
    return copy;
}
