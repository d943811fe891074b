/*
 * Carries UTF-8 text to BidiDisplay as UTF-16 and brings its answer back. The two display
 * functions share one template that turns a standard exception into a log entry and the original
 * text. The base level functions call straight through, so an exception from the conversion or
 * from BidiDisplay reaches their caller.
 */
#include "ui/arabic/BidiInterface.h"

#include <exception>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/services/Debug.h"
#include "engine/text/Utf16.h"
#include "ui/arabic/BidiDisplay.h"

namespace {

template <class Display>
std::string displayed(std::string_view text, Display display) {
    try {
        // Both conversions run inside the try along with the display step, so a failure in either
        // also falls back to the input.
        return engine::Utf16ToUtf8(display(engine::Utf8ToUtf16(text)));
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("[ERROR]{0}:{1}\n{2}\ninputStr=={3}", typeid(e).name(), e.what(), "", text));
        return std::string(text);
    }
}

}  // namespace

int BidiInterface::GetBaseLevel(std::string_view text) { return BidiDisplay::GetBaseLevel(engine::Utf8ToUtf16(text)); }

int BidiInterface::GetBBCodeBaseLevel(std::string_view text) {
    return BidiDisplay::GetBBCodeBaseLevel(engine::Utf8ToUtf16(text));
}

int BidiInterface::GetHtmlBaseLevel(std::string_view text) {
    return BidiDisplay::GetHtmlBaseLevel(engine::Utf8ToUtf16(text));
}

std::string BidiInterface::GetDisplay(std::string_view text, int baseLevel) {
    return displayed(text, [baseLevel](std::u16string_view t) { return BidiDisplay::GetDisplay(t, baseLevel); });
}

std::string BidiInterface::GetBBCodeDisplay(std::string_view text, int baseLevel) {
    return displayed(text, [baseLevel](std::u16string_view t) { return BidiDisplay::GetBBCodeDisplay(t, baseLevel); });
}
