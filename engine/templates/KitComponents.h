#pragma once
#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"

namespace engine {

class Image;
class RawImage;
class Shadow;
class Text;
class TextureWidget;

// Registers the UI kits' and the scene's drawable components with the template registry, so
// templates can carry them. Safe to call more than once.
void RegisterKitComponents();

// The fields of the kit's text and shadow, for readers of components derived from them: a text's
// "text", "font", "fontSize", alignment and overflow settings (beside the graphic's), and a
// shadow's "effectColor", "effectDistance" and "useGraphicAlpha".
void ReadTextFields(Text& text, const nlohmann::json& fields, const TemplateAssetLookup& assets);
void ReadShadowFields(Shadow& shadow, const nlohmann::json& fields);
// An image's "sprite", "atlas", "type" and fill settings, beside the graphic's.
void ReadImageFields(Image& image, const nlohmann::json& fields, const TemplateAssetLookup& assets);
// The raw image's and the texture widget's fields (with the graphic's or the widget's).
void ReadRawImageFields(RawImage& image, const nlohmann::json& fields, const TemplateAssetLookup& assets);
void ReadTextureWidgetFields(TextureWidget& widget, const nlohmann::json& fields, const TemplateAssetLookup& assets);

}  // namespace engine
