#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/HyperlinkText.h"
#include "ui/text/IconInfoAsset.h"

// A hyperlink text with inline icons: each markup [img=NAME] is laid out as one placeholder
// character, and when NAME is in the icon table that character's quad is reshaped and tagged in
// its second texture-coordinate channel with the icon's square in the icon atlas, which the
// text's material draws from. The icon table is made once, from the asset of the first text to
// build its mesh, and shared by all of them for the rest of the run.
class TextPro : public HyperlinkText {
    ENGINE_COMPONENT_TYPE(TextPro)
public:
    static constexpr std::u16string_view ICON_MATCH_PATTERN = u"\\[img=\\w+\\]";
    static constexpr std::u16string_view RICH_PATTERN = u"<.*?>";
    static constexpr std::u16string_view EMPTY_PATTERN = u"[\\r]+";
    // The placeholder glyph; the text's font must have it.
    static constexpr std::u16string_view ICON_REPLACE_PATTERN = u"\u5B74";

    struct IconRect {
        float x = 0, y = 0, size = 0;
    };
    using IconTable = std::map<std::u16string, IconRect, std::less<>>;

    std::shared_ptr<IconInfoAsset> m_IconInfo;

    void setText(const std::string& text) override;
    // The text with every icon markup replaced by the placeholder.
    std::string iconText() const;
    std::u16string_view layoutText() const override { return iconText16_; }

    // The shared icon table; null until the first mesh build of any rich text.
    static const IconTable* iconTable();
    static void ForgetIconTableForTests();

    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    static std::optional<IconTable>& SharedTable();
    void RefreshIconText();
    void BuildIconTable() const;
    // The quads that become icons: their index among the drawn characters, in order.
    void FindIconPositions();
    void AddIconQuad(const std::vector<engine::UIVertex>& verts, size_t first, const IconRect& icon, float unit,
                     engine::VertexHelper& mesh);

    engine::UIVertex m_TempVerts[4];
    std::u16string iconText16_;
    std::u16string stripped_, scratch_;
    std::vector<std::pair<int, IconRect>> icons_;
};
