/*
 * Connects the tutorial overlay's components to the template system. Each read function copies the
 * JSON fields of one component type into its members, and RegisterGuideComponents hands these
 * functions over after registering the kit's own components.
 */
#include "ui/guide/GuideComponents.h"

#include "engine/templates/KitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "ui/guide/GuideHit.h"
#include "ui/guide/GuideHitCheck.h"
#include "ui/guide/GuideImage.h"
#include "ui/guide/GuideMask.h"

namespace {

using engine::TemplateAssetLookup;
using nlohmann::json;
namespace tf = engine::templatefields;

void readGuideMask(GuideMask& mask, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(mask, fields);
    tf::Read(fields, "defaultColor", mask.defaultColor);
    tf::Read(fields, "alphaColor", mask.alphaColor);
}

void readGuideHitCheck(GuideHitCheck& check, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(check, fields);
    tf::Read(fields, "threshold", check.threshold);
    tf::Read(fields, "offsetY", check.offsetY);
}

// ClipTrans is not read here, so it has to be set elsewhere; while it is unset, Check takes every
// touch.
void readGuideHit(GuideHit& hit, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(hit, fields);
    tf::Read(fields, "threshold", hit.threshold);
    tf::Read(fields, "offsetX", hit.offsetX);
    tf::Read(fields, "offsetY", hit.offsetY);
}

void readGuideImage(GuideImage& image, const json& fields, const TemplateAssetLookup& assets) {
    // The fields of the base image go through the shared image reader; the threshold below is
    // GuideImage's own.
    engine::ReadImageFields(image, fields, assets);
    tf::Read(fields, "alphaHitTestMinimumThreshold", image.alphaHitTestMinimumThreshold);
}

}  // namespace

void RegisterGuideComponents() {
    // The initializer of a function-local static runs once, so later calls register nothing again.
    static const bool registered = [] {
        engine::RegisterKitComponents();
        tf::RegisterReader(&readGuideMask);
        tf::RegisterReader(&readGuideHitCheck);
        tf::RegisterReader(&readGuideHit);
        tf::RegisterReader(&readGuideImage);
        return true;
    }();
    (void)registered;
}
