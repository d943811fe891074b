#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

// What the binding layer knows of one C++ class, for the whole process: its script name, its
// exported base and how a pointer to it becomes a pointer to that base. An entry exists as soon
// as any code asks for the class; it is exported once `name` is set.
struct LuaClassInfo {
    explicit LuaClassInfo(std::type_index of) : type(of) {}

    std::type_index type;
    std::string name;
    const LuaClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    bool engineObject = false;

    bool exported() const { return !name.empty(); }
    bool IsA(const LuaClassInfo* other) const {
        for (const LuaClassInfo* at = this; at != nullptr; at = at->base) {
            if (at == other) return true;
        }
        return false;
    }
};

class LuaClasses {
public:
    // The entry of a class, made on first use; the reference stays valid for the process.
    static LuaClassInfo& Of(std::type_index type);
    template <class T>
    static LuaClassInfo& Of() {
        static LuaClassInfo& info = Of(std::type_index(typeid(T)));
        return info;
    }
    // The exported entry of a type, or null.
    static const LuaClassInfo* FindExported(std::type_index type);
    // The name scripts see, or the C++ name when the class is not exported.
    static std::string DisplayName(const LuaClassInfo& info);
};
