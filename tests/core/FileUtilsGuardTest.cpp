/*
 * These tests hold the path-taking calls of FileUtils to one contract: an absent source gives an
 * empty result in silence, and a refused path gives that same result plus one warning, with the
 * disk unchanged both times. The table from operations() makes this possible by wrapping each call
 * as a function from a path to a printable string, so one loop can run them all. The fixture fills
 * every root with something present, and snapshots of the whole temporary directory show any
 * change. The last tests cover a missing data directory and the editor-only calls.
 */
#include <unistd.h>

#include <functional>

#include "core/FileUtils.h"
#include "tests/core/FileUtilsFixture.h"

using fileutilstest::put;
using fileutilstest::snapshot;
using testsupport::EngineLogCapture;
namespace fs = std::filesystem;

namespace {

// The show overloads turn each result type into text, so results of different calls fit one table.
// Text is quoted and a missing optional becomes null, which keeps an empty string, empty bytes and
// no value apart.
std::string show(bool value) { return value ? "true" : "false"; }
std::string show(const std::string& text) { return "\"" + text + "\""; }
// Only the size is shown; that is enough to tell an empty result from one with content.
std::string show(const std::vector<std::uint8_t>& bytes) { return "bytes(" + std::to_string(bytes.size()) + ")"; }
std::string show(const std::optional<std::vector<std::uint8_t>>& bytes) { return bytes ? show(*bytes) : "null"; }
std::string show(const std::optional<std::string>& text) { return text ? show(*text) : "null"; }

using Run = std::function<std::string(const std::string& path)>;

// Accepts a function pointer or a lambda. An overloaded function can't be passed by name, because
// F could not be deduced; such calls need a lambda whose arguments pick the overload.
template <class F>
Run call(F operation) {
    // Captured by value, since the wrapper outlives the argument of call().
    return [operation](const std::string& path) { return show(operation(path)); };
}

struct Operation {
    // Must be spelled as the call names itself in its warning, because the refused-path test
    // searches for it. It need not be unique: a call has one row for each path argument and
    // overload under test.
    const char* name;
    Run run;
    const char* absent;  // the result for an absent source, and for a refused path
    bool pathIsSource;   // false where the path names a target: there is no absent case
};

const std::string kText = "text";
const std::vector<std::uint8_t> kBytes = {1, 2, 3};

std::vector<Operation> operations() {
    using F = FileUtils;
    // A call with two paths appears twice, once with the tested path as source and once as target.
    // The other side is then a harmless target name or a source the fixture has created, so only
    // the tested path can make the call fail. The absent results follow the return types: in the
    // package, missing bytes are an empty vector, in the data directory they are null.
    return {
        {"IsResInApp", call(&F::IsResInApp), "false", true},
        {"IsResInData", call(&F::IsResInData), "false", true},
        {"IsFileInApp", call(&F::IsFileInApp), "false", true},
        {"IsFileInData", call(&F::IsFileInData), "false", true},
        {"ReadResBytesInApp", call(&F::ReadResBytesInApp), "bytes(0)", true},
        {"ReadResStringInApp", call(&F::ReadResStringInApp), "\"\"", true},
        {"ReadResBytesInData", call(&F::ReadResBytesInData), "null", true},
        {"ReadResStringInData", call(&F::ReadResStringInData), "\"\"", true},
        {"ReadResBytes", call(&F::ReadResBytes), "null", true},
        {"ReadResString", call(&F::ReadResString), "\"\"", true},
        {"ReadFileBytesInApp", call(&F::ReadFileBytesInApp), "bytes(0)", true},
        {"ReadFileStringInApp", call(&F::ReadFileStringInApp), "\"\"", true},
        {"ReadFileBytesInData", call(&F::ReadFileBytesInData), "null", true},
        {"ReadFileStringInData", call(&F::ReadFileStringInData), "\"\"", true},
        {"ReadShareFileBytesInData", call(&F::ReadShareFileBytesInData), "null", true},
        {"ReadShareFileStringInData", call(&F::ReadShareFileStringInData), "\"\"", true},
        {"DeleteRes", call(&F::DeleteRes), "false", true},
        {"DeleteFile", call(&F::DeleteFile), "false", true},
        {"CopyRes", call([](auto& p) { return F::CopyRes(p, "copy.txt"); }), "false", true},
        {"CopyFile", call([](auto& p) { return F::CopyFile(p, "copy.txt"); }), "false", true},
        {"CopyRes2File", call([](auto& p) { return F::CopyRes2File(p, "copy.txt"); }), "false", true},
        {"CopyFile2Res", call([](auto& p) { return F::CopyFile2Res(p, "copy.txt"); }), "false", true},
        {"MoveRes2File", call([](auto& p) { return F::MoveRes2File(p, "moved.txt"); }), "false", true},
        {"CopyRes", call([](auto& p) { return F::CopyRes("present.txt", p); }), "false", false},
        {"CopyFile", call([](auto& p) { return F::CopyFile("present.txt", p); }), "false", false},
        {"CopyRes2File", call([](auto& p) { return F::CopyRes2File("present.txt", p); }), "false", false},
        {"CopyFile2Res", call([](auto& p) { return F::CopyFile2Res("present.txt", p); }), "false", false},
        {"MoveRes2File", call([](auto& p) { return F::MoveRes2File("present.txt", p); }), "false", false},
        {"WriteRes", call([](auto& p) { return F::WriteRes(p, kText); }), "false", false},
        {"WriteRes", call([](auto& p) { return F::WriteRes(p, kBytes); }), "false", false},
        {"WriteFile", call([](auto& p) { return F::WriteFile(p, kText); }), "false", false},
        {"WriteFile", call([](auto& p) { return F::WriteFile(p, kBytes); }), "false", false},
        {"CreateResDirectory", call(&F::CreateResDirectory), "false", false},
        {"CreateFileDirectory", call(&F::CreateFileDirectory), "false", false},
        {"DeleteResDirectory", call(&F::DeleteResDirectory), "false", true},
        {"DeleteFileDirectory", call(&F::DeleteFileDirectory), "false", true},
        {"CopyResDirectory", call([](auto& p) { return F::CopyResDirectory(p, "copydir"); }), "false", true},
        {"CopyFileDirectory", call([](auto& p) { return F::CopyFileDirectory(p, "copydir"); }), "false", true},
        {"CopyRes2FileDirectory", call([](auto& p) { return F::CopyRes2FileDirectory(p, "copydir"); }), "false",
         true},
        {"CopyFile2ResDirectory", call([](auto& p) { return F::CopyFile2ResDirectory(p, "copydir"); }), "false",
         true},
        {"CopyResDirectory", call([](auto& p) { return F::CopyResDirectory("presentdir", p); }), "false", false},
        {"CopyFileDirectory", call([](auto& p) { return F::CopyFileDirectory("presentdir", p); }), "false", false},
        {"CopyRes2FileDirectory", call([](auto& p) { return F::CopyRes2FileDirectory("presentdir", p); }), "false",
         false},
        {"CopyFile2ResDirectory", call([](auto& p) { return F::CopyFile2ResDirectory("presentdir", p); }), "false",
         false},
        {"ListFiles", call(&F::ListFiles), "\"[]\"", true},
        {"WriteEditorFile", call([](auto& p) { return F::WriteEditorFile(p, kBytes); }), "false", false},
        {"ReadEditorFile", call(&F::ReadEditorFile), "null", true},
        {"DeleteEditorFile", call(&F::DeleteEditorFile), "false", true},
    };
}

// Something present in every place, so only a missing source or a refused path stops a call. The
// package is a folder and the editor's scripts folder sits beside it, so that an unchecked path
// could reach outside/victim.txt from every root.
class FileUtilsGuardTest : public fileutilstest::FileUtilsTest {
protected:
    void SetUp() override {
        // The base creates the data directory and the outside file and selects the zip package;
        // the last line here replaces that choice.
        FileUtilsTest::SetUp();
        testsupport::PackageBuilder()
            .Add("assets/present.txt", "package file")
            .Add("assets/Bundles/Android/present.txt", "package resource")
            .WriteFolder(folderPackage());
        put(res("present.txt"), "data resource");
        put(data() / "present.txt", "data file");
        put(res("presentdir/f.txt"), "in res folder");
        put(data() / "presentdir/f.txt", "in data folder");
        put(scripts() / "present.txt", "script");
        // The editor flag is needed too, as without it the three editor calls would be turned down
        // before their path mattered.
        UsePackage(folderPackage(), true);
    }
};

TEST_F(FileUtilsGuardTest, AbsentSourcesGiveTheEmptyResultQuietlyAndChangeNothing) {
    for (const Operation& op : operations()) {
        // A target that doesn't exist yet is a normal case: those calls would create it and
        // succeed.
        if (!op.pathIsSource) continue;
        SCOPED_TRACE(op.name);
        const auto before = snapshot(dir.path());
        EngineLogCapture log;
        EXPECT_EQ(op.run("missing/none.txt"), op.absent);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.messages().empty()) << log.messages().front().condition;
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// The absolute path and the ".." paths all lead to outside/victim.txt from one of the roots.
class FileUtilsRefusedPath : public FileUtilsGuardTest, public ::testing::WithParamInterface<std::string> {};

// Unlike the test above, this one runs the target rows as well, since a bad path must be refused
// on either side. No call may change anything, so every operation finds the same files.
TEST_P(FileUtilsRefusedPath, DoesNothingAndLogsOneWarningNamingTheCall) {
    // The temporary directory is not known when the parameters are listed, so "<absolute>" stands
    // in for the real path until the test runs.
    const std::string path = GetParam() == "<absolute>" ? outside().string() : GetParam();
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        const auto before = snapshot(dir.path());
        EngineLogCapture log;
        EXPECT_EQ(op.run(path), op.absent);
        EXPECT_EQ(snapshot(dir.path()), before);
        const auto messages = log.messages();
        // ASSERT rather than EXPECT, because the next lines read messages[0].
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].type, engine::LogType::Warning);
        // The colon after the name matters: without it, a warning from CopyRes2File would also
        // pass for CopyRes.
        EXPECT_NE(messages[0].condition.find(std::string("[FileUtils]: ") + op.name + ":"), std::string::npos)
            << messages[0].condition;
        EXPECT_NE(messages[0].condition.find("\"" + path + "\""), std::string::npos) << messages[0].condition;
    }
}

