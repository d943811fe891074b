/*
 * Loads the object carrying FontInit, then matches the fonts' fallback names to the game language.
 * The load finishes in a callback, so SetLanguage does nothing until an instance is recorded.
 */
#include "ui/text/FontInit.h"

#include "core/VQRUtils.h"
#include "engine/scene/GameObject.h"
#include "resources/binders/ResCache.h"

void FontInit::Initialize(engine::GameObject* parent) {
    ResCache::AddGameObjectAsync(
        parent, kTemplatePath,
        [](bool success, const std::shared_ptr<engine::Object>& object, const std::shared_ptr<AbstractLoader>&) {
            auto* loaded = dynamic_cast<engine::GameObject*>(object.get());
            if (!success || loaded == nullptr) return;
            // The instance has to be recorded before SetLanguage, which reaches it through
            // Instance().
            _instance = loaded->GetComponent<FontInit>();
            SetLanguage();
        },
        false);
}

void FontInit::Reset() {
    if (FontInit* instance = _instance.get()) engine::Object::Destroy(instance->gameObject());
    _instance = nullptr;
}

void FontInit::SetLanguage() {
    FontInit* instance = Instance();
    if (instance == nullptr) return;
    const std::string lang = VQRUtils::GetGameLang();
    if (lang.empty() || instance->language == lang) return;
    // The language is recorded before the names are applied, so a repeated call with the same
    // language stops early even if fontData was null; data assigned later needs SetFontNames.
    instance->language = lang;
    instance->SetFontNames();
}

void FontInit::SetFontNames() {
    if (!fontData || !language) return;
    for (const FontObject& object : fontData->fontObjects) {
        for (const FontLang& entry : object.langs) {
            if (entry.lang != *language || !object.font) continue;
            // This changes the shared font object, so the new names reach every holder of it.
            object.font->fontNames = entry.fontNames;
            object.font->ClearCharacterInfo();
        }
    }
}

void FontInit::Start() {
    if (language) SetFontNames();
}

engine::Component* FontInit::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<FontInit>();
    copy->setEnabled(enabled());
    copy->fontData = fontData;
    copy->language = language;
    return copy;
}
