/*
 * Wraps an OpenSSL digest context: the constructor starts it, Update feeds it piece by piece, and
 * Finish ends it and returns the 16 bytes that LowerHex can turn into text. Failed calls become
 * exceptions through check. The unique_ptr frees the context, also when the init step throws in
 * the constructor.
 */
#include "resources/downloads/Md5Digest.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace {

void check(int ok, const char* step) {
    // OpenSSL's digest calls return 1 on success.
    if (ok != 1) throw std::runtime_error(std::string("MD5: ") + step + " failed");
}

}  // namespace

void Md5Digest::ContextFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Md5Digest::Md5Digest() : context_(EVP_MD_CTX_new()) {
    if (!context_) throw std::runtime_error("MD5: no digest context");
    check(EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr), "init");
}

Md5Digest::~Md5Digest() = default;
// A moved-from digest has no context left, so it must not be fed or finished.
Md5Digest::Md5Digest(Md5Digest&&) noexcept = default;
Md5Digest& Md5Digest::operator=(Md5Digest&&) noexcept = default;

void Md5Digest::Update(std::span<const std::uint8_t> bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()), "update");
}

Md5Digest::Bytes16 Md5Digest::Finish() {
    Bytes16 digest{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(context_.get(), digest.data(), &length), "final");
    if (length != digest.size()) throw std::runtime_error("MD5: unexpected digest length");
    return digest;
}

std::string Md5Digest::LowerHex(const Bytes16& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High half first: 0xA7 gives 'a', then '7'.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}
