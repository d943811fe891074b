#pragma once
#include <string>

#include "engine/html/HtmlCompiler.h"
#include "engine/scene/ScriptBehaviour.h"

// Shows HTML text on the widget kit: its children are the drawn chunks of the text, compiled at
// `maxLineWidth` (the screen width when 0 or less) with at most `maxLineNums` lines (0: all).
// Setting `html` to a new, non-empty text redraws at once; a text marked changed (set through
// `_html`, or given by the template) is drawn by the next frame step.
class NGUIHTML : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(NGUIHTML)
public:
    // The two automatic modes act alike: the scroll view above is reset after drawing.
    enum class AutoScroll { MANUAL = 0, AUTO_TOP = 1, AUTO_BOTTOM = 2 };

    std::string _html;
    int maxLineWidth = 0;
    int maxLineNums = 0;
    AutoScroll autoScroll = AutoScroll::MANUAL;
    bool isMergeSameTextChunks = false;
    int LINE_GAP = 0;
    int newLineGap = 0;
    // Right to left: drawn images mirror in Arabic mode.
    bool isArabicFlip = false;

    const std::string& html() const { return _html; }
    void setHtml(const std::string& text);
    void MarkChanged() { changed_ = true; }
    bool changed() const { return changed_; }

    // Destroys the drawn children, compiles the text and draws it under this object.
    void Execute();
    int getCompilerHeight() const { return compiler_.CompiledHeight(); }
    int getDrewHeight() const { return compiler_.DrewHeight(); }
    int getMaxWidth() const { return compiler_.MaxWidth(); }
    int getLineNum() const { return compiler_.LineNum(); }
    const engine::HtmlCompiler& compiler() const { return compiler_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override { compiler_.Release(); }
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void ResetScrollViewAtEndOfFrame();
    engine::HtmlCompiler compiler_;
    bool changed_ = false;
};
