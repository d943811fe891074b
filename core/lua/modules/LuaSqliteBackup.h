#pragma once
#include <lua.hpp>

// Online backups between two open databases.
namespace luasqlite {

// sqlite3.backup_init(target, targetName, source, sourceName) -> backup, or nil with the
// target's error code and message. The backup keeps both databases alive and open until it
// finishes or is collected: closing either one meanwhile is refused with sqlite3.BUSY.
int BackupInit(lua_State* L);

void RegisterBackupType(lua_State* L);

}  // namespace luasqlite
