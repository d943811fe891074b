#pragma once
#include <ostream>
#include <string>

namespace testsupport {

// One call of a recycling list's fill callback, as a test records it.
struct ItemReport {
    std::string item;
    int wrapIndex;
    int realIndex;
    bool operator==(const ItemReport&) const = default;
    friend void PrintTo(const ItemReport& r, std::ostream* os) { *os << r.item << " " << r.wrapIndex << " " << r.realIndex; }
};

}  // namespace testsupport
