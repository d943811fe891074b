/*
 * Runs a loader's life from Init through Start and OnFinish to Release and disposal. Start calls
 * Load or LoadAsync; OnFinish settles the flags, puts a success into the cache pool or hands its
 * references to a loader already cached there, and then runs the callbacks. Release counts down
 * and, at zero, can dispose the loader at once or park it as unused. The registry may hold the
 * last reference, so steps that can unregister this loader first take a shared pointer to it.
 */
#include "resources/loaders/AbstractLoader.h"

#include "core/VQRLog.h"
#include "engine/scene/Time.h"
#include "resources/ResModule.h"

AbstractLoader::AbstractLoader() = default;

void AbstractLoader::SetDesc(const std::string& desc) {
    _desc = desc;
    SetDescEvent.Raise(desc);
}

void AbstractLoader::Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode) {
    _url = url;
    _type = type;
    _loaderMode = loaderMode;
    _refCount = 0;
    _isLoading = false;
    _pool = PoolOf(loaderMode);
    SetProgress(0);
    _resultObject = nullptr;
    _isCompleted = false;
    _isError = false;
    _isDisposed = false;
    _initTiming = engine::Time::realtimeSinceStartup();
    _finishTiming = -1;
}

void AbstractLoader::Start() {
    if (_isCompleted) {
        // A finished loader answers at once; a callback added after completion gets its call this
        // way.
        DoCallback(!_isError, _resultObject);
        return;
    }
    if (_isLoading) return;
    _isLoading = true;
    // The load may finish and unregister this loader before it returns.
    const LoaderPtr self = shared_from_this();
    if (_loaderMode == LoaderMode::Sync) {
        Load();
    } else {
        LoadAsync();
    }
}

void AbstractLoader::AddCallback(LoaderDelgate callback) {
    if (callback) _finishCallbacks.push_back(std::move(callback));
}

void AbstractLoader::DoCallback(bool isSuccess, const Result& resultObj) {
    if (_finishCallbacks.empty()) return;
    // Moved out first, so each callback runs once and one added during the loop waits in the
    // emptied list.
    const std::vector<LoaderDelgate> callbacks = std::move(_finishCallbacks);
    _finishCallbacks.clear();
    const Result result = resultObj;
    for (const LoaderDelgate& callback : callbacks) callback(isSuccess, result);
}

void AbstractLoader::StartFrameTask(engine::Routine routine) {
    ResModule* host = ResModule::Instance();
    // A zero from StartCoroutine counts as not started; finishing with null then still answers the
    // waiting callbacks.
    if (host != nullptr && host->StartCoroutine(std::move(routine)) != 0) return;
    VQRLog::Error(ClassName(), "no resource module to run the load of {0}", _url);
    OnFinish(nullptr);
}

AbstractLoader::LoaderPtr AbstractLoader::CachedTwin() const { return Find(Pool::Cache, typeid(*this), _type, _url); }

void AbstractLoader::ForwardReferencesTo(AbstractLoader& cached) {
    // This loader keeps its own count, because each later Release lowers it and passes one on.
    // With 2 references here and 1 on the cached loader, the sum is 3, and both releases here
    // bring it back to 1.
    cached._refCount += _refCount;
    cached.Revive();
    _isAbandon = true;
}

void AbstractLoader::OnFinish(Result resultObj) {
    const LoaderPtr self = shared_from_this();
    if (!resultObj) {
        // Another load of the same resource finished first: share its result.
        if (const LoaderPtr cached = CachedTwin(); cached && cached.get() != this) {
            ForwardReferencesTo(*cached);
            resultObj = cached->_resultObject;
        }
    }
    SetProgress(1);
    _resultObject = std::move(resultObj);
    _isLoading = false;
    _isError = _resultObject == nullptr;
    _isCompleted = true;
    _finishTiming = engine::Time::realtimeSinceStartup();
    if (_isError || _isAbandon) {
        Dispose();
    } else {
        // Leaves the loading pool before entering the cache. If a twin got there first, this
        // loader gives way, so the url keeps one cached loader.
        Unregister(PoolOf(_loaderMode), *this);
        if (const LoaderPtr cached = CachedTwin()) {
            ForwardReferencesTo(*cached);
            Dispose();
        } else {
            _pool = Pool::Cache;
            GetTypeDict(Pool::Cache, typeid(*this), _type)[_url] = self;
        }
    }
    // Comes last, when flags and registration are settled, so a callback may already release this
    // loader.
    DoCallback(_isCompleted && !_isError, _resultObject);
}

