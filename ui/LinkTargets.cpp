/*
 * Decides by plain text checks whether a link target may be opened, and shortens targets for
 * logging.
 */
#include "ui/LinkTargets.h"

#include <cctype>

namespace linktargets {
namespace {

// The prefix must be lower case, since only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebLink(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!startsWithNoCase(url, scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        // One of these characters straight after the scheme means the host is empty.
        if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
        for (char c : url) {
            if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7f) return false;
        }
        return true;
    }
    return false;
}

// Without a "?" the whole target is returned. The view points into the caller's text, which must
// outlive it.
std::string_view WithoutQuery(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace linktargets
