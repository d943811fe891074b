#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <lua.hpp>

#include "core/lua/ClickTrail.h"
#include "core/lua/LuaFileLookup.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaLooper.h"
#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "core/lua/bind/LuaValue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The scene singleton that owns the client's one Lua interpreter: it builds a fresh interpreter
// at every (re)start, runs the entry script "main", forwards pause, quit and screen-resize to
// Lua globals and disposes the interpreter at a soft restart (without "OnApplicationQuit") and
// at quit (with it). The click trail of the scripts is kept beside these members.
class LuaManager : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaManager)
public:
    using TestEditorTimeAxisType = std::function<void()>;
    using MyDelegate = std::function<void(const std::string& text)>;

    static constexpr const char* kEntryScript = "main";
    static constexpr const char* kEntryFunction = "main";

    static LuaManager* Instance() { return _instance.get(); }

    // How the last start went: whether it found the entry script and its function "main".
    enum class StartOutcome { NotStarted, Booted, NoEntryScript, NoMainFunction };
    StartOutcome LastStartOutcome() const { return _startOutcome; }

    // A host that prints every report itself keeps the default error and crash handlers from
    // printing it again. Read at each interpreter start.
    static void SetQuietDefaultHandlers(bool quiet) { _quietDefaultHandlers = quiet; }

    bool isTestEditorTimeAxisUpate = false;
    TestEditorTimeAxisType TimeAxisBackFun;
    MyDelegate itemChangeShowUpdate;
    // Nothing in the framework fills or reads it; the scripts may.
    std::map<std::string, std::vector<float>> abDic;
    // The click trail: it outlives soft restarts; only ClearClickNameArr empties it.
    std::string clickNameJson;
    ClickNameInfoList clickList;
    int clickCountLimit = 50;

    void Awake() override { _instance = this; }
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Destroy(); }
    // The immediate-mode GUI pass of a platform that has one; the headless engine never calls it.
    void OnGUI();

    void StartInit();
    void Reset() { ClearLua(); }
    void Run() {}
    // Quit: "OnApplicationQuit" once, then the interpreter is disposed and Instance forgotten.
    void Destroy();

    // Runs a script found by the lookup; false when missing or failed (reported).
    bool DoFile(const std::string& name);
    bool DoString(const std::string& chunk, const std::string& chunkName = "=[chunk]");
    // Calls the global function `name` when it exists; false when missing or failed (reported).
    template <class... A>
    bool CallFunction(const std::string& name, const A&... args);
    lua_State* GetLuaState() const { return _luaState ? _luaState->state() : nullptr; }
    const std::shared_ptr<LuaInterpreter>& GetInterpreter() const { return _luaState; }
    LuaLooper* GetLuaLooper() const { return _luaLooper.get(); }

    void LuaGC();
    // The binding layer keeps no delegate cache, so there is nothing to refresh.
    void RefreshDelegateMap() {}
    void OnScreenResize(int deltaW, int deltaH);
    // The script stack trace at this moment, for crash reports; empty without an interpreter.
    std::string GetCrashStackTrace() const;

    void SetOnPlotEditorTimeAxisUpdateFun(TestEditorTimeAxisType callback);
    // The state argument is not used.
    void AddFun(const LuaRef& state, MyDelegate callback);
    void TestItemChange(const std::string& text);

    void SetClickName(const std::string& name, const std::optional<std::string>& sceneName,
                      const std::optional<std::string>& moduleName);
    // The trail as JSON text, also kept in clickNameJson.
    std::string GetClickNameJson();
    void ClearClickNameArr();

private:
    void ClearLua();
    void Bind(lua_State* L);
    void SetSearchPaths(lua_State* L);
    void StartInterpreter(lua_State* L);
    void StartLooper();
    void RunMain();
    void AttachReporter();
    bool CallHandler(const std::string& global, const std::vector<std::string>& args);
    void DetachProfiler();

    bool RunScript(const LuaFileLookup::Script& script);

    std::shared_ptr<LuaInterpreter> _luaState;
    engine::Ref<LuaLooper> _luaLooper;
    StartOutcome _startOutcome = StartOutcome::NotStarted;
    LuaTable _profiler;
    LuaFileLookup _lookup;

    inline static engine::Ref<LuaManager> _instance;
    inline static bool _quietDefaultHandlers = false;
};

template <class... A>
bool LuaManager::CallFunction(const std::string& name, const A&... args) {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter || interpreter->IsDisposed()) return false;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, name.c_str());
    if (!lua_isfunction(L, -1)) return false;
    (LuaValue<std::decay_t<const A&>>::Push(L, args), ...);
    return LuaCall::Protected(L, static_cast<int>(sizeof...(A)), 0);
}
