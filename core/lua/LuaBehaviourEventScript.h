#pragma once

// The interpreter side of LuaBehaviourEvent, loaded once per interpreter by each of its users.
// Called with the function that runs a member whose table lives in another interpreter, it
// returns:
//   dispatch(t, event): one event for one table;
//   the update and lateUpdate loops, each (first, last): that event for the batch's slots
//     first .. last, in order; a slot holds the member's table, false (not called now) or true
//     (its table lives elsewhere). Each loop's upvalue `current` is the slot being called, so a
//     failed run resumes after it;
//   slots.
// Methods are looked up at each call, the way the script's own t:update() looks them up, so a
// table whose methods change is followed at once; lookups and calls make no garbage.
inline constexpr const char* kLuaBehaviourEventScript = R"lua(
local type, foreign = type, ...
local names = {"onEnable", "start", "update", "lateUpdate", "onDisable", "onDestroy"}
local slots = {}

local function dispatch(t, event)
    local method = t[names[event]]
    if type(method) == "function" then method(t) end
end

-- One loop per per-frame event, made from one text, so each looks its method up by a constant
-- name. `checked` is the last method found to be a function: objects of one class share their
-- methods. The slots are a local of the loop, not an upvalue read per object.
local loopText = [[
local slots, foreign, type, event = ...
local current = 0
return function(first, last)
    local slots, checked = slots, nil
    for k = first, last do
        local t = slots[k]
        if t then
            current = k
            if t == true then
                foreign(k, event)
            else
                local method = t.NAME
                if method and (method == checked or type(method) == "function") then
                    checked = method
                    method(t)
                end
            end
        end
    end
end
]]

local function loopFor(name, event)
    local make = assert(loadstring((loopText:gsub("NAME", name)), "=LuaBehaviourEvent"))
    return make(slots, foreign, type, event)
end

return dispatch, loopFor("update", 3), loopFor("lateUpdate", 4), slots
)lua";
