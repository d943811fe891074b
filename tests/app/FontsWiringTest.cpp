#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Client.h"
#include "core/VQRApp.h"
#include "core/VQRLog.h"
#include "tests/support/TempDir.h"
#include "ui/text/FontInit.h"

namespace {

// The sample's font template loads in the core's Run; a soft restart destroys it in the resource
// module's reset and the next Run loads a new one.
TEST(FontsWiring, TheFontTemplateLoadsAtStartAndAgainAfterARestart) {
    testsupport::TempDir dir;
    ClientOptions options = DefaultClientOptions();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 24;
    std::vector<engine::GameObject*> seen;
    std::vector<std::vector<std::string>> names;
    options.beforeFrame = [&](int frame) {
        if (frame != 10 && frame != 22) return;
        FontInit* init = FontInit::Instance();
        seen.push_back(init ? init->gameObject() : nullptr);
        names.push_back(init && init->fontData ? init->fontData->fontObjects.at(0).font->fontNames
                                               : std::vector<std::string>{});
        if (frame == 10) VQRApp::NeedRestart = true;
    };
    EXPECT_EQ(RunClient(options), 0);
    VQRLog::SetIsLogFile(false);
    VQRLog::CloseLogFilesForTests();
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    ASSERT_NE(seen[1], nullptr);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(names[0], std::vector<std::string>{"sans-serif"});
    EXPECT_EQ(names[1], std::vector<std::string>{"sans-serif"});
}

}  // namespace
