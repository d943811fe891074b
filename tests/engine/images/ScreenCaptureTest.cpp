/*
 * Requests a screenshot, ends the frame and then looks at the file or the log. A request only
 * raises the pending count; the picture is written by EndFrame. The capture queue, the pipeline
 * and the screen size are static state, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/images/ScreenCapture.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/services/Screen.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing shot fails the comparison
// and nothing throws.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small screen: its picture fits the file stream's buffer, so nothing reaches the file before
// the stream is closed.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 4;
        engine::Screen::height = 4;
    }
    void TearDown() override {
        engine::ScreenCapture::ResetForTests();
        engine::RenderPipeline::ResetForTests();
        engine::Screen::width = width;
        engine::Screen::height = height;
    }
    // These are initialised when the fixture is built, before SetUp changes the screen, so they
    // hold the size that TearDown puts back.
    const int width = engine::Screen::width;
    const int height = engine::Screen::height;
    testsupport::TempDir dir;
    // Must stay declared after dir, whose path it uses while the members are being initialised.
    std::string path = (dir.path() / "shot.png").string();
};

TEST_F(ScreenCaptureTest, AShotIsWrittenAsAPngWhenTheFrameEnds) {
    testsupport::EngineLogCapture log;
    engine::ScreenCapture::CaptureScreenshot(path);
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 1);
    engine::ScreenCapture::EndFrame();
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0);
    // The eight bytes of the PNG signature; the rest of the picture is not compared.
    EXPECT_EQ(readAll(path).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
}

// A full disk shows only when the buffered picture is flushed.
TEST_F(ScreenCaptureTest, AShotThatCannotBeWrittenWholeIsAnError) {
    testsupport::EngineLogCapture log;
    engine::ScreenCapture::CaptureScreenshot(path);
    {
        // Sixteen bytes have room for the signature but not for a whole PNG. The block ends the
        // limit's lifetime straight after the write.
        const testsupport::FileSizeLimit full(16);
        engine::ScreenCapture::EndFrame();
    }
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages()[0].condition.find("cannot write '" + path + "'"), std::string::npos)
        << log.messages()[0].condition;
}

}  // namespace
