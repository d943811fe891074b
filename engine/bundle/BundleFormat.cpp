/*
 * Packs named assets into one block of bytes and turns such a block back into a table of where
 * each payload lies. Write checks every source first, builds the body, then puts a header with its
 * length and CRC32 in front. Read goes the other way, through header, checksum, table entries and
 * payload ranges, and stops at the first failure with a reason. Entries carry positions and not
 * bytes, so a caller needs the file itself to reach a payload.
 */
#include "engine/bundle/BundleFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include <zlib.h>

#include "engine/bundle/LittleEndian.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLength = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxName = std::numeric_limits<std::uint16_t>::max();

// Only the ASCII letters A to Z are refused; other bytes, including those of UTF-8 text, pass.
bool isLowerCaseName(const std::string& name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void checkSource(const BundleFormat::Source& source, std::set<std::pair<std::string, const AssetType*>>& seen) {
    if (source.name.empty() || source.name.size() > kMaxName)
        throw std::invalid_argument("asset name must be 1 to 65535 bytes: '" + source.name + "'");
    if (!isLowerCaseName(source.name)) throw std::invalid_argument("asset name must be lower-case: '" + source.name + "'");
    // Looking the name up again proves the pointer is one of the registered kinds, so Read will be
    // able to find it by name.
    if (source.type == nullptr || AssetType::Find(source.type->name()) != source.type)
        throw std::invalid_argument("asset '" + source.name + "' has no known type");
    // The key is name and kind together: a texture and a sprite may both be called "icon", two
    // textures may not.
    if (!seen.emplace(source.name, source.type).second)
        throw std::invalid_argument("asset '" + source.name + "' of type " + std::string(source.type->name()) +
                                    " is listed twice");
}

std::vector<std::uint8_t> writeBody(const std::vector<BundleFormat::Source>& assets) {
    ByteWriter body;
    body.U32(static_cast<std::uint32_t>(assets.size()));
    std::size_t offset = 0;
    for (const auto& asset : assets) {
        body.ShortString(asset.name);
        body.ShortString(asset.type->name());
        // Comparing with the room left avoids a sum that could wrap. Payloads of 10 and 5 bytes
        // get offsets 0 and 10.
        if (offset > kMaxLength || asset.payload.size() > kMaxLength - offset)
            throw std::invalid_argument("bundle too large");
        body.U32(static_cast<std::uint32_t>(offset));
        body.U32(static_cast<std::uint32_t>(asset.payload.size()));
        offset += asset.payload.size();
    }
    // Payloads follow in table order, because the offsets above were summed in that order.
    for (const auto& asset : assets) body.Bytes(asset.payload);
    // The payloads alone may fit while the table added to them does not, so the whole body is
    // measured again.
    if (body.buffer().size() > kMaxLength) throw std::invalid_argument("bundle too large");
    return std::move(body.buffer());
}

bool fail(std::string* whyNot, std::string reason) {
    if (whyNot != nullptr) *whyNot = std::move(reason);
    return false;
}

bool readHeader(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& body, std::string* whyNot) {
    if (file.size() < BundleFormat::kHeaderSize) return fail(whyNot, "shorter than the header");
    if (std::memcmp(file.data(), BundleFormat::kMagic, 4) != 0) return fail(whyNot, "not a bundle file");
    // Exactly 12 bytes remain after the magic, which is what the four reads take (2 + 2 + 4 + 4),
    // so the values can be dereferenced unchecked.
    ByteReader header(file.subspan(4, BundleFormat::kHeaderSize - 4));
    const auto version = header.U16();
    const auto reserved = header.U16();
    const auto length = header.U32();
    const auto crc = header.U32();
    if (*version != BundleFormat::kVersion) return fail(whyNot, "format version " + std::to_string(*version));
    if (*reserved != 0) return fail(whyNot, "reserved header field is set");
    // The size check above keeps this subtraction from going below zero. The length must match
    // exactly, so trailing bytes are refused too.
    if (*length != file.size() - BundleFormat::kHeaderSize) return fail(whyNot, "body length does not match the file");
    body = file.subspan(BundleFormat::kHeaderSize);
    if (BundleFormat::Crc32(body) != *crc) return fail(whyNot, "body does not match its CRC32");
    return true;
}

bool readEntry(ByteReader& table, BundleFormat::Entry& entry, std::string* whyNot) {
    auto name = table.ShortString();
    auto typeName = table.ShortString();
    const auto offset = table.U32();
    const auto size = table.U32();
    // All four fields are read before this one test, and nothing is dereferenced until it passes.
    if (!name || !typeName || !offset || !size) return fail(whyNot, "table cut short");
    if (name->empty() || !isLowerCaseName(*name)) return fail(whyNot, "bad asset name '" + *name + "'");
    entry.type = AssetType::Find(*typeName);
    if (entry.type == nullptr) return fail(whyNot, "unknown asset type '" + *typeName + "'");
    entry.name = std::move(*name);
    // Still relative to the payload area; Read makes it a file position once the table's end is
    // known.
    entry.offset = *offset;
    entry.size = *size;
    return true;
}

}  // namespace

