/*
 * Builds its tables from ICU's character data on the first call of Get and answers lookups from
 * them afterwards. ReadForms walks the presentation-form code points and files each one under the
 * letter it decomposes to, while ReadLigatures starts from the character names in ArabicConfig.
 * Entries that ICU cannot resolve are skipped without an error, so they are simply absent from the
 * tables.
 */
#include "ui/arabic/ArabicLetters.h"

#include <string>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "ui/arabic/ArabicConfig.h"

namespace {

// The compatibility mapping of c, one level deep (so a form of alef with madda maps onto that
// letter, not onto alef and the madda), empty when it has none.
std::u16string decomposition(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    icu::UnicodeString out;
    if (U_FAILURE(status) || !nfkd->getRawDecomposition(c, out)) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(out.getBuffer()), static_cast<size_t>(out.length()));
}

int formOf(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE)) {
        case U_DT_ISOLATED: return ArabicLetters::Isolated;
        case U_DT_FINAL: return ArabicLetters::Final;
        case U_DT_INITIAL: return ArabicLetters::Initial;
        case U_DT_MEDIAL: return ArabicLetters::Medial;
        default: return -1;
    }
}

// The name has to match in full; -1 stands for an unknown name, as it can never be a code point.
UChar32 byName(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    const UChar32 c = u_charFromName(U_UNICODE_CHAR_NAME, name.c_str(), &status);
    return U_SUCCESS(status) ? c : -1;
}

}  // namespace

const ArabicLetters& ArabicLetters::Get() {
    static const ArabicLetters letters;
    return letters;
}

ArabicLetters::ArabicLetters() {
    ReadForms();
    ReadLigatures();
}

void ArabicLetters::ReadForms() {
    // Forms-B first, so a letter that also has Forms-A entries keeps its usual forms.
    for (const auto& [first, last] : {std::pair{0xFE70, 0xFEFF}, std::pair{0xFB50, 0xFDFF}}) {
        for (UChar32 c = first; c <= last; ++c) {
            const int form = formOf(c);
            const std::u16string base = decomposition(c);
            // Drops characters without one of the four forms and those that stand for several
            // characters, such as the lam-alef ligatures.
            if (form < 0 || base.size() != 1) continue;
            auto [entry, added] = forms_.try_emplace(base[0], std::array<char16_t, 4>{});
            // U+FE8F to U+FE92 all decompose to beh (U+0628) and fill its isolated, final, initial
            // and medial slots in that order.
            char16_t& slot = entry->second[static_cast<size_t>(form)];
            if (slot == 0) slot = static_cast<char16_t>(c);
            // Requiring a new entry keeps this list at one row per letter, even when the second
            // range brings another isolated form.
            if (form == Isolated && added) mappings_.push_back({base[0], c});
        }
    }
}

void ArabicLetters::ReadLigatures() {
    for (const auto& [name, enabled] : ArabicConfig::LigaturesConf()) {
        if (!enabled) continue;
        UChar32 isolated = byName(name + " ISOLATED FORM");
        // Some ligatures have no form suffix in their character name, so the bare name is tried
        // next.
        if (isolated < 0) isolated = byName(name);
        // The tables store single UTF-16 units, so a code point above 0xFFFF has no place in them.
        if (isolated < 0 || isolated > 0xFFFF) continue;
        const UChar32 final = byName(name + " FINAL FORM");
        const std::u16string letters = decomposition(isolated);
        if (letters.empty()) continue;
        ligatures_.push_back({letters, static_cast<char16_t>(isolated), static_cast<char16_t>(final > 0 ? final : 0)});
    }
}

// A missing form falls back to the isolated one: alef has no initial form, so asking for it gives
// U+FE8D.
std::optional<char16_t> ArabicLetters::FormOf(char16_t letter, Form form) const {
    const auto found = forms_.find(letter);
    if (found == forms_.end()) return std::nullopt;
    const char16_t wanted = found->second[static_cast<size_t>(form)];
    const char16_t isolated = found->second[Isolated];
    if (wanted != 0) return wanted;
    if (isolated != 0) return isolated;
    return std::nullopt;
}

const ArabicLetters::Ligature* ArabicLetters::LigatureOf(char16_t c) const {
    for (const Ligature& ligature : ligatures_) {
        if (ligature.isolated == c) return &ligature;
    }
    return nullptr;
}