// The depth of each root decides which path gets out: one ".." from data/ or Scripts/, two from
// pkg/assets/, three from data/Bundles/Android/ and four from pkg/assets/Bundles/Android/.
// "presentdir/../present.txt" stays inside its root and is refused all the same, and the paths
// after it name the root itself. The last has 11 characters and a zero byte, kept by the explicit
// length 12; a C file call would stop at the zero and open present.txt.
INSTANTIATE_TEST_SUITE_P(Paths, FileUtilsRefusedPath,
                         ::testing::Values("", "<absolute>", "../outside/victim.txt", "../../outside/victim.txt",
                                           "../../../outside/victim.txt", "../../../../outside/victim.txt",
                                           "presentdir/../present.txt", "presentdir/..", ".", "./", ".//.",
                                           std::string("present.txt\0", 12)));

TEST_F(FileUtilsGuardTest, WithoutADataDirectoryNothingIsWrittenAtTheFileSystemRoot) {
    // persistentDataPath is left unset, so a call that simply joined it with "/" and the name
    // would aim at the file system root.
    engine::ApplicationInfo info;
    info.dataPath = folderPackage().string();
    engine::Application::Configure(info);
    // The process id keeps parallel runs, or files left by an earlier one, from disturbing the
    // checks.
    const std::string probe = "vqr-fileutils-probe-" + std::to_string(::getpid());
    EngineLogCapture log;

    EXPECT_FALSE(FileUtils::WriteFile(probe, kText));
    EXPECT_FALSE(FileUtils::CreateFileDirectory(probe + "-dir"));
    EXPECT_FALSE(FileUtils::WriteRes(probe, kText));

    EXPECT_FALSE(fs::exists("/" + probe));
    EXPECT_FALSE(fs::exists("/" + probe + "-dir"));
    EXPECT_FALSE(fs::exists("/Bundles/Android/" + probe));
    EXPECT_EQ(log.count(engine::LogType::Warning), 3u);
    // Cleans up in case a probe was written after all. The checks above are all EXPECT, so this is
    // reached even when they fail, and the error code keeps remove from throwing when there is
    // nothing to delete.
    std::error_code ignored;
    fs::remove("/" + probe, ignored);
    fs::remove("/" + probe + "-dir", ignored);
}

