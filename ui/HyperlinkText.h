#pragma once
#include <string>
#include <vector>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Rect.h"

// A canvas text whose link markup <a href=TARGET>words</a> can be tapped: after every mesh
// build it finds the links and the boxes their visible characters cover (one box per line),
// and a tap inside a box raises `onHrefClick` with the target. The target's characters exclude
// ">", the line break, the backslash and the letter "s".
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
    const std::vector<HyperlinkInfo>& hrefInfos() const { return hrefInfos_; }

    // How many of the characters in [startIndex, startIndex + len) the generator drew: those
    // with a width that are not a blank. 0 when the range is empty or runs past the entries.
    static int GetVisibleCount(const std::vector<engine::UICharInfo>& characters, int startIndex, int len,
                               std::u16string_view outputText);
    // Rebuilds the link records from the text just laid out.
    virtual void GetOutputText();

    void OnPointerClick(engine::PointerEventData& data) override;
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
    void HandleDestroy() override { onHrefClick.RemoveAllListeners(); }

    std::vector<HyperlinkInfo> hrefInfos_;

private:
    void BuildBoxes(const engine::VertexHelper& mesh);
};
