/*
 * Splits the text into pieces, escapes each and joins the results in order.
 */
#include "core/VQRUtils.h"
#include "platform/UriDataEscape.h"

std::string VQRUtils::EscapeDataString(std::string_view text) {
    std::string escaped;
    for (const std::string_view piece : uridata::Pieces(text)) escaped += uridata::Escape(piece);
    return escaped;
}
