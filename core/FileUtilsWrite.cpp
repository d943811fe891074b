/*
 * Writes, deletes, copies and moves files below the data directory, in its resource tree or its
 * general one. The public methods name the operation and the roots, and a helper turns the
 * arguments into checked places, creates the target's folders and does the work. The steps share
 * one error code: the first failure skips the later steps, is logged with the operation and its
 * places, and gives false. A source or a file to delete that is not there also gives false, but
 * without a log entry from this code.
 */
#include "core/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/FileUtilsPaths.h"

namespace fs = std::filesystem;
using Root = FileUtilsPaths::Root;

namespace {

// Only views the text without copying it, so the text must outlive the span. The length comes from
// the view: zero bytes inside are kept and no terminator is added.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The outcome is read from the error code, because create_directories also returns false when the
// folders already exist, which is no failure here.
std::error_code makeParent(const fs::path& place) {
    std::error_code error;
    fs::create_directories(place.parent_path(), error);
    return error;
}

bool writeWhole(std::string_view op, Root root, const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto place = FileUtilsPaths::Resolve(op, root, path);
    if (!place) return false;
    std::error_code error = makeParent(*place);
    // Runs only when the folder step succeeded; otherwise the folder's error stays in place and is
    // the one logged.
    if (!error) error = AtomicFile::Write(*place, bytes);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", *place, error), place->string());
    return false;
}

bool deleteFile(std::string_view op, Root root, const std::string& path) {
    const auto place = FileUtilsPaths::Resolve(op, root, path);
    // Only a regular file passes, so a folder is never removed through this call.
    if (!place || !FileUtilsPaths::IsFile(*place)) return false;
    std::error_code error;
    // A file that disappears after the test above sets no error, so the call still reports
    // success.
    fs::remove(*place, error);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", *place, error), place->string());
    return false;
}

struct Places {
    fs::path from;
    fs::path to;
};

// Checks both arguments together so that one warning names every refused path. The data directory
// is looked at only when both pass, and both places are built below it.
std::optional<Places> resolvePair(std::string_view op, Root srcRoot, const std::string& src, Root destRoot,
                                  const std::string& dest) {
    if (!FileUtilsPaths::Check(op, {src, dest}) || !FileUtilsPaths::HasDataDirectory(op)) return std::nullopt;
    return Places{FileUtilsPaths::Under(srcRoot, src), FileUtilsPaths::Under(destRoot, dest)};
}

bool copyFile(std::string_view op, Root srcRoot, const std::string& src, Root destRoot, const std::string& dest) {
    const auto places = resolvePair(op, srcRoot, src, destRoot, dest);
    // The source is tested before makeParent, so a missing one leaves no new folders behind at the
    // target.
    if (!places || !FileUtilsPaths::IsFile(places->from)) return false;
    std::error_code error = makeParent(places->to);
    if (!error) error = AtomicFile::Copy(places->from, places->to);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", places->from, places->to, error),
                        places->from.string(), places->to.string());
    return false;
}

// Folders may be separate mounts; a rename cannot cross them, a copy can.
std::error_code moveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // This also returns after a successful rename, when the code is empty. Only a target on
    // another file system goes on to the copy.
    if (error != std::errc::cross_device_link) return error;
    error = AtomicFile::Copy(from, to);
    // The source is removed only after a complete copy, so a failed copy loses nothing. If the
    // removal itself fails, its error is returned while both files exist.
    if (!error) fs::remove(from, error);
    return error;
}

}  // namespace

bool FileUtils::DeleteRes(const std::string& path) { return deleteFile("DeleteRes", Root::Res, path); }

bool FileUtils::DeleteFile(const std::string& path) { return deleteFile("DeleteFile", Root::Data, path); }

bool FileUtils::CopyRes(const std::string& src, const std::string& dest) {
    return copyFile("CopyRes", Root::Res, src, Root::Res, dest);
}

bool FileUtils::CopyFile(const std::string& src, const std::string& dest) {
    return copyFile("CopyFile", Root::Data, src, Root::Data, dest);
}

bool FileUtils::CopyRes2File(const std::string& src, const std::string& dest) {
    return copyFile("CopyRes2File", Root::Res, src, Root::Data, dest);
}

bool FileUtils::CopyFile2Res(const std::string& src, const std::string& dest) {
    return copyFile("CopyFile2Res", Root::Data, src, Root::Res, dest);
}

// The rename replaces an existing target in one step, so the old target is lost only once the
// new one is in place.
bool FileUtils::MoveRes2File(const std::string& src, const std::string& dest) {
    const auto places = resolvePair("MoveRes2File", Root::Res, src, Root::Data, dest);
    // The regular file test matters here because a rename would move a whole folder just as
    // readily.
    if (!places || !FileUtilsPaths::IsFile(places->from)) return false;
    // A rename does not create missing folders, so the target's parent has to exist first.
    std::error_code error = makeParent(places->to);
    if (!error) error = moveFile(places->from, places->to);
    if (!error) return true;
    LogError(fs::filesystem_error("MoveRes2File failed", places->from, places->to, error), places->from.string(),
             places->to.string());
    return false;
}

bool FileUtils::WriteRes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeWhole("WriteRes", Root::Res, path, bytes);
}

bool FileUtils::WriteRes(const std::string& path, std::string_view text) {
    return writeWhole("WriteRes", Root::Res, path, bytesOf(text));
}

bool FileUtils::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeWhole("WriteFile", Root::Data, path, bytes);
}

bool FileUtils::WriteFile(const std::string& path, std::string_view text) {
    return writeWhole("WriteFile", Root::Data, path, bytesOf(text));
}
