#pragma once

struct lua_State;

// Entry points of the protocol-buffer and sproto modules. Their codecs belong to a native
// library this build does not have: each opens an empty module under its name ("pb",
// "sproto.core", "protobuf.c") in package.loaded and returns it.
extern "C" int luaopen_pb(lua_State* L);
extern "C" int luaopen_sproto_core(lua_State* L);
extern "C" int luaopen_protobuf_c(lua_State* L);
