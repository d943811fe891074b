/*
 * Searches clip names with an ICU regular expression that is compiled on first use and again when
 * the text changes. Matches calls Compile as needed and then reuses the one matcher, pointing it
 * at new input each time. An empty, invalid or exhausted match all come out as false.
 */
#include "effects/playback/ClipNamePattern.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "core/VQRLog.h"

namespace {

constexpr const char* kTag = "ParticleController";
// Bytes of backtracking state the matcher may take from the heap.
constexpr int32_t kStackLimit = 1 << 20;
// Steps of the match engine, of the order of milliseconds.
constexpr int32_t kTimeLimit = 50;

}  // namespace

// The matcher reads its input in place, so the input lives beside it.
struct ClipNamePattern::Compiled {
    // Declared before the matcher so that it is destroyed after it, as the matcher refers to the
    // pattern.
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher;
    icu::UnicodeString input;
};

ClipNamePattern::ClipNamePattern() = default;
// Defined here because the unique_ptr needs the complete Compiled type to delete it.
ClipNamePattern::~ClipNamePattern() = default;

void ClipNamePattern::Compile(const std::string& pattern) {
    source_ = pattern;
    // Recorded before compiling, so a text that fails is remembered and not compiled or logged
    // again on every call.
    known_ = true;
    compiled_.reset();
    if (pattern.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto compiledPattern = std::unique_ptr<icu::RegexPattern>(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, where, status));
    std::unique_ptr<icu::RegexMatcher> matcher;
    if (U_SUCCESS(status)) matcher.reset(compiledPattern->matcher(status));
    if (U_SUCCESS(status)) matcher->setStackLimit(kStackLimit, status);
    if (U_SUCCESS(status)) matcher->setTimeLimit(kTimeLimit, status);
    if (U_FAILURE(status)) {
        VQRLog::Error(kTag, "hideInAction \"{0}\" is no valid expression ({1} at offset {2}); it hides nothing",
                      pattern, u_errorName(status), where.offset);
        return;
    }
    compiled_ = std::make_unique<Compiled>(Compiled{std::move(compiledPattern), std::move(matcher), {}});
}

bool ClipNamePattern::Matches(const std::string& pattern, std::string_view clipName) {
    if (!known_ || pattern != source_) Compile(pattern);
    if (!compiled_) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Stored in the member before the reset because the matcher keeps a reference to it; a
    // temporary would be gone by the time find runs.
    compiled_->input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(clipName.data(), static_cast<int32_t>(clipName.size())));
    compiled_->matcher->reset(compiled_->input);
    const bool found = compiled_->matcher->find(status);
    return U_SUCCESS(status) && found;
}
