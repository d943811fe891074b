#pragma once
#include <string>
#include <string_view>

// Replaces Arabic letters by the contextual presentation forms the Unicode joining rules give
// them (isolated, initial, medial, final) and forms the ligatures ArabicConfig enables. Works
// on one line of logical-order UTF-16 text; the tables are built once from ICU's character data.
class ArabicReshaper {
public:
    static std::u16string Reshape(std::u16string_view line);
};
