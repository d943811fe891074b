/*
 * Splits a number of seconds into days, hours, minutes and seconds, words them in one of two
 * layouts, and places such a text into a server format. Both layouts rest on the same split;
 * Format works on its own and takes any text as the time.
 */
#include "ui/dialogs/CountdownText.h"

namespace countdowntext {
namespace {

constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kMinute = 60;

struct Parts {
    int d, h, m, r;
    // Each unit is taken from what the larger one leaves: 7384 gives 0 days, 2 hours, 3 minutes
    // (184 / 60) and 4 seconds.
    explicit Parts(int s) : d(s / kDay), h(s % kDay / kHour), m(s % kHour / kMinute), r(s % kMinute) {}
};

}  // namespace

std::string Banned(int seconds) {
    const Parts p(seconds);
    std::string text;
    if (p.d > 0) text += std::to_string(p.d) + "d:";
    if (p.h <= 9) text += "0";
    text += std::to_string(p.h);
    text += p.m > 9 ? ":" : ":0";
    text += std::to_string(p.m);
    text += p.r > 9 ? ":" : ":0";
    text += std::to_string(p.r);
    return text;
}

std::string Deletion(int seconds) {
    const Parts p(seconds);
    std::string text = p.d > 0 ? std::to_string(p.d) + "d " : "";
    const std::string secondsPart = (p.r > 9 ? " " : " 0") + std::to_string(p.r) + "s";
    if (seconds >= kHour) {
        // With days, a one-digit hour gets an extra space and a zero, while 122400 seconds gives
        // "1d 10h 00m 00s".
        if (seconds >= kDay && p.h <= 9) text += " 0";
        text += std::to_string(p.h) + "h";
        text += p.m < 10 ? " 0" : " ";
        text += std::to_string(p.m) + "m" + secondsPart;
    } else if (seconds >= kMinute) {
        text += " " + std::to_string(p.m) + "m" + secondsPart;
    } else {
        text += std::to_string(p.r) + "s";
    }
    return text;
}

std::string Format(std::string_view format, std::string_view time) {
    std::string text;
    text.reserve(format.size() + time.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        // Doubled braces are tested before placeholders, so "{{1}}" comes out as "{1}" and not as
        // the time.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += format[i++];
        } else if (rest.starts_with("{0}")) {
            i += 2;
        } else if (rest.starts_with("{1}")) {
            text += time;
            i += 2;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace countdowntext
