#pragma once
#include <filesystem>

namespace vqrpack {

// A path as the file system resolves it: absolute, links followed as far as they exist, and
// without a trailing separator, so two spellings of one place compare equal.
std::filesystem::path Resolved(const std::filesystem::path& path);

// Whether the resolved inner path is outer or lies below it.
bool IsSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace vqrpack
