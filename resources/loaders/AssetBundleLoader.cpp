/*
 * Loads bundle files in dependency order, either at once or spread over frames. Init reads the
 * direct dependencies from the shared manifest, so LoadManifest has to succeed before bundle
 * loaders are created. Load and LoadRoutine then take the same path: stop if blocked, deal with a
 * bundle still on the web, load the dependencies, find the file, open it. The two modes meet on
 * the same file: Load takes over a running request, and LoadRoutine reuses a finished cached
 * bundle.
 */
#include "resources/loaders/AssetBundleLoader.h"

#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "resources/ResModule.h"
#include "resources/downloads/LazyWebDownload.h"
#include "resources/downloads/ResDownloader.h"
#include "resources/loaders/AssetBundleManifestLoader.h"

using engine::AssetBundle;

std::shared_ptr<AssetBundleLoader> AssetBundleLoader::Loader(const std::string& url, LoaderMode loaderMode) {
    return AutoNew<AssetBundleLoader>(url, &engine::AssetType::AssetBundle, loaderMode);
}

void AssetBundleLoader::Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode) {
    AbstractLoader::Init(url, type, loaderMode);
    // The obstacle is decided here but reported by FailIfBlocked when loading starts. A loader
    // created without a manifest stays blocked even if the manifest arrives before it is started.
    _blocker = Blocker::None;
    std::vector<Dependency> dependencies;
    if (!_manifest || _manifest->IsDestroyed()) {
        _blocker = Blocker::NoManifest;
    } else if (_manifest->DependsOnItself(url)) {
        // If A needs B and B needs A, the two load routines would wait for each other forever.
        _blocker = Blocker::Cycle;
    } else {
        for (const std::string& dependency : _manifest->GetDirectDependencies(url))
            dependencies.emplace_back(typeid(AssetBundleLoader), dependency, &engine::AssetType::AssetBundle, false);
    }
    SetDependencies(std::move(dependencies));
}

std::shared_ptr<AssetBundle> AssetBundleLoader::Bundle() const {
    return std::dynamic_pointer_cast<AssetBundle>(ResultObject());
}

std::shared_ptr<AssetBundle> AssetBundleLoader::AbortAsync() {
    return _assetBundleCreateRequest ? _assetBundleCreateRequest->assetBundle() : nullptr;
}

// When this returns true the loader has already finished with a null result, so callers just
// return and must not finish it again.
bool AssetBundleLoader::FailIfBlocked() {
    if (_blocker == Blocker::None) return false;
    if (_blocker == Blocker::NoManifest) {
        VQRLog::Error(ClassName(), "The manifest is not loaded, cannot load [{0}].", Url());
    } else {
        VQRLog::Error(ClassName(), "[{0}] depends on itself in the manifest, cannot load it.", Url());
    }
    OnFinish(nullptr);
    return true;
}

bool AssetBundleLoader::IsLazyWeb() const { return LazyWebDownload::IsMarked(Url()); }

// The bundle is not on the device: start fetching it so a later load finds the file, and fail
// this one at once.
void AssetBundleLoader::FailLazySync() {
    // Without a readable entry an empty one is used, so the warning and the download call still go
    // ahead.
    const LazyWebDownload::Entry entry = LazyWebDownload::Read(Url()).value_or(LazyWebDownload::Entry{});
    VQRLog::Warning(ClassName(),
                    "Load asset bundle sync, but is's web, try to download web res [{0}], md5 [{1}], path [{2}].",
                    entry.res, entry.md5, Url());
    LazyWebDownload::Start(Url(), entry, Url(), "");
    OnFinish(nullptr);
}

// Starts all dependencies before any is waited for, so asynchronous ones can overlap. Null loaders
// are kept in the result, because RecordDependency relies on position i here being position i in
// Dependencies().
std::vector<std::shared_ptr<AssetBundleLoader>> AssetBundleLoader::StartDependencies() {
    std::vector<std::shared_ptr<AssetBundleLoader>> loaders;
    for (const Dependency& dependency : Dependencies()) {
        auto loader = Loader(dependency.Url, GetLoaderMode());
        if (loader) loader->Start();
        loaders.push_back(std::move(loader));
    }
    return loaders;
}

bool AssetBundleLoader::RecordDependency(std::size_t index, const std::shared_ptr<AssetBundleLoader>& loader) {
    const bool ok = loader && loader->IsSuccess();
    // ReleaseByDependency skips entries without this flag, so it decides whether the dependency is
    // given back later.
    if (index < MutableDependencies().size()) MutableDependencies()[index].IsSuccess = ok;
    return ok;
}

std::optional<std::string> AssetBundleLoader::FilePathOf(const std::string& url) {
    const std::optional<ResInfo> info = ResModule::GetResInfo(url, false, false);
    if (!info) return std::nullopt;
    return info->pathType == PathType::InApp ? "jar:" + VQRDef::GetFileProtocol() + info->Url : info->Url;
}

std::optional<std::string> AssetBundleLoader::FindFile() const {
    auto path = FilePathOf(Url());
    if (!path) VQRLog::Warning(ClassName(), "res info [{0}] is null.", Url());
    return path;
}