// An abandoned loader is disposed as soon as it finishes, so its forwarding is checked before the
// disposed case; its own count goes down too, so releasing it more often than it was retained is
// reported here instead of taking references that other users of the cached loader hold.
void AbstractLoader::Release(bool gcNow) {
    if (_refCount <= 0) {
        VQRLog::Error(ClassName(), "RefCount is Less Than 0, Url is {0}", _url);
        return;
    }
    if (_isAbandon) {
        --_refCount;
        if (const LoaderPtr cached = CachedTwin()) cached->Release(gcNow);
        return;
    }
    // OnFinish disposes a failed loader, so releases after a failure end here: the count drops and
    // nothing is torn down twice.
    if (!_isCompleted || _isDisposed) {
        --_refCount;
        return;
    }
    if (_isError) return;
    --_refCount;
    OnRelease(gcNow);
}

void AbstractLoader::OnRelease(bool gcNow) {
    if (_refCount > 0) return;
    if (gcNow) {
        const LoaderPtr self = shared_from_this();
        OnReadyDisposed();
        Dispose();
        return;
    }
    // Such a bundle stays in the cache at count zero and is not put on the unused list.
    if (IsBundleLoader() && IsNeedCached(_url)) return;
    AddToUnused();
    OnReadyDisposed();
}

void AbstractLoader::DisposeSteps() {
    const LoaderPtr self = shared_from_this();
    DisposeEvent.Raise();
    // Only a success that was not abandoned was entered in the cache; for any other, the pool of
    // its load mode is the one to clear.
    Unregister(IsTrulySuccess() ? Pool::Cache : PoolOf(_loaderMode), *this);
    ReleaseDependencies();
    DoDispose();
    _isDisposed = true;
}

void AbstractLoader::Dispose() {
    if (!_isCompleted || _isDisposed) return;
    DisposeSteps();
}

void AbstractLoader::DisposeHandy() {
    if (!_isCompleted || _isDisposed) return;
    const LoaderPtr self = shared_from_this();
    OnReadyDisposed();
    DisposeSteps();
}

void AbstractLoader::ForceDispose() {
    if (!_isCompleted || _isDisposed) {
        DoDisposeCheckClear(false);
        return;
    }
    DisposeEvent.Raise();
    // Unlike DisposeSteps, this drops the dependency records without releasing them and leaves the
    // registry untouched.
    _dependency.reset();
    _dependencies.clear();
    DoDispose();
    _isDisposed = true;
}

void AbstractLoader::ReleaseDependency(const std::optional<Dependency>& dependency) {
    if (!dependency || !dependency->IsSuccess) return;
    if (const LoaderPtr loader = Find(Pool::Cache, dependency->Type, dependency->Type2, dependency->Url)) loader->Release();
}

void AbstractLoader::ReleaseDependencies() {
    // Taken out first: releasing may dispose other loaders that look at this one.
    const std::optional<Dependency> single = std::exchange(_dependency, std::nullopt);
    const std::vector<Dependency> many = std::exchange(_dependencies, {});
    ReleaseDependency(single);
    for (const Dependency& dependency : many) ReleaseDependency(dependency);
}

Dependency AbstractLoader::ToDependency() const {
    // Only logged: the record is still returned, with IsSuccess false, and ReleaseDependency skips
    // such a record.
    if (!_isCompleted) VQRLog::Error(ClassName(), "you can use it when complete.");
    return {typeid(*this), _url, _type, IsSuccess()};
}
