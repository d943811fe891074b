#include "engine/http/Transfer.h"

#include <algorithm>
#include <string_view>

#include "engine/http/Request.h"

namespace engine::http {

namespace {

std::string Escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

}  // namespace

Transfer::Transfer(Request& request) : owner(request), easy(curl_easy_init()) {}

Transfer::~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
}

bool Transfer::Configure(std::string& error) {
    if (!easy) {
        error = "could not create a transfer";
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, owner.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(owner.connectTimeoutSeconds_));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(owner.timeoutSeconds_));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (owner.disableCache_) headers = curl_slist_append(headers, "Cache-Control: no-cache");
    // A large POST body is sent without waiting for a "100 Continue" round trip.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (owner.method_ != Method::Post) return true;

    if (owner.binaryParts_.empty()) {
        std::string body;
        for (const auto& [name, value] : owner.fields_) {
            if (!body.empty()) body += '&';
            body += Escape(easy, name) + "=" + Escape(easy, value);
        }
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        return true;
    }
    mime = curl_mime_init(easy);
    for (const auto& [name, value] : owner.fields_) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
    }
    for (const Request::BinaryPart& binary : owner.binaryParts_) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, binary.name.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(binary.content.data()), binary.content.size());
        curl_mime_filename(part, binary.fileName.value_or(binary.name).c_str());
        curl_mime_type(part, binary.mimeType.value_or("application/octet-stream").c_str());
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    return true;
}

// Keeps the status of the last status line: interim answers ("100 Continue") come first.
size_t Transfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line = Trimmed(std::string_view(data, size * count));
    if (line.starts_with("HTTP/")) {
        const size_t codeAt = line.find(' ');
        const size_t messageAt = codeAt == std::string_view::npos ? codeAt : line.find(' ', codeAt + 1);
        transfer.response.statusCode = 0;
        if (codeAt != std::string_view::npos) transfer.response.statusCode = std::atoi(std::string(line.substr(codeAt + 1, 3)).c_str());
        transfer.response.message = messageAt == std::string_view::npos ? "" : std::string(line.substr(messageAt + 1));
    }
    return size * count;
}

size_t Transfer::OnBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<Transfer*>(self)->TakeBody(data, size * count);
}

bool Transfer::HasRoomForFragments() const {
    return owner.maxUndeliveredFragments_ <= 0 || static_cast<int>(ready.size()) < owner.maxUndeliveredFragments_;
}

size_t Transfer::TakeBody(const char* data, size_t size) {
    if (!owner.IsStreaming()) {
        response.data.insert(response.data.end(), data, data + size);
        owner.downloaded_ += static_cast<std::int64_t>(size);
        return size;
    }
    if (!HasRoomForFragments()) {
        paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    const size_t fragmentSize = owner.fragmentSize_;
    size_t taken = 0;
    while (taken < size) {
        const size_t room = fragmentSize - partial.size();
        const size_t piece = std::min(room, size - taken);
        partial.insert(partial.end(), data + taken, data + taken + piece);
        taken += piece;
        if (partial.size() == fragmentSize) CloseFragment();
    }
    owner.downloaded_ += static_cast<std::int64_t>(size);
    return size;
}

void Transfer::CloseFragment() {
    if (partial.empty()) return;
    ready.push_back(std::move(partial));
    partial = {};
}

}  // namespace engine::http
