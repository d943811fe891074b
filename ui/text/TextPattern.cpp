/*
 * Wraps a compiled ICU regular expression for repeated scans over borrowed UTF-16 text. Reset
 * points the matcher at a text, FindNext steps from match to match, and start and end describe the
 * match last found. ReplaceAll runs such a scan itself, so it ends a scan in progress on the same
 * object.
 */
#include "ui/text/TextPattern.h"

#include <stdexcept>

#include <unicode/regex.h>
#include <unicode/utext.h>

struct TextPattern::Icu {
    // Declared before the matcher so that it is destroyed after it; the matcher refers to the
    // pattern.
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher;
    // The scanned text, opened over the caller's units without a copy.
    UText text = UTEXT_INITIALIZER;

    ~Icu() { utext_close(&text); }
};

namespace {

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::logic_error(std::string(what) + ": " + u_errorName(status));
}

}  // namespace

TextPattern::TextPattern(std::u16string_view pattern, bool dotMatchesNewline) : icu_(std::make_unique<Icu>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    // Aliases the caller's characters without a copy; false says they need not end in a NUL, which
    // a view does not promise.
    const icu::UnicodeString source(false, pattern.data(), static_cast<int32_t>(pattern.size()));
    icu_->pattern.reset(icu::RegexPattern::compile(source, dotMatchesNewline ? UREGEX_DOTALL : 0, where, status));
    check(status, "text pattern does not compile");
    icu_->matcher.reset(icu_->pattern->matcher(status));
    check(status, "text pattern has no matcher");
}

TextPattern::~TextPattern() = default;

void TextPattern::Reset(std::u16string_view text) {
    static const char16_t kEmpty[] = u"";
    UErrorCode status = U_ZERO_ERROR;
    utext_openUChars(&icu_->text, text.empty() ? kEmpty : text.data(), static_cast<int64_t>(text.size()), &status);
    check(status, "text pattern cannot read its text");
    icu_->matcher->reset(&icu_->text);
}

bool TextPattern::FindNext() { return icu_->matcher->find() != 0; }

int TextPattern::start(int group) const {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t at = icu_->matcher->start(group, status);
    return U_FAILURE(status) ? -1 : at;
}

int TextPattern::end(int group) const {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t at = icu_->matcher->end(group, status);
    return U_FAILURE(status) ? -1 : at;
}

void TextPattern::ReplaceAll(std::u16string_view text, std::u16string_view with, std::u16string& out) {
    // out is emptied before the scan, so text must not view it.
    out.clear();
    Reset(text);
    size_t copied = 0;
    // Replacing b with xy in abc appends a, then xy, then the rest from unit 2, which is c.
    while (FindNext()) {
        const auto at = static_cast<size_t>(start());
        out.append(text.substr(copied, at - copied));
        out.append(with);
        copied = static_cast<size_t>(end());
    }
    out.append(text.substr(copied));
}
