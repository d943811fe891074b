#pragma once
#include <string>

namespace engine {

// The system clipboard's text; the headless device keeps it in memory, where tests read it.
struct Clipboard {
    inline static std::string systemCopyBuffer;
};

}  // namespace engine
