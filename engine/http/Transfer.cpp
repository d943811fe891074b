/*
 * Turns a request into a configured curl easy handle and gathers what curl receives into an inbox
 * guarded by a mutex, which another thread empties. Configure copies the request's settings first;
 * then the header and body callbacks fill the inbox, while Look, TakeFragments and CopyStatusLine
 * can read it during the transfer. A streamed body is cut into fragments, and when too many bytes
 * wait the body callback pauses the transfer until fragments are taken and curl is told to go on.
 * End and TakeResponse hold the final outcome only after MarkDone.
 */
#include "engine/http/Transfer.h"

#include <algorithm>
#include <string_view>

#include "engine/http/Request.h"

namespace engine::http {

namespace {

// Large reads keep a fast loopback or LAN transfer from costing a callback per 16 KiB.
constexpr long kReceiveBufferBytes = 512 * 1024;

std::string Escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

// Trailing spaces go too, so "HTTP/2 200 \r\n" becomes "HTTP/2 200" and shows no second space that
// would announce a reason phrase.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

// "host:port" of the url; the per-host limit counts transfers by it.
std::string HostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return url;
    // A url that curl cannot take apart stays its own key, so it shares a limit only with the
    // identical url.
    std::string key = url;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        key = std::string(host) + ":" + port;
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return key;
}

}  // namespace

Transfer::Transfer() : easy(curl_easy_init()) {}

Transfer::~Transfer() {
    // The easy handle goes first because it still refers to the mime body and the header list.
    if (easy) curl_easy_cleanup(easy);
    if (mime_) curl_mime_free(mime_);
    if (headers_) curl_slist_free_all(headers_);
}

bool Transfer::Configure(const Request& request, std::string& error) {
    if (!easy) {
        error = "could not create a transfer";
        return false;
    }
    host = HostOf(request.url_);
    streaming_ = request.IsStreaming();
    fragmentSize_ = request.fragmentSize_;
    maxUndeliveredFragments_ = request.maxUndeliveredFragments_;
    // With fragments of 4096 and a limit of 1000, the limit becomes 4096. Otherwise the transfer
    // would pause with a fragment still unfilled, which TakeFragments leaves in place, and no room
    // would ever come free.
    maxUndeliveredBytes_ = std::max(request.maxUndeliveredBytes_, request.fragmentSize_);
    curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
    // Keeps curl from using signals for time-outs, as the handle is driven on a thread of its own.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds_));
    // Limits the whole transfer, body included. Time spent waiting in the queue is not counted,
    // since curl does not have the handle yet.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds_));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.disableCache_) headers_ = curl_slist_append(headers_, "Cache-Control: no-cache");
    // A large POST body is sent without waiting for a "100 Continue" round trip.
    headers_ = curl_slist_append(headers_, "Expect:");
    // curl keeps the pointer without copying the list, so headers_ must live as long as the handle
    // uses it.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
    if (request.method_ == Method::Post) ConfigurePost(request);
    return true;
}

void Transfer::ConfigurePost(const Request& request) {
    // Fields a="1 2" and b="x&y" become "a=1%202&b=x%26y". With no fields an empty body is posted.
    if (request.binaryParts_.empty()) {
        std::string body;
        for (const auto& [name, value] : request.fields_) {
            if (!body.empty()) body += '&';
            body += Escape(easy, name) + "=" + Escape(easy, value);
        }
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; the copy is
        // needed because body ends with this function.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        return;
    }
    mime_ = curl_mime_init(easy);
    for (const auto& [name, value] : request.fields_) {
        curl_mimepart* part = curl_mime_addpart(mime_);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
    }
    for (const Request::BinaryPart& binary : request.binaryParts_) {
        curl_mimepart* part = curl_mime_addpart(mime_);
        curl_mime_name(part, binary.name.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(binary.content.data()), binary.content.size());
        // A part without a file name of its own is sent under its field name, so it still goes out
        // as a file.
        curl_mime_filename(part, binary.fileName.value_or(binary.name).c_str());
        curl_mime_type(part, binary.mimeType.value_or("application/octet-stream").c_str());
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_);
}

Transfer::Glance Transfer::Look() {
    const std::lock_guard lock(mutex_);
    // The values are matched by position, so their order must follow the fields of Glance.
    return {inbox_.downloaded, inbox_.length, inbox_.started, inbox_.done};
}

bool Transfer::TakeFragments(std::vector<Bytes>& into) {
    const std::lock_guard lock(mutex_);
    for (Bytes& fragment : inbox_.ready) {
        inbox_.undeliveredBytes -= fragment.size();
        into.push_back(std::move(fragment));
    }
    inbox_.ready.clear();
    // A partial fragment this large could not be closed because ready was full. A smaller one
    // stays behind to be filled further.
    if (inbox_.partial.size() >= fragmentSize_) {
        inbox_.undeliveredBytes -= inbox_.partial.size();
        into.push_back(std::move(inbox_.partial));
        inbox_.partial = {};
    }
    // The flag is only read here; ClearPaused resets it, so repeated calls may answer true until
    // the transfer thread has resumed.
    return inbox_.paused;
}

Response Transfer::TakeResponse() {
    const std::lock_guard lock(mutex_);
    // The body is moved out, so this gives the full response only once.
    Response response = std::move(inbox_.response);
    if (streaming_) {
        if (!inbox_.partial.empty()) inbox_.ready.push_back(std::move(inbox_.partial));
        response.fragments.assign(std::make_move_iterator(inbox_.ready.begin()), std::make_move_iterator(inbox_.ready.end()));
        inbox_.ready.clear();
        inbox_.undeliveredBytes = 0;
        response.isStreamingFinished = true;
    }
    return response;
}

