/*
 * Builds a Lua interpreter, boots the scripts in it and takes it down again at a restart or quit.
 * StartInit fixes the order: reporter, native modules, bindings, search paths, host and base
 * scripts, looper, and the entry script last. Methods that run script code hold their own shared
 * pointer meanwhile, because a script may cause the manager to drop its interpreter. ClearLua is
 * the teardown shared by restart, Reset and quit; only Destroy tells the scripts about it first.
 */
#include "core/lua/LuaManager.h"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "core/lua/ManualBinder.h"
#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaScriptRoutines.h"
#include "core/lua/bind/LuaSignature.h"
#include "core/lua/modules/LuaNativeModules.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/services/Debug.h"

namespace {

struct BuildFlag {
    const char* name;
    bool value;
};

// The client runs as the Android build.
constexpr BuildFlag kBuildFlags[] = {
    {"PLATFORM_EDITOR", false},
    {"PLATFORM_WINDOWS_EDITOR", false},
    {"PLATFORM_OSX_EDITOR", false},
    {"PLATFORM_STANDALONE", false},
    {"PLATFORM_IOS", false},
    {"PLATFORM_ANDROID", true},
    {"VQR_DEBUG", false},
    {"VQR_BUNDLE", false},
    {"IS_CLIENT", true},
    {"VQR_TEST", false},
};

// The default error handlers (the scripts may replace them), and print writing to the engine log.
constexpr std::string_view kHostScript = R"lua(
local log, quiet = ...
local select, tostring, concat = select, tostring, table.concat
local dashes = string.rep("-", 40)

print = function(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[i] = tostring((select(i, ...)))
    end
    log(concat(parts, "\t"))
end

function __G__TRACKBACK_ERROR__(prefix, message, stackTrace)
    if quiet then return end
    print(dashes)
    print(tostring(prefix) .. tostring(message) .. "\n" .. tostring(stackTrace) .. "\n")
end

function __G__TRACKBACK_CRASH__(path, stackTrace)
    if quiet then return end
    print(dashes)
    print("CRASH: " .. tostring(path) .. "\n" .. tostring(stackTrace) .. "\n")
end
)lua";

// Puts a space between arguments but none at the front: "a" and "b" give "a b", while an empty
// first argument adds nothing.
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

}  // namespace

void LuaManager::StartInit() {
    if (_luaState) ClearLua();
    const std::shared_ptr<LuaInterpreter> interpreter = LuaInterpreter::Create();
    // The manager then has no interpreter, and its calls into Lua return without doing anything.
    if (!interpreter) return;
    _luaState = interpreter;
    // Attached before any script code runs, so early failures can already be passed on. A handler
    // global that is not defined yet only makes CallHandler log the text.
    AttachReporter();
    lua_State* L = interpreter->state();
    // Turns the LuaJIT compiler off before any other script code runs, so that code is
    // interpreted.
    LuaCall::Run(L, "jit.off()", "=[start]");
    LuaNativeModules::Open(L);
    // Drops whatever opening the modules left behind, so that binding starts from an empty stack.
    lua_settop(L, 0);
    Bind(L);
    SetSearchPaths(L);
    StartInterpreter(L);
    StartLooper();
    // Comes last because the entry script may use everything set up above, and may itself end or
    // restart this interpreter.
    RunMain();
}

void LuaManager::Bind(lua_State* L) {
    LuaBindings::Bind(L, LuaBaseTypes::kName, &LuaBaseTypes::Register);
    LuaBindings::BindAll(L);
    LuaScriptRoutines::Register(L, this);
    LuaBindings::Bind(L, "ManualBinder", &ManualBinder::Register);
}

void LuaManager::SetSearchPaths(lua_State* L) {
    // AddSearchPath only appends, so without a fresh lookup each restart would add the same two
    // patterns again. Both must be in place before the searcher takes its copy.
    _lookup = LuaFileLookup();
    _lookup.AddSearchPath("src/");
    _lookup.AddSearchPath("src/base/");
    LuaFileLookup::InstallSearcher(L, _lookup);
}

void LuaManager::StartInterpreter(lua_State* L) {
    // The flags become globals before the host and base scripts run, so both can read them.
    for (const BuildFlag& flag : kBuildFlags) {
        lua_pushboolean(L, flag.value);
        LuaCall::SetGlobal(L, flag.name);
    }
    if (LuaCall::Load(L, kHostScript, "=[host]")) {
        // The chunk's two arguments go on the stack after it, in the order it unpacks them: log,
        // then quiet.
        LuaPushFunction(L, "print", [](std::string_view line) { engine::Debug::Log(line); });
        lua_pushboolean(L, _quietDefaultHandlers);
        LuaCall::Protected(L, 2, 0);
    }
    // Runs after the host script, so a global it defines again replaces the default one.
    BaseScript::Run(L);
}

