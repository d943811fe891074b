#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/OrderedStringSet.h"

// The values read from config.json at every (re)start. Written on the main thread; IsTest may be
// read from any thread.
class VQRConf {
public:
    using LangMap = std::map<std::string, std::string>;

    // Resets the five server bases to the build's defaults, then applies every key that is
    // present and not null; absent keys keep the previous run's values. Text that is not a JSON
    // object is logged and changes nothing else.
    static void InitConfig(std::string_view text);
    // Replaces the content base unless url is empty.
    static void SetCdnUrl(const std::string& url);

    static const std::string& Name();
    static const OrderedStringSet& ABDirs();
    static const OrderedStringSet& CacheABs();
    static const std::vector<std::string>& PreloadABs();
    static bool IsTest();
    static const std::string& VersionCheckUrl();
    static const std::string& CdnUrl();
    static const std::string& AvatarUrl();
    static const std::string& ChatResUrl();
    static const std::string& UploadUrl();
    // In the order of config.json.
    static const OrderedStringSet& SupportLangs();
    static const LangMap& SpecialLangs();
    static const std::string& Version();
    // The whole tree of the last text that was read; null before the first.
    static const nlohmann::ordered_json& Data();

    // Back to the state of a fresh process: nothing read, default server bases.
    static void ResetForTests();
};
