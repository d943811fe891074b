#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;

// An MD5 digest fed piece by piece; throws std::runtime_error when the crypto library fails.
class Md5Digest {
public:
    using Bytes16 = std::array<unsigned char, 16>;

    Md5Digest();
    ~Md5Digest();
    Md5Digest(Md5Digest&&) noexcept;
    Md5Digest& operator=(Md5Digest&&) noexcept;

    void Update(std::span<const std::uint8_t> bytes);
    // Ends the digest; it cannot be fed afterwards.
    Bytes16 Finish();

    static std::string LowerHex(const Bytes16& digest);

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
};
