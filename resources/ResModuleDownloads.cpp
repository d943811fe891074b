/*
 * Fetches groups of lazily marked bundles and tells listeners about progress and the end.
 * DownloadABsAsync registers a group's callbacks and starts one frame task, which starts the
 * downloads, polls them for completion and then calls the finish callback. The maps keyed by group
 * are shared between the callers and that task, so the task looks the finish callback up only at
 * the end. Listeners for single downloads are stored separately under their own key and called
 * through OnDownloadProgress.
 */
#include <set>

#include "resources/ResModule.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/LazyWebDownload.h"
#include "resources/downloads/ResDownloader.h"

void ResModule::DownloadABsAsync(const std::string& group, const std::vector<std::string>& urls,
                                 DownloadDelegate callback, DownloadGroupProgressDelegate progressCallback,
                                 float interval) {
    if (_downloadCallbacks.contains(group) || _downloadProgressCallbacks.contains(group)) return;
    if (callback) _downloadCallbacks[group] = std::move(callback);
    if (progressCallback) _downloadProgressCallbacks[group] = std::move(progressCallback);
    // A group can be running without callbacks after RemoveDownloadCallback; a new finish callback
    // then joins the running task instead of starting the downloads twice.
    if (_downloadRefs.contains(group)) return;
    _downloadRefs[group] = {};
    StartCoroutine(DownloadGroupTask(group, urls, interval));
}

// A url listed twice is fetched and counted once.
engine::Routine ResModule::DownloadGroupTask(std::string group, std::vector<std::string> urls, float interval) {
    std::vector<std::shared_ptr<AbstractDownloader>> downloaders;
    std::int64_t totalSize = 0;
    std::set<std::string> seen;
    for (const std::string& url : urls) {
        if (!seen.insert(url).second) continue;
        const auto entry = LazyWebDownload::Read(url);
        if (!entry) continue;
        totalSize += entry->size;
        downloaders.push_back(LazyWebDownload::Start(url, *entry, url, url));
    }
    _downloadRefs[group] = downloaders;
    const auto found = _downloadProgressCallbacks.find(group);
    const DownloadGroupProgressDelegate progress = found == _downloadProgressCallbacks.end() ? nullptr : found->second;
    // A total of zero skips the loop, which also keeps the progress from dividing by zero.
    bool complete = totalSize == 0;
    while (!complete) {
        std::int64_t downloaded = 0;
        complete = CheckLoadersComplete(downloaders, downloaded);
        // With entries of 300 and 100 bytes, of which 150 and 50 have arrived, this reports 200 /
        // 400 = 0.5 and the total 400.
        if (progress)
            progress(static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(totalSize)),
                     static_cast<int>(totalSize));
        if (complete) break;
        if (interval > 0) {
            co_await engine::WaitForSeconds{interval};
        } else {
            co_await engine::NextFrame{};
        }
    }
    // A refused download (null) counts as failed; one still running counts as not failed.
    bool succeeded = true;
    for (const auto& downloader : downloaders) succeeded = succeeded && downloader && downloader->IsSuccess();
    co_await engine::NextFrame{};
    const auto registered = _downloadCallbacks.find(group);
    const DownloadDelegate callback = registered == _downloadCallbacks.end() ? nullptr : registered->second;
    // The group is forgotten before its callback runs, so the callback may request the same group
    // again.
    _downloadRefs.erase(group);
    _downloadCallbacks.erase(group);
    _downloadProgressCallbacks.erase(group);
    if (callback) callback(succeeded ? DownloadStatus::Success : DownloadStatus::Failed);
}

bool ResModule::CheckLoadersComplete(const std::vector<std::shared_ptr<AbstractDownloader>>& downloaders,
                                     std::int64_t& downloadedSize) {
    bool complete = true;
    downloadedSize = 0;
    for (const auto& downloader : downloaders) {
        // Null entries are skipped so that a refused download cannot keep the group waiting;
        // DownloadGroupTask counts it as failed afterwards.
        if (!downloader) continue;
        complete = complete && downloader->IsCompleted();
        downloadedSize += downloader->Downloaded();
    }
    return complete;
}

void ResModule::RemoveDownloadCallback(const std::string& group) {
    _downloadCallbacks.erase(group);
    _downloadProgressCallbacks.erase(group);
}

void ResModule::AddDownloadProgressCallback(const std::string& key, DownloadResProgressDelegate callback) {
    // The first listener of a key stays until it is deleted; a second one is ignored, not swapped
    // in.
    if (key.empty() || !callback || _downloadResProgressCallbacks.contains(key)) return;
    _downloadResProgressCallbacks[key] = std::move(callback);
}

void ResModule::DelDownloadProgressCallback(const std::string& key) { _downloadResProgressCallbacks.erase(key); }

void ResModule::OnDownloadProgress(const std::string& key, float progress) {
    if (key.empty()) return;
    const auto found = _downloadResProgressCallbacks.find(key);
    if (found == _downloadResProgressCallbacks.end()) return;
    // A copy is called because the listener may remove itself from the map while it runs.
    const DownloadResProgressDelegate callback = found->second;
    callback(key, progress);
}

void ResModule::SetCheckDownloadProgressTime(float interval) { AbstractDownloader::SetCheckProgressTime(interval); }

void ResModule::ReleaseDownloads() {
    _downloadRefs.clear();
    _downloadCallbacks.clear();
    _downloadProgressCallbacks.clear();
    _downloadResProgressCallbacks.clear();
}
