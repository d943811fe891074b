#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/http/HttpClient.h"

namespace clientpump {

// Pumps like the frame loop until done holds; the bound only keeps a broken client from hanging.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        engine::http::HttpClient::Get().WaitForActivity(20);
        engine::http::HttpClient::Get().Pump();
    }
    return true;
}

inline std::string Pattern(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return body;
}

}  // namespace clientpump
