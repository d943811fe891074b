#pragma once
#include <string_view>

namespace linktargets {

// A link the default handler may open: an http or https address with a host (the scheme in any
// letter case).
bool IsWebLink(std::string_view url);

}  // namespace linktargets
