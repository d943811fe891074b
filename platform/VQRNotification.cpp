/*
 * Cancels stored Android notifications by id. The ids live in PlayerPrefs as one string separated
 * by vertical bars; CleanNotification takes that string, clears it, cancels the ids one by one
 * through the Java manager class, and writes back those that failed. Reset and a return from pause
 * both lead there.
 */
#include "platform/VQRNotification.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/VQRLog.h"
#include "engine/java/JavaRuntime.h"
#include "engine/services/PlayerPrefs.h"

namespace {

constexpr const char* kTag = "VQRNotification";

// Empty pieces are kept, so "3||7" gives "3", "" and "7". The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// A decimal 32-bit integer, with white space around it allowed.
std::optional<std::int32_t> idOf(std::string_view piece) {
    const auto first = piece.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
    // from_chars accepts a minus sign but not a plus sign.
    if (piece.starts_with('+')) piece.remove_prefix(1);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // An id beyond 32 bits fails with an error, and "12a" fails because parsing stops before the
    // end of the piece.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return id;
}

void cancel(std::int32_t id) {
    using namespace engine::java;
    const JavaClassRef manager = JavaRuntime::Layer().FindClass(VQRNotification::kManagerClass);
    const JavaValue args[] = {id};
    JavaRuntime::CallStatic(manager, VQRNotification::kCancelMethod, JavaType::Void, args);
}

}  // namespace

void VQRNotification::Reset() {
    CleanNotification();
    onAppPause = nullptr;
}

void VQRNotification::OnApplicationPause(bool paused) {
    // The callback is copied before the call, so it can clear or replace onAppPause while it runs
    // without destroying the function being executed.
    if (const NotifyCallback callback = onAppPause) callback(paused);
    if (paused) return;
    VQRLog::Info(kTag, "OnApplicationPause");
    CleanNotification();
}

void VQRNotification::CleanNotification() {
    const std::string ids = engine::PlayerPrefs::GetString(kIdsKey, "");
    engine::PlayerPrefs::SetString(kIdsKey, "");
    VQRLog::Info(kTag, "clear all {0}", ids);
    if (ids.empty()) return;
    std::string kept;
    for (const std::string_view piece : split(ids, '|')) {
        const std::optional<std::int32_t> id = idOf(piece);
        // The stored list is already empty here, so a piece that is not an id is dropped for good.
        if (!id) continue;
        try {
            cancel(*id);
        } catch (const std::exception& failure) {
            VQRLog::Error(kTag, "notification {0} not cancelled: {1}", *id, failure.what());
            // With "3|x|7" stored and only the cancel of 7 failing, "7" is what gets written back.
            kept += (kept.empty() ? "" : "|") + std::to_string(*id);
        }
    }
    if (!kept.empty()) engine::PlayerPrefs::SetString(kIdsKey, kept);
}