void LuaManager::StartLooper() {
    // A looper already on the object is reused and handed the new interpreter, so a second one is
    // not added.
    LuaLooper* looper = gameObject()->GetComponent<LuaLooper>();
    if (looper == nullptr) looper = gameObject()->AddComponent<LuaLooper>();
    _luaLooper = looper;
    looper->Run(_luaState);
}

// A failure inside the entry script is a script error, reported like any; a missing script or
// function means the package cannot boot.
void LuaManager::RunMain() {
    // The entry script may restart or quit the manager, which replaces or clears _luaState. This
    // copy still refers to the interpreter that ran it, and the disposed test below then keeps
    // "main" from being called there.
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    const std::optional<LuaFileLookup::Script> script = _lookup.Find(kEntryScript);
    if (script) RunScript(*script);
    // Booted means only that the script was found, even if running it failed; it becomes
    // NoMainFunction below when the function is absent. Without a script the outcome stays
    // NoEntryScript, yet a global "main" defined elsewhere is still called.
    _startOutcome = script ? StartOutcome::Booted : StartOutcome::NoEntryScript;
    if (!interpreter || interpreter->IsDisposed()) return;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, kEntryFunction);
    if (!lua_isfunction(L, -1)) {
        if (script) _startOutcome = StartOutcome::NoMainFunction;
        LuaReport::Error(fmt::format("Lua function {0} not exists", kEntryFunction));
        return;
    }
    LuaCall::Protected(L, 0, 0);
}

bool LuaManager::DoFile(const std::string& name) {
    if (!_luaState || _luaState->IsDisposed()) return false;
    const std::optional<LuaFileLookup::Script> script = _lookup.Find(name);
    // A script that was not found is never run, and Find has already logged the miss.
    return script && RunScript(*script);
}

bool LuaManager::RunScript(const LuaFileLookup::Script& script) {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter || interpreter->IsDisposed()) return false;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    // The chunk is called only if it loaded, since a failed load leaves nothing on the stack to
    // call.
    return LuaFileLookup::Load(L, script) && LuaCall::Protected(L, 0, 0);
}

bool LuaManager::DoString(const std::string& chunk, const std::string& chunkName) {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter || interpreter->IsDisposed()) return false;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    return LuaCall::Run(L, chunk, chunkName);
}

void LuaManager::AttachReporter() {
    const engine::Ref<LuaManager> self(this);
    // The callbacks hold an engine::Ref and test it at each call, because the reporter may keep
    // them longer than the manager lives. With the manager gone, a handler call counts as done,
    // not as failed.
    VQRReporter::SetScriptSide({
        [self] { return self && self->_luaState && !self->_luaState->IsDisposed(); },
        [self](const std::string& global, const std::vector<std::string>& args) {
            return !self || self->CallHandler(global, args);
        },
        [self] { return self ? self->GetCrashStackTrace() : std::string(); },
    });
}

// A missing handler is not a failed call; what it would have shown goes to the log. Failures are
// logged as warnings: an error entry would come back here through the log hook.
bool LuaManager::CallHandler(const std::string& global, const std::vector<std::string>& args) {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter || interpreter->IsDisposed()) return true;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, global.c_str());
    if (!lua_isfunction(L, -1)) {
        VQRLog::Warning("LuaManager", "Lua function {0} not exists: {1}", global, joined(args));
        return true;
    }
    // Pushed with explicit lengths, so a zero byte inside a message does not cut it short.
    for (const std::string& arg : args) lua_pushlstring(L, arg.data(), arg.size());
    std::string failure;
    // Quiet hands the failure text back instead of reporting it, since a report could call the
    // failing handler again.
    if (LuaCall::Quiet(L, static_cast<int>(args.size()), 0, &failure)) return true;
    VQRLog::Warning("LuaManager", "{0} failed: {1}", global, failure);
    return false;
}

std::string LuaManager::GetCrashStackTrace() const {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter || interpreter->IsDisposed()) return {};
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, "debug");
    if (!lua_istable(L, -1)) return {};
    lua_pushstring(L, "traceback");
    // A raw read runs no metamethod, so nothing can raise outside the protected call. If traceback
    // is not callable, the call below fails and the trace is empty.
    lua_rawget(L, -2);
    if (!LuaCall::Quiet(L, 0, 1)) return {};
    size_t length = 0;
    const char* trace = lua_tolstring(L, -1, &length);
    // Copied while the string is still on the stack, because Lua may free it once it is popped.
    return trace != nullptr ? std::string(trace, length) : std::string();
}

