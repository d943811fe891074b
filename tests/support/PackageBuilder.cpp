/*
 * Collects named entries in call order and writes them out as a zip archive or as a plain
 * directory tree. Adding only appends to a list. Both writers are const and walk that same list,
 * so one builder can produce both forms with matching contents.
 */
#include "tests/support/PackageBuilder.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace testsupport {
namespace {

// Abandons the archive without writing it, so an exception thrown midway leaves no half-built
// package behind.
struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The error text is copied into the exception before unwinding discards the archive that owns it.
[[noreturn]] void fail(zip_t* archive, const std::string& what) {
    throw std::runtime_error(what + ": " + zip_strerror(archive));
}

void addEntry(zip_t* archive, const std::string& name, const std::string& content, bool stored) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr) fail(archive, "zip_source_buffer " + name);
    // On success the archive takes over the source; on failure it still belongs to this function,
    // hence the explicit free below. With the overwrite flag, a later file entry replaces an
    // earlier one of the same name.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        fail(archive, "zip_file_add " + name);
    }
    if (stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
        fail(archive, "zip_set_file_compression " + name);
    }
}

}  // namespace

PackageBuilder& PackageBuilder::Add(std::string name, std::string content) {
    entries_.push_back({std::move(name), std::move(content)});
    return *this;
}

PackageBuilder& PackageBuilder::AddStored(std::string name, std::string content) {
    // The two flags are positional: folder is false, stored is true.
    entries_.push_back({std::move(name), std::move(content), false, true});
    return *this;
}

PackageBuilder& PackageBuilder::AddFolder(std::string name) {
    entries_.push_back({std::move(name), {}, true});
    return *this;
}

// The buffers are the entries' own strings, which outlive zip_close.
void PackageBuilder::WriteZip(const std::filesystem::path& path) const {
    int error = 0;
    std::unique_ptr<zip_t, Discard> archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) throw std::runtime_error("zip_open " + path.string() + " failed: " + std::to_string(error));
    for (const Entry& entry : entries_) {
        if (entry.folder) {
            if (zip_dir_add(archive.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                fail(archive.get(), "zip_dir_add " + entry.name);
            }
        } else {
            addEntry(archive.get(), entry.name, entry.content, entry.stored);
        }
    }
    // A successful close frees the archive, so the pointer must be released to avoid a second
    // disposal. A failed close leaves it open, and the deleter then discards it.
    if (zip_close(archive.get()) != 0) fail(archive.get(), "zip_close " + path.string());
    archive.release();
}

void PackageBuilder::WriteFolder(const std::filesystem::path& root) const {
    for (const Entry& entry : entries_) {
        // Normalizing collapses dot segments: "assets/x/../a.txt" becomes "assets/a.txt", so no
        // stray "x" folder is created.
        const std::filesystem::path place = (root / entry.name).lexically_normal();
        if (entry.folder) {
            std::filesystem::create_directories(place);
            continue;
        }
        std::filesystem::create_directories(place.parent_path());
        std::ofstream out(place, std::ios::binary | std::ios::trunc);
        out << entry.content;
        if (!out) throw std::runtime_error("cannot write " + place.string());
    }
}

}  // namespace testsupport
