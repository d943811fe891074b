#pragma once
#include <optional>
#include <string>

#include "resources/ResInfo.h"

// The resource subsystem's rules. For now only the lookup of resource files: the data
// directory's resource tree first (downloads win), then the app package.
class ResModule {
public:
    // Nothing for an empty url or a file in neither place.
    static std::optional<ResInfo> GetResInfo(const std::string& url, bool withFileProtocol, bool isLua);
    static ResInfo GetInDataResInfo(const std::string& url, bool withFileProtocol);
    static ResInfo GetInAppResInfo(const std::string& url, bool withFileProtocol, bool isLua);
};
