#pragma once
#include <vector>

#include "engine/html/HtmlCompiler.h"
#include "engine/html/HtmlMarkup.h"

namespace engine {

// Places the parsed flow into lines no wider than the width: words wrap at spaces, a word wider
// than a whole line is cut between characters, chunks sit on their line's bottom.
std::vector<HtmlCompiler::Line> LayOutHtml(const std::vector<HtmlItem>& items, HtmlDevice& device,
                                           const HtmlCompiler::Options& options);

}  // namespace engine
