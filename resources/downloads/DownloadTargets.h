#pragma once
#include <map>
#include <memory>
#include <string>

// The target files that downloads are writing. A claim lives with whatever still writes the
// file (the downloader while it streams, the writer tasks while they finish), so a second
// download, from after a soft restart or for another url, never shares a ".tmp" with a live one.
class DownloadTargets {
public:
    using Claim = std::shared_ptr<const std::string>;

    // Null when a live download holds the target. Main thread only; a claim may be dropped on
    // any thread.
    static Claim Take(const std::string& filePath);
    static bool IsHeld(const std::string& filePath);

private:
    inline static std::map<std::string, std::weak_ptr<const std::string>> _held;
};
