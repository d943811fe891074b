/*
 * Compares names through one shared ICU collator, and by plain byte order when the collator can't
 * be opened or a comparison fails.
 */
#include "ui/lists/NameCollation.h"

#include <memory>

#include <unicode/ucol.h>

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The root collation: the same order on every device, whatever its language.
UCollator* rootCollator() {
    // Opened on first use and kept until exit; a failed open is kept as null too, so it is not
    // retried.
    static const std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open("", &status);
        return std::unique_ptr<UCollator, CollatorClose>(U_SUCCESS(status) ? opened : nullptr);
    }();
    return collator.get();
}

}  // namespace

bool NameCollation::Before(std::string_view a, std::string_view b) {
    UCollator* collator = rootCollator();
    if (collator == nullptr) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return a < b;
    // Names that collate as equal give false both ways round, as sorting requires.
    return order == UCOL_LESS;
}
