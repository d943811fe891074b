#include "engine/package/RelativePath.h"

#include <algorithm>

namespace engine {
namespace {

// A ".." segment leaves the folder; a path of only "." and empty segments is the folder itself.
bool leavesOrNamesTheFolder(std::string_view path) {
    bool namesSomething = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") return true;
        if (!segment.empty() && segment != ".") namesSomething = true;
        start = end + 1;
    }
    return !namesSomething;
}

}  // namespace

bool IsPlainRelativePath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\0') == std::string_view::npos &&
           !leavesOrNamesTheFolder(path);
}

}  // namespace engine
