/*
 * Checks lookups and reads inside an application package, which may be a zip archive or a plain
 * folder, through ApkUtils, the DllAU functions and PackageReader itself. Each test builds a
 * package in a temporary directory and makes it current through Application's dataPath; the shared
 * PackageReader then follows that path. Because this reader outlives each test, its script folder,
 * open package and the application info are put back in TearDown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/ApkUtils.h"
#include "engine/package/PackageReader.h"
#include "engine/services/Application.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::PackageReader;

namespace {

// The same text comes out of each call, so a test can compare against a second call. The numbers
// start 0, 31337, 62674, 28490 and repeat little, which keeps the entry large when deflated. The
// loop ends around i = 34,000, where the product still fits an int.
std::string bigContent() {
    std::string big;
    for (int i = 0; big.size() < 200'000; ++i) big += std::to_string(i * 31337 % 65'521) + ";";
    return big;
}

// "assets/../secret.txt" is a literal archive name (a folder package keeps it beside assets/): a
// reader that let ".." through would find it.
testsupport::PackageBuilder standardPackage(const std::string& config = R"({"a":1})") {
    // The two main.lua copies differ in content, so a test can see which script folder was used.
    // Entries cover an empty file, a stored one, a large one and a folder, which must not be taken
    // for a file.
    testsupport::PackageBuilder package;
    package.Add("assets/config.json", config)
        .Add("assets/empty.txt", "")
        .Add("assets/Bundles/Android/src/main.lua", "print('android')")
        .Add("assets/Bundles/Windows/src/main.lua", "print('windows')")
        .AddStored("assets/stored.txt", "kept uncompressed")
        .Add("assets/big.txt", bigContent())
        .Add("assets/../secret.txt", "secret")
        .Add("secret.txt", "secret")
        .AddFolder("assets/folder/");
    return package;
}

// Only dataPath is set. Calling this again is how a test switches to another package.
void usePackage(const fs::path& path) {
    engine::ApplicationInfo info;
    info.dataPath = path.string();
    engine::Application::Configure(info);
}

class PackageReaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The reader is shared by the whole process; a script folder left by one test would
        // redirect the script lookups of the next.
        PackageReader::Instance().SetScriptFolder(PackageReader::kDefaultScriptFolder);
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
    }

    // Writes the package as name.apk or as a folder called name, and returns the path to hand to
    // usePackage.
    fs::path Write(const testsupport::PackageBuilder& package, bool zip, const std::string& name = "app") {
        const fs::path path = dir.path() / (zip ? name + ".apk" : name);
        if (zip) {
            package.WriteZip(path);
        } else {
            package.WriteFolder(path);
        }
        return path;
    }

    testsupport::TempDir dir;
};

// Runs each test on both kinds of package, true for a zip and false for a folder, so the two must
// behave alike.
class PackageReaderKinds : public PackageReaderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { usePackage(Write(standardPackage(), GetParam())); }
};

struct Lookup {
    const char* path;
    bool isLua;
    // An empty string is a file that exists without content, as with empty.txt.
    std::optional<std::string> content;  // null: absent
};

// Script lookups start at assets/Bundles/Android/, others at assets/, so src/main.lua exists only
// as a script and config.json only as a plain file. A leading slash or a ".." is refused outright:
// even folder/../config.json fails, though it would lead back to a real file.
TEST_P(PackageReaderKinds, LooksFilesUpBelowTheAssetFolder) {
    const Lookup lookups[] = {
        {"config.json", false, R"({"a":1})"},
        {"stored.txt", false, "kept uncompressed"},
        {"empty.txt", false, ""},
        {"src/main.lua", true, "print('android')"},
        {"Bundles/Android/src/main.lua", false, "print('android')"},
        {"src/main.lua", false, std::nullopt},
        {"config.json", true, std::nullopt},
        {"missing.txt", false, std::nullopt},
        {"folder", false, std::nullopt},
        {"folder/", false, std::nullopt},
        {"", false, std::nullopt},
        {"/config.json", false, std::nullopt},
        {"../secret.txt", false, std::nullopt},
        {"../../secret.txt", true, std::nullopt},
        {"folder/../config.json", false, std::nullopt},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.path) + (l.isLua ? " (lua)" : ""));
        const std::vector<std::uint8_t> bytes = ApkUtils::GetFileContent(l.path, l.isLua);
        // Size 0 and empty content are the answers for both an empty and an absent file, so
        // existence has to be compared as well.
        EXPECT_EQ(DllAUIsFileExist(l.path, l.isLua), l.content.has_value());
        EXPECT_EQ(DllAUGetFileSize(l.path, l.isLua), l.content ? l.content->size() : 0u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), l.content.value_or(""));
    }
    // The length of 16 keeps the zero byte and the .txt after it. Cut at the zero byte, the name
    // would be config.json, which exists, so a reader that treats it as a C string would wrongly
    // succeed.
    const std::string cutShort("config.json\0.txt", 16);
    EXPECT_FALSE(ApkUtils::IsFileExist(cutShort, false));
    EXPECT_TRUE(ApkUtils::GetFileContent(cutShort, false).empty());
}

TEST_P(PackageReaderKinds, ReadsALargeFileWhole) {
    const auto bytes = ApkUtils::GetFileContent("big.txt", false);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), bigContent());
}

// The native call has no length: it must write exactly the size it reported, nothing beyond.
TEST_P(PackageReaderKinds, TheNativeContentCallFillsExactlyTheReportedSize) {
    const std::uint32_t size = DllAUGetFileSize("config.json", 0);
    // The content is 7 bytes long, so the buffer has 15, and the last 8 must still hold the 0xAB
    // fill after the call.
    std::vector<std::uint8_t> buffer(size + 8, 0xAB);
    DllAUGetFileContent("config.json", buffer.data(), 0);

    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + size), R"({"a":1})");
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + size, buffer.end()), std::vector<std::uint8_t>(8, 0xAB));

    // A name that is absent or refused must leave the buffer as it was; the caller gets no other
    // sign of failure from this call.
    std::vector<std::uint8_t> untouched(4, 0xAB);
    DllAUGetFileContent("missing.txt", untouched.data(), 0);
    DllAUGetFileContent("../secret.txt", untouched.data(), 0);
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(4, 0xAB));
    // With a null name or a null buffer the call just has to return. A null name also counts as
    // absent, with size 0.
    DllAUGetFileContent(nullptr, untouched.data(), 0);
    DllAUGetFileContent("config.json", nullptr, 0);
    EXPECT_FALSE(DllAUIsFileExist(nullptr, 0));
    EXPECT_EQ(DllAUGetFileSize(nullptr, 0), 0u);
}

TEST_P(PackageReaderKinds, ABoundedReadStopsAtTheBuffer) {
    std::vector<std::uint8_t> buffer(4, 0xAB);
    // The span covers 3 of the 4 bytes while the file has 7. The result is the number of bytes
    // written, and the fourth byte keeps its fill.
    EXPECT_EQ(PackageReader::Instance().ReadInto("config.json", std::span(buffer).first(3), false), 3u);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{'{', '"', 'a', 0xAB}));
    // Thirteen characters, including the zero byte, so the name is not config.json and nothing is
    // read.
    EXPECT_EQ(PackageReader::Instance().ReadInto(std::string_view("config.json\0x", 13), buffer, false), 0u);
}

TEST_P(PackageReaderKinds, ScriptsAreLookedUpInTheScriptFolderTheAppSets) {
    PackageReader::Instance().SetScriptFolder("Bundles/Windows");
    // The missing slash at the end is added, so that folder and script name can simply be joined.
    EXPECT_EQ(PackageReader::Instance().ScriptFolder(), "Bundles/Windows/");
    const auto bytes = ApkUtils::GetFileContent("src/main.lua", true);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "print('windows')");

    // Joined below assets/, this gives assets/../secret.txt, a name the archive really contains.
    // The ".." must be refused even when it comes from the script folder and not from the
    // requested path.
    PackageReader::Instance().SetScriptFolder("../");
    EXPECT_FALSE(ApkUtils::IsFileExist("secret.txt", true));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PackageReaderKinds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Zip" : "Folder"; });

// Goes from a zip to a folder and back, so content kept from the previously open package would
// show up as the wrong config.
TEST_F(PackageReaderTest, FollowsTheDataPathToAnotherPackage) {
    const fs::path first = Write(standardPackage(R"({"first":true})"), true, "first");
    const fs::path second = Write(standardPackage(R"({"second":true})"), false, "second");
    auto config = [] {
        const auto bytes = ApkUtils::GetFileContent("config.json", false);
        return std::string(bytes.begin(), bytes.end());
    };

    usePackage(first);
    EXPECT_EQ(config(), R"({"first":true})");
    usePackage(second);
    EXPECT_EQ(config(), R"({"second":true})");
    usePackage(first);
    EXPECT_EQ(config(), R"({"first":true})");
}

TEST_F(PackageReaderTest, APackageThatAppearsLaterIsFound) {
    const fs::path path = dir.path() / "late.apk";
    usePackage(path);
    // This failed lookup must not be remembered: dataPath stays the same, and the next call has to
    // try the file again.
    EXPECT_FALSE(ApkUtils::IsFileExist("config.json", false));

    standardPackage().WriteZip(path);
    EXPECT_TRUE(ApkUtils::IsFileExist("config.json", false));
}

TEST_F(PackageReaderTest, ADamagedEntryGivesNoContent) {
    const std::string content(400, 'Q');
    const fs::path path = dir.path() / "damaged.apk";
    // Stored without compression, so the 400 letters appear literally in the archive and can be
    // found by a plain search.
    testsupport::PackageBuilder().AddStored("assets/damaged.bin", content).WriteZip(path);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // These iterators read the stream buffer directly and do not set the end-of-file state on
    // file, so the seek and write below still work.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto at = bytes.find(content);
    ASSERT_NE(at, std::string::npos);
    file.seekp(static_cast<std::streamoff>(at + 200));
    // Changes one byte in the middle of the data while the recorded checksum stays as it was.
    file.put('X');
    // Puts the changed byte on disk before the reader opens the archive.
    file.close();
    usePackage(path);

    // The size comes from the archive's records and is still 400, so a correct size does not
    // promise readable content. A damaged entry yields nothing rather than partial data.
    EXPECT_EQ(ApkUtils::GetFileSize("damaged.bin", false), content.size());
    EXPECT_TRUE(ApkUtils::GetFileContent("damaged.bin", false).empty());
}

TEST_F(PackageReaderTest, DestroyingTheInstanceOnlyClosesThePackage) {
    usePackage(Write(standardPackage(), true));
    EXPECT_EQ(ApkUtils::CreateInstance(), &PackageReader::Instance());
    EXPECT_TRUE(ApkUtils::IsFileExist("config.json", false));
    // Closes the package but keeps the reader usable: the next lookup opens the package again by
    // itself.
    ApkUtils::DestroyInstance();
    EXPECT_TRUE(ApkUtils::IsFileExist("config.json", false));
}

}  // namespace
