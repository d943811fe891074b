/*
 * Carries one http download from its arguments to its callbacks. Init claims the target file and
 * builds the request, Start sends it, and success and failure alike end in OnFinish, which stores
 * the result, leaves the registry, runs the finish callbacks and disposes. SendRequest picks the
 * route: without a file path the whole body arrives in OnMemoryComplete, with one the fragments go
 * to OnFileDelivery. Disposal is refused until _isCompleted is set, so the flags must be written
 * before Dispose is called.
 */
#include "resources/downloads/AbstractDownloader.h"

#include <algorithm>
#include <exception>

#include "core/VQRDef.h"
#include "core/VQRUtils.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Request.h"
#include "engine/services/Debug.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/ResModule.h"
#include "resources/downloads/DownloadDigest.h"
#include "resources/downloads/DownloadFiles.h"
#include "resources/downloads/DownloadWriter.h"

using engine::http::HttpClient;
using engine::http::Request;

AbstractDownloader::AbstractDownloader() = default;

// A downloader can go away without ever finishing, for example one never started when ReleaseAll
// clears the registry; DoDispose has not run then, so the request is disposed here.
AbstractDownloader::~AbstractDownloader() {
    if (_httpRequest) _httpRequest->Dispose();
}

// A request that cannot be created is not reported here: _httpRequest stays null, _requestError
// keeps the reason, and Start turns it into a failed finish, by which time the caller has been
// able to add callbacks.
void AbstractDownloader::Init(const std::string& url, const std::string& md5, const std::string& filePath,
                              const std::string& abUrl, const std::string& progressKey) {
    _url = url;
    _md5 = md5;
    _filePath = filePath;
    _abUrl = abUrl;
    _progressKey = progressKey;
    // AutoNew checks IsHeld just before this, so the claim is taken only for a target no other
    // download holds. It is given back in OnFinish or DoDispose.
    if (!filePath.empty()) _targetClaim = DownloadTargets::Take(filePath);
    _httpRequest = Request::Create(url, engine::http::Method::Get, &_requestError);
    if (_httpRequest) {
        _httpRequest->SetTimeout(DefaultTimeoutSeconds);
        _httpRequest->SetDisableCache(true);
    }
    _progress = 0;
    _isDownloading = _isCompleted = _isError = _isDisposed = _isDownloadCompleted = _isWriteFinish = false;
    VQRLog::LogDownloadFile(ClassName(), abUrl);
}

// Paths must match exactly, while digests are compared without regard to letter case, so "AB12"
// and "ab12" name the same content.
bool AbstractDownloader::SameTarget(const std::string& md5, const std::string& filePath) const {
    return filePath == _filePath && DownloadFiles::SameDigest(md5, _md5);
}

void AbstractDownloader::SetDesc(const std::string& desc) {
    _desc = desc;
    // Walks a copy, since a handler may add or remove handlers and so invalidate the iterators of
    // SetDescEvent.
    for (const auto& handler : std::vector(SetDescEvent)) handler(desc);
}

void AbstractDownloader::AddCallback(DownloaderDelgate callback) {
    if (callback) _finishCallbacks.push_back(std::move(callback));
}

void AbstractDownloader::AddProgressCallback(DownloaderProgressDelegate callback) {
    if (callback) _progressCallbacks.push_back(std::move(callback));
}

void AbstractDownloader::SetConnectTimeout(int seconds) {
    if (_httpRequest) _httpRequest->SetConnectTimeout(seconds);
}

void AbstractDownloader::SetTimeOut(int seconds) {
    if (_httpRequest) _httpRequest->SetTimeout(seconds);
}

// The writer answers in threaded mode; in direct mode the flag is set by FinishDirect once the
// file has been moved into place.
bool AbstractDownloader::IsWriteFinish() const { return _writer ? _writer->IsWriteFinish() : _isWriteFinish; }
// False until the writer has ended, and false when there is no writer at all.
bool AbstractDownloader::IsMD5Right() const { return _writer && _writer->IsWriteFinish() && _writer->IsMD5Right(); }
// The opposite default of IsMD5Right: true as long as no writer has ended with an error, so true
// here does not mean that writing is over.
bool AbstractDownloader::IsIORight() const { return !_writer || !_writer->IsWriteFinish() || _writer->IsIORight(); }

// DoDispose copies both counters out of the request before dropping it, so these two keep
// answering for a finished downloader.
std::int64_t AbstractDownloader::Downloaded() const { return _httpRequest ? _httpRequest->Downloaded() : _downloaded; }
std::int64_t AbstractDownloader::DownloadSize() const {
    return _httpRequest ? _httpRequest->DownloadLength() : _downloadSize;
}

