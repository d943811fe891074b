#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetType.h"
#include "resources/downloads/DownloadDelegates.h"
#include "resources/loaders/LoadDelegate.h"

namespace engine {
class Animation;
class Component;
class Cubemap;
class GameObject;
class Graphic;
class Image;
class Material;
class Object;
class PlayableDirector;
class RawImage;
class RectTransform;
class Renderer;
class RenderTexture;
class Sprite;
class SpriteRenderer;
class SpriteWidget;
class Text;
class TextureWidget;
class Transform;
class Widget;
class AnimationClip;
}  // namespace engine

// Puts loaded assets onto scene objects: each binder loads one asset, binds it to its target
// and registers the loader on the target's lifetime holder, so the asset stays loaded exactly as
// long as the object that shows it. Asynchronous binders can show a loading placeholder while
// the asset arrives. Also the built-in default resources, preload, release and disposal by
// path, download groups and the downloader's thread knobs. Main thread only.
class ResCache {
public:
    using Object = std::shared_ptr<engine::Object>;
    using ComponentAdder = std::function<engine::Component*(engine::GameObject&)>;

    static constexpr const char* kLoadingSpriteName = "loading_sprite";
    static constexpr const char* kLoadingImageName = "loading_image";
    static constexpr const char* kLoadingSpriteTemplate = "DefaultRes/loading";
    static constexpr const char* kLoadingImageTemplate = "DefaultRes/default_loading";

    // Widget-kit sprites and textures.
    static void SetUISprite(engine::SpriteWidget* uiSprite, const std::string& path, const std::string& spriteName);
    static void SetUISpriteAsync(engine::SpriteWidget* uiSprite, const std::string& path, const std::string& spriteName,
                                 LoadDelegate cb = nullptr, bool showLoading = false, int depth = 0, int offsetX = 0,
                                 int offsetY = 0, float scale = 1);
    static void SetUITexture(engine::TextureWidget* uiTexture, const std::string& path);
    static void SetUITextureAsync(engine::TextureWidget* uiTexture, const std::string& path, LoadDelegate cb = nullptr,
                                  bool showLoading = false, int depth = 0, int offsetX = 0, int offsetY = 0,
                                  float scale = 1);
    // Canvas-kit images, raw images and texts.
    static void SetRawImage(engine::RawImage* rawImage, const std::string& path);
    static void SetRawImageAsync(engine::RawImage* rawImage, const std::string& path, LoadDelegate cb = nullptr,
                                 bool showLoading = false, int offsetX = 0, int offsetY = 0, float scale = 1);
    static void SetImage(engine::Image* image, const std::string& path, const std::string& name);
    static void SetImageByAtlas(engine::Image* image, const std::string& path, const std::string& name);
    static void SetImageByAtlasAsync(engine::Image* image, const std::string& path, const std::string& name,
                                     LoadDelegate cb = nullptr, bool showLoading = false, int offsetX = 0,
                                     int offsetY = 0, float scale = 1);
    static void SetTextFont(engine::Text* text, const std::string& path);
    static void SetTextFontAsync(engine::Text* text, const std::string& path, LoadDelegate cb = nullptr);
    // Sprite renderers from multi-page atlases.
    static std::shared_ptr<engine::Sprite> SetSprite(engine::SpriteRenderer* renderer, const std::string& path,
                                                     const std::string& name);
    static void SetSpriteAsync(engine::SpriteRenderer* renderer, const std::string& path, const std::string& name,
                               LoadDelegate cb = nullptr);
    static std::shared_ptr<engine::Sprite> SetClipSprite(engine::SpriteRenderer* renderer, const std::string& path,
                                                         const std::string& name);
    static void SetClipSpriteAsync(engine::SpriteRenderer* renderer, const std::string& path, const std::string& name,
                                   LoadDelegate cb = nullptr);

    // Instances of object templates.
    static void LoadInstanceGameObject(const std::string& path, LoadDelegate cb);
    static engine::GameObject* AddGameObject(engine::GameObject* parent, const std::string& path, bool releaseHandy = false);
    static engine::GameObject* AddGameObjectWithCallBack(engine::GameObject* parent, const std::string& path,
                                                         bool releaseHandy = false, LoadDelegate cb = nullptr);
    static engine::GameObject* AddGameObjectWithComp(engine::GameObject* parent, const std::string& path,
                                                     bool releaseHandy, const ComponentAdder& addComponent);
    static engine::GameObject* AddGameObjectForEditor(engine::GameObject*, const std::string&) { return nullptr; }
    static void AddGameObjectAsync(engine::GameObject* parent, const std::string& path, LoadDelegate cb = nullptr,
                                   bool releaseHandy = false);
    static engine::GameObject* CacheGameObject(engine::GameObject* parent, const std::string& path);
    static void CacheGameObjectAsync(engine::GameObject* parent, const std::string& path, LoadDelegate cb = nullptr);

