/*
 * Keeps the list of running requests and moves them between their senders and the transfer thread.
 * Starting a request gives it a transfer and submits it. Each pump then looks at the transfers in
 * list order, updates state and progress, hands over streamed fragments and reports ends. A
 * request that is aborted or cannot start is only marked, so its callback waits for the next pump.
 * An ended request leaves the list before its finish callback runs.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/http/Request.h"
#include "engine/http/Transfer.h"

namespace engine::http {

namespace {

// Null until Get first runs, which lets the IfUsed calls return without creating a client.
HttpClient* instance = nullptr;

RequestState EndState(CURLcode result, bool connected) {
    switch (result) {
        case CURLE_OK: return RequestState::Finished;
        case CURLE_ABORTED_BY_CALLBACK: return RequestState::Aborted;
        // curl has one code for both timeouts; whether the connection was made tells them apart.
        case CURLE_OPERATION_TIMEDOUT: return connected ? RequestState::TimedOut : RequestState::ConnectionTimedOut;
        default: return RequestState::Error;
    }
}

}  // namespace

// The transfer thread must not outlive the libraries it uses: it is joined before their own
// exit handlers, which were registered earlier, run. Nothing is reported any more.
void HttpClient::StopAtExit() {
    if (instance) instance->thread_.Stop();
}

// Never destroyed: requests held by static registries may outlive any destruction order.
HttpClient& HttpClient::Get() {
    if (!instance) {
        instance = new HttpClient();
        std::atexit(&StopAtExit);
    }
    return *instance;
}

void HttpClient::PumpIfUsed() {
    if (instance) instance->Pump();
}

void HttpClient::ShutdownIfUsed() {
    if (instance) instance->Shutdown();
}

void HttpClient::RestartIfUsed() {
    if (instance) instance->Restart();
}

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() = default;

void HttpClient::Start(const std::shared_ptr<Request>& request) {
    request->transfer_ = std::make_shared<Transfer>();
    // Listed before anything can fail, because the pump reports only listed requests. The list
    // also keeps the request alive if its sender drops it.
    running_.push_back(request);
    if (shuttingDown_) {
        // Never sent; reported as aborted at the next pump like any other ended request.
        EndOnMain(*request, CURLE_ABORTED_BY_CALLBACK, "");
        return;
    }
    std::string error;
    if (!request->transfer_->Configure(*request, error)) {
        // Reported like any failed transfer, at the next pump.
        EndOnMain(*request, CURLE_FAILED_INIT, error.empty() ? "could not start the transfer" : error);
        return;
    }
    thread_.Submit(request->transfer_);
}

void HttpClient::EndOnMain(Request& request, int curlCode, const std::string& text) {
    Transfer& transfer = *request.transfer_;
    // The first end wins, so a second abort changes nothing.
    if (transfer.endedOnMain) return;
    transfer.endedOnMain = true;
    transfer.mainResult = static_cast<CURLcode>(curlCode);
    transfer.mainText = text;
    thread_.Cancel(request.transfer_);
    // An abort shows in the state at once; a failed start stays Queued until the pump reports it.
    if (curlCode == CURLE_ABORTED_BY_CALLBACK) request.state_ = RequestState::Aborted;
}

void HttpClient::Remove(Request& request) {
    if (!request.transfer_) return;
    if (!request.transfer_->endedOnMain && !request.transfer_->endDelivered) thread_.Cancel(request.transfer_);
    // Has to come before the list lets go: if that drops the last reference, the destructor finds
    // no transfer and does not call Remove again.
    request.transfer_.reset();
    std::erase_if(running_, [&](const std::shared_ptr<Request>& listed) { return listed.get() == &request; });
}

void HttpClient::Pump() {
    if (running_.empty()) return;
    // Read before delivery, so what arrives while the callbacks run still counts as unseen for the
    // next wait.
    seenActivity_ = thread_.Activity();
    // Callbacks may send, abort or dispose requests: walk a copy that keeps each one alive. The
    // copy's storage is kept for the next pump, and a pump from inside a callback makes its own.
    std::vector<std::shared_ptr<Request>> snapshot = std::move(delivering_);
    snapshot.assign(running_.begin(), running_.end());
    for (const auto& request : snapshot) Deliver(request);
    snapshot.clear();
    delivering_ = std::move(snapshot);
}

void HttpClient::Deliver(const std::shared_ptr<Request>& request) {
    // This copy keeps the transfer alive when a callback disposes the request.
    const std::shared_ptr<Transfer> transfer = request->transfer_;
    if (!transfer) return;
    if (transfer->endedOnMain) return DeliverEnd(*request);
    const Transfer::Glance glance = transfer->Look();
    if (glance.started && request->state_ == RequestState::Queued) request->state_ = RequestState::Processing;
    if (glance.length > 0) request->downloadLength_ = glance.length;
    request->downloaded_ = glance.downloaded;
    if (request->downloaded_ != transfer->reportedDownloaded) {
        transfer->reportedDownloaded = request->downloaded_;
        // The callback is copied because it may dispose its own request, which clears the stored
        // one while it runs. The check after it then finds the transfer gone and stops.
        if (auto progress = request->onProgress_) progress(*request, request->downloaded_, request->downloadLength_);
        if (request->transfer_ != transfer) return;
    }
    if (glance.done) return DeliverEnd(*request);
    if (request->IsStreaming()) DeliverFragments(*request, *transfer);
}

void HttpClient::DeliverFragments(Request& request, Transfer& transfer) {
    // A closed gate holds back fragments only; the end of the transfer is delivered regardless.
    if (const auto gate = request.deliveryGate_; gate && !gate()) return;
    Response delivery;
    const bool resume = transfer.TakeFragments(delivery.fragments);
    if (resume) thread_.Resume(request.transfer_);
    if (delivery.fragments.empty()) return;
    transfer.CopyStatusLine(delivery);
    // Fragments go through the finish callback too, so for a streaming request it can run several
    // times before the final call.
    if (auto finish = request.onFinish_) finish(request, &delivery);
}

void HttpClient::DeliverEnd(Request& request) {
    Transfer& transfer = *request.transfer_;
    const Transfer::Ending ending = transfer.endedOnMain ? Transfer::Ending{transfer.mainResult, transfer.mainText, false}
                                                         : transfer.End();
    // Makes Remove skip the cancel for a transfer that ended by itself.
    transfer.endDelivered = !transfer.endedOnMain;
    request.state_ = EndState(ending.result, ending.connected);
    request.exception_ = ending.result == CURLE_OK || ending.result == CURLE_ABORTED_BY_CALLBACK ? "" : ending.text;
    auto finish = request.onFinish_;
    if (request.state_ != RequestState::Finished) {
        Remove(request);
        if (finish) finish(request, nullptr);
        return;
    }
    // Taken before Remove, which detaches the transfer from the request.
    Response response = transfer.TakeResponse();
    Remove(request);
    if (finish) finish(request, &response);
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (running_.empty()) return;
    for (const auto& request : running_) {
        // A request ended on the main thread is already due at the next pump, so there is nothing
        // to wait for.
        if (request->transfer_ && request->transfer_->endedOnMain) return;
    }
    thread_.WaitForActivity(seenActivity_, milliseconds);
}

void HttpClient::Shutdown() {
    // Set first, so a request sent from a callback below is marked as aborted and not submitted.
    shuttingDown_ = true;
    const std::vector<std::shared_ptr<Request>> snapshot = running_;
    for (const auto& request : snapshot) {
        // A callback of an earlier request may already have disposed this one.
        if (!request->transfer_) continue;
        request->state_ = RequestState::Aborted;
        auto finish = request->onFinish_;
        Remove(*request);
        if (finish) finish(*request, nullptr);
    }
    thread_.Stop();
}

void HttpClient::Restart() { shuttingDown_ = false; }

}  // namespace engine::http
