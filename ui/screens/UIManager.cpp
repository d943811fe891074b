/*
 * Builds screens from templates, lists them by name in _uiDict and closes them through that list.
 * Build attaches the object to the root chosen by changeUIRoot, stretches it and records the
 * screen only once its component is found. Entries are Refs that can outlive their screens, so
 * lookups and loops check for null. The loading setters all go through openLoading and do nothing
 * when no loading screen is open.
 */
#include "ui/screens/UIManager.h"

#include <utility>
#include <vector>

#include "core/VQRCore.h"
#include "core/VQRLog.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "resources/binders/ResCache.h"
#include "ui/screens/ScreenLayers.h"
#include "ui/screens/UILoading.h"

namespace {

constexpr const char* kTag = "UIManager";

// Null when there is no VQRCore instance; callers have to handle that.
engine::GameObject* rootFor(bool uiCanvas) {
    VQRCore* core = VQRCore::Instance();
    if (core == nullptr) return nullptr;
    return uiCanvas ? core->uiCanvas() : core->loadingUIRoot();
}

void stretchOverParent(engine::GameObject& object) {
    auto* rect = dynamic_cast<engine::RectTransform*>(object.transform());
    if (rect == nullptr) return;
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    // With the anchors on the parent's corners, zero offsets make the edges coincide, and the
    // screen follows the parent's size.
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
}

// Null when nothing is listed under that name, when the listed screen is gone, or when it is of
// another class.
UILoading* openLoading() { return dynamic_cast<UILoading*>(UIManager::GetUIComponent(UIManager::kLoading)); }

}  // namespace

// A template without the screen's component is a fault of the template: its object is
// destroyed and nothing is recorded.
UIBase* UIManager::Build(const std::string& name, UIBase* (*component)(engine::GameObject&)) {
    engine::GameObject* parent = rootFor(changeUIRoot);
    if (parent == nullptr) {
        VQRLog::Error(kTag, "no UI root for the screen {0}", name);
        return nullptr;
    }
    const std::string path = kTemplateFolder + name;
    engine::GameObject* object = ResCache::AddGameObject(parent, path, false);
    if (object == nullptr) return nullptr;
    ResCache::AddChild(parent, object);
    if (isPostUI) screenlayers::SetLayerRecursively(*object, engine::LayerMask::NameToLayer("PostUI"));
    stretchOverParent(*object);
    // The callback supplies the screen's component for the new object, which keeps Build free of
    // the concrete screen class.
    UIBase* screen = component(*object);
    if (screen == nullptr) {
        VQRLog::Error(kTag, "the template {0} has no component of its screen", path);
        engine::Object::Destroy(object);
        return nullptr;
    }
    // Close on the screen passes this name back to UIManager, so it must match the key used in
    // _uiDict.
    screen->setUIName(name);
    _uiDict[name] = screen;
    return screen;
}

// Moves the listed screens to the root that changeUIRoot now selects, so the flag has to be set
// before the call.
void UIManager::ResetUIRoot() {
    engine::GameObject* parent = rootFor(changeUIRoot);
    const int layer = engine::LayerMask::NameToLayer(changeUIRoot ? "UI" : "LoadingUI");
    for (const auto& [name, entry] : _uiDict) {
        UIBase* screen = entry.get();
        // A screen destroyed without going through Close still has an entry here.
        if (screen == nullptr) continue;
        // False keeps the local placement rather than the world one, so the screen takes on the
        // new root's space. Without a root it is left with no parent.
        screen->transform()->SetParent(parent != nullptr ? parent->transform() : nullptr, false);
        screen->transform()->setLocalPosition({0, 0, 0});
        // The whole subtree changes layer, which also replaces a PostUI layer given by Build.
        screenlayers::SetLayerRecursively(*screen->gameObject(), layer);
    }
}

UIBase* UIManager::GetUIComponent(const std::string& name) {
    const auto found = _uiDict.find(name);
    return found == _uiDict.end() ? nullptr : found->second.get();
}

void UIManager::Close(const std::string& name) {
    const auto found = _uiDict.find(name);
    if (found == _uiDict.end()) return;
    // Copied before the erase, which destroys the entry that found points to.
    const engine::Ref<UIBase> screen = found->second;
    // The entry goes before the object does, so the name already reads as closed while the screen
    // is disposed of.
    _uiDict.erase(found);
    if (UIBase* open = screen.get()) open->Dispose();
}

// The registry is emptied first: a screen shown while another is being destroyed stays listed.
void UIManager::CloseAll() {
    std::map<std::string, engine::Ref<UIBase>> closing;
    // The loop runs over the local map, so changes to _uiDict during a Dispose cannot disturb it.
    closing.swap(_uiDict);
    for (const auto& [name, entry] : closing) {
        if (UIBase* screen = entry.get()) screen->Dispose();
    }
}

// A listed name whose screen has been destroyed counts as closed.
bool UIManager::IsOpen(const std::string& name) { return GetUIComponent(name) != nullptr; }

UILoading* UIManager::ShowLoading() { return ShowScreen<UILoading>(kLoading); }

void UIManager::SetLoadingVersion(const std::string& text) {
    if (UILoading* loading = openLoading()) loading->SetVersionLabel(text);
}

void UIManager::SetLoadingMessage(const std::string& text) {
    if (UILoading* loading = openLoading()) loading->SetMessageLabel(text);
}

void UIManager::SetLoadingConfigMessage(const std::string& text) {
    if (UILoading* loading = openLoading()) loading->SetConfigLabel(text);
}

void UIManager::SetLoadingProgress(const std::string& text) {
    if (UILoading* loading = openLoading()) loading->SetProgressLabel(text);
}

// Sets the bar directly, while the overload with a step lets it glide there.
void UIManager::SetLoadingProgress(float progress, bool notify) {
    if (UILoading* loading = openLoading()) loading->SetProgress(progress, notify);
}

void UIManager::SetLoadingProgress(float progress, float step, bool notify) {
    if (UILoading* loading = openLoading()) loading->SetProgress(progress, step, notify);
}
