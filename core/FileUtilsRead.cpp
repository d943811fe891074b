/*
 * Tests whether files exist and reads them whole, from the application package or the data
 * directory, as bytes or as text. The public methods only choose a root and the operation name for
 * the log; the helpers in the unnamed namespace check the path, find the place and read it. A path
 * is checked before its place is touched. Data reads return an optional, while package reads
 * return plain bytes, so there a refused path looks the same as an empty file. Where an optional
 * holds no value, the text form gives an empty string.
 */
#include "core/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "core/ApkUtils.h"
#include "core/FileContent.h"
#include "core/FileUtilsPaths.h"
#include "core/VQRDef.h"

namespace fs = std::filesystem;
using Root = FileUtilsPaths::Root;

namespace {

// Logs a failed read here and passes the result on unchanged, so the callers add no logging of
// their own.
std::optional<FileUtils::Bytes> readPlace(const fs::path& place) {
    std::error_code error;
    auto bytes = FileContent::Read(place, error);
    if (error) FileUtils::LogError(fs::filesystem_error("read failed", place, error), place.string());
    return bytes;
}

// Resolve has already logged a refusal, so an empty place is passed on silently.
std::optional<FileUtils::Bytes> readData(std::string_view op, Root root, const std::string& path) {
    const auto place = FileUtilsPaths::Resolve(op, root, path);
    return place ? readPlace(*place) : std::nullopt;
}

std::string textOf(const std::optional<FileUtils::Bytes>& bytes) {
    return bytes ? FileContent::Text(*bytes) : std::string();
}

// Takes the caller's path next to the package path because the check must see the raw argument: an
// empty one would no longer be empty once a folder is put in front of it.
bool inPackage(std::string_view op, const std::string& packagePath, const std::string& path) {
    return FileUtilsPaths::Check(op, {path}) && ApkUtils::IsFileExist(packagePath, false);
}

// Checks the raw argument as inPackage does, but does not ask whether the file exists; a missing
// file gives whatever GetFileContent returns for it.
FileUtils::Bytes readPackage(std::string_view op, const std::string& packagePath, const std::string& path) {
    if (!FileUtilsPaths::Check(op, {path})) return {};
    return ApkUtils::GetFileContent(packagePath, false);
}

// The data copy first, then the package copy; the path is checked (and logged) once.
std::optional<FileUtils::Bytes> readResEither(std::string_view op, const std::string& path) {
    if (!FileUtilsPaths::Check(op, {path})) return std::nullopt;
    // With no data directory set, the data copy is skipped without a warning and the package alone
    // is asked.
    if (!VQRDef::DataPath().empty()) {
        const fs::path place = FileUtilsPaths::Under(Root::Res, path);
        // A data copy that exists is final: if reading it fails, the package copy is not tried.
        if (FileUtilsPaths::IsFile(place)) return readPlace(place);
    }
    const std::string packagePath = FileUtilsPaths::PackageRes(path);
    // This test keeps a missing resource (no value) apart from an empty one (a value with zero
    // bytes).
    if (!ApkUtils::IsFileExist(packagePath, false)) return std::nullopt;
    return ApkUtils::GetFileContent(packagePath, false);
}

}  // namespace

bool FileUtils::IsResInApp(const std::string& path) {
    return inPackage("IsResInApp", FileUtilsPaths::PackageRes(path), path);
}

// False covers both a refused path and a place that holds no regular file.
bool FileUtils::IsResInData(const std::string& path) {
    const auto place = FileUtilsPaths::Resolve("IsResInData", Root::Res, path);
    return place && FileUtilsPaths::IsFile(*place);
}

// The path serves as the package path unchanged, while the resource forms first go through
// PackageRes.
bool FileUtils::IsFileInApp(const std::string& path) { return inPackage("IsFileInApp", path, path); }

bool FileUtils::IsFileInData(const std::string& path) {
    const auto place = FileUtilsPaths::Resolve("IsFileInData", Root::Data, path);
    return place && FileUtilsPaths::IsFile(*place);
}

FileUtils::Bytes FileUtils::ReadResBytesInApp(const std::string& path) {
    return readPackage("ReadResBytesInApp", FileUtilsPaths::PackageRes(path), path);
}

std::string FileUtils::ReadResStringInApp(const std::string& path) {
    return FileContent::Text(readPackage("ReadResStringInApp", FileUtilsPaths::PackageRes(path), path));
}

std::optional<FileUtils::Bytes> FileUtils::ReadResBytesInData(const std::string& path) {
    return readData("ReadResBytesInData", Root::Res, path);
}

std::string FileUtils::ReadResStringInData(const std::string& path) {
    return textOf(readData("ReadResStringInData", Root::Res, path));
}

// A file in the data directory hides the package file of the same path.
std::optional<FileUtils::Bytes> FileUtils::ReadResBytes(const std::string& path) {
    return readResEither("ReadResBytes", path);
}

std::string FileUtils::ReadResString(const std::string& path) { return textOf(readResEither("ReadResString", path)); }

FileUtils::Bytes FileUtils::ReadFileBytesInApp(const std::string& path) {
    return readPackage("ReadFileBytesInApp", path, path);
}

std::string FileUtils::ReadFileStringInApp(const std::string& path) {
    return FileContent::Text(readPackage("ReadFileStringInApp", path, path));
}

std::optional<FileUtils::Bytes> FileUtils::ReadFileBytesInData(const std::string& path) {
    return readData("ReadFileBytesInData", Root::Data, path);
}

std::string FileUtils::ReadFileStringInData(const std::string& path) {
    return textOf(readData("ReadFileStringInData", Root::Data, path));
}

// Plain reads never lock on this platform, so the shared forms read the same way.
std::optional<FileUtils::Bytes> FileUtils::ReadShareFileBytesInData(const std::string& path) {
    return readData("ReadShareFileBytesInData", Root::Data, path);
}

std::string FileUtils::ReadShareFileStringInData(const std::string& path) {
    return textOf(readData("ReadShareFileStringInData", Root::Data, path));
}
