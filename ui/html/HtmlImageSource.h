#pragma once
#include <optional>
#include <string>
#include <string_view>

// An HTML image source that names a sprite of a widget atlas: "atlas/sprite". Both names are
// plain ([A-Za-z0-9_], not empty): the atlas name becomes part of a bundle path, so a source
// from outside can never point anywhere else.
struct HtmlImageSource {
    std::string atlas;
    std::string sprite;

    // The atlas template: "Atlases/" + atlas + "/" + atlas.
    std::string AtlasPath() const { return "Atlases/" + atlas + "/" + atlas; }

    // Nothing for any other form.
    static std::optional<HtmlImageSource> Parse(std::string_view src);
    // "#time" in any case: the live clock.
    static bool IsClock(std::string_view src);
};
