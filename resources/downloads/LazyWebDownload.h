#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ResDownloader;

// Fetching a bundle that is marked for lazy download: the marker's entry names the file on the
// content server (content base + "res" + "." + "md5") and the bytes it holds.
namespace LazyWebDownload {

struct Entry {
    std::string res, md5;
    std::int64_t size = 0;
};

bool IsMarked(const std::string& bundleUrl);
// The marker's entry; missing members read as empty or 0. Nothing when there is no marker.
std::optional<Entry> Read(const std::string& bundleUrl);
// Starts (or joins) the download of the bundle into the data resource tree. Null when it could not
// be made (a running download of the same url to another target).
std::shared_ptr<ResDownloader> Start(const std::string& bundleUrl, const Entry& entry, const std::string& abUrl,
                                     const std::string& progressKey);
void Unmark(const std::string& bundleUrl);

}  // namespace LazyWebDownload
