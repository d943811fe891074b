#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"

namespace testsupport {

// A small table font for layout tests: every character 10 wide at size 10 except "i" (4),
// "W" (16) and the blank (5); lines 10 high.
inline std::shared_ptr<engine::Font> TableFont() {
    engine::FontTable table;
    table.size = 10;
    table.lineHeight = 10;
    table.ascent = 8;
    table.defaultAdvance = 10;
    table.advances = {{U'i', 4}, {U'W', 16}, {U' ', 5}};
    return std::make_shared<engine::Font>("table", table);
}

}  // namespace testsupport
