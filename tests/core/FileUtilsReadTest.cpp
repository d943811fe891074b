/*
 * Checks which copy of a file FileUtils reads: the one in the writable data directory or the one
 * in the application package, built here as a zip. The tests plant different contents under one
 * name with put and PackageBuilder, so the returned text shows where it came from. Resource calls
 * look below Bundles/Android in the package and in the tree of res() on disk, while plain file
 * calls start at assets/ and data().
 */
#include <fstream>
#include <ostream>

#include "core/FileUtils.h"
#include "tests/core/FileUtilsFixture.h"

using fileutilstest::put;
using fileutilstest::textOf;
namespace fs = std::filesystem;

namespace {

// Kept apart from the text that follows it, because a hex escape takes in every hex digit after
// it: written as one literal with "data", the last escape would swallow the d and the a.
const std::string kBom = "\xEF\xBB\xBF";

class FileUtilsReadTest : public fileutilstest::FileUtilsTest {};

struct EitherCase {
    const char* name;
    bool inData;
    bool inPackage;
    std::optional<std::string> expected;  // null: ReadResBytes gives null, ReadResString ""
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const EitherCase& c, std::ostream* os) { *os << c.name; }
};

class FileUtilsReadEither : public FileUtilsReadTest, public ::testing::WithParamInterface<EitherCase> {};

