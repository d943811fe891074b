// The slot-image swaps of the skeleton player: a raw image's texture replaces what a slot shows.
#include <stdexcept>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/GameObject.h"
#include "ui/animation/SpineAnim.h"

namespace {

using namespace engine::skeleton;

// Plain and render textures have no common size accessor used here, hence the two casts; another
// kind of asset counts as 0 by 0.
std::pair<int, int> textureSize(const engine::Asset& texture) {
    if (const auto* plain = dynamic_cast<const engine::Texture2D*>(&texture)) return {plain->width(), plain->height()};
    if (const auto* target = dynamic_cast<const engine::RenderTexture*>(&texture)) return {target->width(), target->height()};
    return {0, 0};
}

// Used for an empty slot, where there is no old image to take a size from: a 256 by 128 texture
// gives an image of width 256 and height 128.
std::shared_ptr<RegionAttachment> freshRegionImage(const AtlasRegion& region) {
    auto image = std::make_shared<RegionAttachment>(region.name);
    image->path = region.name;
    image->width = static_cast<float>(region.width);
    image->height = static_cast<float>(region.height);
    return image;
}

// Copies name, path, placement and size into a new object, so the old attachment stays unchanged
// for other holders. The region and the texture coordinates are left for the caller to fill.
std::shared_ptr<RegionAttachment> regionCopy(const RegionAttachment& old) {
    auto image = std::make_shared<RegionAttachment>(old.name());
    image->path = old.path;
    image->x = old.x;
    image->y = old.y;
    image->rotation = old.rotation;
    image->scaleX = old.scaleX;
    image->scaleY = old.scaleY;
    image->width = old.width;
    image->height = old.height;
    return image;
}

// Takes over the geometry, bone bindings and regionUVs of the old mesh, so the new texture deforms
// as the old one did. The final coordinates are missing until the caller has set the region bounds
// and called UpdateUVs.
std::shared_ptr<MeshAttachment> meshCopy(const MeshAttachment& old) {
    auto mesh = std::make_shared<MeshAttachment>(old.name());
    mesh->path = old.path;
    mesh->bones = old.bones;
    mesh->edges = old.edges;
    mesh->triangles = old.triangles;
    mesh->vertices = old.vertices;
    mesh->worldVerticesLength = old.worldVerticesLength;
    mesh->hullLength = old.hullLength;
    mesh->regionUVs = old.regionUVs;
    mesh->width = mesh->height = 10;
    mesh->regionWidth = mesh->regionHeight = 10;
    return mesh;
}

}  // namespace

// Returns a new region on each call but reuses the page, and with it the material, while the same
// texture lives. Needs a non-null texture.
std::shared_ptr<AtlasRegion> SpineAnim::RegionFor(const std::shared_ptr<engine::Asset>& texture) {
    // The cache holds textures weakly, so it does not keep them alive; entries whose texture is
    // gone are dropped here, which frees this player's hold on their pages.
    std::erase_if(pages_, [](const auto& entry) { return entry.first.expired(); });
    std::shared_ptr<AtlasPage> page;
    for (const auto& [known, made] : pages_) {
        if (known.lock() == texture) page = made;
    }
    const auto [width, height] = textureSize(*texture);
    if (!page) {
        page = std::make_shared<AtlasPage>();
        page->name = texture->name();
        page->width = width;
        page->height = height;
        page->material = std::make_shared<engine::Material>(texture->name(), engine::Shader::Find("UI/Default"));
        page->material->textures["_MainTex"] = engine::Ref<engine::Asset>(texture.get());
        pages_.emplace_back(texture, page);
    }
    auto region = std::make_shared<AtlasRegion>();
    region->name = texture->name();
    region->page = page;
    region->width = region->originalWidth = width;
    region->height = region->originalHeight = height;
    // Spans the whole texture, with v running from 1 to 0.
    region->u = 0;
    region->v = 1;
    region->u2 = 1;
    region->v2 = 0;
    return region;
}

