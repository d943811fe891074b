#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/VQRLog.h"
#include "engine/services/Application.h"
#include "tests/support/TempDir.h"

namespace vqrlogtest {

inline void useDataDir(const std::string& path) {
    engine::ApplicationInfo info;
    info.persistentDataPath = path;
    engine::Application::Configure(info);
}

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces every "HH:mm:ss.ffff" with "<t>" so whole entries can be compared exactly.
inline std::string maskTimes(const std::string& text) {
    static const std::regex time(R"(\d\d:\d\d:\d\d\.\d{4})");
    return std::regex_replace(text, time, "<t>");
}

// A data directory of its own, with the log file writer starting as at a new run.
class LogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        useDataDir(dir.str());
        VQRLog::CloseLogFilesForTests();
    }
    void TearDown() override {
        VQRLog::SetIsLogFile(false);
        VQRLog::CloseLogFilesForTests();
        useDataDir("");
    }

    std::filesystem::path logFolder() const { return dir.path() / "Logs"; }

    // The only daily log file, or an empty path when there is none.
    std::filesystem::path dailyLog() const {
        std::filesystem::path found;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(logFolder(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("game_") && name != "game_download.log") {
                EXPECT_TRUE(found.empty()) << "a second daily log file: " << name;
                found = entry.path();
            }
        }
        return found;
    }

    testsupport::TempDir dir;
};

}  // namespace vqrlogtest
