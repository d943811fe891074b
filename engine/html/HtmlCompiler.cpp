/*
 * Compiles HTML into positioned lines of chunks, then draws them and reports their links. Compile
 * must succeed before there is anything to draw; it keeps the device used for layout so that fills
 * are drawn with it later. Drawing and link collection both stop at the same line limit.
 */
#include "engine/html/HtmlCompiler.h"

#include <algorithm>

#include "engine/html/HtmlEngine.h"
#include "engine/html/HtmlLayout.h"
#include "engine/services/Debug.h"

namespace engine {

bool HtmlCompiler::Compile(std::string_view html, const Options& options) {
    // Clearing first means a failed compile leaves an empty result rather than the previous page.
    Release();
    device_ = HtmlEngine::device();
    if (!device_) {
        Debug::LogError("HTML: no device is registered to compile with.");
        return false;
    }
    lines_ = LayOutHtml(ParseHtml(html), *device_, options);
    // Must be set before drawnLineCount is used below.
    maxLines_ = options.maxLineNums;
    // The width covers all lines, including those past the limit.
    for (const Line& line : lines_) maxWidth_ = std::max(maxWidth_, line.width);
    if (!lines_.empty()) {
        compiledHeight_ = lines_.back().y + lines_.back().height;
        // There is at least one line here and a positive limit is at least 1, so the index cannot
        // underflow.
        const Line& lastDrawn = lines_[drawnLineCount() - 1];
        drewHeight_ = lastDrawn.y + lastDrawn.height;
    }
    return true;
}

// A limit of zero or less means no limit. Five lines with a limit of 3 give 3; two lines give 2.
size_t HtmlCompiler::drawnLineCount() const {
    if (maxLines_ <= 0) return lines_.size();
    return std::min(lines_.size(), static_cast<size_t>(maxLines_));
}

void HtmlCompiler::Draw(Transform* root) const {
    for (size_t i = 0; i < drawnLineCount(); ++i) {
        for (const Chunk& chunk : lines_[i].chunks) {
            switch (chunk.kind) {
                case Chunk::Kind::Text:
                    chunk.font->Draw(chunk.id, chunk.text, chunk.rect, chunk.color, chunk.effect, chunk.link, root);
                    break;
                case Chunk::Kind::Image:
                    chunk.image->Draw(chunk.id, chunk.rect, chunk.color, chunk.link, root);
                    break;
                case Chunk::Kind::Fill:
                    device_->FillRect(chunk.rect, chunk.color, root);
                    break;
            }
        }
    }
}

std::vector<HtmlCompiler::Link> HtmlCompiler::Links() const {
    std::vector<Link> links;
    for (size_t i = 0; i < drawnLineCount(); ++i) {
        for (const Chunk& chunk : lines_[i].chunks) {
            if (chunk.link.empty()) continue;
            // Chunks with the same target share one entry, so a link that wraps over two lines
            // gets two rectangles. Entries keep the order of first appearance.
            auto found = std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.href == chunk.link; });
            if (found == links.end()) found = links.insert(links.end(), Link{chunk.link, {}});
            found->rects.push_back(chunk.rect);
        }
    }
    return links;
}

void HtmlCompiler::Release() {
    lines_.clear();
    device_.reset();
    maxLines_ = 0;
    compiledHeight_ = drewHeight_ = maxWidth_ = 0;
}

}  // namespace engine
