#pragma once
#include <string>
#include <vector>

// Which crash dumps in the crash folder the scripts have already been told about. The record is
// the file "delivered.list" in the same folder, one dump file name a line; names of dumps that
// are gone (uploaded and deleted by the scripts) are dropped whenever it is written.
class CrashDumpRecord {
public:
    // The ".dmp" files of the folder that the record does not name, oldest first.
    static std::vector<std::string> Undelivered(const std::string& folder);
    // Adds the names to the record. False (logged) when the record cannot be written.
    static bool MarkDelivered(const std::string& folder, const std::vector<std::string>& names);
};
