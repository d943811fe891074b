/*
 * Turns one quad tag into named attributes and the pixel size derived from them. Init cuts the tag
 * into key and value pairs, stores them through Set, then reads the known ones back through
 * GetVal. Attribute slots outlive a tag, so only the first attributeCount_ of them hold current
 * data.
 */
#include "ui/text/QuadNode.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/StringExt.h"

void QuadNode::Set(std::string_view key, std::string_view value) {
    for (size_t i = 0; i < attributeCount_; ++i) {
        // A repeated key overwrites its slot, so the last value in the tag wins.
        if (attributes_[i].key == key) {
            attributes_[i].value.assign(value);
            return;
        }
    }
    // Slots left by a longer earlier tag are refilled before the vector grows.
    if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
    Attribute& entry = attributes_[attributeCount_++];
    entry.key.assign(key);
    entry.value.assign(value);
}

const std::string* QuadNode::GetVal(std::string_view key) const {
    for (size_t i = 0; i < attributeCount_; ++i) {
        if (attributes_[i].key == key) return &attributes_[i].value;
    }
    return nullptr;
}

std::map<std::string, std::string> QuadNode::dict() const {
    std::map<std::string, std::string> all;
    for (size_t i = 0; i < attributeCount_; ++i) all[attributes_[i].key] = attributes_[i].value;
    return all;
}

int QuadNode::WholeNumber(std::string_view key, int current) const {
    const std::string* value = GetVal(key);
    return value ? StringExt::ToInt32(value->c_str(), 0) : current;
}

void QuadNode::Init(std::string_view tag, int firstVertex, engine::Vector2 position) {
    vertexIndex = firstVertex;
    x = position.x;
    y = position.y;
    // "<quad " before the attributes, ">" after them.
    text.assign(tag.size() > 7 ? tag.substr(6, tag.size() - 7) : std::string_view{});
    attributeCount_ = 0;
    size_t start = 0;
    const std::string_view body = text;
    while (start <= body.size()) {
        // After the last part, end is the body's size, so start passes it and the loop stops; a
        // doubled blank yields an empty part without '=', which is skipped.
        const size_t end = std::min(body.find(' ', start), body.size());
        const std::string_view part = body.substr(start, end - start);
        if (const size_t eq = part.find('='); eq != std::string_view::npos)
            Set(part.substr(0, eq), part.substr(eq + 1));
        start = end + 1;
    }
    size = WholeNumber("size", 1);
    width = WholeNumber("width", 1);
    height = WholeNumber("height", 1);
    pixel_height = size;
    // Widened so the product cannot overflow before the clamp; size=40 width=2 height=1 gives 80,
    // and the division drops fractions.
    const std::int64_t wide = static_cast<std::int64_t>(width) * size / (height != 0 ? height : 1);
    pixel_width = static_cast<int>(
        std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (const std::string* named = GetVal("name")) {
        name.assign(*named);
    } else {
        name.clear();
    }
}
