#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <lua.hpp>

// A failed conversion of one argument, found after the overload was chosen (a destroyed object,
// a number out of range). `index` is the Lua argument position.
class LuaArgumentError : public std::runtime_error {
public:
    LuaArgumentError(int index, const std::string& problem) : std::runtime_error(problem), index(index) {}
    int index;
};

// One C++ callable as scripts call it: how many arguments it takes, and the call itself, which
// reads each argument once, calls, and pushes the results; or answers kNoFit, calling nothing,
// when the arguments' types are not this overload's.
struct LuaOverload {
    static constexpr int kNoFit = -1;
    int minArgs = 0;
    int maxArgs = 0;
    int (*tryInvoke)(lua_State* L, void* callable) = nullptr;
    // The Lua-side types of the parameters, for messages: "Transform, number, number, number".
    std::string parameters;
    std::shared_ptr<void> callable;
    // The whole call as one closure body, used while the overload is the only one of its name.
    lua_CFunction direct = nullptr;
};

// Every overload of one exported name. Pushed as a C closure whose upvalue owns the set; calls
// take the first overload whose argument count and types fit.
class LuaFunctionSet {
public:
    explicit LuaFunctionSet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void Add(LuaOverload overload) { overloads_.push_back(std::move(overload)); }
    const std::vector<LuaOverload>& overloads() const { return overloads_; }

    // Stack: () -> (function). The returned set stays valid while the function lives.
    static LuaFunctionSet* Push(lua_State* L, std::unique_ptr<LuaFunctionSet> set);
    // The set behind a function pushed by Push, or null.
    static LuaFunctionSet* From(lua_State* L, int index);
    // Adds an overload to the set of the function at `index`. Stack: () -> (function), the
    // function to store in its place (it shares the set).
    static void AddOverload(lua_State* L, int index, LuaOverload overload);

    // The closure body of functions with several overloads: all failures are reported and 0
    // results returned, as in every closure body.
    static int Dispatch(lua_State* L);
    static int Collect(lua_State* L);
    // The set of the running closure.
    static LuaFunctionSet* Running(lua_State* L) {
        return static_cast<Holder*>(lua_touserdata(L, lua_upvalueindex(1)))->set;
    }

    // Inside a catch handler: reports the failure in flight and gives the 0 results to return.
    // The interpreter's own errors (foreign exceptions) are passed on: they are how a Lua error
    // unwinds, and nothing of ours raises one.
    int Fail(lua_State* L) const;
    // Reports arguments no overload takes; gives the 0 results to return.
    int Reject(lua_State* L, int nargs) const;
    std::string Mismatch(lua_State* L, int nargs) const;

private:
    struct Holder {
        LuaFunctionSet* set;
    };
    static void PushClosure(lua_State* L, const LuaFunctionSet& set);
    // The results of the first overload that takes the arguments, or kNoFit.
    int InvokeFirstFit(lua_State* L, int nargs) const;
    std::string Forms() const;

    std::string name_;
    std::vector<LuaOverload> overloads_;
};
