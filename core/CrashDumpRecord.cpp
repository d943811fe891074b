/*
 * Compares the dump files present in a folder with a text list of names already reported.
 * Undelivered returns the dumps that are not in the list; once they have been handed over,
 * MarkDelivered must be called with their names, or they will be returned again. Both read the
 * folder and the list afresh, so no state is held between calls.
 */
#include "core/CrashDumpRecord.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <tuple>

#include "core/AtomicFile.h"
#include "core/VQRLog.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordName = "delivered.list";

struct Dump {
    fs::file_time_type written;
    std::string name;
    // Age decides first; the name settles equal times, so the order stays the same from call to
    // call.
    bool operator<(const Dump& other) const { return std::tie(written, name) < std::tie(other.written, other.name); }
};

std::vector<Dump> dumpsIn(const fs::path& folder) {
    std::vector<Dump> dumps;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.path().extension() != ".dmp") continue;
        // If the time cannot be read, the call yields the earliest possible time and the dump
        // sorts first.
        dumps.push_back({entry.last_write_time(ignored), entry.path().filename().string()});
    }
    std::sort(dumps.begin(), dumps.end());
    return dumps;
}

std::set<std::string> recorded(const fs::path& folder) {
    std::set<std::string> names;
    // A list that cannot be opened gives an empty set, so every dump then counts as undelivered.
    std::ifstream in(folder / kRecordName);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) names.insert(line);
    }
    return names;
}

}  // namespace

std::vector<std::string> CrashDumpRecord::Undelivered(const std::string& folder) {
    const std::set<std::string> delivered = recorded(folder);
    std::vector<std::string> names;
    for (const Dump& dump : dumpsIn(folder)) {
        if (!delivered.contains(dump.name)) names.push_back(dump.name);
    }
    return names;
}

bool CrashDumpRecord::MarkDelivered(const std::string& folder, const std::vector<std::string>& names) {
    std::set<std::string> delivered = recorded(folder);
    delivered.insert(names.begin(), names.end());
    std::string text;
    // Built from the files present: with a.dmp and b.dmp listed, c.dmp newly marked and a.dmp
    // deleted, only b.dmp and c.dmp are written.
    for (const Dump& dump : dumpsIn(folder)) {
        if (delivered.contains(dump.name)) text += dump.name + "\n";
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (const std::error_code error = AtomicFile::Write(fs::path(folder) / kRecordName, {bytes, text.size()})) {
        VQRLog::Error("Beakpad", "cannot record the delivered crash dumps: {0}", error.message());
        return false;
    }
    return true;
}
