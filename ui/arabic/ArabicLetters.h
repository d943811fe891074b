#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The presentation forms of the Arabic letters and the enabled ligatures, read once from ICU's
// character data: a letter's isolated form is the presentation form whose compatibility
// decomposition is that letter alone (Forms-B, then Forms-A for the Persian letters).
class ArabicLetters {
public:
    enum Form { Isolated = 0, Final = 1, Initial = 2, Medial = 3 };
    // One letter: its code point and the isolated form (an `ArabicMapping` row).
    struct ArabicMapping {
        int from = 0;
        int to = 0;
    };
    struct Ligature {
        std::u16string letters;  // what it stands for, in logical order
        char16_t isolated = 0;
        char16_t final = 0;      // 0 when it has no final form
    };

    static const ArabicLetters& Get();

    // The form of the letter, or nothing when the letter has no presentation forms.
    std::optional<char16_t> FormOf(char16_t letter, Form form) const;
    const std::vector<ArabicMapping>& mappings() const { return mappings_; }
    // The enabled ligatures in table order.
    const std::vector<Ligature>& ligatures() const { return ligatures_; }
    // The ligature whose isolated form is `c`, or null.
    const Ligature* LigatureOf(char16_t c) const;

private:
    ArabicLetters();
    void ReadForms();
    void ReadLigatures();
    std::unordered_map<char16_t, std::array<char16_t, 4>> forms_;
    std::vector<ArabicMapping> mappings_;
    std::vector<Ligature> ligatures_;
};
