#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/html/HtmlDevice.h"
#include "engine/html/HtmlMarkup.h"

namespace engine {

// Compiles HTML text into lines of chunks (text, images, filled rectangles) at a width, through
// the registered device, and draws them through it. Lines past the line limit are laid out (they
// count in the compiled height and the line number) but not drawn. The chunks hold their fonts
// and images until the next compile or Release.
class HtmlCompiler {
public:
    struct Options {
        int maxLineWidth = 0;  // lines are no wider than this (1 at least)
        int maxLineNums = 0;   // 0 or less: no limit
        bool mergeSameTextChunks = false;
        int lineGap = 0;     // between wrapped lines
        int newLineGap = 0;  // added after a line ended by a break, a block or a rule
    };
    struct Chunk {
        enum class Kind { Text, Image, Fill };
        Kind kind = Kind::Text;
        HtmlRect rect;
        Color color{1, 1, 1, 1};
        std::string text;
        std::string link;
        std::string id;
        HtmlTextEffect effect;
        std::shared_ptr<HtmlFont> font;
        std::shared_ptr<HtmlImage> image;
    };
    struct Line {
        std::vector<Chunk> chunks;
        int y = 0, width = 0, height = 0;
    };
    struct Link {
        std::string href;
        std::vector<HtmlRect> rects;
    };

    // False, with an engine error, when no device is registered; the previous result is gone
    // either way.
    bool Compile(std::string_view html, const Options& options);
    // Draws the lines within the limit; root is handed to the device as it is.
    void Draw(Transform* root) const;
    void Release();

    const std::vector<Line>& lines() const { return lines_; }
    // The drawn lines' links in order of first appearance, each with its chunks' rectangles.
    std::vector<Link> Links() const;
    int CompiledHeight() const { return compiledHeight_; }
    int DrewHeight() const { return drewHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int LineNum() const { return static_cast<int>(lines_.size()); }
    size_t drawnLineCount() const;

private:
    std::shared_ptr<HtmlDevice> device_;
    std::vector<Line> lines_;
    int maxLines_ = 0;
    int compiledHeight_ = 0, drewHeight_ = 0, maxWidth_ = 0;
};

}  // namespace engine
