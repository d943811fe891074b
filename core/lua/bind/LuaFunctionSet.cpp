/*
 * Presents a named set of C++ overloads to Lua as one C function. A userdata holder owns the set
 * and is the closure's only upvalue, which is how From gets back from a function to its set.
 * Dispatch tries the overloads in turn, passing a call that fits none to Reject and an exception
 * to Fail; both report it and return no values.
 */
#include "core/lua/bind/LuaFunctionSet.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/lua/bind/LuaObject.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"
#include "engine/services/Check.h"

namespace {

std::string typeOfArgument(lua_State* L, int index) {
    if (const LuaObjectBox* box = LuaObjects::BoxAt(L, index)) return box->cls->name;
    return luaL_typename(L, index);
}

std::string argumentTypes(lua_State* L, int nargs) {
    std::string types;
    for (int i = 1; i <= nargs; ++i) types += (i > 1 ? ", " : "") + typeOfArgument(L, i);
    return types;
}

// A std::exception from the reporting itself is dropped, since it would otherwise leave Fail and
// unwind into the interpreter.
void reportSafely(lua_State* L, const std::string& message) {
    try {
        LuaReport::Error(L, message);
    } catch (const std::exception&) {
    }
}

}  // namespace

// Stack: (holder) -> (function).
void LuaFunctionSet::PushClosure(lua_State* L, const LuaFunctionSet& set) {
    // A single overload with a direct entry skips Dispatch; with two or more, Dispatch has to
    // choose.
    const bool alone = set.overloads_.size() == 1 && set.overloads_.front().direct != nullptr;
    lua_pushcclosure(L, alone ? set.overloads_.front().direct : &Dispatch, 1);
}

LuaFunctionSet* LuaFunctionSet::Push(lua_State* L, std::unique_ptr<LuaFunctionSet> set) {
    auto* holder = static_cast<Holder*>(lua_newuserdata(L, sizeof(Holder)));
    // The holder takes ownership here, so the returned pointer is valid only while the holder is
    // alive.
    holder->set = set.release();
    LuaRuntime::Push(L, LuaRuntime::Shared::FunctionSetMeta);
    lua_setmetatable(L, -2);
    PushClosure(L, *holder->set);
    return holder->set;
}

LuaFunctionSet* LuaFunctionSet::From(lua_State* L, int index) {
    // lua_getupvalue pushes nothing when it returns null, so this early return leaves the stack
    // unchanged.
    if (lua_tocfunction(L, index) == nullptr || lua_getupvalue(L, index, 1) == nullptr) return nullptr;
    LuaFunctionSet* set = nullptr;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1)) {
        LuaRuntime::Push(L, LuaRuntime::Shared::FunctionSetMeta);
        // The metatable is compared before the cast because other C closures may carry a userdata
        // of a different kind.
        if (lua_rawequal(L, -1, -2)) set = static_cast<Holder*>(lua_touserdata(L, -3))->set;
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return set;
}

void LuaFunctionSet::AddOverload(lua_State* L, int index, LuaOverload overload) {
    LuaFunctionSet* set = From(L, index);
    if (!VQR_CHECK(set != nullptr)) return;
    set->Add(std::move(overload));
    // The new closure shares the old one's holder and therefore its set. The old closure keeps its
    // entry point, which may be the direct one that knows nothing of a second overload.
    lua_getupvalue(L, index, 1);
    PushClosure(L, *set);
}

int LuaFunctionSet::Collect(lua_State* L) {
    auto* holder = static_cast<Holder*>(lua_touserdata(L, 1));
    if (holder != nullptr) delete std::exchange(holder->set, nullptr);
    return 0;
}

int LuaFunctionSet::InvokeFirstFit(lua_State* L, int nargs) const {
    for (const LuaOverload& overload : overloads_) {
        // The order of adding decides between overloads that both fit. With minArgs 1 and maxArgs
        // 2, a call with three arguments is skipped without trying a conversion.
        if (nargs < overload.minArgs || nargs > overload.maxArgs) continue;
        const int results = overload.tryInvoke(L, overload.callable.get());
        if (results != LuaOverload::kNoFit) return results;
    }
    return LuaOverload::kNoFit;
}

std::string LuaFunctionSet::Forms() const {
    std::string forms;
    for (const LuaOverload& overload : overloads_) {
        forms += fmt::format("{0}{1}({2})", forms.empty() ? "" : " or ", name_, overload.parameters);
    }
    return forms;
}

std::string LuaFunctionSet::Mismatch(lua_State* L, int nargs) const {
    bool countFits = false;
    for (const LuaOverload& overload : overloads_) countFits |= nargs >= overload.minArgs && nargs <= overload.maxArgs;
    // A destroyed object is named ahead of a wrong count or type.
    for (int i = 1; i <= nargs; ++i) {
        if (const std::string destroyed = LuaObjects::DestroyedProblem(L, i); !destroyed.empty()) return destroyed;
    }
    if (!countFits) {
        return fmt::format("wrong number of arguments to '{0}' (got {1}; expected {2})", name_, nargs, Forms());
    }
    return fmt::format("bad arguments to '{0}' (got {1}; expected {2})", name_, argumentTypes(L, nargs), Forms());
}

int LuaFunctionSet::Dispatch(lua_State* L) {
    const LuaFunctionSet* set = Running(L);
    if (!VQR_CHECK(set != nullptr)) return 0;
    const int nargs = lua_gettop(L);
    try {
        const int results = set->InvokeFirstFit(L, nargs);
        return results != LuaOverload::kNoFit ? results : set->Reject(L, nargs);
    } catch (...) {
        return set->Fail(L);
    }
}

int LuaFunctionSet::Reject(lua_State* L, int nargs) const {
    reportSafely(L, Mismatch(L, nargs));
    return 0;
}

int LuaFunctionSet::Fail(lua_State* L) const {
    try {
        // Rethrows the exception being handled to sort it by type, so Fail may only be called from
        // a catch block.
        throw;
    } catch (const LuaArgumentError& failure) {
        reportSafely(L, fmt::format("bad argument #{0} to '{1}' ({2})", failure.index, name_, failure.what()));
    } catch (const std::exception& failure) {
        reportSafely(L, fmt::format("exception in '{0}': {1}", name_, failure.what()));
    } catch (...) {
        // An unwind that is not a C++ exception, such as a Lua error in an interpreter that
        // unwinds the stack, has no current_exception and must travel on to its own handler.
        if (!std::current_exception()) throw;
        reportSafely(L, fmt::format("unknown exception in '{0}'", name_));
    }
    return 0;
}
