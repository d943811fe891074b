/*
 * Holds Lua source as a string and runs it in the given interpreter. Calling an event raises its
 * depth, goes through its listeners and lowers the depth again; once it is back at 0, settle drops
 * the marked listeners and appends the waiting ones. With listeners A and B, where A removes B and
 * adds C, this call runs only A, and the next runs A, then C. The value constructors fill missing
 * arguments from their defaults: Vector3.New(1) gives x=1, y=0, z=0, and Quaternion.New() gives
 * w=1.
 */
#include "core/lua/bind/BaseScript.h"

#include <string_view>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

namespace {

// An event keeps its listeners in call order. While it is dispatching, added listeners wait in
// `pending` until the outermost dispatch ends and removed ones are only marked, so listeners
// may add and remove (themselves included) safely. Each listener runs in its own protected
// call: a failing one is reported and the others still run.
constexpr std::string_view kBaseScript = R"lua(
local report, handler = ...
local setmetatable, rawget, type, tostring, xpcall, select = setmetatable, rawget, type, tostring, xpcall, select

local Event = {}
Event.__index = Event

local function newEvent(name)
    return setmetatable({name = name, listeners = {}, pending = {}, depth = 0, dirty = false}, Event)
end

function Event:Add(func, obj)
    if type(func) ~= "function" then
        report(handler("event '" .. tostring(self.name) .. "': Add expects a function, got " .. type(func)))
        return
    end
    local list = self.depth > 0 and self.pending or self.listeners
    list[#list + 1] = {func = func, obj = obj}
end

local function removeFrom(self, list, func, obj)
    for i = 1, #list do
        local listener = list[i]
        if not listener.removed and listener.func == func and listener.obj == obj then
            if self.depth > 0 then
                listener.removed = true
                self.dirty = true
            else
                table.remove(list, i)
            end
            return true
        end
    end
    return false
end

function Event:Remove(func, obj)
    return removeFrom(self, self.listeners, func, obj) or removeFrom(self, self.pending, func, obj)
end

local function live(list)
    local n = 0
    for i = 1, #list do
        if not list[i].removed then n = n + 1 end
    end
    return n
end

function Event:Count()
    return live(self.listeners) + live(self.pending)
end

local function settle(self)
    if self.dirty then
        local kept = {}
        for i = 1, #self.listeners do
            local listener = self.listeners[i]
            if not listener.removed then kept[#kept + 1] = listener end
        end
        self.listeners = kept
        self.dirty = false
    end
    local pending = self.pending
    if #pending > 0 then
        self.pending = {}
        local listeners = self.listeners
        for i = 1, #pending do
            if not pending[i].removed then listeners[#listeners + 1] = pending[i] end
        end
    end
end

function Event:__call(...)
    local listeners = self.listeners
    self.depth = self.depth + 1
    for i = 1, #listeners do
        local listener = listeners[i]
        if not listener.removed then
            local ok, failure
            if listener.obj ~= nil then
                ok, failure = xpcall(listener.func, handler, listener.obj, ...)
            else
                ok, failure = xpcall(listener.func, handler, ...)
            end
            if not ok then report(failure) end
        end
    end
    self.depth = self.depth - 1
    if self.depth == 0 then settle(self) end
end

function Event:__tostring()
    return "event " .. tostring(self.name)
end

event = newEvent
UpdateBeat = newEvent("UpdateBeat")
LateUpdateBeat = newEvent("LateUpdateBeat")
FixedUpdateBeat = newEvent("FixedUpdateBeat")

local function valueType(name, fields, defaults)
    if rawget(_G, name) ~= nil then return end
    _G[name] = {
        New = function(...)
            local value = {}
            for i = 1, #fields do
                local given = select(i, ...)
                value[fields[i]] = given == nil and defaults[i] or given
            end
            return value
        end,
    }
end

valueType("Vector2", {"x", "y"}, {0, 0})
valueType("Vector3", {"x", "y", "z"}, {0, 0, 0})
valueType("Vector4", {"x", "y", "z", "w"}, {0, 0, 0, 0})
valueType("Quaternion", {"x", "y", "z", "w"}, {0, 0, 0, 1})
valueType("Color", {"r", "g", "b", "a"}, {0, 0, 0, 1})
)lua";

}  // namespace

// The chunk takes xpcall, type and tostring into locals, so a script that replaces those globals
// later does not change how events run. A listener added with an obj receives it as its first
// argument, and Remove finds it only when given the same func and obj.
bool BaseScript::Run(lua_State* L) {
    // A failed Load leaves nothing on the stack, so returning here keeps it balanced. The leading
    // "=" makes Lua show the name as [base] in its messages.
    if (!LuaCall::Load(L, kBaseScript, "=[base]")) return false;
    // The push order must match the chunk's first line, which unpacks report, then handler.
    LuaRuntime::Push(L, LuaRuntime::Shared::Report);
    // The chunk hands this to xpcall for each listener and also calls it directly when Add gets
    // something other than a function.
    lua_pushcfunction(L, &LuaReport::MessageHandler);
    // No results are asked for, as the chunk leaves its work in globals.
    return LuaCall::Protected(L, 2, 0);
}
