#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The script-facing helper class. Its functions are grouped by theme in separate source files
// (VQRUtilsLang.cpp: language and configuration accessors).
class VQRUtils {
public:
    // Resolved on first use after each (re)start and cached in VQRCore::GameLang.
    static std::string GetGameLang();
    static bool IsArabicLang();
    static bool IsKo();
    static bool IsSupportLang(const std::string& lang);
    static bool IsSupportDeviceLang();
    // The shared-storage language file, else the stored choice; empty when neither is set.
    static std::string GetSetLang();
    static std::string GetGameLangCode();
    static std::string GetTransLangCode();

    static bool IsTest();
    static std::string VersionCheckUrl();
    static std::string CdnUrl();
    static std::string AvatarUrl();
    static std::string ChatResUrl();
    static std::string UploadUrl();
    static void SetCdnUrl(const std::string& url);
    static int GetReviewVersion() { return 1; }
    // The text as 7-bit ASCII bytes: each non-ASCII character (or malformed UTF-8 piece) is one '?'.
    static std::vector<std::uint8_t> Str2Byte(std::string_view text);

    // Set once, from the crash-reporting SDK's worker thread, when the SDK is ready
    // (VQRUtilsCrashlytics.cpp: the pass-through calls, inert until then).
    inline static std::atomic<bool> FirebaseInited{false};
    static void SetCrashlyticsPlayerID(const std::string& playerID);
    static void SetCrashlyticsCustomKey(const std::string& key, const std::string& value);
    static void SetCrashlyticsLog(const std::string& message);
    static void SetCrashlyticsLogException(const std::string& exception);
    // After one second of game time, raises a framework exception meant to be ignored.
    static void TestSendFirebaseError();
};
