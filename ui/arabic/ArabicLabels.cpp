/*
 * Assigns the Arabic functions to static hooks of the widget kit, through which widgets, labels
 * and input fields reach them.
 */
#include "ui/arabic/ArabicLabels.h"

#include "core/VQRCore.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "ui/arabic/ArabicFixer.h"
#include "ui/arabic/BidiDisplay.h"

void InstallArabicLabels() {
    engine::Widget::rightToLeftLanguage = [] { return VQRCore::IsArabic; };
    // When codes is set, both direction hooks take the variants that recognise inline codes, so
    // level and display order rest on the same reading of the text.
    engine::Label::direction.baseLevel = [](std::u16string_view text, bool codes) {
        return codes ? BidiDisplay::GetBBCodeBaseLevel(text) : BidiDisplay::GetBaseLevel(text);
    };
    engine::Label::direction.display = [](std::u16string_view text, int level, bool codes) {
        return codes ? BidiDisplay::GetBBCodeDisplay(text, level) : BidiDisplay::GetDisplay(text, level);
    };
    // Vowel marks stay visible while typing, and digits stay as typed.
    engine::WidgetInput::shownText = [](std::string_view text) { return ArabicFixer::Fix(text, true, false, false); };
}
