#pragma once
// Everything an export file needs.
#include "core/LuaByteBuffer.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaEnum.h"
#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaValue.h"
