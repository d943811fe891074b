#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Rect.h"

class TextPattern;

// A canvas text whose link markup <a href=TARGET>words</a> can be tapped: after every mesh
// build it finds the links and the boxes their visible characters cover (one box per line),
// and a tap inside a box raises `onHrefClick` with the target. A target is any run of characters
// but ">", the line break and the backslash.
class HyperlinkText : public engine::Text, public engine::PointerClickHandler {
    ENGINE_COMPONENT_TYPE(HyperlinkText)
public:
    struct HyperlinkInfo {
        int startIndex = 0;  // first vertex of the link in the mesh
        int endIndex = 0;    // one past its last vertex
        std::string name;
        std::vector<engine::Rect> boxes;
    };

    engine::KitEvent<const std::string&> onHrefClick;
    // The links of the last mesh build.
    std::span<const HyperlinkInfo> hrefInfos() const { return {hrefInfos_.data(), hrefCount_}; }

    // How many of the characters in [startIndex, startIndex + len) the generator drew: those
    // with a width that are not blanks. 0 when the range is empty or runs past the entries.
    static int GetVisibleCount(const std::vector<engine::UICharInfo>& characters, int startIndex, int len,
                               std::u16string_view outputText);
    // Rebuilds the link records from the text just laid out.
    virtual void GetOutputText();

    void OnPointerClick(engine::PointerEventData& data) override;
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
    void HandleDestroy() override { onHrefClick.RemoveAllListeners(); }
    // The boxes of every link over the mesh just built.
    void BuildBoxes(const engine::VertexHelper& mesh);

private:
    static TextPattern& HrefPattern();
    HyperlinkInfo& NextInfo();

    // Records are reused between builds; the first hrefCount_ are this build's.
    std::vector<HyperlinkInfo> hrefInfos_;
    size_t hrefCount_ = 0;
    std::u16string target16_;
};