// A start that cannot send finishes as failed, so whoever waits for the downloader is released.
void AbstractDownloader::Start() {
    // A second call does nothing, neither during the download nor after it; fetching the url again
    // takes a new downloader.
    if (_isDownloading || _isCompleted) return;
    _isDownloading = true;
    if (!_httpRequest) {
        VQRLog::LogDownloadFail(ClassName(), "Http Request State: {0} Exception: {1}\nurl: {2}", "Initial",
                                _requestError, _url);
        return OnFinish(nullptr, false);
    }
    try {
        SendRequest();
    } catch (const std::exception& failure) {
        engine::Debug::LogError(failure.what());
        // The exception may come before or after the target was prepared; DropTmp accepts a ".tmp"
        // that does not exist.
        if (!_filePath.empty()) DownloadFiles::DropTmp(_filePath);
        OnFinish(nullptr, false);
    }
}

void AbstractDownloader::SendRequest() {
    // The request holds its downloader while it runs, so a download left running by a soft
    // restart still ends; disposing the request drops that hold.
    auto self = shared_from_this();
    _httpRequest->SetProgressCallback([self](Request&, std::int64_t downloaded, std::int64_t total) {
        self->OnRequestProgress(downloaded, total);
    });
    if (_filePath.empty()) {
        _httpRequest->SetFinishCallback([self](Request& request, Response* response) {
            self->OnMemoryComplete(request, response);
        });
    } else {
        _httpRequest->SetFinishCallback([self](Request& request, Response* response) {
            self->OnFileDelivery(request, response);
        });
        // The mode is read here only, so a later SetUseThreadDownload affects downloads not yet
        // sent; from now on the presence of _writer decides.
        if (mUseThreadDownload) {
            _httpRequest->SetStreaming(FragmentSize, std::max(1, MFragQueLen));
        } else {
            // Direct mode is bounded by bytes instead of fragments: 8 MiB is eight fragments of 1
            // MiB.
            _httpRequest->SetStreaming(FragmentSize, 0, DirectFrameBytes);
        }
        if (mUseThreadDownload) {
            _writer = std::make_unique<DownloadWriter>(_filePath, _md5, _targetClaim);
            // The writer may hold as many fragments as the client: the download never runs
            // further ahead of the disk than that.
            DownloadWriter* writer = _writer.get();
            // The raw pointer stays valid because _writer belongs to the downloader that the
            // request's callbacks hold. Without the lower bound of 1, a queue length of 0 would
            // ask for fewer than 0 pending fragments and the gate would never open.
            _httpRequest->SetDeliveryGate([writer] { return writer->PendingFragments() < std::max(1, MFragQueLen); });
        } else if (!_md5.empty()) {
            // Likewise the digest: what it has not hashed yet waits in the client.
            _digest = std::make_unique<DownloadDigest>();
            DownloadDigest* digest = _digest.get();
            // With 8 MiB still unhashed the gate is open; at 16 MiB it closes until the pool has
            // caught up.
            _httpRequest->SetDeliveryGate([digest] { return digest->PendingBytes() < DigestBacklogBytes; });
        }
        // Must come before Send: fragments are appended, so a ".tmp" left by an earlier attempt
        // would end up in front of the new bytes.
        DownloadFiles::PrepareTarget(_filePath);
    }
    _httpRequest->Send();
}

// An unknown total (no Content-Length) gives no fraction to report.
void AbstractDownloader::OnRequestProgress(std::int64_t downloaded, std::int64_t total) {
    if (total <= 0) return;
    // For example 50 of 200 bytes gives 0.25. The value goes to this downloader, whose callbacks
    // are served later by CheckDownloadProgress, and at once to the module under _progressKey.
    const float progress = static_cast<float>(downloaded) / static_cast<float>(total);
    OnProgress(progress);
    if (ResModule* module = ResModule::Instance()) module->OnDownloadProgress(_progressKey, progress);
}

