#include "resources/ResModule.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/bundle/AsciiLower.h"

namespace fs = std::filesystem;

namespace {

struct Component {
    std::string given;  // as the path spells it
    bool differs;       // stored in another letter case
};

// The stored spelling of name in folder, matched as a case-blind file system matches it
// (whatever this one does): an exact entry wins over one in another case.
std::optional<std::string> StoredName(const fs::path& folder, const std::string& name, bool wantFolder) {
    std::optional<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (entry.is_directory(ignored) != wantFolder) continue;
        std::string stored = entry.path().filename().string();
        if (stored == name) return stored;
        if (!found && engine::AsciiEqualIgnoringCase(stored, name)) found = std::move(stored);
    }
    return found;
}

// Each component of the path with whether it is stored in another case; nothing when some
// component exists in no case. The last one is a file unless lastIsFolder.
std::optional<std::vector<Component>> Resolve(std::string path, bool lastIsFolder) {
    std::replace(path.begin(), path.end(), '\\', '/');
    const fs::path given = fs::path(path).lexically_normal();
    std::vector<std::string> names;
    for (const fs::path& part : given.relative_path()) {
        if (!part.empty()) names.push_back(part.string());
    }
    if (names.empty()) return std::nullopt;
    fs::path stored = given.has_root_path() ? given.root_path() : fs::path(".");
    std::vector<Component> components;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool folder = lastIsFolder || i + 1 < names.size();
        const std::optional<std::string> name = StoredName(stored, names[i], folder);
        if (!name) return std::nullopt;
        components.push_back({names[i], *name != names[i]});
        stored /= *name;
    }
    return components;
}

// From the deepest folder up: the walk ends at the script and hot-update roots, whose spelling
// above them is not the game's to check.
bool FolderDiffers(const std::vector<Component>& components, std::size_t deepest) {
    for (std::size_t i = deepest + 1; i-- > 0;) {
        if (components[i].given == "Lua" || components[i].given == "HotRes") return false;
        if (components[i].differs) return true;
    }
    return false;
}

}  // namespace

bool ResModule::IsFileExistsWithDifferentCase(const std::string& filePath) {
    const auto components = Resolve(filePath, false);
    if (!components) return false;
    if (components->back().differs) return true;
    return components->size() > 1 && FolderDiffers(*components, components->size() - 2);
}

bool ResModule::IsDirExistsWithDifferentCase(const std::string& dirPath) {
    const auto components = Resolve(dirPath, true);
    return components && FolderDiffers(*components, components->size() - 1);
}
