#include "engine/scene/Time.h"
#include "resources/downloads/AbstractDownloader.h"

AbstractDownloader::Registry& AbstractDownloader::GetTypeDict(std::type_index downloaderClass) {
    return _downloadersPool[downloaderClass];
}

AbstractDownloader::Registry* AbstractDownloader::FindTypeDict(std::type_index downloaderClass) {
    const auto found = _downloadersPool.find(downloaderClass);
    return found == _downloadersPool.end() ? nullptr : &found->second;
}

// Only this downloader's own entry: after a soft restart a newer one may be listed under its url.
void AbstractDownloader::Unregister() {
    Registry* registry = FindTypeDict(_class);
    if (!registry) return;
    const auto found = registry->find(_url);
    if (found != registry->end() && found->second.get() == this) registry->erase(found);
}

void AbstractDownloader::SetCheckProgressTime(float seconds) {
    if (seconds > 0) _checkProgressTime = seconds;
}

void AbstractDownloader::CheckDownloadProgress() {
    const float now = engine::Time::time();
    // A clock that went back (a new scene clock) counts as never checked.
    const bool due = _lastCheckProgressTime < 0 || now < _lastCheckProgressTime ||
                     now - _lastCheckProgressTime >= _checkProgressTime;
    if (!due) return;
    _lastCheckProgressTime = now;
    // Callbacks may start or finish downloads: walk a copy.
    std::vector<std::shared_ptr<AbstractDownloader>> running;
    for (const auto& [type, registry] : _downloadersPool)
        for (const auto& [url, downloader] : registry) running.push_back(downloader);
    for (const auto& downloader : running) {
        if (downloader->IsCompleted() || downloader->IsDisposed()) continue;
        for (const auto& callback : std::vector(downloader->_progressCallbacks))
            callback(DownloadStatus::Progress, downloader->Progress());
    }
}

void AbstractDownloader::ReleaseAll() {
    std::vector<std::shared_ptr<AbstractDownloader>> listed;
    for (const auto& [type, registry] : _downloadersPool)
        for (const auto& [url, downloader] : registry) listed.push_back(downloader);
    for (const auto& downloader : listed) downloader->ForceDispose();
    _downloadersPool.clear();
}
