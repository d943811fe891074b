#pragma once
#include <string>
#include <string_view>

namespace engine {

// Names of shader properties, keywords and command buffers as small numbers: per-frame code
// looks a name up once and passes the number, so recording and executing allocate nothing.
class ShaderProperty {
public:
    // The same name always gives the same id; ids start at 0 and never change.
    static int ToID(std::string_view name);
    // The name of an id; empty for one never given out.
    static const std::string& Name(int id);
};

}  // namespace engine
