/*
 * Checks the order in which a resource reset releases things. A fake HTML device and a wrapped
 * audio hook write to one shared list, and the order of its entries is the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StartupWiring.h"
#include "core/StartupHooks.h"
#include "engine/html/HtmlEngine.h"
#include "resources/ResModule.h"
#include "resources/ResModuleHooks.h"
#include "tests/support/WorldTest.h"

namespace {

// Notes its release.
class NotingDevice : public engine::HtmlDevice {
public:
    // A reference, so the device writes into the test's own list, which must still exist when
    // Release is called.
    std::vector<std::string>& notes;
    explicit NotingDevice(std::vector<std::string>& n) : notes(n) {}
    std::shared_ptr<engine::HtmlFont> LoadFont(const std::string&, int, bool, bool) override { return nullptr; }
    std::shared_ptr<engine::HtmlImage> LoadImage(const std::string&, int) override { return nullptr; }
    void FillRect(const engine::HtmlRect&, const engine::Color&, engine::Transform*) override {}
    void Release() override { notes.push_back("html device"); }
};

class HtmlWiring : public testsupport::WorldTest {
protected:
    HtmlWiring() { WireStartupHooks(); }
    // Both hook tables and the HTML engine's device are global and would otherwise reach the next
    // test.
    ~HtmlWiring() override {
        StartupHooks::Get() = StartupHooks{};
        ResModuleHooks::Get() = ResModuleHooks{};
        engine::HtmlEngine::ResetForTests();
    }
};

TEST_F(HtmlWiring, TheResourceResetReleasesTheHtmlDeviceBeforeTheAudioManager) {
    std::vector<std::string> notes;
    engine::HtmlEngine::SetDevice(std::make_shared<NotingDevice>(notes));
    ResModuleHooks& hooks = ResModuleHooks::Get();
    // The wired hook is copied first, so the wrapper can note the call and still do the real
    // reset; calling through the table would make it call itself without end.
    const auto audioReset = hooks.audioManagerReset;
    hooks.audioManagerReset = [&notes, audioReset] {
        notes.push_back("audio manager");
        ResModuleHooks::Call(audioReset);
    };
    ResModule::Reset();
    EXPECT_EQ(notes, (std::vector<std::string>{"html device", "audio manager"}));
}

}  // namespace
