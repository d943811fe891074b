#pragma once
#include <string>

// The exported name of an enum, for messages; set when LuaEnum registers it.
template <class E>
struct LuaEnumName {
    static std::string Get() { return storage().empty() ? std::string("enum") : storage(); }
    static void Set(std::string name) { storage() = std::move(name); }

private:
    static std::string& storage() {
        static std::string name;
        return name;
    }
};
