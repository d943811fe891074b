#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/VQRConf.h"
#include "engine/http/HttpClient.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/ResDownloader.h"
#include "tests/support/ContentServer.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"
#include "tests/support/TestFiles.h"

namespace downloadfixture {

namespace fs = std::filesystem;

// The loader world with a content server on 127.0.0.1 as the content base.
class DownloadTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        VQRConf::SetCdnUrl(server.BaseUrl());
        AbstractDownloader::ReleaseAll();
        AbstractDownloader::SetUseThreadDownload(false);
    }
    void TearDown() override {
        AbstractDownloader::SetUseThreadDownload(false);
        AbstractDownloader::SetCheckProgressTime(0.5f);
        LoaderTest::TearDown();
        AbstractDownloader::ReleaseAll();
    }

    // Ticks frames, waiting for network activity in between, until done holds; false when it
    // still does not after many seconds (a hang guard, not a timing check).
    bool FramesUntil(const std::function<bool()>& done, float dt = kFrame) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine::http::HttpClient::Get().WaitForActivity(5);
            world.Tick(dt);
        }
        return true;
    }

    bool Logged(const std::string& text) const {
        for (const auto& message : log.messages())
            if (message.condition.find(text) != std::string::npos) return true;
        return false;
    }

    static std::string ReadFile(const fs::path& path) { return testsupport::ReadFile(path); }
    static void WriteFile(const fs::path& path, const std::string& text) { testsupport::WriteFile(path, text); }

    testsupport::ContentServer server;
    testsupport::EngineLogCapture log;
};

// A byte pattern that a shifted or repeated copy does not match.
inline std::string Pattern(std::size_t size, unsigned seed = 1) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 4099 + seed * 17) & 0xFF);
    return body;
}

}  // namespace downloadfixture
