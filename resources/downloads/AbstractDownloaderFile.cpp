/*
 * Takes a file download from its first fragments to the finished target. OnFileDelivery rejects
 * bad responses and passes the rest to WriteDirect, which appends on the main thread, or to
 * WriteThreaded, which posts to the writer. After the last fragment the end may still have to
 * wait, for the digest through _hashing and FinishHashedDownloads, or for the writer through
 * WaitForWriter. Both routes then report through OnFinish. On failure the ".tmp" must be dropped
 * before OnFinish, which gives up the claim on the target.
 */
#include <exception>

#include "core/VQRUtils.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Request.h"
#include "engine/services/Debug.h"
#include "resources/ResModule.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/DownloadDigest.h"
#include "resources/downloads/DownloadFiles.h"
#include "resources/downloads/DownloadWriter.h"

using engine::http::HttpClient;
using engine::http::Request;

// Called at each delivery of fragments and a last time when streaming has finished.
void AbstractDownloader::OnFileDelivery(Request& request, Response* response) {
    // A failed append or status has already finished the download, and a delivery still arriving
    // must not create the ".tmp" again.
    if (_isCompleted) return;
    if (HttpClient::Get().IsShuttingDown()) {
        FailFile();
        return OnFinish(nullptr, false);
    }
    if (!AcceptsResponse(request, response)) {
        FailFile();
        return OnFinish(nullptr, false);
    }
    if (_writer) return WriteThreaded(*response);
    WriteDirect(*response);
}

// The digest is taken from the appended bytes; when the pool is still at it, the finish waits for
// it frame by frame (at once when no resource module polls).
void AbstractDownloader::WriteDirect(Response& response) {
    const std::string tmp = DownloadFiles::TmpPathOf(_filePath);
    try {
        // Appended before hashing because Add takes the fragments over; afterwards
        // response.fragments can no longer be relied on.
        DownloadFiles::AppendTo(tmp, response.fragments);
    } catch (const std::exception& failure) {
        return FailFileWithIoError(failure.what());
    }
    if (_digest) _digest->Add(std::move(response.fragments));
    if (!response.isStreamingFinished) return;
    _isDownloadCompleted = true;
    if (!_digest) return FinishDirect();
    _digest->Finish();
    // The request's part is over: with its callbacks cleared it no longer holds the downloader, so
    // _hashing does while the pool works.
    _httpRequest->SetFinishCallback({});
    _httpRequest->SetProgressCallback({});
    _httpRequest->SetDeliveryGate({});
    // A short last delivery with nothing queued is concluded inside Finish, so the download ends
    // in this same call.
    if (!_digest->IsDone() && ResModule::Instance()) {
        _hashing.push_back(shared_from_this());
        return;
    }
    // Blocks the main thread when the digest is still running and no module would poll for it.
    _digest->WaitIdle();
    FinishDirect();
}

void AbstractDownloader::FinishHashedDownloads() {
    if (_hashing.empty()) return;
    // Finished entries are collected first, since FinishDirect runs callbacks and these must not
    // run while _hashing is being erased from. The copies also keep the downloaders alive until
    // their turn.
    std::vector<std::shared_ptr<AbstractDownloader>> hashed;
    std::erase_if(_hashing, [&](const std::shared_ptr<AbstractDownloader>& downloader) {
        if (!downloader->_digest->IsDone()) return false;
        hashed.push_back(downloader);
        return true;
    });
    for (const auto& downloader : hashed) downloader->FinishDirect();
}

// Replaces the target only after the digest matches; a download without a digest is moved
// unchecked.
void AbstractDownloader::FinishDirect() {
    if (_isCompleted) return;
    const std::string tmp = DownloadFiles::TmpPathOf(_filePath);
    // Tested before the comparison: a failed digest leaves Hex empty, which would otherwise be
    // logged as an md5 mismatch.
    if (_digest && !_digest->Error().empty()) return FailFileWithIoError(_digest->Error());
    if (_digest && !DownloadFiles::SameDigest(_md5, _digest->Hex())) {
        FailFile();
        VQRLog::LogDownloadFail(ClassName(), "Error: md5 verification failed. url: {0}", _url);
        return OnFinish(nullptr, false);
    }
    try {
        DownloadFiles::MoveIntoPlace(tmp, _filePath);
    } catch (const std::exception& failure) {
        return FailFileWithIoError(failure.what());
    }
    _isWriteFinish = true;
    OnFinish(nullptr, true);
}

void AbstractDownloader::WriteThreaded(Response& response) {
    // The last fragments have been posted, and nothing may follow them.
    if (_isDownloadCompleted) return;
    _writer->Post(std::move(response.fragments), response.isStreamingFinished);
    if (!response.isStreamingFinished) return;
    _isDownloadCompleted = true;
    // The writer owns the rest; the frame task below holds this downloader from now on.
    _httpRequest->SetFinishCallback({});
    _httpRequest->SetProgressCallback({});
    _httpRequest->SetDeliveryGate({});
    ResModule* host = ResModule::Instance();
    // A result of 0 counts as not started; then, as without a module, the main thread blocks until
    // the writer is idle.
    if (host && host->StartCoroutine(WaitForWriter(shared_from_this())) != 0) return;
    VQRLog::Error(ClassName(), "no resource module to wait for the writing of {0}", _url);
    _writer->WaitIdle();
    FinishFromWriter();
}

// Takes the pointer by value, so the coroutine's frame owns a reference for as many frames as the
// writing lasts.
engine::Routine AbstractDownloader::WaitForWriter(std::shared_ptr<AbstractDownloader> self) {
    while (!self->_writer->IsWriteFinish()) co_await engine::NextFrame{};
    self->FinishFromWriter();
}

// Runs once the writer has ended. An io failure hides the digest result, so one cause is logged
// and not two.
void AbstractDownloader::FinishFromWriter() {
    const bool ioRight = _writer->IsIORight();
    const bool md5Right = _writer->IsMD5Right();
    if (!ioRight) {
        VQRLog::LogDownloadFail(ClassName(), "Error: io failed. url: {0}", _url);
        engine::Debug::LogError(_writer->IoError());
    }
    if (ioRight && !md5Right) VQRLog::LogDownloadFail(ClassName(), "Error: md5 verification failed. url: {0}", _url);
    OnFinish(nullptr, ioRight && md5Right);
}

// Stops the writer first, so no task writes after the ".tmp" is gone.
void AbstractDownloader::FailFile() {
    if (_writer) _writer->Stop();
    DownloadFiles::DropTmp(_filePath);
}

void AbstractDownloader::FailFileWithIoError(const std::string& what) {
    FailFile();
    VQRLog::LogDownloadFail(ClassName(), "Error: io failed. url: {0}", _url);
    engine::Debug::LogError(what);
    OnFinish(nullptr, false);
}
