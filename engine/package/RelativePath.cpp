#include "engine/package/RelativePath.h"

#include <algorithm>

namespace engine {
namespace {

bool hasParentSegment(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsPlainRelativePath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\0') == std::string_view::npos &&
           !hasParentSegment(path);
}

}  // namespace engine