void AssetBundleLoader::Load() {
    if (FailIfBlocked()) return;
    if (IsLazyWeb()) return FailLazySync();
    const auto loaders = StartDependencies();
    bool allLoaded = true;
    // RecordDependency stands left of && so that it runs for each loader. If the second of three
    // fails, the third is still recorded and can be released.
    for (std::size_t i = 0; i < loaders.size(); ++i) allLoaded = RecordDependency(i, loaders[i]) && allLoaded;
    if (!allLoaded) return OnFinish(nullptr);
    const std::optional<std::string> path = FindFile();
    if (!path) return OnFinish(nullptr);
    std::shared_ptr<AssetBundle> bundle;
    const auto inFlight = GetTmpLoader<AssetBundleLoader>(Url(), Pool::Async, Type());
    // The asynchronous loader may have no request yet, for instance while it waits for its own
    // dependencies; the file is then opened below.
    if (inFlight && inFlight->_assetBundleCreateRequest) bundle = inFlight->AbortAsync();
    if (!bundle) bundle = AssetBundle::LoadFromFile(*path);
    // The digest check reads the whole file, so it runs only after a failed opening. It takes the
    // url, not the opened path, since the version list is searched by that.
    if (!bundle) CheckFileValid(Url());
    OnFinish(bundle);
}

void AssetBundleLoader::LoadAsync() {
    StartFrameTask(LoadRoutine(std::static_pointer_cast<AssetBundleLoader>(shared_from_this())));
}

// The pointer is taken by value so that the coroutine holds the loader alive across frames, even
// if its other owners let go.
engine::Routine AssetBundleLoader::LoadRoutine(std::shared_ptr<AssetBundleLoader> self) {
    if (self->FailIfBlocked()) co_return;
    if (const auto entry = LazyWebDownload::Read(self->Url())) {
        const auto downloader = LazyWebDownload::Start(self->Url(), *entry, "", "");
        while (downloader && !downloader->IsCompleted()) co_await engine::NextFrame{};
        if (!downloader || !downloader->IsSuccess()) {
            self->OnFinish(nullptr);
            co_return;
        }
        // Reached only after a successful download; a failed one returns above and leaves the mark
        // for another attempt.
        LazyWebDownload::Unmark(self->Url());
    }
    const auto loaders = self->StartDependencies();
    bool allLoaded = true;
    // Waiting in list order costs no extra time: a dependency that finished meanwhile is passed
    // without another frame.
    for (std::size_t i = 0; i < loaders.size(); ++i) {
        while (loaders[i] && !loaders[i]->IsCompleted()) co_await engine::NextFrame{};
        allLoaded = self->RecordDependency(i, loaders[i]) && allLoaded;
    }
    const std::optional<std::string> path = allLoaded ? self->FindFile() : std::nullopt;
    if (!path) {
        self->OnFinish(nullptr);
        co_return;
    }
    // A synchronous load won the race: share its bundle.
    if (const auto cached = GetCacheLoader<AssetBundleLoader>(self->Url(), self->Type()); cached && cached->IsSuccess()) {
        self->OnFinish(cached->ResultObject());
        co_return;
    }
    // No frame passes between the cache check and this line, so no other load can slip in between.
    // From here on, Load can find the request and take its bundle over.
    self->_assetBundleCreateRequest = AssetBundle::LoadFromFileAsync(*path);
    while (!self->_assetBundleCreateRequest->isDone()) co_await engine::NextFrame{};
    const std::shared_ptr<AssetBundle> bundle = self->_assetBundleCreateRequest->assetBundle();
    if (!bundle) self->CheckFileValid(self->Url());
    self->OnFinish(bundle);
}

// Returns true only if a finished request's bundle was unloaded here. A request still running
// cannot be unloaded yet, so it is handed to ResModule together with its file url, or an empty
// string if none is known.
bool AssetBundleLoader::DoDisposeCheckClear(bool) {
    if (!_assetBundleCreateRequest) return false;
    if (_assetBundleCreateRequest->isDone()) {
        const std::shared_ptr<AssetBundle> bundle = _assetBundleCreateRequest->assetBundle();
        if (!bundle) return false;
        bundle->Unload(true);
        return true;
    }
    const std::optional<ResInfo> info = ResModule::GetResInfo(Url(), false, false);
    ResModule::SetSpecialClearAB(_assetBundleCreateRequest, info ? info->Url : std::string());
    return false;
}

void AssetBundleLoader::DoDispose() {
    if (!IsTrulySuccess()) return;
    if (const std::shared_ptr<AssetBundle> bundle = Bundle()) bundle->Unload(true);
}

bool AssetBundleLoader::LoadManifest(bool reload) {
    if (_manifest && !reload) return true;
    // Synchronous mode is needed because the result is read directly after Start.
    const auto loader = AssetBundleManifestLoader::Loader(VQRDef::GetBuildPlatformName(), LoaderMode::Sync);
    if (loader) loader->Start();
    // A failed reload must not leave the previous run's manifest, unloaded with its bundle, in use.
    if (!loader || !loader->IsSuccess() || !loader->Res()) {
        // Bundle loaders created from now on are blocked with NoManifest until a later load
        // succeeds.
        _manifest = nullptr;
        VQRLog::Error("AssetBundleLoader", "Load Manifest Failed");
        return false;
    }
    _manifest = loader->Res();
    return true;
}

// Without a manifest the answer is an empty list, the same as for a bundle that has no
// dependencies.
std::vector<std::string> AssetBundleLoader::GetABDependencies(const std::string& url) {
    return _manifest ? _manifest->GetDirectDependencies(url) : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleLoader::GetAllABDependencies(const std::string& url) {
    return _manifest ? _manifest->GetAllDependencies(url) : std::vector<std::string>{};
}
