/*
 * Checks the device helpers by setting the engine's global screen and network values and comparing
 * the answer, so those fixtures put the globals back when they are destroyed. The time tests cover
 * the rounding on fixed numbers and then bracket the real clock between two readings. The last
 * test needs the platform fixture, because quitting goes through the Java bridge while the
 * clipboard and pointer width do not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/services/Clipboard.h"
#include "platform/EpochTime.h"
#include "tests/platform/PlatformFixture.h"

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    float dpi;
    bool pad;
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
};

class IsPad : public ::testing::TestWithParam<Screen> {
protected:
    // The screen values are global and outlive the test, so they are set back here even when an
    // expectation failed.
    ~IsPad() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Screen::dpi = 320;
    }
};

// The size is the pixel diagonal divided by the density. For 2048 by 1536 the diagonal is 2560,
// and 2560 / 264 is about 9.7 inches; 1920 by 1080 at 440 gives about 5.
TEST_P(IsPad, AtLeastSevenInchesDiagonal) {
    engine::Screen::width = GetParam().width;
    engine::Screen::height = GetParam().height;
    engine::Screen::dpi = GetParam().dpi;
    EXPECT_EQ(VQRUtils::IsPad(), GetParam().pad);
}

// A height of 0 makes the diagonal equal to the width, so 700 / 100 is exactly 7 and tests the
// inclusive limit without rounding, while 699 gives 6.99. With a density of -1 or NaN the plain
// quotient would fail the comparison with 7 and report a phone, so unusable densities need a check
// of their own.
INSTANTIATE_TEST_SUITE_P(Cases, IsPad,
                         ::testing::Values(Screen{"Tablet97Inch", 2048, 1536, 264, true},
                                           Screen{"Phone5Inch", 1920, 1080, 440, false},
                                           Screen{"ExactlySevenInches", 700, 0, 100, true},
                                           Screen{"JustBelowSeven", 699, 0, 100, false},
                                           Screen{"NoDensityCountsAsTablet", 1920, 1080, 0, true},
                                           Screen{"NegativeDensityCountsAsTablet", 1920, 1080, -1, true},
                                           Screen{"UnknownDensityCountsAsTablet", 1920, 1080,
                                                  std::numeric_limits<float>::quiet_NaN(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Reachability {
    const char* name;
    engine::NetworkReachability reachability;
    int status;
    friend void PrintTo(const Reachability& r, std::ostream* os) { *os << r.name; }
};

class NetworkStatus : public ::testing::TestWithParam<Reachability> {
protected:
    // Restores the local network, since the reachability is global as well.
    ~NetworkStatus() override {
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

TEST_P(NetworkStatus, NumbersTheReachability) {
    engine::Application::internetReachability = GetParam().reachability;
    EXPECT_EQ(VQRUtils::GetNetworkStatus(), GetParam().status);
}

// The cast 7 matches none of the three named values and must give the catch-all 3, not 7 and not
// "no network".
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkStatus,
    ::testing::Values(Reachability{"NoNetwork", engine::NetworkReachability::NotReachable, 0},
                      Reachability{"WiFi", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
                      Reachability{"MobileData", engine::NetworkReachability::ReachableViaCarrierDataNetwork, 2},
                      Reachability{"Other", static_cast<engine::NetworkReachability>(7), 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rounding {
    const char* name;
    std::int64_t microseconds;
    std::int64_t seconds;
    friend void PrintTo(const Rounding& r, std::ostream* os) { *os << r.name; }
};

class TimeStampRounding : public ::testing::TestWithParam<Rounding> {};

// Exact halves go to the even neighbour, so they are not always rounded up.
TEST_P(TimeStampRounding, HalvesGoToEven) {
    EXPECT_EQ(epochtime::SecondsRoundedHalfEven(GetParam().microseconds), GetParam().seconds);
}

// 1.5 and 2.5 seconds both become 2, and -1.5 becomes -2. The last case, 3,000,000,000.6 seconds,
// becomes 3,000,000,001, which is more than a signed 32-bit number can hold, so the result has to
// stay 64 bits wide.
INSTANTIATE_TEST_SUITE_P(Cases, TimeStampRounding,
                         ::testing::Values(Rounding{"Zero", 0, 0}, Rounding{"JustBelowHalf", 499'999, 0},
                                           Rounding{"HalfToEvenZero", 500'000, 0}, Rounding{"JustAboveHalf", 500'001, 1},
                                           Rounding{"OneAndAHalfUp", 1'500'000, 2},
                                           Rounding{"TwoAndAHalfDown", 2'500'000, 2},
                                           Rounding{"NegativeHalfToEven", -1'500'000, -2},
                                           Rounding{"NegativeBelowHalf", -400'000, 0},
                                           Rounding{"Past2038", 3'000'000'000'600'000, 3'000'000'001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EpochTime, NowIsSecondsAndMillisecondsSince1970) {
    const std::int64_t before = epochtime::NowMicroseconds();
    const std::int64_t stamp = VQRUtils::TimeStamp();
    const std::string ticks = VQRUtils::GetNowTicks();
    const std::int64_t after = epochtime::NowMicroseconds();
    EXPECT_GE(stamp, before / 1'000'000);
    // The stamp is rounded, so it may be one second ahead of the truncated reading; the
    // milliseconds are truncated and need no such margin.
    EXPECT_LE(stamp, after / 1'000'000 + 1);
    ASSERT_FALSE(ticks.empty());
    // Checked before std::stoll, which would quietly stop at the first character that is not a
    // digit.
    EXPECT_EQ(ticks.find_first_not_of("0123456789"), std::string::npos) << ticks;
    EXPECT_GE(std::stoll(ticks), before / 1000);
    EXPECT_LE(std::stoll(ticks), after / 1000);
    EXPECT_EQ(epochtime::Milliseconds(1'999), 1) << "truncated";
}

class DeviceActions : public platformtest::PlatformTest {};

TEST_F(DeviceActions, PointerWidthClipboardAndQuit) {
    EXPECT_EQ(VQRUtils::Is64Bit(), sizeof(void*) == 8);
    // Exactly one of the two must be true, whichever width the tests are built for.
    EXPECT_NE(VQRUtils::Is32Bit(), VQRUtils::Is64Bit());
    EXPECT_FALSE(VQRUtils::IsIPhoneX());
    VQRUtils::CopyToClipboard("code 42");
    EXPECT_EQ(engine::Clipboard::systemCopyBuffer, "code 42");

    EXPECT_THROW(VQRUtils::QuitGame(), std::logic_error) << "no bridge in the scene yet";
    java->Declare("quitGame", {});
    // Called only to bring the bridge into the scene, which QuitGame needs and does not do itself.
    Sdk();
    VQRUtils::QuitGame();
    // Looks only at the last call, so calls made while the bridge was set up do not matter.
    EXPECT_EQ(java->methods().back(), "quitGame");
}

}  // namespace
