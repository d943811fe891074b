/*
 * Starts single downloads and adapts one shared start routine to four kinds of result: a file in
 * the resource tree, a file in the data folder, raw bytes or a string. The two file variants first
 * reject a target that is not a plain relative path, then build the full path. The public methods
 * wrap the caller's callback in a lambda with the downloader's signature and hand it to
 * StartDownload, which reports a refused start as Failed.
 */
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "engine/package/RelativePath.h"
#include "resources/ResManager.h"
#include "resources/downloads/ResDownloader.h"

// No bundle url and no progress key: these downloads clear no marker and feed no listener.
void ResManager::StartDownload(const std::string& url, const std::string& md5, const std::string& target,
                               AbstractDownloader::DownloaderDelgate finish, DownloadProgressDelegate progress) {
    const auto downloader = ResDownloader::Loader(url, md5, target, "", "");
    // A null loader ends the request here: finish runs before this function returns, and progress
    // is never called.
    if (!downloader) {
        if (finish) finish(DownloadStatus::Failed, nullptr);
        return;
    }
    // Both callbacks are attached before Start, so nothing reported during the start can be
    // missed.
    downloader->AddCallback(std::move(finish));
    downloader->AddProgressCallback(std::move(progress));
    downloader->Start();
}

namespace {

// A target named by the caller must stay inside its folder.
bool IsTargetInside(const std::string& filePath) {
    if (engine::IsPlainRelativePath(filePath)) return true;
    VQRLog::Error("ResManager", "refused to download to [{0}]: not a plain relative path", filePath);
    return false;
}

}  // namespace

void ResManager::DownloadRes(const std::string& url, const std::string& md5, const std::string& filePath,
                             DownloadDelegate callback, DownloadProgressDelegate progressCallback) {
    if (!IsTargetInside(filePath)) {
        if (callback) callback(DownloadStatus::Failed);
        return;
    }
    // The path is joined without a separator, just as ResModule::GetInDataResInfo joins it, so the
    // file lands where a later lookup of the same relative path finds it.
    StartDownload(url, md5, VQRDef::DataResPathNoFileProtocol() + filePath,
                  [callback](DownloadStatus status, const AbstractDownloader::ByteArray&) {
                      if (callback) callback(status);
                  },
                  std::move(progressCallback));
}

void ResManager::DownloadFile(const std::string& url, const std::string& md5, const std::string& filePath,
                              DownloadDelegate callback, DownloadProgressDelegate progressCallback) {
    if (!IsTargetInside(filePath)) {
        if (callback) callback(DownloadStatus::Failed);
        return;
    }
    StartDownload(url, md5, VQRDef::DataPath() + "/" + filePath,
                  [callback](DownloadStatus status, const AbstractDownloader::ByteArray&) {
                      if (callback) callback(status);
                  },
                  std::move(progressCallback));
}

void ResManager::DownloadBytes(const std::string& url, DownloadBytesDelegate callback,
                               DownloadProgressDelegate progressCallback) {
    StartDownload(url, "", "",
                  [callback](DownloadStatus status, const AbstractDownloader::ByteArray& bytes) {
                      // The array is null when the loader was refused, so the receiver must test
                      // it before reading.
                      if (callback) callback(status, bytes);
                  },
                  std::move(progressCallback));
}

void ResManager::DownloadString(const std::string& url, DownloadStringDelegate callback,
                                DownloadProgressDelegate progressCallback) {
    StartDownload(url, "", "",
                  [callback](DownloadStatus status, const AbstractDownloader::ByteArray& bytes) {
                      if (!callback) return;
                      // Success without a byte array still reaches the callback as Success, with
                      // an empty string; the bytes are copied one to one, without decoding.
                      const bool ok = status == DownloadStatus::Success && bytes;
                      callback(status, ok ? std::string(bytes->begin(), bytes->end()) : std::string());
                  },
                  std::move(progressCallback));
}
