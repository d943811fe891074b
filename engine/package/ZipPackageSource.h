#pragma once
#include <memory>

#include "engine/package/PackageSource.h"

struct zip;

namespace engine {

// A package read through libzip, opened read-only; the archive stays open until destroyed.
class ZipPackageSource : public PackageSource {
public:
    static std::unique_ptr<ZipPackageSource> Open(const std::string& path);

    std::optional<std::uint64_t> Size(const std::string& name) override;
    std::size_t Read(const std::string& name, std::span<std::uint8_t> buffer) override;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    explicit ZipPackageSource(zip* archive) : archive_(archive) {}

    std::unique_ptr<zip, Closer> archive_;
};

}  // namespace engine
