#include "engine/package/ZipPackageSource.h"

#include <zip.h>

namespace engine {
namespace {

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void ZipPackageSource::Closer::operator()(zip* archive) const { zip_discard(archive); }

std::unique_ptr<ZipPackageSource> ZipPackageSource::Open(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return nullptr;
    return std::unique_ptr<ZipPackageSource>(new ZipPackageSource(archive));
}

std::optional<std::uint64_t> ZipPackageSource::Size(const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_.get(), name.c_str(), 0, &stat) != 0) return std::nullopt;
    if ((stat.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
    return stat.size;
}

std::size_t ZipPackageSource::Read(const std::string& name, std::span<std::uint8_t> buffer) {
    const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
    if (index < 0) return 0;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), index, 0));
    if (!file) return 0;
    std::size_t done = 0;
    while (done < buffer.size()) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data() + done, buffer.size() - done);
        if (got < 0) return 0;  // a damaged entry: better no content than a truncated one
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // The checksum is compared when the end is read: one more read past a full buffer finds a
    // damaged entry (or, for a short buffer, just more data).
    std::uint8_t probe = 0;
    if (done == buffer.size() && zip_fread(file.get(), &probe, 1) < 0) return 0;
    return done;
}

}  // namespace engine
