#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Escaping text as URI data, piece by piece: the Java side takes the escape of pieces of at most
// 32,765 UTF-16 units joined in order. A cut never falls inside a character, so the joined pieces
// equal the escape of the whole text.
namespace uridata {

constexpr std::size_t kPieceUnits = 32'765;

// The full pieces (length in UTF-16 units divided by kPieceUnits, rounded down), then the rest,
// which may be empty. Bytes that are not UTF-8 count one unit each.
std::vector<std::string_view> Pieces(std::string_view text);
std::string Escape(std::string_view piece);
std::size_t Utf16Units(std::string_view text);

}  // namespace uridata
