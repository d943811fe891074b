#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "core/VQRLog.h"
#include "engine/http/Response.h"
#include "engine/scene/Routine.h"
#include "resources/downloads/DownloadStatus.h"
#include "resources/downloads/DownloadTargets.h"

namespace engine::http {
class Request;
}
class DownloadDigest;
class DownloadWriter;

// Fetches one url from the content server, into memory (the body goes to the callbacks) or
// streamed into a file: fragments are appended to the target + ".tmp", whose digest is checked
// before it replaces the target. With thread download on, pool tasks write the fragments while
// the main thread polls for the end. Downloaders are shared per url while they run, report
// progress at a fixed interval, remove the lazy-download marker of a bundle fetched
// successfully, and dispose themselves when finished. Everything but the writing runs on the
// main thread.
class AbstractDownloader : public std::enable_shared_from_this<AbstractDownloader> {
public:
    using ByteArray = std::shared_ptr<const engine::http::Bytes>;
    using DownloaderDelgate = std::function<void(DownloadStatus status, const ByteArray& resultObj)>;
    using DownloaderProgressDelegate = std::function<void(DownloadStatus status, float progress)>;
    using Registry = std::map<std::string, std::shared_ptr<AbstractDownloader>>;

    static constexpr std::size_t FragmentSize = 1'048'576;
    static constexpr int DefaultTimeoutSeconds = 180;
    // Direct mode appends on the main thread: at most this much waits in the client, so one
    // frame's appending stays short: 8 MiB a frame is 240 MiB/s at 30 frames a second, and 16 MiB
    // frames took 50 ms and more of the main thread on a machine short of memory.
    static constexpr std::size_t DirectFrameBytes = 8u << 20;
    // Direct mode: at most this much of the body waits for the digest before the client holds
    // the rest back; two frames' worth, so a digest one delivery behind skips no frame.
    static constexpr std::size_t DigestBacklogBytes = 2 * DirectFrameBytes;

    virtual ~AbstractDownloader();
    AbstractDownloader(const AbstractDownloader&) = delete;
    AbstractDownloader& operator=(const AbstractDownloader&) = delete;

    // The running downloader of class T for url, or a new one. Null, with an error, for an empty
    // url, for a url already running with another target file or digest (sharing it would
    // report a file that was never fetched or checked as downloaded), and for a target file that
    // a live download still writes (one left running by a soft restart, or another url's).
    template <class T>
    static std::shared_ptr<T> AutoNew(const std::string& url, const std::string& md5, const std::string& filePath,
                                      const std::string& abUrl, const std::string& progressKey);

    virtual float Progress() const { return _progress; }
    virtual void SetProgress(float progress) { _progress = progress; }
    virtual const std::string& Desc() const { return _desc; }
    virtual void SetDesc(const std::string& desc);

    void AddCallback(DownloaderDelgate callback);
    void AddProgressCallback(DownloaderProgressDelegate callback);
    void Start();
    void SetConnectTimeout(int seconds);
    void SetTimeOut(int seconds);
    void Release() { Dispose(); }
    void OnError() { Dispose(); }
    // Removes a completed downloader from the registry and frees its request; nothing otherwise.
    void Dispose();
    // Frees a completed downloader's request without touching the registry; nothing otherwise.
    void ForceDispose();

    // Every frame: progress callbacks of the running downloaders, at most every CheckProgressTime.
    static void CheckDownloadProgress();
    // Every frame: the direct-mode downloads whose digest the pool has finished end. A soft
    // restart does not stop this, so such a download still calls back.
    static void FinishHashedDownloads();
    // Soft restart: disposes the completed downloaders and forgets all; running ones go on.
    static void ReleaseAll();
    static void SetUseThreadDownload(bool use) { mUseThreadDownload = use; }
    static bool UseThreadDownload() { return mUseThreadDownload; }
    static float CheckProgressTime() { return _checkProgressTime; }
    // 0 or less keeps the previous interval.
    static void SetCheckProgressTime(float seconds);
    static Registry& GetTypeDict(std::type_index downloaderClass);

    inline static int MFragQueLen = 1;

