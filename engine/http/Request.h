#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http/HttpRequestState.h"
#include "engine/http/Response.h"

namespace engine::http {

class HttpClient;
struct Transfer;

// One HTTP request of the platform client. Made on the main thread, sent with Send, and every
// callback runs on the main thread inside HttpClient::Pump. Until a connection slot is free a
// sent request is Queued, then Processing. Only absolute http and https urls are
// accepted; TLS peers are verified and redirects are never followed.
class Request : public std::enable_shared_from_this<Request> {
public:
    // Called once when the request ends (response null when none arrived: a connection failure,
    // a time-out, an abort, a body cut short). A streamed request is also called at each delivery
    // of fragments, with the response's fragments filled; the last call has isStreamingFinished.
    using FinishCallback = std::function<void(Request& request, Response* response)>;
    using ProgressCallback = std::function<void(Request& request, std::int64_t downloaded, std::int64_t total)>;

    static constexpr int DefaultConnectTimeoutSeconds = 20;
    static constexpr int DefaultTimeoutSeconds = 60;

    // Null, with the reason in *why, for a url that is not an absolute http or https url.
    static std::shared_ptr<Request> Create(const std::string& url, Method method, std::string* why = nullptr);
    static bool IsAcceptedUrl(const std::string& url, std::string* why = nullptr);

    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    const std::string& Url() const { return url_; }
    Method GetMethod() const { return method_; }

    // Seconds; 0 or less keeps the previous value. Read when the request is sent.
    void SetConnectTimeout(int seconds);
    void SetTimeout(int seconds);
    int ConnectTimeout() const { return connectTimeoutSeconds_; }
    int Timeout() const { return timeoutSeconds_; }
    // The client keeps no cache; a request with caching off also asks proxies not to answer from one.
    void SetDisableCache(bool disable) { disableCache_ = disable; }

    // Form fields go url-encoded; once a binary part is added the body is multipart.
    void AddField(const std::string& name, const std::string& value);
    void AddBinaryData(const std::string& name, Bytes content, std::optional<std::string> fileName = std::nullopt,
                       std::optional<std::string> mimeType = std::nullopt);

    // Streams the body in fragments of fragmentSize bytes. At most maxUndeliveredFragments wait
    // for the next delivery (0: no limit); past that the last one grows, so a delivery carries
    // all that arrived and the frame rate does not bound the transfer's speed. The transfer
    // pauses while maxUndeliveredBytes wait (never below one fragment).
    static constexpr std::size_t DefaultMaxUndeliveredBytes = 32u << 20;
    void SetStreaming(std::size_t fragmentSize, int maxUndeliveredFragments = 0,
                      std::size_t maxUndeliveredBytes = DefaultMaxUndeliveredBytes);
    bool IsStreaming() const { return fragmentSize_ > 0; }

    // While the gate answers false, fragments wait in the client (and the transfer pauses at the
    // undelivered byte limit): a consumer slower than the network holds the download back.
    void SetDeliveryGate(std::function<bool()> gate) { deliveryGate_ = std::move(gate); }

    void SetFinishCallback(FinishCallback callback) { onFinish_ = std::move(callback); }
    void SetProgressCallback(ProgressCallback callback) { onProgress_ = std::move(callback); }

    // Hands the request to the client; returns at once. Nothing when already sent.
    void Send();
    // Ends a request that has not been reported as ended: state Aborted, and the finish callback
    // is called with no response at the next pump, whatever the transfer did meanwhile.
    void Abort();
    // Detaches the callbacks, aborts a request still running and frees its transfer.
    void Dispose();

    RequestState State() const { return state_; }
    // The transport failure's text, empty when there was none.
    const std::string& Exception() const { return exception_; }
    std::int64_t Downloaded() const { return downloaded_; }
    // The announced body length; 0 while unknown (no Content-Length).
    std::int64_t DownloadLength() const { return downloadLength_; }

private:
    friend class HttpClient;
    friend struct Transfer;
    struct BinaryPart {
        std::string name;
        Bytes content;
        std::optional<std::string> fileName, mimeType;
    };

    Request(std::string url, Method method);

    std::string url_;
    Method method_;
    int connectTimeoutSeconds_ = DefaultConnectTimeoutSeconds;
    int timeoutSeconds_ = DefaultTimeoutSeconds;
    bool disableCache_ = false;
    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<BinaryPart> binaryParts_;
    std::size_t fragmentSize_ = 0;
    int maxUndeliveredFragments_ = 0;
    std::size_t maxUndeliveredBytes_ = DefaultMaxUndeliveredBytes;
    FinishCallback onFinish_;
    ProgressCallback onProgress_;
    std::function<bool()> deliveryGate_;

    RequestState state_ = RequestState::Initial;
    std::string exception_;
    std::int64_t downloaded_ = 0;
    std::int64_t downloadLength_ = 0;
    std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine::http
