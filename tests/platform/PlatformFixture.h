#pragma once
#include <memory>
#include <string>

#include "core/VQRUtils.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Screen.h"
#include "platform/KeyboardMessages.h"
#include "platform/VQRSDK.h"
#include "tests/support/AppDirs.h"
#include "tests/support/StrictJavaLayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace platformtest {

using engine::java::JavaType;
using engine::java::JavaValue;

// A world with the strict Java fake installed, a fresh data directory (so a first run), and the
// bridge in its scene object once Sdk() is first asked for.
class PlatformTest : public testsupport::WorldTest {
protected:
    PlatformTest() : java(std::make_shared<testsupport::StrictJavaLayer>()) {
        testsupport::ConfigureAppDirs(dir.path());
        engine::PlayerPrefs::ReloadForTests();
        VQRUtils::ResetLoginEventsForTests();
        engine::java::JavaMessages::ClearForTests();
        java->Declare("logGameLoginEvent", {JavaType::String, JavaType::Int, JavaType::String});
        engine::java::JavaRuntime::Install(java);
    }
    ~PlatformTest() override {
        java->JoinReplyThreads();
        engine::java::JavaMessages::ClearForTests();
        engine::java::JavaRuntime::Install(nullptr);
        KeyboardMessages::ResetForTests();
        VQRUtils::ResetLoginEventsForTests();
        engine::Screen::height = 720;
        engine::Application::Configure({});
        engine::PlayerPrefs::ReloadForTests();
    }

    VQRSDK& Sdk() {
        if (!sdk) sdk = engine::GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
        return *sdk;
    }

    // A later run: the upgrade reconciliation has stored a version.
    static void MarkInstalled() { engine::PlayerPrefs::SetString("__version__", "1.0.0"); }

    testsupport::TempDir dir;
    std::shared_ptr<testsupport::StrictJavaLayer> java;
    engine::Ref<VQRSDK> sdk;
};

}  // namespace platformtest
