/*
 * Fills one script table with loading, download and settings entries and binds the loader class
 * beside it. Register binds the loader first, then passes a single LuaClass object to the download
 * bindings and to AddAssetsSync, so their entries join the same table. Many entries forward
 * directly to a ResManager static; lambdas stand where a result is dropped, a static field is read
 * or written, or bytes change type.
 */
#include "resources/lua/ResManagerExport.h"

#include <optional>
#include <string>
#include <vector>

#include "core/LuaByteBuffer.h"
#include "core/lua/bind/LuaClass.h"
#include "resources/ResManager.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/lua/ResManagerAssetsSync.h"

namespace {

using Progress = ResManager::DownloadProgressDelegate;
using LuaBytesDelegate = std::function<void(DownloadStatus, std::optional<LuaByteBuffer>)>;


// The properties are given without setters: a script reads a loader's state through them and acts
// on the loader through Release.
void RegisterLoader(lua_State* L) {
    LuaClass<AbstractLoader>(L, "AbstractLoader")
        .Method("Release", [](AbstractLoader& loader) { loader.Release(); })
        .Property("Url", &AbstractLoader::Url)
        .Property("UID", &AbstractLoader::UID)
        .Property("RefCount", &AbstractLoader::RefCount)
        .Property("IsCompleted", &AbstractLoader::IsCompleted)
        .Property("IsSuccess", &AbstractLoader::IsSuccess)
        .Property("IsError", &AbstractLoader::IsError);
}

// LuaDefaults puts an empty progress delegate in the last place when a script leaves that argument
// out, so the four download calls also work with just their earlier arguments.
void RegisterDownloads(LuaClass<ResManager>& manager) {
    manager
        .Static("DownloadRes",
                &ResManager::DownloadRes, LuaDefaults(Progress()))
        .Static("DownloadFile",
                &ResManager::DownloadFile, LuaDefaults(Progress()))
        .Static("DownloadBytes",
                [](const std::string& url, LuaBytesDelegate callback, Progress progress) {
                    // The script's callback is captured by value because the download may finish
                    // after this call has returned.
                    ResManager::DownloadBytes(
                        url,
                        [callback](DownloadStatus status, const AbstractDownloader::ByteArray& bytes) {
                            // Calling an empty std::function throws, so a download started without
                            // a callback ends quietly here.
                            if (!callback) return;
                            // The optional stays empty when the downloader has no byte array to
                            // give. The test is for presence and not for length, so a present
                            // array of 0 bytes still arrives as a buffer.
                            std::optional<LuaByteBuffer> buffer;
                            if (bytes) buffer = LuaByteBuffer(*bytes);
                            callback(status, std::move(buffer));
                        },
                        std::move(progress));
                },
                LuaDefaults(Progress()))
        .Static("DownloadString",
                &ResManager::DownloadString, LuaDefaults(Progress()))
        .Static("AddDownloadProgressCallback", &ResManager::AddDownloadProgressCallback)
        .Static("DelDownloadProgressCallback", &ResManager::DelDownloadProgressCallback);
}

}  // namespace

void ResManagerExport::Register(lua_State* L) {
    RegisterLoader(L);
    LuaClass<ResManager> manager(L, kName);
    manager.Static("IsLocalAsset", &ResManager::IsLocalAsset)
        .Static("IsLocalRes", &ResManager::IsLocalRes)
        .Static("IsLocalAssets", &ResManager::IsLocalAssets)
        .Static("TryLoadAsset", &ResManager::TryLoadAsset, LuaDefaults(LoadDelegate()))
        .Static("TryLoadRes", &ResManager::TryLoadRes, LuaDefaults(LoadDelegate()))
        .Static("PreloadABsAsync", &ResManager::PreloadABsAsync, LuaDefaults(LoadDelegate()))
        .Static("PreloadShaders", &ResManager::PreloadShaders)
        .Static("ForceGCCollect", &ResManager::ForceGCCollect)
        .Static("DisposeUnusedLoaders", &ResManager::DisposeUnusedLoaders)
        .Static("GetAllABUrls", [](const std::vector<std::string>& paths) { ResManager::GetAllABUrls(paths); })
        .Static("ResPriority", &ResManager::ResPriority)
        .Static("GetGmAsync", &ResManager::GetGmAsync)
        .Static("ReStartGmAssets", &ResManager::ReStartGmAssets)
        .StaticProperty("gmRandomKey", [] { return ResManager::gmRandomKey; }, [](std::int32_t v) { ResManager::gmRandomKey = v; })
        .StaticProperty("gmAssetsAsynaVersion", [] { return ResManager::gmAssetsAsynaVersion; },
                        [](std::int32_t v) { ResManager::gmAssetsAsynaVersion = v; })
        .Delegate("LoadDelegate")
        .Delegate("DownloadDelegate")
        .Delegate("DownloadProgressDelegate")
        .Delegate("DownloadBytesDelegate")
        .Delegate("DownloadStringDelegate")
        .Delegate("DownloadResProgressDelegate");
    RegisterDownloads(manager);
    // The native map is copied into a Lua table at this point. A later native write to
    // ResManager::assetsSync does not reach the running scripts, and closing the interpreter
    // replaces the map with the table's string keys.
    resmanagerexport::AddAssetsSync(L, manager);
}
