/*
 * Turns link markup in laid-out text into tappable boxes. Each mesh build first lets the base
 * class lay out the text, then converts every link's character range to a vertex range, then
 * encloses those vertices in boxes. A click is brought into the text's local space and tested
 * against the boxes of the latest build.
 */
#include "ui/text/HyperlinkText.h"

#include <algorithm>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"
#include "engine/text/Utf16.h"
#include "ui/LinkTargets.h"
#include "ui/text/TextPattern.h"

namespace {

bool contains(const engine::Rect& box, engine::Vector2 p) {
    return p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax();
}

}  // namespace

TextPattern& HyperlinkText::HrefPattern() {
    // The lazy middle group stops at the first closing tag, so two links in one text stay
    // separate. The pattern object is shared by all instances and carries the search position, so
    // each scan starts with Reset.
    static TextPattern pattern(u"<a href=([^>\\n\\\\]+)>(.*?)(</a>)", true);
    return pattern;
}

int HyperlinkText::GetVisibleCount(const std::vector<engine::UICharInfo>& characters, int startIndex, int len,
                                   std::u16string_view outputText) {
    const int count = static_cast<int>(characters.size());
    // A range running past the entries counts as nothing rather than being cut short: with 10
    // characters, start 8 and length 3 give 0.
    if (len <= 0 || startIndex < 0 || count < startIndex || count < startIndex + len) return 0;
    int visible = 0;
    for (int i = startIndex; i < startIndex + len; ++i) {
        const auto at = static_cast<size_t>(i);
        const bool blank = at < outputText.size() && engine::TextGenerator::IsBlank(outputText[at]);
        if (characters[at].charWidth > 0 && !blank) ++visible;
    }
    return visible;
}

// The reference holds only until the next call, which may grow the vector. Only the boxes are
// cleared; the caller must overwrite the indices and the name.
HyperlinkText::HyperlinkInfo& HyperlinkText::NextInfo() {
    if (hrefCount_ == hrefInfos_.size()) hrefInfos_.emplace_back();
    HyperlinkInfo& info = hrefInfos_[hrefCount_++];
    info.boxes.clear();
    return info;
}

void HyperlinkText::GetOutputText() {
    hrefCount_ = 0;
    const std::u16string_view output = layoutText();
    const auto& characters = cachedTextGenerator().characters();
    TextPattern& links = HrefPattern();
    links.Reset(output);
    int previous = 0;
    int visibleSoFar = 0;
    while (links.FindNext()) {
        const int at = links.start();
        const int before = GetVisibleCount(characters, previous, at - previous, output);
        const int inside = GetVisibleCount(characters, at, links.length(), output);
        HyperlinkInfo& info = NextInfo();
        // Each visible character takes four vertices. With two visible characters before a link
        // and two inside, the link covers vertices 8 to 15 and endIndex is 16. Markup adds nothing
        // as long as the generator gives it no width.
        info.startIndex = (visibleSoFar + before) * 4;
        visibleSoFar += before + inside;
        info.endIndex = visibleSoFar * 4;
        target16_.assign(output.substr(static_cast<size_t>(links.start(1)), static_cast<size_t>(links.length(1))));
        engine::Utf16ToUtf8(target16_, info.name);
        previous = links.end();
    }
}

void HyperlinkText::BuildBoxes(const engine::VertexHelper& mesh) {
    const auto& verts = mesh.vertices();
    const int count = static_cast<int>(verts.size());
    for (size_t k = 0; k < hrefCount_; ++k) {
        HyperlinkInfo& info = hrefInfos_[k];
        info.boxes.clear();
        // A link whose vertices were not generated, as when the text is cut off, gets no box and
        // cannot be tapped.
        if (info.startIndex >= count) continue;
        engine::Vector2 lo = verts[static_cast<size_t>(info.startIndex)].position, hi = lo;
        for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
            const engine::Vector2 p = verts[static_cast<size_t>(i)].position;
            // A vertex left of the current box means the text wrapped: a box spanning x 50 to 90
            // is closed when the next vertex lies at 0, and a new box starts there.
            if (p.x < lo.x) {
                info.boxes.push_back(engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
                lo = hi = p;
                continue;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        info.boxes.push_back(engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
    }
}

void HyperlinkText::OnPopulateMesh(engine::VertexHelper& mesh) {
    Text::OnPopulateMesh(mesh);
    // The order matters: the link ranges come from the layout the base call has just made, and
    // BuildBoxes needs those ranges.
    GetOutputText();
    BuildBoxes(mesh);
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& data) {
    const auto* rect = rectTransform();
    engine::Vector2 local;
    if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, data.position, data.pressEventCamera(), local))
        return;
    for (const HyperlinkInfo& info : hrefInfos()) {
        for (const engine::Rect& box : info.boxes) {
            if (!contains(box, local)) continue;
            // The log gets the target as shortened by WithoutQuery, while the listeners get it in
            // full.
            engine::Debug::Log(linktargets::WithoutQuery(info.name));
            // The listeners may rebuild this text; the target must outlive them.
            const std::string target = info.name;
            onHrefClick.Invoke(target);
            // Leaving at once means one tap raises one event, and the loop never touches records a
            // listener may have rebuilt.
            return;
        }
    }
}

engine::Component* HyperlinkText::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HyperlinkText>();
    CopyTextTo(*copy);
    return copy;
}
