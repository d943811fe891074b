#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaMessages.h"
#include "engine/java/JavaRuntime.h"
#include "platform/VQRSDK.h"
#include "tests/support/StrictJavaLayer.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/ScreenButton.h"

namespace dialogtest {

// The screen world with the Java bridge over the strict Java fake, which knows the network
// diagnosis calls; and a log of what the dialogs' callbacks were told.
class DialogTest : public screentest::ScreenTest {
protected:
    using JavaType = engine::java::JavaType;

    void SetUp() override {
        ScreenTest::SetUp();
        engine::java::JavaMessages::ClearForTests();
        java = std::make_shared<testsupport::StrictJavaLayer>();
        java->Declare("getPingRes2", {JavaType::String, JavaType::Bool});
        java->Declare("upLoadGameLogFile2", {JavaType::String, JavaType::String});
        java->Declare("shutdownPingAction", {});
        java->Declare("logGameLoginEvent", {JavaType::String, JavaType::Int, JavaType::String});
        engine::java::JavaRuntime::Install(java);
        engine::GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
        java->ClearCalls();
    }
    void TearDown() override {
        java->JoinReplyThreads();
        engine::java::JavaMessages::ClearForTests();
        engine::java::JavaRuntime::Install(nullptr);
        ScreenTest::TearDown();
    }

    // The Java layer answers a call with the reply of an operation code.
    void ReplyTo(const char* method, const std::string& json) {
        java->ReplyOn(method, VQRSDK::kObjectName, "BeCallFunc2", json);
    }
    static void Tap(const UIBase& screen, const char* button) {
        engine::GameObject* object = Child(screen, button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<ScreenButton>()->Fire();
    }
    auto Note(const std::string& what) {
        return [this, what] { heard.push_back(what); };
    }
    auto NoteAnswer() {
        return [this](bool yes) { heard.push_back(yes ? "yes" : "no"); };
    }
    auto NoteText() {
        return [this](const std::string& text) { heard.push_back(text); };
    }

    std::shared_ptr<testsupport::StrictJavaLayer> java;
    std::vector<std::string> heard;
};

}  // namespace dialogtest
