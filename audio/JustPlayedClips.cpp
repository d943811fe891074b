/*
 * Holds back clip names for a few updates after they play, searching a list whose entries are
 * reused. Block sets a count, Step lowers it and IsBlocked reads it.
 */
#include "audio/JustPlayedClips.h"

#include <algorithm>

bool JustPlayedClips::IsBlocked(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.count >= 0 && entry.name == name; });
}

void JustPlayedClips::Block(std::string_view name) {
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.count >= 0 && e.name == name; });
    // A free entry is taken only when the name has none, so no name is blocked twice.
    if (entry == entries_.end()) entry = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.count < 0; });
    Entry& taken = entry != entries_.end() ? *entry : entries_.emplace_back();
    taken.name.assign(name);
    taken.count = kBlockedUpdates;
}

void JustPlayedClips::Step() {
    for (Entry& entry : entries_) {
        // Counts run 3, 2, 1, 0 and stop at -1, which marks the entry free.
        if (entry.count >= 0) --entry.count;
    }
}

int JustPlayedClips::blockedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.count >= 0; }));
}
