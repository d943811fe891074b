#pragma once
#include <string_view>

namespace engine {

// True for a path that stays below the folder it is joined to: not empty, not absolute, no ".."
// segment, not the folder itself (".", "./.") and no zero byte (which would cut the name short at
// the system call).
bool IsPlainRelativePath(std::string_view path);

}  // namespace engine
