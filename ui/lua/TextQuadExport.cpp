/*
 * Shows scripts the pictures set inside text: the quad records of a TextQuad and the images that a
 * TextImage pairs with them. Records are handed over as snapshots, built anew at each property
 * read, so a script that wants current values has to read the property again. The helpers convert
 * between the C++ records and forms that can outlive a rebuild, and Register binds the record
 * types before the two components that return them.
 */
#include "ui/lua/TextQuadExport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/text/TextImage.h"
#include "ui/text/TextQuad.h"

namespace {

using Node = std::shared_ptr<QuadNode>;

// Scripts get copies of the records: a rebuild reuses the text's own.
std::vector<Node> nodesOf(TextQuad& quads) {
    // Each record becomes a separate object in the same order. Changing a field on one alters that
    // copy and not the text.
    std::vector<Node> nodes;
    for (const QuadNode& node : quads.QuadNodes()) nodes.push_back(std::make_shared<QuadNode>(node));
    return nodes;
}

// GetVal returns a pointer, null when it has no value for the key. That case becomes an empty
// optional; otherwise the string is copied, so the result does not depend on the node.
std::optional<std::string> valueOf(QuadNode& node, const std::string& key) {
    const std::string* value = node.GetVal(key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool sameLine(const Node& a, const Node& b, int fontSize) {
    // IsSameLine takes references, so both records are checked before either is dereferenced.
    if (!a || !b) throw std::runtime_error("IsSameLine: a quad record is absent");
    return TextQuad::IsSameLine(*a, *b, fontSize);
}

// The script-side form of a TextImageNode: its image handle is reduced to a plain pointer and its
// quad record is a shared copy. The pointer does not own the image and is not updated if the image
// goes away, so a kept node can become stale.
struct ImageNode {
    engine::Image* image;
    Node quadNode;
};

std::vector<std::shared_ptr<ImageNode>> imageNodesOf(TextImage& images) {
    std::vector<std::shared_ptr<ImageNode>> nodes;
    for (const TextImageNode& node : images.m_TextImageNodes) {
        nodes.push_back(
            std::make_shared<ImageNode>(ImageNode{node.image.get(), std::make_shared<QuadNode>(node.quadNode)}));
    }
    return nodes;
}

// QuadNode's fields can be written, but dict and both members of TextImageNode have getters alone.
// ImageNode appears to scripts under the name TextImageNode.
void registerNodes(lua_State* L) {
    LuaClass<QuadNode>(L, "QuadNode")
        .Field("x", &QuadNode::x)
        .Field("y", &QuadNode::y)
        .Field("text", &QuadNode::text)
        .Field("size", &QuadNode::size)
        .Field("width", &QuadNode::width)
        .Field("height", &QuadNode::height)
        .Field("pixel_width", &QuadNode::pixel_width)
        .Field("pixel_height", &QuadNode::pixel_height)
        .Field("vertexIndex", &QuadNode::vertexIndex)
        .Field("name", &QuadNode::name)
        .Property("dict", &QuadNode::dict)
        .Method("GetVal", &valueOf);
    LuaClass<ImageNode>(L, "TextImageNode")
        .Property("image", [](ImageNode& node) { return node.image; })
        .Property("quadNode", [](ImageNode& node) { return node.quadNode; });
}

}  // namespace

void TextQuadExport::Register(lua_State* L) {
    registerNodes(L);
    // sameLine is bound in place of TextQuad::IsSameLine because scripts hold shared records,
    // which may be null.
    LuaClass<TextQuad>(L, "TextQuad")
        .Base<engine::Behaviour>()
        .Property("QuadNodes", &nodesOf)
        .Field("FixedLineSpacing", &TextQuad::FixedLineSpacing)
        .Field("OnPress", &TextQuad::OnPress)
        .Field("OnClick", &TextQuad::OnClick)
        .Field("OnModifyMesh", &TextQuad::OnModifyMesh)
        .Field("pointDownName", &TextQuad::pointDownName)
        .Field("isPointDwon", &TextQuad::isPointDwon)
        .Static("IsSameLine", &sameLine);
    LuaClass<TextImage>(L, "TextImage")
        .Base<engine::Behaviour>()
        .Method("Update", &TextImage::Update)
        .Property("m_TextQuad", [](TextImage& images) { return images.m_TextQuad.get(); })
        .Property("m_TextImageNodes", &imageNodesOf);
}

// The two record types are not entered here; they are bound without an engine base.
void TextQuadExport::ListComponentTypes() {
    ComponentTypes::Add<TextQuad>("TextQuad");
    ComponentTypes::Add<TextImage>("TextImage");
}
