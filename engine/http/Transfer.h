#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <string>

#include "engine/http/Response.h"

namespace engine::http {

class Request;

// The libcurl side of one running request: the easy handle, what it owns, and what arrived
// since the last pump. Curl calls into it only from inside curl_multi_perform on the main thread.
struct Transfer {
    explicit Transfer(Request& owner);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False with the reason in error when the handle could not be set up.
    bool Configure(std::string& error);

    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    size_t TakeBody(const char* data, size_t size);
    void CloseFragment();
    bool HasRoomForFragments() const;

    Request& owner;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    Response response;
    Bytes partial;              // the fragment being filled
    std::deque<Bytes> ready;    // full fragments waiting for the next delivery
    bool paused = false;
    bool inMulti = false;
    bool done = false;          // curl reported the end of the transfer
    CURLcode result = CURLE_OK;
    std::int64_t reportedDownloaded = -1;
};

}  // namespace engine::http
