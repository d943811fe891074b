/*
 * Holds one request's settings and callbacks and controls its life, while HttpClient does the
 * transfer work. A request is created only for an accepted url, is sent at most once, and owns a
 * transfer from Send until its end is reported or it is disposed. Abort still leads to a finish
 * callback; Dispose silences the request.
 */
#include "engine/http/Request.h"

#include <curl/curl.h>

#include "engine/http/HttpClient.h"
#include "engine/http/Transfer.h"

namespace engine::http {

std::string_view StateName(RequestState state) {
    switch (state) {
        case RequestState::Initial: return "Initial";
        case RequestState::Queued: return "Queued";
        case RequestState::Processing: return "Processing";
        case RequestState::Finished: return "Finished";
        case RequestState::Error: return "Error";
        case RequestState::Aborted: return "Aborted";
        case RequestState::ConnectionTimedOut: return "ConnectionTimedOut";
        case RequestState::TimedOut: return "TimedOut";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new state lacks a name.
    return "Unknown";
}

namespace {

// The url parser of the transfer library, so what is accepted here is what a transfer can fetch.
bool ParseAbsoluteHttpUrl(const std::string& url, std::string& why) {
    CURLU* parsed = curl_url();
    if (!parsed) {
        why = "out of memory";
        return false;
    }
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        why = "not an absolute url: " + url;
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::string_view(scheme) != "http" && std::string_view(scheme) != "https")) {
        why = "only http and https urls are allowed: " + url;
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || std::string_view(host).empty()) {
        why = "the url names no host: " + url;
    } else {
        ok = true;
    }
    // Either string is still null if an earlier check failed, and curl_free accepts null.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return ok;
}

}  // namespace

bool Request::IsAcceptedUrl(const std::string& url, std::string* why) {
    std::string reason;
    const bool ok = ParseAbsoluteHttpUrl(url, reason);
    // Also written on success, where it clears an older reason.
    if (why) *why = reason;
    return ok;
}

std::shared_ptr<Request> Request::Create(const std::string& url, Method method, std::string* why) {
    if (!IsAcceptedUrl(url, why)) return nullptr;
    // Send calls shared_from_this, so the request must be owned by a shared_ptr.
    return std::shared_ptr<Request>(new Request(url, method));
}

Request::Request(std::string url, Method method) : url_(std::move(url)), method_(method) {}

Request::~Request() {
    if (transfer_) HttpClient::Get().Remove(*this);
}

void Request::SetConnectTimeout(int seconds) {
    // Zero or a negative value keeps the previous timeout; SetTimeout does the same.
    if (seconds > 0) connectTimeoutSeconds_ = seconds;
}

void Request::SetTimeout(int seconds) {
    if (seconds > 0) timeoutSeconds_ = seconds;
}

void Request::AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }

void Request::AddBinaryData(const std::string& name, Bytes content, std::optional<std::string> fileName,
                            std::optional<std::string> mimeType) {
    binaryParts_.push_back({name, std::move(content), std::move(fileName), std::move(mimeType)});
}

void Request::SetStreaming(std::size_t fragmentSize, int maxUndeliveredFragments, std::size_t maxUndeliveredBytes) {
    fragmentSize_ = fragmentSize;
    maxUndeliveredFragments_ = maxUndeliveredFragments;
    maxUndeliveredBytes_ = maxUndeliveredBytes;
}

void Request::Send() {
    if (state_ != RequestState::Initial) return;
    // Set before Start, which may mark the request Aborted during shutdown; set afterwards, it
    // would overwrite that.
    state_ = RequestState::Queued;
    HttpClient::Get().Start(shared_from_this());
}

void Request::Abort() {
    // There is no transfer before Send or after the end was reported, so aborting then does
    // nothing.
    if (!transfer_) return;
    HttpClient::Get().EndOnMain(*this, CURLE_ABORTED_BY_CALLBACK, "");
}

void Request::Dispose() {
    // Cleared first, so none of them is called for this request again.
    onFinish_ = {};
    onProgress_ = {};
    deliveryGate_ = {};
    if (!transfer_) return;
    // A state that is already final is kept. A request that was never sent has returned above and
    // stays Initial.
    if (state_ == RequestState::Initial || state_ == RequestState::Queued || state_ == RequestState::Processing)
        state_ = RequestState::Aborted;
    // Stays last, because it may drop the list's reference to this request.
    HttpClient::Get().Remove(*this);
}

}  // namespace engine::http
