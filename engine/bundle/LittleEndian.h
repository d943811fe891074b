#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Appends fixed-width little-endian numbers and length-prefixed strings to a byte buffer.
class ByteWriter {
public:
    void U16(std::uint16_t value) { Put(value, 2); }
    void U32(std::uint32_t value) { Put(value, 4); }
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    // A string of at most 65535 bytes with its 16-bit length first; the caller checks the length.
    void ShortString(std::string_view text) {
        U16(static_cast<std::uint16_t>(text.size()));
        out_.insert(out_.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t>& buffer() { return out_; }

private:
    void Put(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> out_;
};

// Reads what ByteWriter writes; every read past the end gives nothing and leaves the position.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::uint16_t> U16() { return Get(2); }
    std::optional<std::uint32_t> U32() { return Get(4); }
    std::optional<std::string> ShortString() {
        const auto length = U16();
        if (!length || remaining() < *length) return std::nullopt;
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), *length);
        position_ += *length;
        return text;
    }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(position_); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::optional<std::uint32_t> Get(int width) {
        if (remaining() < static_cast<std::size_t>(width)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
        position_ += width;
        return value;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace engine
