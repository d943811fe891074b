/*
 * Exercises the FileUtils calls that change the disk: writes, copies, moves, deletes and folder
 * creation, in both the data directory and the resource tree. Failures are provoked by a file size
 * limit or by a folder or file that stands in the way. The tests then compare contents or a
 * snapshot with the state before the call, and count the errors seen by an EngineLogCapture that
 * was created ahead of it.
 */
#include "core/FileUtils.h"
#include "tests/core/FileUtilsFixture.h"
#include "tests/support/FileSizeLimit.h"

using fileutilstest::contentOf;
using fileutilstest::put;
using fileutilstest::snapshot;
using testsupport::EngineLogCapture;
namespace fs = std::filesystem;

namespace {

class FileUtilsWriteTest : public fileutilstest::FileUtilsTest {};

TEST_F(FileUtilsWriteTest, WritesCreateTheFolderAndReplaceTheFileWhole) {
    // Longer than the new text, so a write that did not truncate would leave a tail of the old
    // content behind.
    put(data() / "save" / "slot.txt", "an older and much longer content");

    EXPECT_TRUE(FileUtils::WriteFile("save/slot.txt", std::string_view("new")));
    EXPECT_TRUE(FileUtils::WriteRes("deep/er/r.bin", std::vector<std::uint8_t>{0, 255, 0}));
    EXPECT_TRUE(FileUtils::WriteRes("text.txt", std::string_view("\xC3\xA9t\xC3\xA9")));

    EXPECT_EQ(contentOf(data() / "save" / "slot.txt"), "new");
    // The explicit length of 3 is needed: built from the bare literal, the string would end at the
    // first zero byte and be empty.
    EXPECT_EQ(contentOf(res("deep/er/r.bin")), std::string("\0\xFF\0", 3));
    EXPECT_EQ(contentOf(res("text.txt")), "\xC3\xA9t\xC3\xA9") << "UTF-8 without a byte-order mark";
    // Only slot.txt may be in the folder afterwards.
    EXPECT_EQ(snapshot(data() / "save").size(), 1u) << "no temporary file is left behind";
}

// Writes and copies all replace a target; each is driven to fail in the same two ways.
struct WriteCase {
    const char* name;
    bool targetInRes;  // the target is "t.txt" in the resource tree, else in the data directory
    // A plain function pointer, so the lambdas in the table cannot capture; they use fixed names
    // and the namespace-scope kBig instead.
    bool (*run)();
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class FileUtilsFailedWrite : public FileUtilsWriteTest, public ::testing::WithParamInterface<WriteCase> {
protected:
    void SetUp() override {
        FileUtilsWriteTest::SetUp();
        // A source goes into both trees, so each copy finds one whichever tree it reads. Its 1000
        // bytes are well above the limit of 64 set in the full-disk test, so the copy cannot
        // complete.
        put(res("source.txt"), std::string(1000, 's'));
        put(data() / "source.txt", std::string(1000, 's'));
    }
    fs::path target() const { return GetParam().targetInRes ? res("t.txt") : data() / "t.txt"; }
};

TEST_P(FileUtilsFailedWrite, ToAFullDiskLeavesTheOldFileWholeAndReportsFailure) {
    put(target(), "old content");
    // Taken over the whole temporary directory, so a leftover file beside the target or in the
    // other tree would show as a difference.
    const auto before = snapshot(dir.path());
    EngineLogCapture log;
    {
        // Lives only in this block, so the limit covers the operation under test and is gone
        // before the checks.
        testsupport::FileSizeLimit limit(64);
        EXPECT_FALSE(GetParam().run());
    }
    EXPECT_EQ(contentOf(target()), "old content");
    EXPECT_EQ(snapshot(dir.path()), before) << "the temporary file is removed";
    // Has to be an ASSERT, because back() on an empty list of messages would be undefined.
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages().back().condition.find("[FileUtils]: [ERROR]path:"), std::string::npos);
}

TEST_P(FileUtilsFailedWrite, OntoAFolderLeavesTheFolderAndReportsFailure) {
    // Creating a file inside makes the target a folder that is not empty, so it cannot simply be
    // replaced by a file, and losing its content would show in the snapshot.
    put(target() / "inside.txt", "kept");
    const auto before = snapshot(dir.path());
    EngineLogCapture log;

    EXPECT_FALSE(GetParam().run());
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

// Must exceed the 64 bytes of the size limit; a shorter text would be written successfully and the
// full-disk cases would test nothing.
const std::string kBig(1000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Operations, FileUtilsFailedWrite,
    ::testing::Values(
        WriteCase{"WriteFile", false,
                  [] { return FileUtils::WriteFile("t.txt", std::string_view(kBig)); }},
        WriteCase{"WriteRes", true,
                  [] { return FileUtils::WriteRes("t.txt", std::string_view(kBig)); }},
        WriteCase{"CopyFile", false,
                  [] { return FileUtils::CopyFile("source.txt", "t.txt"); }},
        WriteCase{"CopyRes", true,
                  [] { return FileUtils::CopyRes("source.txt", "t.txt"); }},
        WriteCase{"CopyRes2File", false,
                  [] { return FileUtils::CopyRes2File("source.txt", "t.txt"); }},
        WriteCase{"CopyFile2Res", true,
                  [] { return FileUtils::CopyFile2Res("source.txt", "t.txt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileUtilsWriteTest, AWriteBelowAFileFailsAndKeepsThatFile) {
    put(data() / "plain.txt", "plain");
    EngineLogCapture log;

    // The parent of the target is a regular file, so the folder for child.txt cannot be created.
    // The write must fail without removing plain.txt to make room.
    EXPECT_FALSE(FileUtils::WriteFile("plain.txt/child.txt", std::string_view("x")));
    EXPECT_EQ(contentOf(data() / "plain.txt"), "plain");
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

TEST_F(FileUtilsWriteTest, MoveReplacesTheTargetAndCreatesItsFolder) {
    put(res("dl/a.bytes"), "new bundle");
    put(res("dl/b.bytes"), "other bundle");
    // Only b.bytes has an older file at its destination; a.bytes goes to a folder that does not
    // exist yet. The two moves thus cover replacing and creating separately.
    put(data() / "cache" / "b.bytes", "old bundle");

    EXPECT_TRUE(FileUtils::MoveRes2File("dl/a.bytes", "fresh/dir/a.bytes"));
    EXPECT_TRUE(FileUtils::MoveRes2File("dl/b.bytes", "cache/b.bytes"));

    EXPECT_EQ(contentOf(data() / "fresh/dir/a.bytes"), "new bundle");
    EXPECT_EQ(contentOf(data() / "cache/b.bytes"), "other bundle");
    EXPECT_FALSE(fs::exists(res("dl/a.bytes")));
    EXPECT_FALSE(fs::exists(res("dl/b.bytes")));
}

TEST_F(FileUtilsWriteTest, AFailedMoveIsLoggedAndReportedAsFailure) {
    put(res("a.bytes"), "bundle");
    put(data() / "taken" / "inside.txt", "a folder stands where the file should go");
    EngineLogCapture log;

    // The destination is a folder with a file in it. The source must stay where it was, or the
    // bundle would be lost with the failed move.
    EXPECT_FALSE(FileUtils::MoveRes2File("a.bytes", "taken"));

    EXPECT_EQ(contentOf(res("a.bytes")), "bundle");
    EXPECT_EQ(contentOf(data() / "taken" / "inside.txt"), "a folder stands where the file should go");
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    // The message joins both full paths with a bare "to", without spaces, and ends in a newline;
    // the test pins this exact wording.
    const std::string expected =
        "path:" + res("a.bytes").string() + "to" + (data() / "taken").string() + "\n";
    EXPECT_NE(log.messages().back().condition.find(expected), std::string::npos) << log.messages().back().condition;
}

TEST_F(FileUtilsWriteTest, DeletesRemoveFilesAndWholeFolders) {
    put(res("r.txt"), "r");
    put(data() / "f.txt", "f");
    put(res("folder/sub/x.txt"), "x");
    put(data() / "folder/sub/y.txt", "y");

    EXPECT_TRUE(FileUtils::DeleteRes("r.txt"));
    EXPECT_TRUE(FileUtils::DeleteFile("f.txt"));
    EXPECT_TRUE(FileUtils::DeleteResDirectory("folder"));
    EXPECT_TRUE(FileUtils::DeleteFileDirectory("folder"));

    EXPECT_FALSE(fs::exists(res("r.txt")));
    EXPECT_FALSE(fs::exists(data() / "f.txt"));
    EXPECT_FALSE(fs::exists(res("folder")));
    EXPECT_FALSE(fs::exists(data() / "folder"));
    // Deleting by relative name must take only the named folder, never the root of the resource
    // tree.
    EXPECT_TRUE(fs::is_directory(res()));
}

TEST_F(FileUtilsWriteTest, CreateDirectoryMakesEveryMissingFolder) {
    EXPECT_TRUE(FileUtils::CreateFileDirectory("a/b/c"));
    EXPECT_TRUE(FileUtils::CreateResDirectory("d/e"));
    EXPECT_TRUE(FileUtils::CreateFileDirectory("a/b/c")) << "an existing folder is fine";
    EXPECT_TRUE(fs::is_directory(data() / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(res("d/e")));

    // A regular file under the requested name is not accepted as an existing folder: the call
    // returns false and the file keeps its content.
    put(data() / "file", "x");
    EXPECT_FALSE(FileUtils::CreateFileDirectory("file"));
    EXPECT_EQ(contentOf(data() / "file"), "x");
}

}  // namespace