// Replaces the slot's attachment with one of the same kind that draws from the raw image's
// texture. An empty slot gets a plain region image, and an attachment that is neither region nor
// mesh stays in place. An unknown slot or a null image throws before anything changes.
void SpineAnim::ChangeAttachment(const std::string& slotName, engine::RawImage* rawImage) {
    Slot* slot = Skeleton().skeleton()->FindSlot(slotName);
    if (slot == nullptr) throw std::invalid_argument("slot cannot be null." + slotName + "\nParameter name: changeAttachment");
    if (rawImage == nullptr) throw std::invalid_argument("SpineAnim: ChangeAttachment needs a raw image");
    const std::shared_ptr<engine::Asset>& texture = rawImage->texture();
    if (!texture) {
        // Keyed by slot, so a second image for the same slot replaces the one waiting.
        // ApplyWaiting retries the swap after later updates.
        waitChangeUITextures[slotName] = rawImage;
        return;
    }
    // A raw pointer into the slot: everything needed from the old attachment has to be copied
    // before setAttachment, which may release it.
    Attachment* old = slot->attachment().get();
    if (old == nullptr) {
        auto region = RegionFor(texture);
        auto image = freshRegionImage(*region);
        image->region = region;
        image->SetUVs(region->u, region->v, region->u2, region->v2, false);
        image->UpdateOffset();
        slot->setAttachment(std::move(image));
    } else if (auto* oldRegion = dynamic_cast<RegionAttachment*>(old)) {
        auto image = regionCopy(*oldRegion);
        image->region = RegionFor(texture);
        // Keeps the old corner coordinates instead of taking the region's, so the new texture is
        // sampled over the same part as the old page was.
        std::copy(std::begin(oldRegion->uvs), std::end(oldRegion->uvs), std::begin(image->uvs));
        image->UpdateOffset();
        slot->setAttachment(std::move(image));
    } else if (auto* oldMesh = dynamic_cast<MeshAttachment*>(old)) {
        auto mesh = meshCopy(*oldMesh);
        mesh->region = RegionFor(texture);
        // The old bounds must be in place before UpdateUVs, which maps the copied regionUVs into
        // them.
        mesh->regionU = oldMesh->regionU;
        mesh->regionV = oldMesh->regionV;
        mesh->regionU2 = oldMesh->regionU2;
        mesh->regionV2 = oldMesh->regionV2;
        mesh->regionRotate = false;
        mesh->UpdateUVs();
        slot->setAttachment(std::move(mesh));
    }
    a->SetVerticesDirty();
}

// Runs after each animation step; pairs whose texture is still missing keep waiting.
void SpineAnim::ApplyWaiting() {
    if (waitChangeUITextures.empty() || !a || a->skeleton() == nullptr) return;
    // Ready slots are collected first, because the second loop erases from the map and would
    // invalidate this iteration. The list is a member so its storage is reused from one update to
    // the next.
    applied_.clear();
    for (const auto& [slot, image] : waitChangeUITextures) {
        if (image && image->texture()) applied_.push_back(slot);
    }
    for (const std::string& slot : applied_) {
        engine::RawImage* image = waitChangeUITextures[slot].get();
        // Erased before the swap: should ChangeAttachment put the pair back to wait, erasing
        // afterwards would lose it.
        waitChangeUITextures.erase(slot);
        ChangeAttachment(slot, image);
    }
}

void SpineAnim::ChangeRegionAttachmentPosition(const std::string& name, const engine::Vector3& offset,
                                               const engine::Vector3& scale, float rotation) {
    // Does not look the graphic up as ChangeAttachment does; before it is known, the call has no
    // effect.
    if (!a || a->skeleton() == nullptr) return;
    Slot* slot = a->skeleton()->FindSlot(name);
    if (slot == nullptr) throw std::invalid_argument("SpineAnim: no slot named " + name);
    auto* image = dynamic_cast<RegionAttachment*>(slot->attachment().get());
    // Covers an empty slot as well, since casting a null pointer gives null.
    if (image == nullptr) return;
    // The offset adds to the position while scale and rotation replace theirs: two calls with
    // offset.x 5 move the image by 10, but leave the scale at the value last given.
    image->x += offset.x;
    image->y += offset.y;
    image->scaleX = scale.x;
    image->scaleY = scale.y;
    image->rotation = rotation;
    // Has to follow the assignments, as it recomputes the corners from them.
    image->UpdateOffset();
    a->SetVerticesDirty();
}