    // Clips, timelines, materials, lighting and textures.
    static std::shared_ptr<engine::AnimationClip> AddAnimationClip(engine::Animation* anim, const std::string& path);
    static std::shared_ptr<engine::AnimationClip> GetAnimationClip(const std::string& path);
    static void AddAnimationClipAsync(engine::Animation* anim, const std::string& path, LoadDelegate cb = nullptr);
    static Object SetPlayableAsset(engine::PlayableDirector* director, const std::string& path);
    static Object SetPlayableAssetAsync(engine::PlayableDirector* director, const std::string& path);
    static std::shared_ptr<engine::Material> SetMaterial(engine::Widget* widget, const std::string& path);
    static std::shared_ptr<engine::Material> SetMaterial(engine::Renderer* renderer, const std::string& path);
    static Object SetLocalMaterial(engine::Graphic* graphic, const std::string& path);
    static std::shared_ptr<engine::Material> LoadInstanceMaterial(engine::GameObject* go, const std::string& path);
    static std::shared_ptr<engine::RenderTexture> LoadRenderTexture(engine::GameObject* go, const std::string& path);
    static std::shared_ptr<engine::Cubemap> LoadCubemap(engine::GameObject* go, const std::string& path);
    // Applies the baked lighting through the object's LightmapBehaviour (added when missing).
    static Object SetSceneData(engine::GameObject* go, const std::string& path);
    static void SetCubemapAsync(engine::GameObject* go, const std::string& path, LoadDelegate cb = nullptr);
    static Object LoadTexture(engine::GameObject* go, const std::string& path);

    // Loading placeholders.
    static void AddLoadingSprite(engine::Widget* widget, int depth = 0, int offsetX = 0, int offsetY = 0, float scale = 1);
    static void RemoveLoadingSprite(engine::Widget* widget);
    static void AddLoadingImage(engine::RectTransform* rect, int offsetX = 0, int offsetY = 0, float scale = 1);
    static void RemoveLoadingImage(engine::RectTransform* rect);
    static engine::GameObject* FindLoadingSprite(engine::Widget* widget);
    static engine::GameObject* FindLoadingImage(engine::RectTransform* rect);

    // Makes go a child of parent (when given) at its origin, on the parent's layer for -1 or on a
    // layer 0..31, and activates it.
    static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* go, int layer = -1);

    // The engine's built-in resources, loaded once per process and never released.
    static Object LoadDefaultAsset(const std::string& path, const engine::AssetType& kind);
    static std::vector<Object> LoadDefaultAllAssets(const std::string& path, const engine::AssetType& kind);

    // Preload, release and disposal by path.
    static void PreloadAsset(const std::string& path, const engine::AssetType& kind, LoadDelegate cb = nullptr);
    static void PreloadSpriteAtlas(const std::string& path, LoadDelegate cb = nullptr);
    static void PreloadGameObject(const std::string& path, LoadDelegate cb = nullptr);
    static void PreloadAssetsSync(const std::vector<std::string>& paths, LoadDelegate cb);
    static void PreloadAssets(const std::string& group, const std::vector<std::string>& paths, LoadDelegate cb);
    static void PreloadABs(const std::string& group, const std::vector<std::string>& abUrls, LoadDelegate cb);
    static void ReleasePreload(const std::string& group);
    // False (with an error, nothing released) when types has fewer entries than paths.
    static bool ReleaseAssets(const std::vector<std::string>& paths, const std::vector<const engine::AssetType*>& types);
    static void ReleaseABs(const std::vector<std::string>& abUrls);
    static void ReleasePrefab(const std::string& path);
    static void DisposeABs(const std::vector<std::string>& paths);
    static void DisposeResourcesHandy(const std::vector<std::string>& paths);
    static void DisposePrefabRelatedABs(const std::string& prefabPath);
    // Disposes the unreferenced cached bundles of the list, then those its disposals freed among
    // the dependencies (never shader, material or font bundles); the list grows in place.
    static void DisposeWhileCheck(std::vector<std::string>& list);

    // Download groups and names.
    static void DownloadAssets(const std::string& group, const std::vector<std::string>& paths, DownloadDelegate callback,
                               DownloadGroupProgressDelegate progressCallback, float interval = 0);
    static void DownloadABs(const std::string& group, const std::vector<std::string>& abUrls, DownloadDelegate callback,
                            DownloadGroupProgressDelegate progressCallback, float interval = 0);
    static void CancelDownload(const std::string& group);
    static std::vector<std::string> GetAllABUrls(const std::vector<std::string>& paths);
    static std::string GetABUrl(const std::string& path);
    static std::string ClearSpecialLoadFailAB();

    // The downloader's threads.
    static void SetUseThreadDownload(bool enabled);
    static std::pair<int, int> GetThreadPoolMinNum();
    static std::pair<int, int> GetThreadPoolMaxNum();
    static void SetThreadPoolMinNum(int workerThreads, int completionPortThreads);
    static void SetThreadPoolMaxNum(int workerThreads, int completionPortThreads);

private:
    inline static std::map<const engine::AssetType*, std::map<std::string, Object>> _defaultRes;
    inline static std::map<const engine::AssetType*, std::map<std::string, std::vector<Object>>> _defaultAllRes;
};