std::uint32_t BundleFormat::Crc32(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes 32-bit lengths: feed large inputs in pieces.
    while (!bytes.empty()) {
        // A piece is at most 1 GiB, which fits uInt; the running crc carries over, so the split
        // does not change the result.
        const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, bytes.data(), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

std::vector<std::uint8_t> BundleFormat::Write(const std::vector<Source>& assets) {
    std::set<std::pair<std::string, const AssetType*>> seen;
    // Every source is checked before anything is encoded, so a bad one throws without partial
    // output.
    for (const auto& asset : assets) checkSource(asset, seen);
    const std::vector<std::uint8_t> body = writeBody(assets);
    ByteWriter file;
    file.Bytes({reinterpret_cast<const std::uint8_t*>(kMagic), 4});
    file.U16(kVersion);
    file.U16(0);
    file.U32(static_cast<std::uint32_t>(body.size()));
    file.U32(Crc32(body));
    file.Bytes(body);
    return std::move(file.buffer());
}

std::optional<std::vector<BundleFormat::Entry>> BundleFormat::Read(std::span<const std::uint8_t> file,
                                                                   std::string* whyNot) {
    std::span<const std::uint8_t> body;
    if (!readHeader(file, body, whyNot)) return std::nullopt;
    ByteReader table(body);
    const auto count = table.U32();
    // Each entry takes at least 12 bytes: a count beyond that is a damaged table, not a big one.
    if (!count || *count > table.remaining() / 12) {
        fail(whyNot, "bad asset count");
        return std::nullopt;
    }
    std::vector<Entry> entries(*count);
    std::set<std::pair<std::string, const AssetType*>> seen;
    for (Entry& entry : entries) {
        if (!readEntry(table, entry, whyNot)) return std::nullopt;
        if (!seen.emplace(entry.name, entry.type).second) {
            fail(whyNot, "asset '" + entry.name + "' listed twice");
            return std::nullopt;
        }
    }
    // The payload area begins where the table ends. For a single TextAsset named "a", the table
    // takes 4 + 3 + 11 + 8 = 26 bytes, so payloads start at 16 + 26 = 42.
    const std::size_t payloadStart = kHeaderSize + table.position();
    const std::size_t payloadSize = table.remaining();
    for (Entry& entry : entries) {
        // The offset is tested first so that the subtraction cannot wrap. In an area of 100 bytes,
        // offset 90 with size 20 fails because only 10 remain; an empty payload at offset 100
        // passes.
        if (entry.offset > payloadSize || entry.size > payloadSize - entry.offset) {
            fail(whyNot, "payload of '" + entry.name + "' outside the file");
            return std::nullopt;
        }
        entry.offset += payloadStart;
    }
    return entries;
}

}  // namespace engine
