#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "ui/text/FontData.h"

namespace engine {
class GameObject;
}

// Switches the fallback device fonts of the game's fonts to the game language. It lives on an
// object loaded from the template "Prefabs/Common/FontInit" at every start and restart, and is
// destroyed by the resource module's reset.
class FontInit : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(FontInit)
public:
    static constexpr const char* kTemplatePath = "Prefabs/Common/FontInit";

    std::shared_ptr<FontData> fontData;
    // The language whose names were applied; none until one is.
    std::optional<std::string> language;

    static FontInit* Instance() { return _instance.get(); }

    // Loads the template under `parent`; once it is there, records its FontInit and applies the
    // game language.
    static void Initialize(engine::GameObject* parent);
    // Destroys the loaded object at once and forgets it.
    static void Reset();
    // Applies the game language when it is known and not the one applied already.
    static void SetLanguage();
    // Gives every font of the data its fallback names for `language`; a font without an entry for
    // it keeps the names it had.
    void SetFontNames();

    void Start() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    inline static engine::Ref<FontInit> _instance;
};
