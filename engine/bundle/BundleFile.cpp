/*
 * Loads a whole bundle into memory from a plain file or from an entry of the app package. Read
 * strips the optional prefix and looks for the asset mark, whose presence alone decides which of
 * the two readers is used. Failures the readers detect give nullopt and, if the caller passed a
 * string, a reason.
 */
#include "engine/bundle/BundleFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/package/PackageReader.h"
#include "engine/services/Application.h"

namespace engine {
namespace {

constexpr std::string_view kAssetMark = "!/assets/";

void reason(std::string* whyNot, std::string text) {
    if (whyNot != nullptr) *whyNot = std::move(text);
}

constexpr std::string_view kJarPrefix = "jar:file://";

std::string_view withoutPrefix(std::string_view path) {
    if (path.starts_with(kJarPrefix)) path.remove_prefix(kJarPrefix.size());
    return path;
}

std::optional<std::vector<std::uint8_t>> readPackaged(std::string_view path, std::size_t mark, std::string* whyNot) {
    const std::string_view package = path.substr(0, mark);
    const std::string_view entry = path.substr(mark + kAssetMark.size());
    // The package path must equal the app's own exactly; an empty one is refused even if dataPath
    // is empty too.
    if (package.empty() || package != Application::dataPath()) {
        reason(whyNot, "not inside the app package");
        return std::nullopt;
    }
    PackageReader& reader = PackageReader::Instance();
    if (!reader.Exists(entry, false)) {
        reason(whyNot, "no such entry in the app package");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(reader.Size(entry, false));
    // A short read counts as a failure, so a partly filled buffer is never returned.
    if (reader.ReadInto(entry, bytes, false) != bytes.size()) {
        reason(whyNot, "package entry could not be read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::string* whyNot) {
    std::error_code error;
    // Directories are refused here as well, and the error_code overload makes a failed lookup
    // return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        reason(whyNot, "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason(whyNot, "file could not be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BundleFile::Read(const std::string& path, std::string* whyNot) {
    const std::string_view plain = withoutPrefix(path);
    const std::size_t mark = plain.find(kAssetMark);
    if (mark != std::string_view::npos) return readPackaged(plain, mark, whyNot);
    return readFile(std::string(plain), whyNot);
}

}  // namespace engine
