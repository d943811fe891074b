/*
 * Builds a resource-loading environment in a temporary directory for each test, and offers a
 * recorder for loader callbacks. SetUp points the application paths into that directory, resets
 * static state and then creates the module; a test fills a source folder, installs it and loads
 * from it. Much of this state is static and outlives the fixture object, so TearDown resets it
 * again for the next test.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AsyncOperation.h"
#include "engine/package/PackageReader.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/SystemInfo.h"
#include "resources/ResModule.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace loaderfixture {

namespace fs = std::filesystem;

// A world with the resource module on its first object, a data directory whose resource tree
// receives packed bundles, and a fresh loader registry.
class LoaderTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir.path() / "data").string();
        info.dataPath = (dir.path() / "app.apk").string();
        engine::Application::Configure(info);
        // Follows Configure here and in TearDown, so the resource settings are initialized with
        // the new paths already in place.
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
        engine::PlayerPrefs::DeleteAll();
        AbstractLoader::ResetForTests();
        AssetBundleLoader::Clear();
        engine::AssetBundle::ResetOpenCounts();
        // Created last, so the module starts after the loader and bundle state has been reset.
        module = engine::GameObject::Create("ResModule")->AddComponent<ResModule>();
    }
    void TearDown() override {
        ResModule::Reset();
        ResModule::ClearSpecialLoadFailAB();
        AbstractLoader::ResetForTests();
        AssetBundleLoader::Clear();
        // Static settings that a test may change; without these two lines the change would carry
        // over into later tests.
        engine::AsyncOperation::framesToComplete = 1;
        engine::SystemInfo::systemMemorySize = 4096;
        engine::PlayerPrefs::DeleteAll();
        engine::PackageReader::Instance().Close();
        // Drops the paths into dir, which belongs to this fixture alone.
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
        VQRConf::ResetForTests();
    }

    fs::path dataRes() const { return fs::path(VQRDef::DataResPathNoFileProtocol()); }
    // A relative url is appended to the resource directory; an absolute one would replace it, as
    // filesystem's / operator does.
    std::string bundlePath(const std::string& url) const { return (dataRes() / url).string(); }

    // Packs the source into the data resource tree and loads its manifest.
    void Install(const packfixture::SourceFolder& source) {
        // Packing comes first because the manifest is loaded from the installed tree.
        source.PackInto(dataRes());
        // A failed ASSERT leaves only Install; the calling test carries on unless it checks
        // HasFatalFailure.
        ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
    }
    // Each call names the same "source" directory, so two results share their location on disk.
    packfixture::SourceFolder Source() const { return packfixture::SourceFolder(dir.path() / "source"); }

    testsupport::TempDir dir;
    ResModule* module = nullptr;
};

// Records (success, result) of every callback.
struct CallbackLog {
    struct Call {
        std::string name;
        bool success;
        AbstractLoader::Result result;
    };
    // The returned callback keeps a pointer to this log, so the log must stay in place until the
    // last callback has run. Giving each request its own name shows the order in which they
    // finished.
    AbstractLoader::LoaderDelgate Record(std::string name) {
        return [this, name](bool success, const AbstractLoader::Result& result) { calls.push_back({name, success, result}); };
    }
    std::vector<Call> calls;
};

}  // namespace loaderfixture