TEST_P(FileUtilsReadEither, TheDataCopyWinsOverThePackageCopy) {
    const EitherCase& c = GetParam();
    // other.json is added in each case, so with "neither" there is still a real archive with an
    // entry in the same folder, and only config.json is missing.
    testsupport::PackageBuilder package;
    package.Add("assets/Bundles/Android/other.json", "{}");
    if (c.inPackage) package.Add("assets/Bundles/Android/config.json", R"({"from":"package"})");
    package.WriteZip(zipPath());
    if (c.inData) put(res("config.json"), R"({"from":"data"})");

    // Absence and an empty file look the same here; only the optional returned by ReadResBytes
    // tells them apart.
    EXPECT_EQ(FileUtils::ReadResString("config.json"), c.expected.value_or(""));
    const auto bytes = FileUtils::ReadResBytes("config.json");
    // Stops on a mismatch, so c.expected surely holds a value when it is dereferenced below.
    ASSERT_EQ(bytes.has_value(), c.expected.has_value());
    if (bytes) {
        EXPECT_EQ(textOf(*bytes), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, FileUtilsReadEither,
                         ::testing::Values(EitherCase{"both", true, true, R"({"from":"data"})"},
                                           EitherCase{"packageOnly", false, true, R"({"from":"package"})"},
                                           EitherCase{"dataOnly", true, false, R"({"from":"data"})"},
                                           EitherCase{"neither", false, false, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Absence has two forms: for missing.txt ReadResBytes gives nullopt, but ReadResBytesInApp gives
// an empty array, so a caller of the latter needs IsResInApp to tell an empty entry from a missing
// one.
TEST_F(FileUtilsReadTest, AnEmptyFileIsAnEmptyArrayNotNull) {
    testsupport::PackageBuilder().Add("assets/Bundles/Android/empty.txt", "").WriteZip(zipPath());
    put(data() / "empty.txt", "");

    EXPECT_TRUE(FileUtils::IsResInApp("empty.txt"));
    EXPECT_EQ(FileUtils::ReadResBytes("empty.txt"), std::vector<std::uint8_t>());
    EXPECT_EQ(FileUtils::ReadFileBytesInData("empty.txt"), std::vector<std::uint8_t>());
    EXPECT_EQ(FileUtils::ReadResBytes("missing.txt"), std::nullopt);
    EXPECT_EQ(FileUtils::ReadResBytesInApp("missing.txt"), std::vector<std::uint8_t>());
}

// One relative path names two entries: ui/a.bytes is assets/Bundles/Android/ui/a.bytes as a
// resource and assets/ui/a.bytes as a file. A resource call given the full Bundles/Android path
// finds nothing, since the prefix is then applied twice.
TEST_F(FileUtilsReadTest, PackagePathsAreResourcePathsOrAssetPaths) {
    testsupport::PackageBuilder()
        .Add("assets/Bundles/Android/ui/a.bytes", "resource")
        .Add("assets/ui/a.bytes", "asset")
        .WriteZip(zipPath());

    EXPECT_TRUE(FileUtils::IsResInApp("ui/a.bytes"));
    EXPECT_EQ(FileUtils::ReadResStringInApp("ui/a.bytes"), "resource");
    EXPECT_TRUE(FileUtils::IsFileInApp("ui/a.bytes"));
    EXPECT_EQ(FileUtils::ReadFileStringInApp("ui/a.bytes"), "asset");
    EXPECT_TRUE(FileUtils::IsFileInApp("Bundles/Android/ui/a.bytes"));
    EXPECT_FALSE(FileUtils::IsResInApp("Bundles/Android/ui/a.bytes"));
}

// Strings drop a leading UTF-8 byte-order mark; bytes are handed out as they are.
TEST_F(FileUtilsReadTest, TextReadsDropAByteOrderMark) {
    testsupport::PackageBuilder()
        .Add("assets/Bundles/Android/bom.txt", kBom + "package")
        .Add("assets/bom.txt", kBom + "asset")
        .WriteZip(zipPath());
    put(res("bom.txt"), kBom + "data");
    put(data() / "bom.txt", kBom + "file");
    // The mark comes after a letter here, so it is ordinary content and has to survive.
    put(data() / "middle.txt", "a" + kBom);

    EXPECT_EQ(FileUtils::ReadResString("bom.txt"), "data");
    EXPECT_EQ(FileUtils::ReadResStringInData("bom.txt"), "data");
    EXPECT_EQ(FileUtils::ReadResStringInApp("bom.txt"), "package");
    EXPECT_EQ(FileUtils::ReadFileStringInApp("bom.txt"), "asset");
    EXPECT_EQ(FileUtils::ReadFileStringInData("bom.txt"), "file");
    EXPECT_EQ(FileUtils::ReadFileStringInData("middle.txt"), "a" + kBom);
    EXPECT_EQ(textOf(*FileUtils::ReadResBytes("bom.txt")), kBom + "data");
}

TEST_F(FileUtilsReadTest, AFolderIsNotAFile) {
    // Both folders are empty, so a plain filesystem remove would succeed on them; DeleteFile must
    // still return false and leave the folder.
    fs::create_directories(data() / "folder");
    fs::create_directories(res("folder"));

    EXPECT_FALSE(FileUtils::IsFileInData("folder"));
    EXPECT_FALSE(FileUtils::IsResInData("folder"));
    EXPECT_EQ(FileUtils::ReadFileBytesInData("folder"), std::nullopt);
    EXPECT_FALSE(FileUtils::DeleteFile("folder"));
    EXPECT_TRUE(fs::is_directory(data() / "folder"));
}

TEST_F(FileUtilsReadTest, SharedReadsSeeAFileThatIsStillOpenForWriting) {
    fs::create_directories(data() / "Logs");
    std::ofstream writer(data() / "Logs" / "game.log", std::ios::binary);
    // Without the flush the text could still sit in the buffer of the stream, and the read would
    // miss it.
    writer << "first line\n" << std::flush;

    EXPECT_EQ(FileUtils::ReadShareFileStringInData("Logs/game.log"), "first line\n");
    writer << "second line\n" << std::flush;
    EXPECT_EQ(textOf(*FileUtils::ReadShareFileBytesInData("Logs/game.log")), "first line\nsecond line\n");
}

// A large deflated entry crosses many reads of the archive.
TEST_F(FileUtilsReadTest, ALargeCompressedResourceIsReadWhole) {
    std::string large;
    // Gives 0, 7919, 15838 and so on, wrapping to 2944 at i = 13, so the text repeats little and
    // stays large when deflated. The loop ends near i = 51,000, where the product still fits an
    // int.
    for (int i = 0; large.size() < 300'000; ++i) large += std::to_string(i * 7919 % 100'003) + ",";
    testsupport::PackageBuilder().Add("assets/Bundles/Android/big.txt", large).WriteZip(zipPath());

    EXPECT_EQ(FileUtils::ReadResStringInApp("big.txt"), large);
}

}  // namespace
