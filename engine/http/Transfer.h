#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/Response.h"

namespace engine::http {

class Request;

// The libcurl side of one sent request. The easy handle is set up on the main thread and from
// then on driven by the transfer thread, whose curl callbacks fill the inbox; the main thread
// reads the inbox at each pump. The transfer never looks at its request again after Configure,
// so a request may be freed while its transfer still runs.
struct Transfer {
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False with the reason in error when the handle could not be set up.
    bool Configure(const Request& request, std::string& error);

    // What the transfer thread gathered for the main thread; guarded by mutex.
    struct Inbox {
        Response response;          // status line, and the whole body when not streaming
        Bytes partial;              // the fragment being filled
        std::deque<Bytes> ready;    // fragments waiting for the next delivery
        std::size_t undeliveredBytes = 0;
        std::int64_t downloaded = 0;
        std::int64_t length = 0;    // the announced body length, 0 while unknown
        bool started = false;       // a connection slot was free and curl has the handle
        bool paused = false;        // no room for more; the main thread resumes it after taking some
        bool done = false;          // curl reported the end of the transfer
        CURLcode result = CURLE_OK;
        std::string endText;        // curl's description of a failure
        bool connected = false;     // whether the failure came after the connection was made
    };

    // What a pump needs to decide what to deliver, read in one go.
    struct Glance {
        std::int64_t downloaded = 0, length = 0;
        bool started = false, done = false;
    };
    Glance Look();
    // Moves the fragments that are due out of the inbox: every full one, and a grown one. True
    // when the transfer was paused for want of room and should now be resumed.
    bool TakeFragments(std::vector<Bytes>& into);
    // After the end: the response with every fragment left, the last partial one included.
    Response TakeResponse();
    void CopyStatusLine(Response& into);
    struct Ending {
        CURLcode result = CURLE_OK;
        std::string text;
        bool connected = false;
    };
    Ending End();

    // Transfer-thread side.
    void MarkStarted();
    void MarkDone(CURLcode code);
    // Clears the paused flag; true when curl must be told to go on.
    bool ClearPaused();

    CURL* easy = nullptr;
    std::string host;  // host and port: the unit of the per-host limit
    // Set by the transfer thread's curl callbacks when something arrived; read after each step.
    bool* activity = nullptr;

    // Main-thread side: a request aborted (or never sent) ends here, whatever the thread saw;
    // once the end the thread saw is delivered, the thread has let go of the transfer.
    bool endedOnMain = false;
    bool endDelivered = false;
    CURLcode mainResult = CURLE_OK;
    std::string mainText;
    std::int64_t reportedDownloaded = -1;

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void TakeHeader(std::string_view line);
    size_t TakeBody(const char* data, size_t size);
    void Append(const char* data, size_t size);
    bool MayCloseFragment() const;
    std::size_t FragmentReserve() const;
    void ConfigurePost(const Request& request);

    curl_mime* mime_ = nullptr;
    curl_slist* headers_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    // Copied from the request when it is sent.
    bool streaming_ = false;
    std::size_t fragmentSize_ = 0;
    int maxUndeliveredFragments_ = 0;
    std::size_t maxUndeliveredBytes_ = 0;

    std::mutex mutex_;
    Inbox inbox_;
};

}  // namespace engine::http
