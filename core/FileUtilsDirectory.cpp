/*
 * Creates, deletes, copies and lists whole folders under the resource root or the data root. The
 * public methods only pick the roots and the operation name used in messages; the helpers check
 * the paths, do the work with error codes and send failures to LogError. A copy passes the path
 * checks, the source check and the nesting check before anything is written, then descends folder
 * by folder. Files are replaced one at a time, so a copy that fails midway leaves the files
 * already copied in place.
 */
#include "core/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/FileUtilsPaths.h"
#include "core/VQRLog.h"

namespace fs = std::filesystem;
using Root = FileUtilsPaths::Root;

namespace {

// A path that cannot be examined counts as no folder, so callers treat it like an absent one.
bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// Makes two spellings of one place equal: the path becomes absolute, links in its existing part
// are followed and dots are resolved. The target of a copy often does not exist yet, which the
// weak form allows.
fs::path comparable(const fs::path& path) {
    std::error_code ignored;
    fs::path result = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    // A trailing slash leaves an empty last element: "/d/a/" would end in "a" and "", and "/d/a/b"
    // would then not match it as a prefix.
    if (!result.has_filename()) result = result.parent_path();
    return result;
}

bool isSameOrInside(const fs::path& inner, const fs::path& outer) {
    const fs::path a = comparable(inner);
    const fs::path b = comparable(outer);
    // Compares whole path elements, not characters: with "/d/a" as outer, "/d/a/b" and "/d/a"
    // itself match to the end, while "/d/ab" differs at the last element.
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

// Entries in the order the file system lists them; a folder is copied into a folder of the same
// name. Only regular files are copied: a pipe or socket has no content to copy.
std::error_code copyDirectoryInternal(const fs::path& src, const fs::path& dest) {
    std::error_code error;
    fs::create_directories(dest, error);
    if (error) return error;
    // One error variable serves the iterator and the loop body, so a failure in either stops the
    // walk.
    for (fs::directory_iterator it(src, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = dest / it->path().filename();
        if (it->is_directory(error)) {
            error = copyDirectoryInternal(it->path(), target);
        } else if (!error && it->is_regular_file(error)) {
            // The target folder was created above, which AtomicFile::Copy depends on.
            error = AtomicFile::Copy(it->path(), target);
        }
        if (error) return error;
    }
    // Also carries a failure to open or advance the listing, which ends the loop without passing
    // the return inside it.
    return error;
}

bool copyDirectory(std::string_view op, Root srcRoot, const std::string& src, Root destRoot,
                   const std::string& dest) {
    // Both paths are checked in one call, so a single warning can name both. Under does no checks
    // itself and must come after these.
    if (!FileUtilsPaths::Check(op, {src, dest}) || !FileUtilsPaths::HasDataDirectory(op)) return false;
    const fs::path from = FileUtilsPaths::Under(srcRoot, src);
    const fs::path to = FileUtilsPaths::Under(destRoot, dest);
    if (!isFolder(from)) return false;
    // A target inside the source would be copied into itself again and again.
    if (isSameOrInside(to, from)) {
        VQRLog::Warning("FileUtils", "{0}: refused to copy \"{1}\" into itself (\"{2}\")", op, src, dest);
        return false;
    }
    const std::error_code error = copyDirectoryInternal(from, to);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", from, to, error), from.string(),
                        to.string());
    return false;
}

bool createDirectory(std::string_view op, Root root, const std::string& path) {
    const auto place = FileUtilsPaths::Resolve(op, root, path);
    if (!place) return false;
    std::error_code error;
    // Success is judged by the error code, because the call returns false when the folder already
    // exists, and that counts as success here.
    fs::create_directories(*place, error);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", *place, error), place->string());
    return false;
}

bool deleteDirectory(std::string_view op, Root root, const std::string& path) {
    const auto place = FileUtilsPaths::Resolve(op, root, path);
    // An absent folder, or a file at the path, gives false without an error entry; remove_all
    // alone would delete a plain file too.
    if (!place || !isFolder(*place)) return false;
    std::error_code error;
    fs::remove_all(*place, error);
    if (!error) return true;
    FileUtils::LogError(fs::filesystem_error(std::string(op) + " failed", *place, error), place->string());
    return false;
}

}  // namespace

bool FileUtils::CreateResDirectory(const std::string& path) {
    return createDirectory("CreateResDirectory", Root::Res, path);
}

bool FileUtils::CreateFileDirectory(const std::string& path) {
    return createDirectory("CreateFileDirectory", Root::Data, path);
}

bool FileUtils::DeleteResDirectory(const std::string& path) {
    return deleteDirectory("DeleteResDirectory", Root::Res, path);
}

bool FileUtils::DeleteFileDirectory(const std::string& path) {
    return deleteDirectory("DeleteFileDirectory", Root::Data, path);
}

bool FileUtils::CopyResDirectory(const std::string& src, const std::string& dest) {
    return copyDirectory("CopyResDirectory", Root::Res, src, Root::Res, dest);
}

bool FileUtils::CopyFileDirectory(const std::string& src, const std::string& dest) {
    return copyDirectory("CopyFileDirectory", Root::Data, src, Root::Data, dest);
}

bool FileUtils::CopyRes2FileDirectory(const std::string& src, const std::string& dest) {
    return copyDirectory("CopyRes2FileDirectory", Root::Res, src, Root::Data, dest);
}

bool FileUtils::CopyFile2ResDirectory(const std::string& src, const std::string& dest) {
    return copyDirectory("CopyFile2ResDirectory", Root::Data, src, Root::Res, dest);
}

std::string FileUtils::ListFiles(const std::string& path) {
    const auto place = FileUtilsPaths::Resolve("ListFiles", Root::Data, path);
    if (!place || !isFolder(*place)) return "[]";
    std::string list;
    std::error_code error;
    for (fs::directory_iterator it(*place, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // Subfolders are left out, as are entries whose type cannot be read; neither ends the
        // listing.
        if (!it->is_regular_file(ignored)) continue;
        if (!list.empty()) list += ",";
        list += "\"" + it->path().filename().string() + "\"";
    }
    // A listing that breaks off is dropped whole, so callers do not get a partial list.
    if (error) {
        LogError(fs::filesystem_error("ListFiles failed", *place, error), place->string());
        return "[]";
    }
    return "[" + list + "]";
}
