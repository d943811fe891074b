#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
class EventDelegateList;
class GameObject;
class Panel;
class Rigidbody;
class SpriteWidget;
class TextureWidget;
class Transform;
class WidgetSlider;
}  // namespace engine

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

    // Built into the resources library (resources/upgrade/VQRUtilsVersion.cpp and
    // resources/downloads/VQRUtilsMD5.cpp): link vqr_resources to use them.
    // Dotted versions part by part, a part that is not a number counting as 0: -1, 0 or 1.
    static int CompVersion(const std::string& versionA, const std::string& versionB);
    // Digests as 32 lower-case hexadecimal digits. The file forms take a file-system path and throw
    // std::system_error when the file cannot be read.
    static std::string CalcMD5(std::span<const std::uint8_t> bytes);
    static std::string CalcMD5(const std::string& filePath);
    // The empty string when the file does not exist, or (logged) when it cannot be read.
    static std::string CalcMD5ByPath(const std::string& filePath);
    // Upper-case digits through hexStringTable, converted while holding the given lock; throws
    // as CalcMD5 does.
    static std::string CalcMD5InThread(const std::string& filePath, std::mutex& lock);
    // Entry i is the two upper-case hexadecimal digits of i, "00" to "FF".
    static const std::array<std::string, 256>& hexStringTable();
    // Only the scripts set it: the resource clean-ups then print the unused loaders.
    inline static bool isShowPrintLoaders = false;

    // Built into the platform library (platform/VQRUtilsDevice.cpp, platform/VQRUtilsLoginEvent.cpp,
    // platform/VQRUtilsEscape.cpp): link vqr_platform to use them.
    static bool Is32Bit();
    static bool Is64Bit();
    static bool IsIPhoneX() { return false; }
    // A screen of at least 7 inches diagonal; one that reports no density counts as a tablet.
    static bool IsPad();
    static void QuitGame();
    // Seconds since 1970 (UTC), rounded half to even.
    static std::int64_t TimeStamp();
    // Milliseconds since 1970 (UTC), truncated, as decimal text.
    static std::string GetNowTicks();
    // 0 no network, 1 local network, 2 mobile data, 3 anything else.
    static int GetNetworkStatus();
    static void CopyToClipboard(const std::string& s);
    // True in the first run after installation; decided on first use and kept for the process.
    static bool IsFirstStart();
    // Sends a login-stage event to the Java layer, in the first run only; the full form sends the
    // device-facts record with the description in it.
    static void LogGameLoginEvent(const std::string& desc, int stageId, bool simple = true);
    static void ResetLoginEventsForTests();
    // Percent-encodes every byte but the unreserved characters (letters, digits, "-._~").
    static std::string EscapeDataString(std::string_view text);

    // The UI theme, built into the UI library (ui/utils/VQRUtils*.cpp): link vqr_ui to use it.
    // The tints of the colour filters; scripts may change them.
    inline static engine::Color greyColor{0, 0, 0, 1};
    inline static engine::Color defaultDarkColor{0.6f, 0.6f, 0.6f, 1};
    inline static engine::Color normalColorFilter{1, 1, 1, 1};
    static int MaxInt() { return 2147483647; }
    // Null for an absent object or when nothing matches.
    static engine::Transform* FindChild(const engine::GameObject* object, const std::string& name);
    static engine::Transform* FindDeepChild(const engine::GameObject* object, const std::string& name);
    // `same` tells a callback already in the list (the scripts' functions are matched by identity).
    using CallbackMatch = std::function<bool(const std::function<void()>&)>;
    static void AddEventDelegate(engine::EventDelegateList* list, std::function<void()> callback, bool oneShot = false,
                                 const CallbackMatch& same = {});
    static void AddUISliderDragFinish(engine::WidgetSlider* slider, std::function<void()> callback);
    // Ordering of widget-kit panels by depth and of canvases that override sorting.
    static void SetTargetMinPanel(const engine::GameObject* object, int depth);
    static void SetTargetMinCanvas(const engine::GameObject* object, int sortingOrder);
    static int GetMaxTargetSortOrder(const engine::GameObject* object, bool includeInactive);
    static int GetMaxTargetDepth(const engine::GameObject* object, bool includeInactive);
    static engine::GameObject* GetPanelDepthMaxMin(const engine::GameObject* object, bool maxDepth, bool includeInactive);
    static engine::GameObject* GetParentPanelDepthMaxMin(const engine::GameObject* object, bool maxDepth,
                                                         bool includeInactive);
    static std::vector<engine::Panel*> GetPanelSorted(const engine::GameObject* object, bool includeInactive);
    static std::vector<engine::Panel*> GetParentPanelSorted(const engine::GameObject* object, bool includeInactive);
    static std::vector<engine::Canvas*> GetCanvasSorted(const engine::GameObject* object, bool includeInactive);
    static bool IsFingerOverUI();
    static bool IsMouseOverUI();
    // Avatar image files from the data directory on a widget-kit sprite (as its own one-sprite
    // atlas) or texture, with their alpha; an absent widget, a missing or bad file or an empty
    // name changes nothing.
    static void SetHeadIcon(engine::SpriteWidget* sprite, const std::string& filePath, const std::string& spriteName);
    static void SetHeadTexture(engine::TextureWidget* texture, const std::string& filePath,
                               const std::string& textureName);
    // Colour filters over whole subtrees (canvas kit, except RemoveFilter on the widget kit).
    static void UseFilter(const engine::GameObject* object, const engine::Color& filter);
    static void ApplyChildrenGrey(const engine::GameObject* object, const std::vector<engine::GameObject*>& excepts);
    static void ApplyChildrenDark(const engine::GameObject* object, float scale,
                                  const std::vector<engine::GameObject*>& excepts);
    static void ApplyChildrenOrigin(const engine::GameObject* object);
    static void RemoveFilter(const engine::GameObject* object);
    static void AdjustLabelDepth(const engine::GameObject* object);
    // A 3D position seen by `camera3d`, put where `camera2d` shows the same screen point, in the
    // parent's space (world space without a parent); none without both cameras.
    static std::optional<engine::Vector3> ThreeTo2dPos(const engine::Camera* camera3d, const engine::Camera* camera2d,
                                                       const engine::Transform* parent, const engine::Transform* object);
    static std::optional<engine::Vector3> ThreeTo2dPosByWorldPos(const engine::Camera* camera3d,
                                                                 const engine::Camera* camera2d,
                                                                 const engine::Transform* parent, const engine::Vector3& world);

    // Built into the battle library (battle/cameras/VQRUtilsCameraMath.cpp): link vqr_battle.
    // a1 at d1 to a2 at d2, straight between; with limit the result stops at a1 and a2 beyond
    // the ends. Equal distances step from a2 below to a1 at and above them.
    static float LinearInterpokation(float d1, float d2, float a1, float a2, float d, bool limit);
    // Where the line through linePoint along lineVector meets the ground plane y = 0; zero for a
    // line (nearly) parallel to it.
    static engine::Vector3 Tracing(const engine::Vector3& lineVector, const engine::Vector3& linePoint);

    // Built into the battle library (battle/relays/VQRUtilsRigidbody.cpp): link vqr_battle.
    // Freeze position y and rotation x and z: the body slides and turns about y only.
    static void SetRigidbodyConstraintsMove(engine::Rigidbody* body);
    // Freeze position y and every rotation.
    static void SetRigidbodyConstraintsAtk(engine::Rigidbody* body);
    // Each true argument adds its freeze flag; all false leaves the body free.
    static void SetRigidbodyConstraints(engine::Rigidbody* body, bool posX, bool posY, bool posZ, bool RotX, bool RotY, bool RotZ);
};
