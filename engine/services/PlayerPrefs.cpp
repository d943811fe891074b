#include "engine/services/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/services/Application.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

constexpr const char* kFileName = "prefs.json";

// What the last read found in the file; it decides what a save may do with the file.
enum class FileState {
    Absent,      // nothing there yet: a save writes it
    Read,        // the settings came from it: a save replaces it
    Corrupt,     // it is not a settings file: a save keeps it aside under a new name first
    Unreadable,  // it could not be read: a save never replaces it
};

struct Store {
    std::mutex lock;
    Values values;
    bool loaded = false;
    FileState file = FileState::Absent;
};

Store& store() {
    static Store* value = new Store;
    return *value;
}

std::filesystem::path prefsFile() {
    return std::filesystem::path(Application::persistentDataPath()) / kFileName;
}

// Entries of a type we never write are skipped rather than failing the whole file.
void readEntry(const std::string& key, const nlohmann::json& value, Values& into) {
    if (value.is_string()) {
        into[key] = value.get<std::string>();
    } else if (value.is_number_float()) {
        into[key] = value.get<float>();
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            into[key] = static_cast<int>(number);
        }
    }
}

struct ReadResult {
    FileState state;
    std::string problem;  // to report; empty when there is nothing to say
};

// The whole file, or the error that stopped the read.
int readWhole(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[8192];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return error;
}

ReadResult readFile(Values& into) {
    if (Application::persistentDataPath().empty()) {
        return {FileState::Absent, "PlayerPrefs: no data directory, settings start empty"};
    }
    const std::string path = prefsFile().string();
    std::string text;
    // A first run has no file yet: that is normal, not worth a warning.
    if (const int error = readWhole(path, text); error == ENOENT) {
        return {FileState::Absent, {}};
    } else if (error != 0) {
        return {FileState::Unreadable,
                fmt::format("PlayerPrefs: stored settings at {0} cannot be read ({1}), starting empty; the file is left as it is",
                            path, std::strerror(error))};
    }
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return {FileState::Corrupt,
                fmt::format("PlayerPrefs: stored settings at {0} are corrupt, starting empty; the next save keeps them aside",
                            path)};
    }
    for (const auto& [key, value] : root.items()) readEntry(key, value, into);
    return {FileState::Read, {}};
}

void ensureLoaded() {
    std::string problem;
    {
        std::lock_guard lock(store().lock);
        if (store().loaded) return;
        store().values.clear();
        ReadResult result = readFile(store().values);
        store().file = result.state;
        problem = std::move(result.problem);
        store().loaded = true;
    }
    // Logged outside the lock: a log handler may itself read the settings.
    if (!problem.empty()) Debug::LogWarning(problem);
}

template <class T>
T getAs(const std::string& key, T defaultValue) {
    ensureLoaded();
    std::lock_guard lock(store().lock);
    const auto found = store().values.find(key);
    if (found == store().values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

void set(const std::string& key, Value value) {
    ensureLoaded();
    std::lock_guard lock(store().lock);
    store().values[key] = std::move(value);
}

std::string serialize(const Values& values) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        std::visit([&root, &key](const auto& v) { root[key] = v; }, value);
    }
    return root.dump(1);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Keeps the corrupt file under the first free name "prefs.json.corrupt-<n>". A hard link leaves
// the file in place until the new one is renamed over it; where links are refused it is moved.
// Returns the problem, or empty with *kept naming the copy (empty when the file was gone).
std::string keepAside(const std::string& target, std::string* kept) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = fmt::format("{0}.corrupt-{1}", target, n);
        if (::link(target.c_str(), aside.c_str()) == 0) {
            *kept = aside;
            return {};
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) return {};
        std::error_code ignored;
        if (std::filesystem::exists(aside, ignored)) continue;
        if (::rename(target.c_str(), aside.c_str()) == 0) {
            *kept = aside;
            return {};
        }
        return fmt::format("PlayerPrefs: settings not saved: the corrupt {0} cannot be kept aside: {1}", target,
                           std::strerror(errno));
    }
    return fmt::format("PlayerPrefs: settings not saved: no free name to keep the corrupt {0} aside", target);
}

// Writes a temporary file of this call's own in full and renames it over the old one, so a reader
// sees either the old settings or the new ones, never a part, and clients sharing the data
// directory never write into one another's temporary file.
std::string writeAtomically(const std::string& text) {
    const std::string target = prefsFile().string();
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fmt::format("PlayerPrefs: cannot write {0}: {1}", temporary, std::strerror(errno));
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return fmt::format("PlayerPrefs: cannot write {0}: {1}", temporary, std::strerror(writeError));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fmt::format("PlayerPrefs: cannot replace {0}: {1}", target, std::strerror(renameError));
    }
    return {};
}

// Under the store's lock. Returns the problem to report, and *note what else to say.
std::string saveLocked(std::string* note) {
    if (Application::persistentDataPath().empty()) return "PlayerPrefs: no data directory, settings not saved";
    const std::string target = prefsFile().string();
    if (store().file == FileState::Unreadable) {
        return fmt::format("PlayerPrefs: settings not saved: {0} could not be read and is left as it is", target);
    }
    if (store().file == FileState::Corrupt) {
        std::string kept;
        if (std::string problem = keepAside(target, &kept); !problem.empty()) return problem;
        if (!kept.empty()) *note = fmt::format("PlayerPrefs: the corrupt stored settings are kept as {0}", kept);
        store().file = FileState::Absent;
    }
    std::string problem = writeAtomically(serialize(store().values));
    if (problem.empty()) store().file = FileState::Read;
    return problem;
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return getAs<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return getAs<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return getAs<float>(key, defaultValue); }

bool PlayerPrefs::HasKey(const std::string& key) {
    ensureLoaded();
    std::lock_guard lock(store().lock);
    return store().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    ensureLoaded();
    std::lock_guard lock(store().lock);
    store().values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    ensureLoaded();
    std::lock_guard lock(store().lock);
    store().values.clear();
}

bool PlayerPrefs::Save() {
    ensureLoaded();
    std::string problem;
    std::string note;
    {
        std::lock_guard lock(store().lock);
        problem = saveLocked(&note);
    }
    if (!note.empty()) Debug::LogWarning(note);
    if (problem.empty()) return true;
    Debug::LogWarning(problem);
    return false;
}

void PlayerPrefs::ReloadForTests() {
    std::lock_guard lock(store().lock);
    store().values.clear();
    store().loaded = false;
    store().file = FileState::Absent;
}

}  // namespace engine
