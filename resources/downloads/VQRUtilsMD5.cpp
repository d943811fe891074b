#include "core/VQRUtils.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/VQRLog.h"

namespace {

using Digest = std::array<unsigned char, 16>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

constexpr std::size_t kChunk = 1 << 16;

void check(int ok, const char* step) {
    if (ok != 1) throw std::runtime_error(std::string("MD5: ") + step + " failed");
}

ContextPtr newContext() {
    ContextPtr context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context) throw std::runtime_error("MD5: no digest context");
    check(EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr), "init");
    return context;
}

Digest finish(EVP_MD_CTX* context) {
    Digest digest{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(context, digest.data(), &length), "final");
    if (length != digest.size()) throw std::runtime_error("MD5: unexpected digest length");
    return digest;
}

std::system_error fileError(const std::string& what, const std::string& path) {
    return std::system_error(errno, std::generic_category(), what + " " + path);
}

// Read in chunks so a large bundle never has to fit in memory at once.
Digest digestOfFile(const std::string& path) {
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw fileError("cannot open", path);
    ContextPtr context = newContext();
    std::vector<unsigned char> buffer(kChunk);
    while (true) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (read > 0) check(EVP_DigestUpdate(context.get(), buffer.data(), read), "update");
        if (read < buffer.size()) break;
    }
    if (std::ferror(file.get())) throw fileError("cannot read", path);
    return finish(context.get());
}

std::string lowerHex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::array<std::string, 256> makeHexTable() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::string, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kDigits[i >> 4], kDigits[i & 0x0F]};
    return table;
}

}  // namespace

const std::array<std::string, 256>& VQRUtils::hexStringTable() {
    static const std::array<std::string, 256> table = makeHexTable();
    return table;
}

std::string VQRUtils::CalcMD5(std::span<const std::uint8_t> bytes) {
    ContextPtr context = newContext();
    check(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()), "update");
    return lowerHex(finish(context.get()));
}

std::string VQRUtils::CalcMD5(const std::string& filePath) { return lowerHex(digestOfFile(filePath)); }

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
    std::lock_guard guard(lock);
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) text += table[byte];
    return text;
}
