#pragma once
#include <string>

// Constants of the resource layout and the paths computed from the platform's folders.
class VQRDef {
public:
    static constexpr const char* HotResDir = "HotRes";
    static constexpr const char* ProductDir = "Product";
    static constexpr const char* ResBuildDir = "Product/Bundles";
    static constexpr const char* ResBuildLZMADir = "Product/BundlesLZMA";
    static constexpr const char* ResDir = "Bundles";
    static constexpr const char* ABExt = ".bytes";
    static constexpr const char* LazyWebDownloadPrefix = "__lazy_web_download__";
    static constexpr const char* LazyLz4DownloadPrefix = "__lazy_lz4_download__";
    static constexpr const char* LazyLuaDownloadPrefix = "__lazy_lua_download__";
    static constexpr const char* LuaDirectory = "Assets/Lua/";
    static constexpr const char* AssetRootDirectory = "Assets/HotRes/";
    static constexpr int FrameRate = 30;
    static constexpr const char* LuaExt = ".lua";
    static constexpr const char* LangFormat = "{0}.lang";
    static constexpr const char* PrefLangKey = "Sarvo.Lang";
    static constexpr const char* PrefServerKey = "kelvan.Server";
    static constexpr const char* LangUS = "en_us";
    static constexpr const char* LangTW = "zh_tw";
    static constexpr const char* LangEN = "en_en";

    // Computes the package roots once at start; a soft restart keeps them.
    static void InitResSetting();

    static std::string GetBuildPlatformName();
    static std::string GetFileProtocol();
    static std::string GetDefaultLang() { return LangEN; }
    static std::string GetSdkLang();

    static std::string PkgName();
    static std::string AppPath();
    static std::string StrPath();
    static std::string DataPath();
    // Each folder getter creates the folder when it is missing; every folder path ends with "/".
    static std::string DatabasePath();
    static std::string LogPath();
    static std::string CrashPath();
    static std::string RelativeResPath();
    static std::string DataResPathNoFileProtocol();
    static std::string DataResPath();
    static const std::string& AppRawPath() { return appRawPath_; }
    static const std::string& AppResPath() { return appResPath_; }
    static const std::string& AppResPathNoFileProtocol() { return appResPathNoFileProtocol_; }

    // A text only the scripts set and read.
    inline static std::string IsArabic;

private:
    inline static std::string appRawPath_;
    inline static std::string appResPath_;
    inline static std::string appResPathNoFileProtocol_;
};
