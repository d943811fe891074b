#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::http {

using Bytes = std::vector<std::uint8_t>;

// What the server answered. A streamed request hands its body over in fragments instead: each
// delivery carries the fragments received since the last one, and the last delivery says so.
struct Response {
    int statusCode = 0;
    std::string message;  // the reason phrase of the status line; empty when the server sent none
    Bytes data;           // the whole body; empty for a streamed request

    std::vector<Bytes> fragments;
    bool isStreamingFinished = false;

    // The body as text; the bytes are kept as they are (UTF-8 by convention).
    std::string DataAsText() const { return std::string(data.begin(), data.end()); }
};

}  // namespace engine::http
