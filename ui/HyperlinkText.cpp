/*
 * Turns link markup in laid-out text into tappable boxes. Each mesh build runs three steps in a
 * fixed order: the base class fills the mesh, GetOutputText converts the links' character
 * positions to vertex ranges, and BuildBoxes turns those ranges into rectangles. The results stay
 * in hrefInfos_, which OnPointerClick searches in the text's local space.
 */
#include "ui/HyperlinkText.h"

#include <algorithm>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"
#include "engine/text/Utf16.h"

namespace {

bool targetChar(char16_t c) { return c != u'>' && c != u'\n' && c != u'\\' && c != u's'; }

// The next link markup at or after `from`: its start, its length and its target.
bool nextLink(std::u16string_view text, size_t from, size_t& start, size_t& length, std::u16string& target) {
    static constexpr std::u16string_view kOpen = u"<a href=";
    static constexpr std::u16string_view kClose = u"</a>";
    // A malformed opening tag is skipped and the search resumes one character later, but a missing
    // closing tag ends it, since no later link could be closed either. In "<a href=item>go</a>"
    // the length is 8 + 4 + 1 + 2 + 4 = 19 and the target is "item".
    for (size_t at = text.find(kOpen, from); at != std::u16string_view::npos; at = text.find(kOpen, at + 1)) {
        size_t end = at + kOpen.size();
        while (end < text.size() && targetChar(text[end])) ++end;
        if (end == at + kOpen.size() || end >= text.size() || text[end] != u'>') continue;
        const size_t close = text.find(kClose, end + 1);
        if (close == std::u16string_view::npos) return false;
        start = at;
        length = close + kClose.size() - at;
        target.assign(text.substr(at + kOpen.size(), end - at - kOpen.size()));
        return true;
    }
    return false;
}

}  // namespace

int HyperlinkText::GetVisibleCount(const std::vector<engine::UICharInfo>& characters, int startIndex, int len,
                                   std::u16string_view outputText) {
    const int count = static_cast<int>(characters.size());
    // The end may equal the entry count: with 5 entries, start 3 and length 2 is counted, while
    // length 3 gives 0.
    if (len <= 0 || count < startIndex || count < startIndex + len) return 0;
    int visible = 0;
    for (int i = startIndex; i < startIndex + len; ++i) {
        const bool blank = static_cast<size_t>(i) < outputText.size() && outputText[static_cast<size_t>(i)] == u' ';
        if (characters[static_cast<size_t>(i)].charWidth > 0 && !blank) ++visible;
    }
    return visible;
}

void HyperlinkText::GetOutputText() {
    hrefInfos_.clear();
    const std::u16string_view output = layoutText();
    const auto& characters = cachedTextGenerator().characters();
    size_t previous = 0;
    int visibleSoFar = 0;
    size_t start = 0, length = 0;
    std::u16string target;
    // Visible characters are counted because the vertex indices assume four vertices for each of
    // them and none for the rest. In "Hi <a href=item>go</a>", with zero-width tags, 2 characters
    // precede the link and 2 lie inside, so it covers vertices 8 up to but excluding 16. The
    // running total carries over to the next link.
    while (nextLink(output, previous, start, length, target)) {
        const int before = GetVisibleCount(characters, static_cast<int>(previous), static_cast<int>(start - previous), output);
        const int inside = GetVisibleCount(characters, static_cast<int>(start), static_cast<int>(length), output);
        HyperlinkInfo info;
        info.startIndex = (visibleSoFar + before) * 4;
        visibleSoFar += before + inside;
        info.endIndex = visibleSoFar * 4;
        info.name = engine::Utf16ToUtf8(target);
        hrefInfos_.push_back(std::move(info));
        previous = start + length;
    }
}

void HyperlinkText::BuildBoxes(const engine::VertexHelper& mesh) {
    const auto& verts = mesh.vertices();
    const int count = static_cast<int>(verts.size());
    for (HyperlinkInfo& info : hrefInfos_) {
        info.boxes.clear();
        // The mesh can hold fewer vertices than the text implies; a link starting beyond them gets
        // no box and cannot be tapped.
        if (info.startIndex >= count) continue;
        engine::Vector2 lo = verts[static_cast<size_t>(info.startIndex)].position, hi = lo;
        for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
            const engine::Vector2 p = verts[static_cast<size_t>(i)].position;
            // A vertex left of the current box means the text wrapped. With a box spanning x 10 to
            // 90, a vertex at x 2 closes it and starts the next line's box there.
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
    GetOutputText();
    BuildBoxes(mesh);
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& data) {
    const auto* rect = rectTransform();
    engine::Vector2 local;
    if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera(), local))
        return;
    for (const HyperlinkInfo& info : hrefInfos_) {
        for (const engine::Rect& box : info.boxes) {
            if (local.x >= box.xMin() && local.x <= box.xMax() && local.y >= box.yMin() && local.y <= box.yMax()) {
                engine::Debug::Log(info.name);
                onHrefClick.Invoke(info.name);
                // Stopping at the first hit raises one event per click, even where boxes overlap;
                // box edges count as inside.
                return;
            }
        }
    }
}

// Link records are not handed over here; the copy builds its own with its mesh.
engine::Component* HyperlinkText::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HyperlinkText>();
    CopyTextTo(*copy);
    return copy;
}
