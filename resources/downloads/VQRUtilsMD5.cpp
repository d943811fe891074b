/*
 * Computes MD5 digests of byte spans and files and turns them into hex text. File hashing goes
 * through digestOfFile, which feeds fixed-size chunks to one Md5Digest and throws on a failed open
 * or read. CalcMD5 and CalcMD5ByPath give lower-case text but CalcMD5InThread gives upper-case, so
 * a plain string comparison between the two forms can fail for equal digests.
 */
#include "core/VQRUtils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/VQRLog.h"
#include "resources/downloads/Md5Digest.h"

namespace {

using Digest = Md5Digest::Bytes16;
using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

constexpr std::size_t kChunk = 1 << 16;

std::system_error fileError(const std::string& what, const std::string& path) {
    return std::system_error(errno, std::generic_category(), what + " " + path);
}

// Read in chunks so a large bundle never has to fit in memory at once.
Digest digestOfFile(const std::string& path) {
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw fileError("cannot open", path);
    Md5Digest digest;
    std::vector<std::uint8_t> buffer(kChunk);
    while (true) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (read > 0) digest.Update(std::span(buffer.data(), read));
        // A short read means end of file or an error, which ferror tells apart below. A file of
        // 150000 bytes arrives as 65536, 65536 and 18928.
        if (read < buffer.size()) break;
    }
    if (std::ferror(file.get())) throw fileError("cannot read", path);
    return digest.Finish();
}

std::array<std::string, 256> makeHexTable() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::string, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kDigits[i >> 4], kDigits[i & 0x0F]};
    return table;
}

}  // namespace

const std::array<std::string, 256>& VQRUtils::hexStringTable() {
    // Built once on first use; C++ makes this initialisation thread-safe, so tasks on several
    // threads can share the table.
    static const std::array<std::string, 256> table = makeHexTable();
    return table;
}

std::string VQRUtils::CalcMD5(std::span<const std::uint8_t> bytes) {
    Md5Digest digest;
    digest.Update(bytes);
    return Md5Digest::LowerHex(digest.Finish());
}

std::string VQRUtils::CalcMD5(const std::string& filePath) { return Md5Digest::LowerHex(digestOfFile(filePath)); }

// Returns an empty string both for a missing file and for one that cannot be hashed; only the
// second case is logged.
std::string VQRUtils::CalcMD5ByPath(const std::string& filePath) {
    std::error_code ignored;
    if (!std::filesystem::exists(filePath, ignored)) return "";
    try {
        return CalcMD5(filePath);
    } catch (const std::exception& exception) {
        VQRLog::Error("VQRUtils", "{0}", exception.what());
        return "";
    }
}

std::string VQRUtils::CalcMD5InThread(const std::string& filePath, std::mutex& lock) {
    const Digest digest = digestOfFile(filePath);
    const auto& table = hexStringTable();
    // Taken after the file has been read and hashed, so the lock is held only while the text is
    // built.
    std::lock_guard guard(lock);
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) text += table[byte];
    return text;
}
