/*
 * These tests run the copy and listing calls of FileUtils on real files in a temporary directory.
 * Each puts files under the data root or the resource root, makes the call, and compares contents
 * or whole-tree snapshots from before and after. The four directory copies differ only in which
 * root each side uses, so one parameterized test serves them all. Since the resource root lies
 * inside the data root, the refusal cases also cover copies between the roots.
 */
#include "core/FileUtils.h"
#include "tests/core/FileUtilsFixture.h"

using fileutilstest::contentOf;
using fileutilstest::put;
using fileutilstest::snapshot;
using testsupport::EngineLogCapture;
namespace fs = std::filesystem;

namespace {

class FileUtilsCopyTest : public fileutilstest::FileUtilsTest {};

TEST_F(FileUtilsCopyTest, CopyRes2FileOverwritesAndCreatesTheTargetFolders) {
    put(res("ui/atlas.bytes"), "new");
    // Longer than the new content, so a copy that failed to truncate the target would leave a
    // visible tail.
    put(data() / "old.bytes", "a much longer old content");

    EXPECT_TRUE(FileUtils::CopyRes2File("ui/atlas.bytes", "old.bytes"));
    EXPECT_TRUE(FileUtils::CopyRes2File("ui/atlas.bytes", "not/yet/there/atlas.bytes"));

    EXPECT_EQ(contentOf(data() / "old.bytes"), "new");
    EXPECT_EQ(contentOf(data() / "not/yet/there/atlas.bytes"), "new");
    EXPECT_EQ(contentOf(res("ui/atlas.bytes")), "new") << "the source stays";
}

// A copy that opened its target for writing before reading the source would empty the file here.
TEST_F(FileUtilsCopyTest, CopyingAFileOntoItselfKeepsItsContent) {
    put(data() / "same.txt", "content");
    EXPECT_TRUE(FileUtils::CopyFile("same.txt", "same.txt"));
    EXPECT_EQ(contentOf(data() / "same.txt"), "content");
}

// One directory copy and the roots its two relative paths belong to; the flags must agree with the
// function, or the test looks in the wrong place.
struct TreeCopyCase {
    const char* name;
    bool (*copy)(const std::string& src, const std::string& dest);
    bool srcInRes;
    bool destInRes;
    friend void PrintTo(const TreeCopyCase& c, std::ostream* os) { *os << c.name; }
};

class FileUtilsTreeCopy : public FileUtilsCopyTest, public ::testing::WithParamInterface<TreeCopyCase> {
protected:
    fs::path src(const std::string& path) const { return GetParam().srcInRes ? res(path) : data() / path; }
    fs::path dest(const std::string& path) const { return GetParam().destInRes ? res(path) : data() / path; }
};

// The copy merges into an existing folder: a.txt is replaced, while extra.txt, which the source
// lacks, survives.
TEST_P(FileUtilsTreeCopy, CopiesEveryFileAndFolderAndOverwritesWhatIsThere) {
    put(src("tree/a.txt"), "a");
    put(src("tree/sub/b.txt"), "b");
    // The length is given because a plain C string would end at the leading zero byte and leave
    // the file empty.
    put(src("tree/sub/deeper/c.bin"), std::string("\0c", 2));
    // An empty folder holds no file that would bring it along, so it must be copied for its own
    // sake; snapshot lists it as "<dir>".
    fs::create_directories(src("tree/empty"));
    put(dest("copy/of/tree/a.txt"), "old a, longer");
    put(dest("copy/of/tree/extra.txt"), "kept");
    const auto source = snapshot(src("tree"));

    EXPECT_TRUE(GetParam().copy("tree", "copy/of/tree"));

    // Snapshot names are relative to their root, so source and target trees can be compared
    // directly.
    auto expected = source;
    expected["extra.txt"] = "kept";
    EXPECT_EQ(snapshot(dest("copy/of/tree")), expected);
    EXPECT_EQ(snapshot(src("tree")), source);
}

INSTANTIATE_TEST_SUITE_P(Roots, FileUtilsTreeCopy,
                         ::testing::Values(TreeCopyCase{"ResToRes", &FileUtils::CopyResDirectory, true, true},
                                           TreeCopyCase{"FileToFile", &FileUtils::CopyFileDirectory, false, false},
                                           TreeCopyCase{"ResToFile", &FileUtils::CopyRes2FileDirectory, true, false},
                                           TreeCopyCase{"FileToRes", &FileUtils::CopyFile2ResDirectory, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Such a copy would copy its own target again and again. The data directory holds the resource
// tree, so copies across the two roots can aim inside their source too.
TEST_F(FileUtilsCopyTest, RefusesToCopyAFolderIntoItself) {
    struct Case {
        bool (*copy)(const std::string& src, const std::string& dest);
        const char* src;
        const char* dest;
    };
    // "tree/./" is the same folder in another spelling. In the fifth case the source is
    // data/Bundles and the target data/Bundles/Android/inner, and in the last both paths lead into
    // data/Bundles/Android/rtree, so comparing the two arguments as text would miss both.
    const Case cases[] = {
        {&FileUtils::CopyFileDirectory, "tree", "tree/inner"},
        {&FileUtils::CopyFileDirectory, "tree", "tree"},
        {&FileUtils::CopyFileDirectory, "tree", "tree/./"},
        {&FileUtils::CopyResDirectory, "rtree", "rtree/inner"},
        {&FileUtils::CopyFile2ResDirectory, "Bundles", "inner"},
        {&FileUtils::CopyRes2FileDirectory, "rtree", "Bundles/Android/rtree/x"},
    };
    // The sources must exist, so that a false result comes from the refusal and not from a missing
    // folder. The second file also creates Bundles, the source of the fifth case.
    put(data() / "tree/a.txt", "a");
    put(res("rtree/b.txt"), "b");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.src) + " -> " + c.dest);
        const auto before = snapshot(dir.path());
        // A new capture for each case, so the count below covers one call.
        EngineLogCapture log;
        EXPECT_FALSE(c.copy(c.src, c.dest));
        EXPECT_EQ(snapshot(dir.path()), before);
        EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
    }
}

// Builds the expected list with the same directory iteration, whose order the standard leaves
// open. Subfolders are skipped, and each name after the first brings its own comma.
std::string listInFileSystemOrder(const fs::path& folder) {
    std::string list;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        list += (list.empty() ? "\"" : ",\"") + entry.path().filename().string() + "\"";
    }
    return "[" + list + "]";
}

TEST_F(FileUtilsCopyTest, ListFilesQuotesTheFileNamesAsTheyAre) {
    put(data() / "logs/a.txt", "a");
    put(data() / "logs/b.log", "b");
    fs::create_directories(data() / "logs/sub");
    put(data() / "odd/say \"hi\".txt", "q");
    fs::create_directories(data() / "empty");

    const std::string logs = FileUtils::ListFiles("logs");
    EXPECT_TRUE(logs == R"(["a.txt","b.log"])" || logs == R"(["b.log","a.txt"])") << logs;
    EXPECT_EQ(logs, listInFileSystemOrder(data() / "logs"));
    // Quotes inside a name come through as they stand, with no backslash.
    EXPECT_EQ(FileUtils::ListFiles("odd"), R"(["say "hi".txt"])");
    EXPECT_EQ(FileUtils::ListFiles("empty"), "[]");
    EXPECT_EQ(FileUtils::ListFiles("missing"), "[]");
    // A path to a file gives the same empty list as a missing or empty folder.
    EXPECT_EQ(FileUtils::ListFiles("logs/a.txt"), "[]");
}

}  // namespace
