#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Client.h"
#include "core/VQRLog.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

bool logged(const testsupport::EngineLogCapture& log, const std::string& text) {
    const auto messages = log.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const auto& m) { return m.condition.find(text) != std::string::npos; });
}

// The sample loads its effect from a bundle, plays it with its sound and hears of its end from
// the effect's finish timer (1.5 s).
TEST(SampleEffect, PlaysWithItsSoundAndLogsItsEnd) {
    testsupport::TempDir dir;
    testsupport::EngineLogCapture log;
    ClientOptions options = DefaultClientOptions();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 75;
    EXPECT_EQ(RunClient(options), 0);
    VQRLog::SetIsLogFile(false);
    VQRLog::CloseLogFilesForTests();
    EXPECT_TRUE(logged(log, "effect: hit plays 2 particle systems with sound sound/click on slot"));
    EXPECT_TRUE(logged(log, "effect: hit ended after 1.5 s"));
}

}  // namespace
