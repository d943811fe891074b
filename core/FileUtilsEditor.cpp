/*
 * Reads, writes and deletes files in a scripts folder next to the application's data path, for use
 * in the editor. Each method first asks editorPlace for the full path and gives up if it gets
 * none; editorPlace has already logged the reason. After that, file-system failures go to
 * LogError, while an absent file gives only null or false.
 */
#include "core/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/FileContent.h"
#include "core/FileUtilsPaths.h"
#include "core/VQRLog.h"
#include "engine/services/Application.h"

namespace fs = std::filesystem;

namespace {

// The scripts folder beside the editor's asset folder; nothing outside the editor.
std::optional<fs::path> editorPlace(std::string_view op, const std::string& name) {
    // Tested first, so a call outside the editor gets this one warning, whatever its name looks
    // like.
    if (!engine::Application::isEditor()) {
        VQRLog::Warning("FileUtils", "{0}: only available in the editor, \"{1}\" left alone", op, name);
        return std::nullopt;
    }
    if (!FileUtilsPaths::Check(op, {name})) return std::nullopt;
    if (engine::Application::dataPath().empty()) {
        VQRLog::Warning("FileUtils", "{0}: no application data path is set", op);
        return std::nullopt;
    }
    // The name has passed the check, so the only step upwards is the fixed one: "/p/Assets" and
    // "a/b.lua" give "/p/Assets/../Scripts/a/b.lua".
    return engine::Application::dataPath() + "/../Scripts/" + name;
}

}  // namespace

bool FileUtils::WriteEditorFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    const auto place = editorPlace("WriteEditorFile", name);
    if (!place) return false;
    std::error_code error;
    // The name may contain subfolders, and AtomicFile::Write needs the folder to exist.
    fs::create_directories(place->parent_path(), error);
    if (!error) error = AtomicFile::Write(*place, bytes);
    if (!error) return true;
    LogError(fs::filesystem_error("WriteEditorFile failed", *place, error), place->string());
    return false;
}

std::optional<std::string> FileUtils::ReadEditorFile(const std::string& name) {
    const auto place = editorPlace("ReadEditorFile", name);
    if (!place) return std::nullopt;
    std::error_code error;
    const auto bytes = FileContent::Read(*place, error);
    // Read leaves the error clear for an absent file, so only real failures are logged before null
    // is returned.
    if (error) LogError(fs::filesystem_error("ReadEditorFile failed", *place, error), place->string());
    if (!bytes) return std::nullopt;
    return FileContent::Text(*bytes);
}

bool FileUtils::DeleteEditorFile(const std::string& name) {
    const auto place = editorPlace("DeleteEditorFile", name);
    std::error_code error;
    // The place is tested before it is dereferenced. Folders are refused, since remove would
    // delete an empty one.
    if (!place || !fs::is_regular_file(*place, error)) return false;
    fs::remove(*place, error);
    if (!error) return true;
    LogError(fs::filesystem_error("DeleteEditorFile failed", *place, error), place->string());
    return false;
}
