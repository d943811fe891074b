/*
 * Reads a bundle's marker from the settings, starts its download and removes the marker as
 * separate steps. Start leaves the marker in place, so the caller decides when to call Unmark.
 * KeyOf builds the same key that LazyDownloadMarkers uses for its web kind, and the two must stay
 * in step.
 */
#include "resources/downloads/LazyWebDownload.h"

#include "core/JsonUtils.h"
#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/downloads/ResDownloader.h"

namespace LazyWebDownload {

namespace {

std::string KeyOf(const std::string& bundleUrl) { return VQRDef::LazyWebDownloadPrefix + bundleUrl; }

}  // namespace

bool IsMarked(const std::string& bundleUrl) { return engine::PlayerPrefs::HasKey(KeyOf(bundleUrl)); }

std::optional<Entry> Read(const std::string& bundleUrl) {
    if (!IsMarked(bundleUrl)) return std::nullopt;
    const auto json = JsonUtils::Decode(engine::PlayerPrefs::GetString(KeyOf(bundleUrl)));
    Entry entry;
    // A marker that does not decode to an object still counts as present, so the result is a blank
    // entry rather than nullopt.
    if (!json.is_object()) return entry;
    if (const auto res = json.find("res"); res != json.end() && res->is_string()) entry.res = res->get<std::string>();
    if (const auto md5 = json.find("md5"); md5 != json.end() && md5->is_string()) entry.md5 = md5->get<std::string>();
    if (const auto size = json.find("size"); size != json.end() && size->is_number_integer())
        entry.size = size->get<std::int64_t>();
    return entry;
}

std::shared_ptr<ResDownloader> Start(const std::string& bundleUrl, const Entry& entry, const std::string& abUrl,
                                     const std::string& progressKey) {
    // With res "ui/a" and md5 "0cc1" the url is the content base followed by "ui/a.0cc1".
    auto downloader = ResDownloader::Loader(VQRConf::CdnUrl() + entry.res + "." + entry.md5, entry.md5,
                                            VQRDef::DataResPathNoFileProtocol() + bundleUrl, abUrl, progressKey);
    if (downloader) downloader->Start();
    return downloader;
}

void Unmark(const std::string& bundleUrl) { engine::PlayerPrefs::DeleteKey(KeyOf(bundleUrl)); }

}  // namespace LazyWebDownload
