/*
 * Compares places by their resolved paths, so links and relative spellings do not hide that one
 * contains another.
 */
#include "tools/pack/PackPaths.h"

#include <algorithm>
#include <system_error>

namespace vqrpack {

namespace fs = std::filesystem;

fs::path Resolved(const fs::path& path) {
    std::error_code ignored;
    fs::path result = fs::weakly_canonical(fs::absolute(path), ignored);
    return result.has_filename() ? result : result.parent_path();
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    const fs::path a = Resolved(inner);
    const fs::path b = Resolved(outer);
    // Whole components are compared: /a/bc is not inside /a/b.
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

}  // namespace vqrpack
