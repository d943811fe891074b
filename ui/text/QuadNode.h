#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

// One quad tag of a text, <quad size=40 width=2 height=1 name=coin atlas='ui/icons' sprite='coin'>:
// where its placeholder glyph sits and what its attributes say. Nodes are reused between mesh
// builds, so a rebuild of the same text allocates nothing.
struct QuadNode {
    float x = 0;  // the placeholder's top-left corner, in the text's local space
    float y = 0;
    std::string text;  // the tag's attribute text
    int size = 1;
    int width = 1;
    int height = 1;
    int pixel_width = 1;
    int pixel_height = 1;
    int vertexIndex = 0;  // the first of the placeholder's six triangle-stream vertices
    std::string name;

    // Reads the attributes of a whole tag ("<quad ...>"). Whole numbers that are not numbers
    // read 0; a height of 0 counts as 1 in the pixel width, which divides by it.
    void Init(std::string_view tag, int firstVertex, engine::Vector2 position);
    // The value of an attribute; none when the tag does not have it.
    const std::string* GetVal(std::string_view key) const;
    // Every attribute, for scripts.
    std::map<std::string, std::string> dict() const;

private:
    struct Attribute {
        std::string key, value;
    };
    void Set(std::string_view key, std::string_view value);
    int WholeNumber(std::string_view key, int current) const;

    std::vector<Attribute> attributes_;
    size_t attributeCount_ = 0;
};
