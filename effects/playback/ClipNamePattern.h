#pragma once
#include <memory>
#include <string>
#include <string_view>

// A case-insensitive regular expression searched for anywhere in a clip name. The expression
// is compiled once per text and kept; one that does not compile is logged the first time and
// matches nothing. The matcher backtracks on a bounded heap stack with a step limit, so no input
// can overflow the thread's stack or hold the frame: a match that runs out counts as none.
class ClipNamePattern {
public:
    ClipNamePattern();
    ~ClipNamePattern();
    ClipNamePattern(const ClipNamePattern&) = delete;
    ClipNamePattern& operator=(const ClipNamePattern&) = delete;

    // False for an empty pattern.
    bool Matches(const std::string& pattern, std::string_view clipName);

private:
    struct Compiled;
    void Compile(const std::string& pattern);

    std::string source_;
    bool known_ = false;
    std::unique_ptr<Compiled> compiled_;
};