TEST_F(FileUtilsGuardTest, EditorOperationsOutsideTheEditorLogAndDoNothing) {
    // Same package with only the editor flag off. The script present.txt exists, so the null and
    // false results below come from the flag and not from a missing file.
    UsePackage(folderPackage(), false);
    const auto before = snapshot(dir.path());
    EngineLogCapture log;

    EXPECT_FALSE(FileUtils::WriteEditorFile("new.lua", kBytes));
    EXPECT_EQ(FileUtils::ReadEditorFile("present.txt"), std::nullopt);
    EXPECT_FALSE(FileUtils::DeleteEditorFile("present.txt"));

    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(log.count(engine::LogType::Warning), 3u);
}

TEST_F(FileUtilsGuardTest, EditorOperationsWorkOnTheScriptsFolderBesideTheAssets) {
    EXPECT_EQ(FileUtils::ReadEditorFile("present.txt"), "script");
    // The folder sub doesn't exist yet, so the write has to create it.
    EXPECT_TRUE(FileUtils::WriteEditorFile("sub/new.lua", kBytes));
    EXPECT_EQ(fileutilstest::contentOf(scripts() / "sub/new.lua"), std::string("\x01\x02\x03"));
    EXPECT_TRUE(FileUtils::DeleteEditorFile("present.txt"));
    EXPECT_FALSE(fs::exists(scripts() / "present.txt"));
    // The file went with the first delete, so a second one reports false.
    EXPECT_FALSE(FileUtils::DeleteEditorFile("present.txt"));
}

}  // namespace
