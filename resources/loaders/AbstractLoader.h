#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/bundle/AssetType.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "resources/loaders/LoaderEvent.h"
#include "resources/loaders/LoaderTypes.h"

// The reference-counted loader of one resource, and the registry that shares loaders: two users
// asking for the same (loader class, asset type, url) get the same loader and the same object.
// Loaders whose count falls to zero wait in two least-recently-released lists (asset loaders,
// bundle loaders) until the periodic clean-up disposes the oldest beyond memory-dependent limits.
// Main thread only.
//
// A user gets a loader from a concrete factory (which takes a reference for the caller), adds a
// callback, calls Start, reads ResultObject on success, and calls Release once for every
// reference taken, also when the load failed.
class AbstractLoader : public std::enable_shared_from_this<AbstractLoader> {
public:
    using Result = std::shared_ptr<engine::Object>;
    using LoaderDelgate = std::function<void(bool isSuccess, const Result& resultObj)>;
    using LoaderPtr = std::shared_ptr<AbstractLoader>;

    static constexpr float GCIntervalTime = 600;

    AbstractLoader();
    virtual ~AbstractLoader() = default;
    AbstractLoader(const AbstractLoader&) = delete;
    AbstractLoader& operator=(const AbstractLoader&) = delete;

    // The class name, used as the log tag.
    virtual std::string_view ClassName() const = 0;
    // True for bundle loaders, which have their own unused list.
    virtual bool IsBundleLoader() const { return false; }

    virtual float Progress() const { return _progress; }
    virtual void SetProgress(float progress) { _progress = progress; }
    virtual const std::string& Desc() const { return _desc; }
    virtual void SetDesc(const std::string& desc);

    std::uint32_t UID() const { return _uid; }
    const std::string& Url() const { return _url; }
    const engine::AssetType* Type() const { return _type; }
    LoaderMode GetLoaderMode() const { return _loaderMode; }
    std::int32_t RefCount() const { return _refCount; }
    Pool GetPool() const { return _pool; }
    const std::optional<Dependency>& GetDependency() const { return _dependency; }
    const std::vector<Dependency>& Dependencies() const { return _dependencies; }
    bool IsLoading() const { return _isLoading; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsError() const { return _isError; }
    bool IsAbandon() const { return _isAbandon; }
    bool IsDisposed() const { return _isDisposed; }
    bool IsSuccess() const { return _isCompleted && !_isError; }
    bool IsTrulySuccess() const { return IsSuccess() && !_isAbandon; }
    const Result& ResultObject() const { return _resultObject; }
    double InitTiming() const { return _initTiming; }
    double FinishTiming() const { return _finishTiming; }
    double FinishUsedTime() const { return _isCompleted ? _finishTiming - _initTiming : -1; }

    LoaderEvent<std::string> SetDescEvent;
    LoaderEvent<> DisposeEvent;

    virtual void Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode);
    void Start();
    // A null callback is ignored.
    void AddCallback(LoaderDelgate callback);
    void DoCallback(bool isSuccess, const Result& resultObj);
    void Retain() { ++_refCount; }
    virtual void Release(bool gcNow);
    virtual void Release() { Release(false); }
    void Revive();
    virtual void OnFinish(Result resultObj);
    void OnError() { Dispose(); }
    void OnDebug(const Result&) {}
    void Dispose();
    void DisposeHandy();
    void ForceDispose();
    void ReleaseDependency(const std::optional<Dependency>& dependency);
    void ReleaseDependencies();
    Dependency ToDependency() const;
    // After a bundle file failed to open: compares its MD5 with the entry of "version.json" and,
    // on a mismatch, marks the bundle for download.
    void CheckFileValid(const std::string& filePath) const;

    template <class T>
    static std::shared_ptr<T> AutoNew(const std::string& url, const engine::AssetType* type, LoaderMode mode) {
        return std::static_pointer_cast<T>(AutoNew(typeid(T), [] { return std::make_shared<T>(); }, url, type, mode));
    }
    template <class T>
    static std::shared_ptr<T> GetCacheLoader(const std::string& url, const engine::AssetType* type) {
        return std::static_pointer_cast<T>(Find(Pool::Cache, typeid(T), type, url));
    }
    template <class T>
    static std::shared_ptr<T> GetTmpLoader(const std::string& url, Pool pool, const engine::AssetType* type) {
        return std::static_pointer_cast<T>(Find(pool, typeid(T), type, url));
    }
    using UrlMap = std::unordered_map<std::string, LoaderPtr>;
    static UrlMap& GetTypeDict(Pool pool, std::type_index loaderClass, const engine::AssetType* type);

