#pragma once
#include <string_view>

namespace linktargets {

// A link the default handler may open: an http or https address with a host (the scheme in any
// letter case).
bool IsWebLink(std::string_view url);

// Link targets come from other players' texts: logs keep the address, not its query.
std::string_view WithoutQuery(std::string_view target);

}  // namespace linktargets
