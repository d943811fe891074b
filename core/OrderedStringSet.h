#pragma once
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

// Strings kept once each, in the order they were first added; the order is visible where the
// first matching entry wins.
class OrderedStringSet {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    OrderedStringSet() = default;
    OrderedStringSet(std::initializer_list<std::string> items) {
        for (const std::string& item : items) Add(item);
    }

    // False when the string was already there.
    bool Add(const std::string& item) {
        if (!index_.insert(item).second) return false;
        items_.push_back(item);
        return true;
    }
    bool Contains(const std::string& item) const { return index_.contains(item); }

    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<std::string>& items() const { return items_; }

    friend bool operator==(const OrderedStringSet& a, const OrderedStringSet& b) { return a.items_ == b.items_; }

private:
    std::vector<std::string> items_;
    std::unordered_set<std::string> index_;
};
