#pragma once
#include <string>
#include <string_view>
#include <vector>

// Clip names played recently, each with the number of audio updates it stays blocked for: a
// name is blocked while its count is 0 or more, so it can play again on the fourth update after
// it was blocked. An entry whose name is no longer blocked is free and taken by the next name,
// so once the list has grown to the most names blocked at once, blocking allocates nothing
// (names longer than an entry's earlier name excepted).
class JustPlayedClips {
public:
    static constexpr int kBlockedUpdates = 3;

    bool IsBlocked(std::string_view name) const;
    // Blocks the name with a fresh count.
    void Block(std::string_view name);
    // One audio update: every count goes down by one.
    void Step();
    int blockedCount() const;

private:
    struct Entry {
        std::string name;
        int count = -1;
    };
    std::vector<Entry> entries_;
};
