#pragma once
#include <memory>
#include <string>
#include <string_view>

// A regular expression over UTF-16 text (indices count UTF-16 units), compiled once. Its matcher
// is reused for every scan, so scanning allocates nothing once its storage has grown; one scan at
// a time, on the main thread.
class TextPattern {
public:
    // The dot also matches line breaks when `dotMatchesNewline` is set. A pattern that does not
    // compile throws std::logic_error: patterns are constants of the code.
    explicit TextPattern(std::u16string_view pattern, bool dotMatchesNewline = false);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // Starts a scan of `text`, which must outlive it.
    void Reset(std::u16string_view text);
    // The next match of the scan; false when there is none.
    bool FindNext();
    // Where the last match (or one of its groups) starts and ends; -1 for a group that took no part.
    int start(int group = 0) const;
    int end(int group = 0) const;
    int length(int group = 0) const { return end(group) - start(group); }

    // `text` with every match replaced by `with`, into `out`.
    void ReplaceAll(std::u16string_view text, std::u16string_view with, std::u16string& out);

private:
    struct Icu;
    std::unique_ptr<Icu> icu_;
};
