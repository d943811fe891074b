#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/screens/UIBase.h"

class UILoading;
class UISplash;
class UIKoInform;
class UIAlert;
class UIAccountBanned;
class UIAccountDelete;
class UIUpdateAnnounce;
class UIAutoRepair;
class UIAutoRepairRes;

// The factory and registry of the framework's own screens. Each is built from the object
// template "Prefabs/Loading/<name>", which carries its component, under the loading UI root
// (or the UI canvas with changeUIRoot); at most one screen per name is open, and showing an
// open name runs its Init again with the new arguments. Main thread only.
class UIManager {
public:
    using BoolCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;

    static constexpr const char* kTemplateFolder = "Prefabs/Loading/";
    static constexpr const char* kLoading = "ui_loading";
    static constexpr const char* kSplash = "ui_splash";
    static constexpr const char* kKoInform = "ui_ko_inform";
    static constexpr const char* kAlert = "ui_alert";
    static constexpr const char* kAccountBanned = "ui_account_banned";
    static constexpr const char* kAccountDelete = "ui_account_delete";
    static constexpr const char* kUpdateAnnounce = "ui_update_announce";
    static constexpr const char* kAutoRepair = "ui_auto_repair";
    static constexpr const char* kAutoRepairRes = "ui_auto_repair_res";

    // False: screens go under the loading UI root ("LNgui"); true: under the UI canvas ("UICanvas").
    inline static bool changeUIRoot = false;
    // True: a new screen and everything below it go on the layer "PostUI".
    inline static bool isPostUI = false;

    static UILoading* ShowLoading();
    static UISplash* ShowSplash(Callback callback);
    static UIKoInform* ShowKoInform(Callback callback);
    static UIAccountBanned* ShowBanned(const std::string& title, const std::string& message,
                                       const std::string& message2, const std::string& info,
                                       const std::string& yesText, const std::string& noText, BoolCallback callback);
    static UIAccountDelete* ShowDelete(const std::string& info, const std::string& yesText, const std::string& noText,
                                       BoolCallback callback);
    // One button.
    static UIAlert* ShowConfirmAlert(const std::string& title, const std::string& message, const std::string& yesText,
                                     bool showClose, BoolCallback callback, Callback closeCallback, bool clickCloseWnd);
    // Two buttons.
    static UIAlert* ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                              const std::string& noText, bool showClose, BoolCallback callback, Callback closeCallback,
                              bool clickCloseWnd);
    static UIUpdateAnnounce* ShowUpdateAnnounce(const std::string& title, const std::string& message,
                                                const std::string& banner, const std::string& buttonText,
                                                Callback callback);
    static UIAutoRepair* ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, bool showClose, TextCallback callback, Callback closeCallback);
    static UIAutoRepair* ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, const std::string& playerID, const std::string& logPath,
                                        bool showClose, TextCallback callback, Callback closeCallback);
    static UIAutoRepairRes* ShowAutoRepairRes(const std::string& jsonStr, Callback callback, Callback chatCallback);

    // Moves every open screen to the root changeUIRoot chooses, onto that root's layer.
    static void ResetUIRoot();
    // The open screen of that name; null when none is, or when its object is gone.
    static UIBase* GetUIComponent(const std::string& name);
    static void Close(const std::string& name);
    static void CloseAll();
    static bool IsOpen(const std::string& name);

    // The loading screen's labels and bar; nothing happens while no loading screen is open.
    static void SetLoadingVersion(const std::string& text);
    static void SetLoadingMessage(const std::string& text);
    static void SetLoadingConfigMessage(const std::string& text);
    static void SetLoadingProgress(const std::string& text);
    static void SetLoadingProgress(float progress, bool notify);
    static void SetLoadingProgress(float progress, float step, bool notify);

    // The open screen of that name as T, or a new one built from its template. An entry whose
    // object was destroyed elsewhere is returned as it is (null) until Close or CloseAll
    // removes it.
    template <class T>
    static T* InitUIComponent(const std::string& name) {
        if (const auto found = _uiDict.find(name); found != _uiDict.end()) {
            return dynamic_cast<T*>(found->second.get());
        }
        return static_cast<T*>(Build(name, [](engine::GameObject& object) -> UIBase* {
            return object.GetComponent<T>();
        }));
    }

    // Drops every entry without closing it: a new client run starts with no screens.
    static void Forget() { _uiDict.clear(); }

private:
    static UIBase* Build(const std::string& name, UIBase* (*component)(engine::GameObject&));

    // A screen is built (or found open) and then given the operation's arguments.
    template <class T, class... Args>
    static T* ShowScreen(const std::string& name, Args&&... args) {
        T* screen = InitUIComponent<T>(name);
        if (screen != nullptr) screen->Init(std::forward<Args>(args)...);
        return screen;
    }

    inline static std::map<std::string, engine::Ref<UIBase>> _uiDict;
};
