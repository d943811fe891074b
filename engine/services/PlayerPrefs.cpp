#include "engine/services/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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

struct Store {
    std::mutex lock;
    Values values;
    bool loaded = false;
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

// Returns the problem to report, empty when the file was read.
std::string readFile(Values& into) {
    if (Application::persistentDataPath().empty()) return "PlayerPrefs: no data directory, settings start empty";
    std::error_code ignored;
    // A first run has no file yet: that is normal, not worth a warning.
    if (!std::filesystem::exists(prefsFile(), ignored)) return {};
    std::ifstream in(prefsFile(), std::ios::binary);
    if (!in) return fmt::format("PlayerPrefs: stored settings at {0} cannot be read, starting empty", prefsFile().string());
    const auto root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        return fmt::format("PlayerPrefs: stored settings at {0} are corrupt, starting empty", prefsFile().string());
    }
    for (const auto& [key, value] : root.items()) readEntry(key, value, into);
    return {};
}

void ensureLoaded() {
    std::string problem;
    {
        std::lock_guard lock(store().lock);
        if (store().loaded) return;
        store().values.clear();
        problem = readFile(store().values);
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

// Writes the temporary file in full and renames it over the old one, so a reader sees either the
// old settings or the new ones, never a part.
std::string writeAtomically(const std::string& text) {
    if (Application::persistentDataPath().empty()) return "PlayerPrefs: no data directory, settings not saved";
    const std::string target = prefsFile().string();
    const std::string temporary = target + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("PlayerPrefs: cannot write {0}: {1}", temporary, std::strerror(errno));
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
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
    {
        std::lock_guard lock(store().lock);
        problem = writeAtomically(serialize(store().values));
    }
    if (problem.empty()) return true;
    Debug::LogWarning(problem);
    return false;
}

void PlayerPrefs::ReloadForTests() {
    std::lock_guard lock(store().lock);
    store().values.clear();
    store().loaded = false;
}

}  // namespace engine
