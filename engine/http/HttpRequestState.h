#pragma once
#include <string_view>

namespace engine::http {

// The life of one request, in this order from 0; the last four are final.
enum class RequestState { Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

std::string_view StateName(RequestState state);

enum class Method { Get, Post };

}  // namespace engine::http
