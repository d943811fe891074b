#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/http/Request.h"
#include "engine/http/Transfer.h"

namespace engine::http {

struct HttpClient::Multi {
    CURLM* handle = nullptr;
};

namespace {

HttpClient* instance = nullptr;

RequestState EndState(const Transfer& transfer) {
    switch (transfer.result) {
        case CURLE_OK: return RequestState::Finished;
        case CURLE_ABORTED_BY_CALLBACK: return RequestState::Aborted;
        case CURLE_OPERATION_TIMEDOUT: {
            curl_off_t connectedAfter = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
            return connectedAfter > 0 ? RequestState::TimedOut : RequestState::ConnectionTimedOut;
        }
        default: return RequestState::Error;
    }
}

std::string EndText(const Transfer& transfer) {
    if (transfer.result == CURLE_OK || transfer.result == CURLE_ABORTED_BY_CALLBACK) return "";
    if (transfer.errorText[0] != '\0') return transfer.errorText;
    return curl_easy_strerror(transfer.result);
}

}  // namespace

// Never destroyed: requests held by static registries may outlive any destruction order.
HttpClient& HttpClient::Get() {
    if (!instance) instance = new HttpClient();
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

HttpClient::HttpClient() : multi_(std::make_unique<Multi>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_->handle = curl_multi_init();
}

HttpClient::~HttpClient() { curl_multi_cleanup(multi_->handle); }

void HttpClient::Start(const std::shared_ptr<Request>& request) {
    request->transfer_ = std::make_unique<Transfer>(*request);
    Transfer& transfer = *request->transfer_;
    running_.push_back(request);
    if (shuttingDown_) {
        // Never sent; reported as aborted at the next pump like any other ended request.
        transfer.done = true;
        transfer.result = CURLE_ABORTED_BY_CALLBACK;
        request->state_ = RequestState::Aborted;
        return;
    }
    std::string error;
    if (!transfer.Configure(error) || curl_multi_add_handle(multi_->handle, transfer.easy) != CURLM_OK) {
        // Reported like any failed transfer, at the next pump.
        transfer.done = true;
        transfer.result = CURLE_FAILED_INIT;
        snprintf(transfer.errorText, sizeof transfer.errorText, "%s", error.empty() ? "could not start the transfer" : error.c_str());
        return;
    }
    transfer.inMulti = true;
    request->state_ = RequestState::Processing;
}

void HttpClient::Detach(Request& request) {
    Transfer* transfer = request.transfer_.get();
    if (!transfer || !transfer->inMulti) return;
    curl_multi_remove_handle(multi_->handle, transfer->easy);
    transfer->inMulti = false;
}

void HttpClient::Remove(Request& request) {
    Detach(request);
    request.transfer_.reset();
    std::erase_if(running_, [&](const std::shared_ptr<Request>& listed) { return listed.get() == &request; });
}

void HttpClient::Pump() {
    if (running_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi_->handle, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        transfer->done = true;
        transfer->result = message->data.result;
    }
    // Callbacks may send, abort or dispose requests: walk a copy that keeps each one alive.
    const std::vector<std::shared_ptr<Request>> snapshot = running_;
    for (const auto& request : snapshot) Deliver(request);
}

void HttpClient::Deliver(const std::shared_ptr<Request>& request) {
    Transfer* transfer = request->transfer_.get();
    if (!transfer) return;
    curl_off_t length = -1;
    if (transfer->easy && curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0)
        request->downloadLength_ = length;
    if (request->downloaded_ != transfer->reportedDownloaded) {
        transfer->reportedDownloaded = request->downloaded_;
        if (auto progress = request->onProgress_) progress(*request, request->downloaded_, request->downloadLength_);
        if (request->transfer_.get() != transfer) return;
    }
    if (transfer->done) return DeliverEnd(*request);
    if (!request->IsStreaming() || transfer->ready.empty()) return;
    if (const auto gate = request->deliveryGate_; gate && !gate()) return;
    Response delivery;
    delivery.statusCode = transfer->response.statusCode;
    delivery.message = transfer->response.message;
    delivery.fragments.assign(std::make_move_iterator(transfer->ready.begin()), std::make_move_iterator(transfer->ready.end()));
    transfer->ready.clear();
    if (auto finish = request->onFinish_) finish(*request, &delivery);
    if (request->transfer_.get() != transfer) return;
    if (transfer->paused && transfer->inMulti) {
        transfer->paused = false;
        curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
    }
}

void HttpClient::DeliverEnd(Request& request) {
    Transfer& transfer = *request.transfer_;
    request.state_ = EndState(transfer);
    request.exception_ = EndText(transfer);
    auto finish = request.onFinish_;
    if (request.state_ == RequestState::Finished) {
        Response response = std::move(transfer.response);
        if (request.IsStreaming()) {
            transfer.CloseFragment();
            response.fragments.assign(std::make_move_iterator(transfer.ready.begin()), std::make_move_iterator(transfer.ready.end()));
            transfer.ready.clear();
            response.isStreamingFinished = true;
        }
        Remove(request);
        if (finish) finish(request, &response);
    } else {
        Remove(request);
        if (finish) finish(request, nullptr);
    }
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (running_.empty()) return;
    curl_multi_poll(multi_->handle, nullptr, 0, milliseconds, nullptr);
}

void HttpClient::Shutdown() {
    shuttingDown_ = true;
    const std::vector<std::shared_ptr<Request>> snapshot = running_;
    for (const auto& request : snapshot) {
        if (!request->transfer_) continue;
        request->state_ = RequestState::Aborted;
        auto finish = request->onFinish_;
        Remove(*request);
        if (finish) finish(*request, nullptr);
    }
}

void HttpClient::Restart() { shuttingDown_ = false; }

}  // namespace engine::http
