#pragma once
#include <string>

// Where a resource file was found.
enum class PathType { Invalid = 0, InApp = 1, InData = 2 };

// A resource file's full path (or URL) and the place it was found in.
struct ResInfo {
    std::string Url;
    PathType pathType = PathType::Invalid;
};
