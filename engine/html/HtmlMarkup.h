#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/html/HtmlDevice.h"
#include "engine/math/Color.h"

namespace engine {

// How a run of text is drawn, inherited from the elements around it.
struct HtmlStyle {
    std::string face = "default";
    int size = 16;
    bool bold = false;
    bool italic = false;
    Color color{1, 1, 1, 1};
    HtmlTextEffect effect;
    std::string link;  // the href of the enclosing <a>
    std::string id;    // the id of the nearest enclosing element that has one
    friend bool operator==(const HtmlStyle&, const HtmlStyle&) = default;
};

// One step of the flow the layout places: a run of text, an image, a line break (`hard` for
// <br>; a soft break only ends a line that holds something) or a horizontal rule.
struct HtmlItem {
    enum class Kind { Text, Image, Break, Rule };
    Kind kind = Kind::Text;
    HtmlStyle style;
    std::string text;  // Text: whitespace collapsed to single spaces
    std::string src;   // Image
    int fps = -1;      // Image: -1 when not animated
    bool hard = false;  // Break
    Color ruleColor{0.5f, 0.5f, 0.5f, 1};
    int ruleHeight = 1;
};

// The subset the engine understands: text; <b>, <strong>, <i>, <em>; <font face size color
// effect effectcolor effectamount> (effect "shadow" or "outline"); <a href>; <img src fps>;
// <br>; <p> and <div> as blocks; <hr color size>. Other elements only pass their content on;
// entities are decoded. Colours are "#RRGGBB" or "#RRGGBBAA"; sizes and amounts go up to 1024;
// a bad or larger value keeps the inherited one.
std::vector<HtmlItem> ParseHtml(std::string_view html);

// "#RRGGBB", "#RRGGBBAA" (the "#" optional) as a colour; false for anything else.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