void Transfer::CopyStatusLine(Response& into) {
    // Copies instead of moving, so the status line is still there for TakeResponse.
    const std::lock_guard lock(mutex_);
    into.statusCode = inbox_.response.statusCode;
    into.message = inbox_.response.message;
}

Transfer::Ending Transfer::End() {
    const std::lock_guard lock(mutex_);
    return {inbox_.result, inbox_.endText, inbox_.connected};
}

void Transfer::MarkStarted() {
    const std::lock_guard lock(mutex_);
    inbox_.started = true;
}

void Transfer::MarkDone(CURLcode code) {
    curl_off_t connectedAfter = 0;
    // The connect time stays 0 when no connection was made, which is how End tells the two kinds
    // of failure apart.
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
    const std::lock_guard lock(mutex_);
    inbox_.done = true;
    inbox_.result = code;
    // The error buffer is more specific than the general text for the code. Some text is set after
    // a success too, so success must be judged by result.
    inbox_.endText = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
    inbox_.connected = connectedAfter > 0;
}

// Reading and clearing under one lock means that two resume commands for the same pause unpause
// curl once.
bool Transfer::ClearPaused() {
    const std::lock_guard lock(mutex_);
    const bool was = inbox_.paused;
    inbox_.paused = false;
    return was;
}

size_t Transfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    static_cast<Transfer*>(self)->TakeHeader(std::string_view(data, size * count));
    // Any other number would make curl abort the transfer.
    return size * count;
}

// Keeps the status of the last status line: interim answers ("100 Continue") come first.
void Transfer::TakeHeader(std::string_view raw) {
    const std::string_view line = Trimmed(raw);
    curl_off_t length = -1;
    // The empty line ends a header block, when curl has read any Content-Length; an unknown length
    // gives -1 and leaves the inbox at 0.
    if (line.empty()) curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    const std::lock_guard lock(mutex_);
    if (length > 0) inbox_.length = length;
    if (!line.starts_with("HTTP/")) return;
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, giving code 404 and message "Not
    // Found". Without a second space the message is empty.
    const size_t codeAt = line.find(' ');
    const size_t messageAt = codeAt == std::string_view::npos ? codeAt : line.find(' ', codeAt + 1);
    Response& response = inbox_.response;
    response.statusCode = 0;
    if (codeAt != std::string_view::npos) response.statusCode = std::atoi(std::string(line.substr(codeAt + 1, 3)).c_str());
    response.message = messageAt == std::string_view::npos ? "" : std::string(line.substr(messageAt + 1));
}

size_t Transfer::OnBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<Transfer*>(self)->TakeBody(data, size * count);
}

// A fragment's whole size up front, or what is left of an announced body when that is less.
std::size_t Transfer::FragmentReserve() const {
    if (inbox_.length <= 0) return fragmentSize_;
    // TakeBody adds to downloaded after Append, so this may count bytes of the current chunk as
    // still to come; that only affects capacity. A body longer than announced gives 0, not a huge
    // unsigned number.
    const auto left = static_cast<std::size_t>(std::max<std::int64_t>(inbox_.length - inbox_.downloaded, 0));
    return std::min(fragmentSize_, left);
}

bool Transfer::MayCloseFragment() const {
    return maxUndeliveredFragments_ <= 0 || static_cast<int>(inbox_.ready.size()) < maxUndeliveredFragments_;
}

size_t Transfer::TakeBody(const char* data, size_t size) {
    const std::lock_guard lock(mutex_);
    if (!streaming_) {
        inbox_.response.data.insert(inbox_.response.data.end(), data, data + size);
    } else if (inbox_.undeliveredBytes >= maxUndeliveredBytes_) {
        // curl keeps the refused chunk and passes it again after the resume, so nothing may be
        // stored or counted here. The check comes before the append: with a limit of 8 and 7
        // waiting, a chunk of 4 is still taken, and the next one pauses.
        inbox_.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    } else {
        Append(data, size);
    }
    inbox_.downloaded += static_cast<std::int64_t>(size);
    if (activity) *activity = true;
    return size;
}

// Fills fragments of fragmentSize; once the undelivered limit is reached the last one grows
// instead, so what arrives between two pumps is handed over at once.
void Transfer::Append(const char* data, size_t size) {
    // With fragments of 4 bytes, a limit of one waiting fragment and a chunk of 10, the first 4
    // bytes move to ready and the other 6 grow in partial, so the next delivery carries fragments
    // of 4 and 6.
    Bytes& partial = inbox_.partial;
    size_t taken = 0;
    while (taken < size) {
        if (partial.size() >= fragmentSize_ && MayCloseFragment()) {
            inbox_.ready.push_back(std::move(partial));
            partial = {};
        }
        if (partial.empty()) partial.reserve(FragmentReserve());
        // A fragment that must grow takes room for all it may hold at once: growing it step by
        // step copied the bytes again at every doubling.
        if (partial.size() >= fragmentSize_ && partial.capacity() < maxUndeliveredBytes_)
            partial.reserve(maxUndeliveredBytes_);
        // Below the fragment size only the gap is filled; a fragment that could not be closed
        // takes the rest of the chunk.
        const size_t room = partial.size() < fragmentSize_ ? fragmentSize_ - partial.size() : size - taken;
        const size_t piece = std::min(room, size - taken);
        partial.insert(partial.end(), data + taken, data + taken + piece);
        taken += piece;
    }
    if (partial.size() >= fragmentSize_ && MayCloseFragment()) {
        inbox_.ready.push_back(std::move(partial));
        partial = {};
    }
    // Counts the bytes in partial as well as those in ready, matching what TakeFragments
    // subtracts.
    inbox_.undeliveredBytes += size;
}

}  // namespace engine::http
