#include "resources/lua/ResManagerExport.h"

#include <optional>
#include <string>
#include <vector>

#include "core/lua/bind/LuaByteBuffer.h"
#include "core/lua/bind/LuaClass.h"
#include "resources/ResManager.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/lua/ResManagerAssetsSync.h"

namespace {

using Progress = ResManager::DownloadProgressDelegate;
using LuaBytesDelegate = std::function<void(DownloadStatus, std::optional<LuaByteBuffer>)>;

Progress OrNone(std::optional<Progress> progress) { return progress ? std::move(*progress) : Progress(); }
LoadDelegate OrNone(std::optional<LoadDelegate> callback) { return callback ? std::move(*callback) : LoadDelegate(); }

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

void RegisterDownloads(LuaClass<ResManager>& manager) {
    manager
        .Static("DownloadRes",
                [](const std::string& url, const std::string& md5, const std::string& filePath,
                   ResManager::DownloadDelegate callback, std::optional<Progress> progress) {
                    ResManager::DownloadRes(url, md5, filePath, std::move(callback), OrNone(std::move(progress)));
                })
        .Static("DownloadFile",
                [](const std::string& url, const std::string& md5, const std::string& filePath,
                   ResManager::DownloadDelegate callback, std::optional<Progress> progress) {
                    ResManager::DownloadFile(url, md5, filePath, std::move(callback), OrNone(std::move(progress)));
                })
        .Static("DownloadBytes",
                [](const std::string& url, LuaBytesDelegate callback, std::optional<Progress> progress) {
                    ResManager::DownloadBytes(
                        url,
                        [callback](DownloadStatus status, const AbstractDownloader::ByteArray& bytes) {
                            if (!callback) return;
                            std::optional<LuaByteBuffer> buffer;
                            if (bytes) buffer = LuaByteBuffer(*bytes);
                            callback(status, std::move(buffer));
                        },
                        OrNone(std::move(progress)));
                })
        .Static("DownloadString",
                [](const std::string& url, ResManager::DownloadStringDelegate callback, std::optional<Progress> progress) {
                    ResManager::DownloadString(url, std::move(callback), OrNone(std::move(progress)));
                })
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
        .Static("TryLoadAsset",
                [](const std::string& path, std::optional<LoadDelegate> callback) {
                    ResManager::TryLoadAsset(path, OrNone(std::move(callback)));
                })
        .Static("TryLoadRes",
                [](const std::string& abUrl, std::optional<LoadDelegate> callback) {
                    ResManager::TryLoadRes(abUrl, OrNone(std::move(callback)));
                })
        .Static("PreloadABsAsync", [](std::optional<LoadDelegate> callback) { ResManager::PreloadABsAsync(OrNone(std::move(callback))); })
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
    resmanagerexport::AddAssetsSync(L, manager);
}