void LuaManager::OnApplicationPause(bool paused) {
    // The result is ignored: a script that does not define this global simply misses the event.
    if (_luaState) CallFunction("OnApplicationPause", paused);
}

void LuaManager::OnScreenResize(int deltaW, int deltaH) {
    if (_luaState) CallFunction("OnScreenResize", deltaW, deltaH);
}

void LuaManager::LuaGC() {
    const std::shared_ptr<LuaInterpreter> interpreter = _luaState;
    if (!interpreter) return;
    engine::Debug::Log("=========================LuaGC Start=========================");
    // Runs a full collection before returning, including the finalizers of the objects it
    // collects, so the caller waits for all of it.
    lua_gc(interpreter->state(), LUA_GCCOLLECT, 0);
    engine::Debug::Log("=========================LuaGC Finish=========================");
}

void LuaManager::Destroy() {
    // Makes quitting happen once. OnApplicationQuit and OnDestroy both come here, and the second
    // finds no interpreter, so the scripts are told only the first time.
    if (!_luaState) return;
    // The script's quit handler and the profiler's stop both need a live interpreter, so they come
    // before ClearLua.
    CallFunction("OnApplicationQuit");
    DetachProfiler();
    ClearLua();
    // Another manager may have become the instance in its Awake; that one must not be forgotten
    // here.
    if (_instance.get() == this) _instance.reset();
}

void LuaManager::OnDestroy() {
    Destroy();
    // Destroy returns early when there is no interpreter, for example after Reset, so the instance
    // is also released here.
    if (_instance.get() == this) _instance.reset();
}

void LuaManager::ClearLua() {
    // The looper goes first, as it was started with the interpreter that is about to be disposed.
    if (LuaLooper* looper = _luaLooper.get()) engine::Object::Destroy(looper);
    _luaLooper.reset();
    _profiler.Dispose();
    if (!_luaState) return;
    // Unhooked before disposal, so a report made while the interpreter closes does not call back
    // into it.
    VQRReporter::SetScriptSide({});
    // Others may still hold the shared pointer, so dropping ours would not close the interpreter.
    // Dispose does it now, and those holders can see it through IsDisposed.
    _luaState->Dispose();
    _luaState.reset();
}

void LuaManager::DetachProfiler() {
    if (!_profiler.IsAlive()) return;
    // Only the quit path asks the profiler to stop; a restart or Reset just releases its table in
    // ClearLua.
    _profiler.CallMethod("stop");
    _profiler.Dispose();
}

void LuaManager::OnGUI() {
    // The flag is public and can be set without a callback, and calling an empty std::function
    // throws. The flag stays set, so the callback runs at each pass.
    if (isTestEditorTimeAxisUpate && TimeAxisBackFun) TimeAxisBackFun();
}

void LuaManager::SetOnPlotEditorTimeAxisUpdateFun(TestEditorTimeAxisType callback) {
    TimeAxisBackFun = std::move(callback);
    // Set even for an empty callback, which OnGUI then skips; passing one is thus a way to end the
    // updates.
    isTestEditorTimeAxisUpate = true;
}

// Keeps one callback only: a second call replaces the first.
void LuaManager::AddFun(const LuaRef&, MyDelegate callback) { itemChangeShowUpdate = std::move(callback); }

void LuaManager::TestItemChange(const std::string& text) {
    if (itemChangeShowUpdate) itemChangeShowUpdate(text);
}

void LuaManager::SetClickName(const std::string& name, const std::optional<std::string>& sceneName,
                              const std::optional<std::string>& moduleName) {
    // Stamps the click with the engine time of this call. The limit is read at each click, so a
    // changed clickCountLimit applies from the next one.
    ClickTrail::Record(clickList, ClickTrail::MakeClick(name, engine::Time::time(), sceneName, moduleName), clickCountLimit);
}

std::string LuaManager::GetClickNameJson() {
    // Rebuilt from the whole trail at each call. The stored text is a snapshot, which later clicks
    // do not change until this is called again.
    clickNameJson = ClickTrail::ToJsonText(clickList);
    return clickNameJson;
}

void LuaManager::ClearClickNameArr() {
    clickList = ClickNameInfoList();
    // Cleared with the list, or the stored text would still show the removed clicks.
    clickNameJson.clear();
}