// Shared by both modes: no response, or a status that carries no payload, fails the download.
// A redirect is not followed, and its body is not the file that was asked for.
bool AbstractDownloader::AcceptsResponse(Request& request, Response* response) {
    if (!response) {
        const std::string& exception = request.Exception();
        VQRLog::LogDownloadFail(ClassName(), "Http Request State: {0} Exception: {1}\nurl: {2}",
                                engine::http::StateName(request.State()),
                                exception.empty() ? std::string("exception is null") : exception, _url);
        return false;
    }
    const int code = response->statusCode;
    // Lets 200 to 399 through, so that 3xx gets its own message below: 404 fails here, 302 at the
    // next check, and only 200 to 299 is accepted.
    if (code < 200 || code >= 400) {
        VQRLog::LogDownloadFail(ClassName(), "Http Request code not between 200~400: {0} url: {1}", code, _url);
        if (!response->message.empty()) VQRLog::LogDownloadFail(ClassName(), "{0} (url:{1})", response->message, _url);
        return false;
    }
    if (code >= 300) {
        VQRLog::LogDownloadFail(ClassName(), "Http Request redirected, not followed: {0} url: {1}", code, _url);
        return false;
    }
    return true;
}

// Checks the status first, then the digest, and hands the body on only if both hold; a failure
// gives the callbacks a null result.
void AbstractDownloader::OnMemoryComplete(Request& request, Response* response) {
    if (HttpClient::Get().IsShuttingDown()) return OnFinish(nullptr, false);
    if (!AcceptsResponse(request, response)) return OnFinish(nullptr, false);
    // Moves the body out of the response into a shared read-only buffer, so callbacks can keep it
    // after the request is disposed, without a copy.
    auto body = std::make_shared<const engine::http::Bytes>(std::move(response->data));
    // An empty _md5 means the caller asked for no check.
    if (_md5.empty() || DownloadFiles::SameDigest(_md5, VQRUtils::CalcMD5(std::span(*body)))) return OnFinish(body, true);
    VQRLog::LogDownloadFail(ClassName(), "Error: md5 verification failed. url: {0}", _url);
    OnFinish(nullptr, false);
}

void AbstractDownloader::OnFinish(ByteArray resultObj, bool success) {
    // Unregister drops the registry's reference and Dispose the request with its callbacks;
    // without this one the object could be destroyed while the method still runs.
    const auto keepAlive = shared_from_this();
    _progress = 1;
    _resultObject = std::move(resultObj);
    _isDownloading = false;
    _isError = !success;
    // Set before the callbacks run, so they see the final state, and before Dispose, which returns
    // early without it.
    _isCompleted = true;
    // The marker is removed on success only, so after a failure the bundle is still listed for a
    // later attempt.
    if (success && !_abUrl.empty()) engine::PlayerPrefs::DeleteKey(VQRDef::LazyWebDownloadPrefix + _abUrl);
    // The file is in place or gone, and a callback that asks for the url again gets a new
    // downloader instead of this finished one.
    _targetClaim.reset();
    Unregister();
    // While the client shuts down no callback is called; those waiting are dropped by the clear
    // below, as are any added during the pass.
    if (!HttpClient::Get().IsShuttingDown()) CallFinishCallbacks(success ? DownloadStatus::Success : DownloadStatus::Failed);
    _finishCallbacks.clear();
    Dispose();
}

// Taken out first: a callback may add another, which must not run in this pass.
void AbstractDownloader::CallFinishCallbacks(DownloadStatus status) {
    const std::vector<DownloaderDelgate> callbacks = std::move(_finishCallbacks);
    _finishCallbacks.clear();
    for (const DownloaderDelgate& callback : callbacks) {
        // Caught for each callback, so one that throws neither keeps the others from being told
        // nor stops OnFinish before its Dispose.
        try {
            callback(status, _resultObject);
        } catch (const std::exception& failure) {
            VQRLog::LogException(ClassName(), failure);
        }
    }
}

void AbstractDownloader::Dispose() {
    // A callback may already have called Release; the second condition makes the Dispose at the
    // end of OnFinish do nothing then.
    if (!_isCompleted || _isDisposed) return;
    Unregister();
    DoDispose();
    _isDisposed = true;
}

// Leaves the registry entry alone because ReleaseAll clears the whole pool itself after its loop.
void AbstractDownloader::ForceDispose() {
    if (!_isCompleted || _isDisposed) return;
    for (const auto& handler : std::vector(DisposeEvent)) handler();
    DoDispose();
    _isDisposed = true;
}

void AbstractDownloader::DoDispose() {
    _finishCallbacks.clear();
    _progressCallbacks.clear();
    _targetClaim.reset();
    if (_writer) _writer->Stop();
    if (!_httpRequest) return;
    // Read before the request is disposed and reset, as nothing else keeps these numbers.
    _downloaded = _httpRequest->Downloaded();
    _downloadSize = _httpRequest->DownloadLength();
    _httpRequest->Dispose();
    _httpRequest.reset();
}