    static void InitDisposeThreshold();
    static void CheckGCCollect();
    static void ForceGCCollect();
    static void DoGarbageCollect();
    static void DisposeUnusedLoaders();
    static void PrintLoaders();
    static void ReleaseAll();
    static void ReleasePool(Pool pool);
    static void ReleaseByDependency(const std::optional<Dependency>& dependency);
    static void ForceDisposeByDependency(const std::optional<Dependency>& dependency);
    static void DisposeUnusedLoader(const std::string& path);
    static void DisposeABUnusedLoader(const std::string& path);
    static bool IsNeedCached(const std::string& url);

    static std::int32_t LoaderDisposeThreshold() { return _loaderDisposeThreshold; }
    static std::int32_t ABLoaderDisposeThreshold() { return _abLoaderDisposeThreshold; }
    static std::size_t UnusedLoaderCount() { return _unusedLoaders.size(); }
    static std::size_t UnusedABLoaderCount() { return _unusedABLoaders.size(); }
    // Every registered loader of a pool, for inspection.
    static std::vector<LoaderPtr> LoadersIn(Pool pool);
    // ReleaseAll, then the state of a fresh process: thresholds, UIDs and the clean-up clock.
    static void ResetForTests();

protected:
    virtual void Load() {}
    virtual void LoadAsync() {}
    virtual void OnRelease(bool gcNow);
    virtual void OnReadyDisposed() {}
    virtual bool DoDisposeCheckClear(bool /*isOnlyClear*/) { return false; }
    virtual void DoDispose() {}

    // Runs a frame task on the resource module; without one the load fails at once.
    void StartFrameTask(engine::Routine routine);
    void SetDependency(std::optional<Dependency> dependency) { _dependency = std::move(dependency); }
    void SetDependencies(std::vector<Dependency> dependencies) { _dependencies = std::move(dependencies); }
    std::optional<Dependency>& MutableDependency() { return _dependency; }
    std::vector<Dependency>& MutableDependencies() { return _dependencies; }

private:
    using LruList = std::list<LoaderPtr>;
    using UnusedMap = std::unordered_map<const AbstractLoader*, LruList::iterator>;

    static LoaderPtr AutoNew(std::type_index loaderClass, const std::function<LoaderPtr()>& create,
                             const std::string& url, const engine::AssetType* type, LoaderMode mode);
    static LoaderPtr Find(Pool pool, std::type_index loaderClass, const engine::AssetType* type, const std::string& url);
    static void Unregister(Pool pool, const AbstractLoader& loader);
    static void TakeOldest(LruList& list, UnusedMap& map, std::int32_t threshold);
    static void DisposeUnused(LruList& list, UnusedMap& map, const std::string& path);
    LoaderPtr CachedTwin() const;
    void ForwardReferencesTo(AbstractLoader& cached);
    void AddToUnused();
    void DisposeSteps();

    std::string _desc;
    std::vector<LoaderDelgate> _finishCallbacks;
    std::uint32_t _uid = 0;
    std::string _url;
    const engine::AssetType* _type = nullptr;
    LoaderMode _loaderMode = LoaderMode::Sync;
    std::int32_t _refCount = 0;
    Pool _pool = Pool::Sync;
    std::optional<Dependency> _dependency;
    std::vector<Dependency> _dependencies;
    float _progress = 0;
    bool _isLoading = false;
    bool _isCompleted = false;
    bool _isError = false;
    bool _isAbandon = false;
    bool _isDisposed = false;
    Result _resultObject;
    double _initTiming = 0;
    double _finishTiming = -1;

    using TypeMap = std::unordered_map<const engine::AssetType*, UrlMap>;
    using ClassMap = std::unordered_map<std::type_index, TypeMap>;
    inline static std::unordered_map<Pool, ClassMap> _loadersPool;
    inline static UnusedMap _unusedLoaders;
    inline static LruList _lruList;
    inline static UnusedMap _unusedABLoaders;
    inline static LruList _abLruList;
    inline static std::vector<LoaderPtr> _cacheLoaderToRemoveFromUnused;
    inline static float _lastGCTime = -1;
    inline static std::uint32_t _currUID = 0;
    inline static std::int32_t _loaderDisposeThreshold = 100;
    inline static std::int32_t _abLoaderDisposeThreshold = 15;
};
