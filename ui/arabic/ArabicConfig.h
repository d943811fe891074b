#pragma once
#include <string>
#include <utility>
#include <vector>

// Which Arabic ligatures the reshaper forms, by their character names, in table order (the
// order of the ligature pattern). Built once, never changed.
struct ArabicConfig {
    using Row = std::pair<std::string, bool>;
    static const std::vector<Row>& LigaturesConf();
};