    const std::string& Url() const { return _url; }
    const std::string& MD5() const { return _md5; }
    const std::string& FilePath() const { return _filePath; }
    const std::string& ABUrl() const { return _abUrl; }
    const std::string& ProgressKey() const { return _progressKey; }
    bool IsDownloading() const { return _isDownloading; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsError() const { return _isError; }
    bool IsSuccess() const { return !_isError; }
    bool IsDisposed() const { return _isDisposed; }
    bool IsDownloadCompleted() const { return _isDownloadCompleted; }
    bool IsWriteFinish() const;
    bool IsMD5Right() const;
    bool IsIORight() const;
    const ByteArray& ResultObject() const { return _resultObject; }
    std::int64_t Downloaded() const;
    std::int64_t DownloadSize() const;
    // Whether a request for this downloader's url with these arguments fetches what it expects.
    bool SameTarget(const std::string& md5, const std::string& filePath) const;

    // Raised whenever Desc is set, and by ForceDispose.
    std::vector<std::function<void(const std::string&)>> SetDescEvent;
    std::vector<std::function<void()>> DisposeEvent;

protected:
    AbstractDownloader();
    virtual void Init(const std::string& url, const std::string& md5, const std::string& filePath,
                      const std::string& abUrl, const std::string& progressKey);
    virtual void OnFinish(ByteArray resultObj, bool success);
    virtual void OnProgress(float progress) { SetProgress(progress); }
    virtual void DoDispose();
    virtual std::string_view ClassName() const = 0;

private:
    using Response = engine::http::Response;
    static Registry* FindTypeDict(std::type_index downloaderClass);
    void SendRequest();
    void OnRequestProgress(std::int64_t downloaded, std::int64_t total);
    void OnMemoryComplete(engine::http::Request& request, Response* response);
    void OnFileDelivery(engine::http::Request& request, Response* response);
    void WriteDirect(Response& response);
    void FinishDirect();
    void WriteThreaded(Response& response);
    bool AcceptsResponse(engine::http::Request& request, Response* response);
    void FailFile();
    void FailFileWithIoError(const std::string& what);
    static engine::Routine WaitForWriter(std::shared_ptr<AbstractDownloader> self);
    void FinishFromWriter();
    void Unregister();
    void CallFinishCallbacks(DownloadStatus status);

    std::vector<DownloaderDelgate> _finishCallbacks;
    std::vector<DownloaderProgressDelegate> _progressCallbacks;
    std::unique_ptr<DownloadWriter> _writer;
    std::unique_ptr<DownloadDigest> _digest;
    DownloadTargets::Claim _targetClaim;
    ByteArray _resultObject;
    std::string _desc;
    std::string _url, _md5, _filePath, _abUrl, _progressKey;
    std::shared_ptr<engine::http::Request> _httpRequest;
    std::string _requestError;
    std::int64_t _downloaded = 0;
    std::int64_t _downloadSize = 0;
    float _progress = 0;
    bool _isDownloading = false;
    bool _isCompleted = false;
    bool _isError = false;
    bool _isDisposed = false;
    bool _isDownloadCompleted = false;
    bool _isWriteFinish = false;
    std::type_index _class = typeid(void);

    inline static std::map<std::type_index, Registry> _downloadersPool;
    inline static std::vector<std::shared_ptr<AbstractDownloader>> _hashing;
    inline static float _checkProgressTime = 0.5f;
    inline static float _lastCheckProgressTime = -1;
    inline static bool mUseThreadDownload = false;

};

template <class T>
std::shared_ptr<T> AbstractDownloader::AutoNew(const std::string& url, const std::string& md5,
                                               const std::string& filePath, const std::string& abUrl,
                                               const std::string& progressKey) {
    if (url.empty()) {
        VQRLog::Error("AutoNew", "url is null.");
        return nullptr;
    }
    Registry& registry = GetTypeDict(typeid(T));
    if (const auto found = registry.find(url); found != registry.end()) {
        auto running = std::static_pointer_cast<T>(found->second);
        if (running->SameTarget(md5, filePath)) return running;
        VQRLog::Error("AutoNew", "[{0}] is already downloading to [{1}] with md5 [{2}]; refused for [{3}] with md5 [{4}].",
                      url, running->FilePath(), running->MD5(), filePath, md5);
        return nullptr;
    }
    if (!filePath.empty() && DownloadTargets::IsHeld(filePath)) {
        VQRLog::Error("AutoNew", "[{0}] is still being written by another download; refused for [{1}].", filePath, url);
        return nullptr;
    }
    std::shared_ptr<T> created(new T());
    created->_class = typeid(T);
    created->Init(url, md5, filePath, abUrl, progressKey);
    registry[url] = created;
    return created;
}
